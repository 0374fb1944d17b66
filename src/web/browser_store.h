// The memory kept in the page's local storage, under kaldorex.memoire. A
// storage that cannot be reached leaves the page a memory of this run.
#pragma once

#include <string>
#include <string_view>

#include "design/kept_memory.h"

namespace kaldorex::web {

// A backup is cut to this where the storage has no room for the whole text.
inline constexpr std::size_t kPartialBackupBytes = 64 * 1024;

class BrowserStore : public design::Store {
 public:
  design::StoredText Read() override;
  design::StoreOutcome Write(std::string_view text) override;
  // The text kept as kaldorex.memoire.bak (then .bak.2, .bak.3...); its
  // first 64 KB when the storage has no room for all of it.
  design::StoreOutcome KeepBackup() override;
};

}  // namespace kaldorex::web
