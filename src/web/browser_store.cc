#include "web/browser_store.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "design/memory_file.h"

namespace kaldorex::web {
namespace {

// A copy of the stored text, malloc'ed, its length in bytes at `length`
// (the text may hold zeros); null when there is none or the storage cannot
// be reached.
EM_JS(char*, ReadStorage, (const char* key, int* length), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text == null) return 0;
    const bytes = new TextEncoder().encode(text);
    const copy = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, copy);
    HEAP32[length >> 2] = bytes.length;
    return copy;
  } catch (error) {
    return 0;
  }
});

// 1 once stored; 0 when the storage is full or refused. Every one of the
// `length` bytes is kept, zeros too.
EM_JS(int, WriteStorage, (const char* key, const char* text, int length), {
  try {
    const value = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
    window.localStorage.setItem(UTF8ToString(key), value);
    return 1;
  } catch (error) {
    return 0;
  }
});

constexpr const char* kKey = "kaldorex.memoire";
constexpr const char* kBackupKey = "kaldorex.memoire.bak";

std::string Stored(const char* key) {
  int length = 0;
  char* copy = ReadStorage(key, &length);
  if (copy == nullptr) return {};
  std::string text(copy, static_cast<std::size_t>(length));
  std::free(copy);
  return text;
}

}  // namespace

std::string BrowserStore::Read() {
  std::string text = Stored(kKey);
  text.resize(std::min(text.size(), design::kMaxMemoryText + 1));
  return text;
}

bool BrowserStore::Write(std::string_view text) {
  return WriteStorage(kKey, text.data(), static_cast<int>(text.size())) == 1;
}

bool BrowserStore::KeepBackup() {
  const std::string text = Stored(kKey);
  return WriteStorage(kBackupKey, text.data(), static_cast<int>(text.size())) == 1;
}

}  // namespace kaldorex::web
