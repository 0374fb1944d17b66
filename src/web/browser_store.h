// The memory kept in the page's local storage, under kaldorex.memoire. A
// storage that is full or refused leaves the page without a memory.
#pragma once

#include <string>
#include <string_view>

#include "design/kept_memory.h"

namespace kaldorex::web {

class BrowserStore : public design::Store {
 public:
  std::string Read() override;
  bool Write(std::string_view text) override;
  // The text kept as kaldorex.memoire.bak.
  bool KeepBackup() override;
};

}  // namespace kaldorex::web
