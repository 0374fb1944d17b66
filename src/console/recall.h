// What a line entry can recall, offered by the layer that remembers: the
// console asks for the texts of an entry's quantity and tells of each
// accepted value, and knows nothing of where they are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kaldorex::console {

// The texts an entry can recall, as the user would type them (UTF-8).
struct Recallable {
  // Newest first; empty when nothing is remembered.
  std::vector<std::string> texts;
  // Up walks to older texts and Down back to newer ones (the brands of the
  // kept drivers); otherwise only the first is recalled.
  bool walks = false;
};

class Recall {
 public:
  virtual ~Recall() = default;
  // Asked as an entry starts; `quantity` may be empty (an entry that names
  // none).
  virtual Recallable Recalled(std::string_view quantity) = 0;
  // An entry of the quantity accepted this value (after its range check).
  virtual void Accepted(std::string_view quantity, float value) = 0;
  // A text entry of the quantity accepted this UTF-8 text.
  virtual void AcceptedText(std::string_view quantity, std::string_view text) = 0;
};

// How to type `text` at a text item so that it reads back the same:
// quoted, its own quotes doubled, where its leading blanks, a comma or a
// leading quote would otherwise cut it.
std::string TypedText(std::string_view text);

}  // namespace kaldorex::console
