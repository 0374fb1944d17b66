// Finds the way back to the main menu from wherever the program stands, by
// the documented keys only: a valid value in a field, 2 in a footer, the
// space bar on a page, the "main menu" entry of a sub-menu.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/screen_id.h"

namespace kaldorex::reliability {

// A short readable name for reports.
std::string ScreenName(console::Screen screen);

class WayOut {
 public:
  // The next key towards the main menu, or nullopt when the field on screen
  // refuses every value tried: a state with no way out.
  std::optional<console::Key> NextKey(const console::Frame& frame, console::Screen current);

  // Values to try in a field: common ones, then ones around the numbers the
  // screen shows (bounds often depend on values typed earlier).
  static std::vector<std::string> Candidates(const console::Frame& frame);

 private:
  std::deque<console::Key> pending_;
  std::vector<std::string> candidates_;
  std::size_t next_ = 0;
  bool submitted_ = false;
};

}  // namespace kaldorex::reliability
