// The line of a prompted entry as keys edit it, without a screen: each key
// changes the line and says how its echo changes, which the screen then
// draws.
#pragma once

#include <cstddef>
#include <string>

#include "console/key.h"
#include "console/recall.h"

namespace kaldorex::console {

// The most characters a line entry takes, unless its caller asks fewer.
inline constexpr std::size_t kMaxLineLength = 255;

// What one key did to the echo: `erased` cells rubbed out backwards, then
// `typed` (code page 437) put after them; `entered` when the key was Enter.
struct LineEdit {
  std::size_t erased = 0;
  std::string typed;
  bool entered = false;
  friend bool operator==(const LineEdit&, const LineEdit&) = default;
};

class LineEditor {
 public:
  // Keys typed past `maxLength` characters are ignored. With `recalls` set,
  // Up and F3 (and Down, where `recallable` walks) type what it recalls.
  LineEditor(std::size_t maxLength, bool recalls, Recallable recallable);

  LineEdit Apply(const Key& key);
  // Code page 437 bytes; code 0 where a key without a character was typed.
  const std::string& Line() const { return line_; }

 private:
  LineEdit Retype(std::string_view utf8);
  void Type(char c, LineEdit& edit);

  std::size_t maxLength_;
  bool recalls_;
  Recallable recallable_;
  int recalled_ = -1;  // the recalled text on the line, newest 0; -1 none
  std::string line_;
};

}  // namespace kaldorex::console
