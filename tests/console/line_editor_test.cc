/*
 * Feeds keys one by one to a LineEditor, without any screen, and checks the line it ends up with
 * as well as the LineEdit returned for each key: how many cells to erase back, what text to type
 * next, and whether the entry is over.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using testing::kBackspace;
using testing::kEnter;
using testing::kEsc;
using testing::kLeft;
using testing::kUp;
using testing::Paste;
using testing::TypedKey;

// The echo after every key: the cells erased back, then the text typed.
struct Echo {
  std::string line;
  std::vector<LineEdit> edits;
};

// The editor is taken by value, so the caller can pass a temporary and each run starts from a
// fresh state.
Echo Edit(LineEditor editor, const std::vector<TypedKey>& keys) {
  Echo echo;
  for (const TypedKey& key : keys) echo.edits.push_back(editor.Apply(key));
  echo.line = editor.Line();
  return echo;
}

TEST(LineEditor, EachKeySaysHowTheEchoChanges) {
  struct Case {
    const char* name;
    std::size_t maxLength;
    std::vector<TypedKey> keys;
    std::string line;
    std::vector<LineEdit> edits;
  };
  // Left erases like Backspace, and on an empty line it reports 0 cells, so the echo never eats
  // into the prompt. In the paste, the dropped tab does not use up any of the 3 characters
  // allowed, and the 7 after the line end is lost.
  const std::vector<Case> cases = {
      {"typed, then rubbed out by Backspace and Left",
       255,
       {"1", "2", kBackspace, kLeft, kLeft},
       "",
       {{0, "1"}, {0, "2"}, {1, ""}, {1, ""}, {0, ""}}},
      {"Esc erases the whole line",
       255,
       {"4", "2", kEsc, "7"},
       "7",
       {{0, "4"}, {0, "2"}, {2, ""}, {0, "7"}}},
      {"keys past the cap are ignored", 2, {"1", "2", "3"}, "12", {{0, "1"}, {0, "2"}, {0, ""}}},
      {"a key without a character types code 0",
       255,
       {"1", Key::Named(NamedKey::kDelete)},
       std::string("1\0", 2),
       {{0, "1"}, {0, std::string(1, '\0')}}},
      {"a paste up to its first line end, controls dropped, within the cap",
       3,
       {Paste("4\t56\r7")},
       "456",
       {{0, "456"}}},
      {"Enter ends the entry and changes nothing",
       255,
       {"5", kEnter},
       "5",
       {{0, "5"}, {0, "", true}}},
  };
  for (const Case& c : cases) {
    const Echo echo = Edit(LineEditor(c.maxLength, false, {}), c.keys);
    EXPECT_EQ(echo.line, c.line) << c.name;
    EXPECT_EQ(echo.edits, c.edits) << c.name;
  }
}

// A recalled text replaces the line whole, past the entry's own cap, and
// Up without a recall is a key like any other.
TEST(LineEditor, RecallRetypesTheWholeLine) {
  // Up erases the 2 cells of "98" and types all 11 recalled characters despite the cap of 3. The
  // line is then over its cap, so the "5" changes nothing and returns an empty edit.
  const Echo recalled = Edit(LineEditor(3, true, {{"0.100000024"}, false}), {"9", "8", kUp, "5"});
  EXPECT_EQ(recalled.line, "0.100000024");
  EXPECT_EQ(recalled.edits[2], (LineEdit{2, "0.100000024"}));
  EXPECT_EQ(recalled.edits[3], LineEdit{});

  const Echo accented = Edit(LineEditor(255, true, {{"HP é"}, false}), {kUp});
  EXPECT_EQ(accented.line, "HP \x82") << "typed as code page 437";

  // A text is supplied but recall is switched off, so Up types code 0.
  const Echo none = Edit(LineEditor(255, false, {{"40"}, false}), {kUp});
  EXPECT_EQ(none.line, std::string(1, '\0'));
}

}  // namespace
}  // namespace kaldorex::console
