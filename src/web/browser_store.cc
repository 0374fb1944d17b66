#include "web/browser_store.h"

#include <emscripten.h>

#include <cstdlib>

namespace kaldorex::web {
namespace {

// A copy of the stored text, malloc'ed; null when there is none or the
// storage cannot be reached.
EM_JS(char*, ReadStorage, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text == null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  } catch (error) {
    return 0;
  }
});

// 1 once stored; 0 when the storage is full or refused.
EM_JS(int, WriteStorage, (const char* key, const char* text, int length), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
    return 1;
  } catch (error) {
    return 0;
  }
});

constexpr const char* kKey = "kaldorex.memoire";
constexpr const char* kBackupKey = "kaldorex.memoire.bak";

std::string Stored(const char* key) {
  char* copy = ReadStorage(key);
  if (copy == nullptr) return {};
  std::string text(copy);
  std::free(copy);
  return text;
}

}  // namespace

std::string BrowserStore::Read() {
  return Stored(kKey);
}

bool BrowserStore::Write(std::string_view text) {
  const std::string copy(text);  // the text ends with a zero there
  return WriteStorage(kKey, copy.c_str(), static_cast<int>(copy.size())) == 1;
}

bool BrowserStore::KeepBackup() {
  const std::string text = Stored(kKey);
  return WriteStorage(kBackupKey, text.c_str(), static_cast<int>(text.size())) == 1;
}

}  // namespace kaldorex::web
