#include "console/line_editor.h"

#include <algorithm>
#include <utility>

#include "console/cp437.h"

namespace kaldorex::console {
namespace {

bool IsControl(std::uint8_t c) {
  return c < 32 || c == 127;
}

}  // namespace

LineEditor::LineEditor(std::size_t maxLength, bool recalls, Recallable recallable)
    : maxLength_(maxLength), recalls_(recalls), recallable_(std::move(recallable)) {}

void LineEditor::Type(char c, LineEdit& edit) {
  line_.push_back(c);
  edit.typed.push_back(c);
}

// Erases the line as Backspace would, then types `utf8` instead. A recalled
// number is never cut to an entry's own cap, which would make it another
// number; only the line's limit holds.
LineEdit LineEditor::Retype(std::string_view utf8) {
  LineEdit edit{line_.size(), {}, false};
  line_.clear();
  for (char c : ToCp437(utf8)) {
    if (line_.size() >= kMaxLineLength) break;
    Type(c, edit);
  }
  return edit;
}

LineEdit LineEditor::Apply(const Key& key) {
  const auto& texts = recallable_.texts;
  if (key.Is('\r')) return {0, {}, true};
  const bool up = key.Is(NamedKey::kUp), f3 = key.Is(NamedKey::kF3);
  if (recalls_ && (up || f3)) {
    if (texts.empty()) return {};
    const int oldest = static_cast<int>(texts.size()) - 1;
    recalled_ = (recallable_.walks && up) ? std::min(recalled_ + 1, oldest) : 0;
    return Retype(texts[recalled_]);
  }
  if (recalls_ && recallable_.walks && key.Is(NamedKey::kDown)) {
    // Down before any Up is ignored; past the newest, the line is empty.
    if (recalled_ < 0) return {};
    --recalled_;
    return Retype(recalled_ >= 0 ? std::string_view(texts[recalled_]) : std::string_view());
  }
  if (key.Is('\b') || key.Is(NamedKey::kLeft)) {
    if (line_.empty()) return {};
    line_.pop_back();
    return {1, {}, false};
  }
  if (key.Is('\x1b')) return Retype({});
  LineEdit edit;
  if (key.IsPaste()) {
    // Typed as if by hand up to the paste's first line end; the user still
    // presses Enter. Tabs, escapes and the like would only garble the line.
    const std::string_view pasted = key.text;
    for (char c : pasted.substr(0, pasted.find_first_of("\r\n"))) {
      if (IsControl(static_cast<std::uint8_t>(c)) || line_.size() >= maxLength_) continue;
      Type(c, edit);
    }
  } else if (line_.size() < maxLength_) {
    // A key without a character that the entry does not act on is typed as
    // code 0, as the PC's line entry takes it.
    Type(key.IsCharacter() ? key.character : '\0', edit);
  }
  return edit;
}

}  // namespace kaldorex::console
