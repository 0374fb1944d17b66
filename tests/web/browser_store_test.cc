#include "web/browser_store.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "design/memory_file.h"

namespace kaldorex::web {
namespace {

// A local storage of its own under node, holding at most `quota` UTF-16
// units of keys and values (0: no limit), and full as a browser's is. The
// body goes through the preprocessor: no arrow functions, no destructuring.
// clang-format off
EM_JS(void, InstallStorage, (int quota), {
  const items = new Map();
  function used(except) {
    let n = 0;
    items.forEach(function(value, key) {
      if (key != except) n += key.length + value.length;
    });
    return n;
  }
  globalThis.window = globalThis.window || {};
  window.localStorage = {
    getItem: function(key) { return items.has(key) ? items.get(key) : null; },
    setItem: function(key, value) {
      value = String(value);
      if (quota > 0 && used(key) + key.length + value.length > quota) {
        const error = new Error("full");
        error.name = "QuotaExceededError";
        throw error;
      }
      items.set(key, value);
    },
  };
});
// clang-format on

// `count` times the character of `unit` (UTF-8), after `head`.
EM_JS(void, StoreRepeated, (const char* key, const char* head, const char* unit, int count), {
  window.localStorage.setItem(UTF8ToString(key),
                              UTF8ToString(head) + UTF8ToString(unit).repeat(count));
});

// The stored value's length in UTF-8 bytes, -1 when there is none.
EM_JS(int, StoredBytes, (const char* key), {
  const value = window.localStorage.getItem(UTF8ToString(key));
  return value == null ? -1 : new TextEncoder().encode(value).length;
});

// A memory over 1 MB is read only as far as the memory can tell it is too
// large, one byte beyond the limit; up to the limit it is read whole.
TEST(BrowserStore, ReadsNoMoreThanOneByteBeyondTheMemorysLimit) {
  const std::size_t limit = design::kMaxMemoryText;
  const struct {
    std::size_t stored;
    std::size_t read;
  } cases[] = {
      {limit - 1, limit - 1}, {limit, limit}, {limit + 1, limit + 1}, {3 * limit, limit + 1}};
  for (const auto& c : cases) {
    InstallStorage(0);
    StoreRepeated("kaldorex.memoire", "kaldorex memoire 1\n", "x", static_cast<int>(c.stored - 19));
    BrowserStore store;
    const design::StoredText read = store.Read();
    EXPECT_EQ(read.text.size(), c.read) << c.stored << " bytes stored";
    EXPECT_EQ(read.refusal, "") << c.stored << " bytes stored";
  }
}

// Where the storage has no room for a second copy, the backup keeps the
// text's first 64 KB, cut before a character rather than inside it.
TEST(BrowserStore, ABackupTheStorageCannotHoldWholeKeepsItsFirst64KB) {
  const int head = 19;  // "kaldorex memoire 1\n"
  const struct {
    const char* name;
    int quota;
    bool partial;
    int backupBytes;
  } cases[] = {
      {"room for both", 0, false, head + 2 * 60000},
      {"room for the text and 64 KB", 60000 + head + 40 + 33000 + head + 40, true,
       // é is two bytes: the one across the 64 KB edge is left out.
       head + 2 * ((static_cast<int>(kPartialBackupBytes) - head) / 2)},
  };
  for (const auto& c : cases) {
    InstallStorage(c.quota);
    StoreRepeated("kaldorex.memoire", "kaldorex memoire 1\n", "é", 60000);
    BrowserStore store;
    const design::StoreOutcome outcome = store.KeepBackup();
    EXPECT_TRUE(outcome.done) << c.name << ": " << outcome.reason;
    EXPECT_EQ(outcome.partial, c.partial) << c.name;
    EXPECT_EQ(StoredBytes("kaldorex.memoire.bak"), c.backupBytes) << c.name;
    EXPECT_EQ(StoredBytes("kaldorex.memoire"), head + 2 * 60000) << c.name;
  }
}

}  // namespace
}  // namespace kaldorex::web
