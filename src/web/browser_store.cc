#include "web/browser_store.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "design/memory_file.h"

namespace kaldorex::web {
namespace {

// A copy of the stored text, malloc'ed, its length in bytes at `length`
// (the text may hold zeros); null when there is none (length 0) or the
// storage cannot be reached (length -1).
EM_JS(char*, ReadStorage, (const char* key, int* length), {
  HEAP32[length >> 2] = 0;
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text == null) return 0;
    const bytes = new TextEncoder().encode(text);
    const copy = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, copy);
    HEAP32[length >> 2] = bytes.length;
    return copy;
  } catch (error) {
    HEAP32[length >> 2] = -1;
    return 0;
  }
});

// 1 when the key holds a value.
EM_JS(int, StorageHas, (const char* key), {
  try {
    return window.localStorage.getItem(UTF8ToString(key)) == null ? 0 : 1;
  } catch (error) {
    return 0;
  }
});

// 0 once stored, 1 when the storage is full, 2 when it is refused. Every
// one of the `length` bytes is kept, zeros too.
EM_JS(int, WriteStorage, (const char* key, const char* text, int length), {
  try {
    const value = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
    window.localStorage.setItem(UTF8ToString(key), value);
    return 0;
  } catch (error) {
    return error && error.name == "QuotaExceededError" ? 1 : 2;
  }
});

constexpr const char* kKey = "kaldorex.memoire";
constexpr std::string_view kBackupKey = "kaldorex.memoire.bak";
constexpr int kStored = 0, kFull = 1;

constexpr const char* kUnreachable = "stockage du navigateur inaccessible";
constexpr const char* kFullReason = "stockage du navigateur plein";
constexpr const char* kRefused = "stockage du navigateur refusé";

int Put(const std::string& key, std::string_view text) {
  return WriteStorage(key.c_str(), text.data(), static_cast<int>(text.size()));
}

design::StoreOutcome Outcome(int written) {
  if (written == kStored) return {};
  return {false, written == kFull ? kFullReason : kRefused, false};
}

// The first `size` bytes or fewer, never ending inside a character.
std::string_view Beginning(std::string_view text, std::size_t size) {
  if (text.size() <= size) return text;
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

}  // namespace

design::StoredText BrowserStore::Read() {
  int length = 0;
  char* copy = ReadStorage(kKey, &length);
  if (copy == nullptr) {
    if (length < 0) return {{}, kUnreachable};
    return {};
  }
  std::string text(copy, std::min(static_cast<std::size_t>(length), design::kMaxMemoryText + 1));
  std::free(copy);
  return {std::move(text), {}};
}

design::StoreOutcome BrowserStore::Write(std::string_view text) {
  return Outcome(Put(kKey, text));
}

design::StoreOutcome BrowserStore::KeepBackup() {
  int length = 0;
  char* copy = ReadStorage(kKey, &length);
  if (copy == nullptr)
    return length < 0 ? design::StoreOutcome{false, kUnreachable, false} : design::StoreOutcome{};
  const std::string text(copy, static_cast<std::size_t>(length));
  std::free(copy);
  // Never over an earlier backup.
  std::string key(kBackupKey);
  for (int n = 2; StorageHas(key.c_str()); ++n)
    key = std::string(kBackupKey) + "." + std::to_string(n);
  const int whole = Put(key, text);
  if (whole != kFull || text.size() <= kPartialBackupBytes) return Outcome(whole);
  design::StoreOutcome outcome = Outcome(Put(key, Beginning(text, kPartialBackupBytes)));
  outcome.partial = outcome.done;
  return outcome;
}

}  // namespace kaldorex::web
