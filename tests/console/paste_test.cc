// A paste reaches the screen model as one key: code 0, the marker 0xFF and
// the pasted code page 437 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/footers.h"
#include "console/text_screen.h"
#include "console/waits.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;
using testing::kBackspace;
using testing::kEnter;

// The line ReadLine returns for the keys, and what row 1 shows meanwhile.
struct Entry {
  std::string line;
  std::string shown;
};

Entry Enter(const std::vector<testing::TypedKey>& keys) {
  HeadlessConsole c;
  for (const testing::TypedKey& key : keys) c.platform.Key(key);
  c.platform.Key(kEnter);
  std::string line = c.screen.ReadLine("V");
  return {line, c.Trimmed(1)};
}

TEST(PasteInALine, TypedAsIfByHandUpToTheFirstLineEnd) {
  struct Case {
    const char* name;
    std::vector<testing::TypedKey> keys;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a number", {testing::Paste("12.5")}, "12.5"},
      {"between typed keys", {"1", testing::Paste("23"), "4"}, "1234"},
      {"erased by Backspace like typed text", {testing::Paste("123"), kBackspace}, "12"},
      {"stops at CR", {testing::Paste("40\r99")}, "40"},
      {"stops at LF", {testing::Paste("40\n99")}, "40"},
      {"stops at CR LF", {testing::Paste("7\r\n8\r\n")}, "7"},
      {"a line end first pastes nothing", {testing::Paste("\r\n5"), "6"}, "6"},
      {"control characters dropped",
       {testing::Paste("4\t2\x07\x1b\x7f\x01"
                       "0")},
       "420"},
      {"an escape sequence leaves only its text", {testing::Paste("1\x1b[A2")}, "1[A2"},
      {"code 0 inside dropped",
       {testing::Paste(std::string("3\0"
                                   "3",
                                   3))},
       "33"},
      {"accented letters kept", {testing::Paste("\x82\xFD")}, "\x82\xFD"},
      {"two pastes", {testing::Paste("1"), testing::Paste("2\r3")}, "12"},
  };
  for (const Case& c : cases) {
    Entry entry = Enter(c.keys);
    EXPECT_EQ(entry.line, c.line) << c.name;
    EXPECT_EQ(entry.shown, "V? " + Cp437ToUtf8(c.line)) << c.name;
  }
}

// The line end of a paste does not end the entry: the user still presses
// Enter, so a paste never answers a question by itself.
TEST(PasteInALine, DoesNotEndTheEntry) {
  HeadlessConsole c;
  c.platform.Key(testing::Paste("42\r\n"));
  EXPECT_TRUE(c.RunUntilIdle([&] { c.screen.ReadLine("Fr"); }));
  EXPECT_EQ(c.Trimmed(1), "Fr? 42");
  EXPECT_TRUE(c.screen.CurrentFrame().cursorVisible);
  EXPECT_EQ(c.screen.CursorColumn(), 7);
}

TEST(PasteInALine, KeepsTheLimitOf255Characters) {
  EXPECT_EQ(Enter({testing::Paste(std::string(300, '5'))}).line, std::string(255, '5'));
  std::vector<testing::TypedKey> keys(250, "1");
  keys.push_back(testing::Paste("2345678"));
  keys.push_back("9");
  EXPECT_EQ(Enter(keys).line, std::string(250, '1') + "23456");
}

// A paste that runs past column 80 of row 24 wraps and scrolls exactly as
// the same characters typed one by one.
TEST(PasteInALine, EchoesAndWrapsLikeTyping) {
  const std::string text = std::string(90, 'x') + "12345";
  HeadlessConsole typed, pasted;
  for (HeadlessConsole* c : {&typed, &pasted}) {
    c->screen.SetColor(kYellow);
    c->screen.MoveCursor(24, 70);
  }
  typed.platform.Type(text);
  pasted.platform.Key(testing::Paste(text));
  EXPECT_TRUE(typed.RunUntilIdle([&] { typed.screen.ReadLine(""); }));
  EXPECT_TRUE(pasted.RunUntilIdle([&] { pasted.screen.ReadLine(""); }));
  EXPECT_EQ(pasted.screen.CurrentFrame().cells, typed.screen.CurrentFrame().cells);
  EXPECT_EQ(pasted.screen.CursorRow(), typed.screen.CursorRow());
  EXPECT_EQ(pasted.screen.CursorColumn(), typed.screen.CursorColumn());
  EXPECT_EQ(pasted.screen.WrapPending(), typed.screen.WrapPending());
}

// Menus read a key with ParseNumber: a paste starts with code 0, so pasted
// digits are never a choice.
TEST(PasteElsewhere, NeverPicksAMenuEntry) {
  for (const std::string text : {"1", "7", "9", " 3", "+2", "&H1", "1\r"}) {
    HeadlessConsole c;
    c.platform.Key(testing::Paste(text));
    EXPECT_EQ(c.screen.ReadMenuKey(), 0) << text;
  }
  HeadlessConsole c;
  c.platform.Key(testing::Paste("1")).Key(testing::Paste("2")).Key(testing::Paste("3"));
  int choice = -1;
  EXPECT_TRUE(c.RunUntilIdle([&] { choice = SubMenuFooter(c.screen, {3, "1:A 2:B 3:C"}, 3); }));
  EXPECT_EQ(choice, -1);
  EXPECT_TRUE(c.platform.ScriptEmpty());  // each paste consumed and ignored
  c.platform.Type("2");
  choice = SubMenuFooter(c.screen, {3, "1:A 2:B 3:C"}, 3);
  EXPECT_EQ(choice, 2);
}

TEST(PasteElsewhere, APastedBlankNeverTurnsAPage) {
  HeadlessConsole c;
  c.screen.MoveCursor(5, 1);
  c.screen.PrintText("page un");
  c.platform.Key(testing::Paste(" ")).Key(testing::Paste("   ")).Key(testing::Paste(" \r"));
  EXPECT_TRUE(c.RunUntilIdle([&] { WaitSpaceNextPage(c.screen); }));
  EXPECT_EQ(c.Trimmed(5), "page un");
  EXPECT_TRUE(c.platform.ScriptEmpty());
  c.platform.Type(" ");
  WaitSpaceNextPage(c.screen);
  EXPECT_EQ(c.Trimmed(5), "");
}

}  // namespace
}  // namespace kaldorex::console
