/*
 * Checks what Up, Down and F3 put into a line being typed, and what the entry fields tell the
 * Recall once they accept something. Most tests set the recallable values by quantity name, queue
 * the keys and a closing Enter on a headless platform, and then start the read, which looks the
 * quantity up and consumes the queue. The later tests take in the supporting pieces: the cap on an
 * entry's length, the quoting that lets a text be typed back, and text put ahead of keys already
 * queued.
 */
#include "console/recall.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/colors.h"
#include "console/cp437.h"
#include "console/fields.h"
#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::console {
namespace {

using namespace console::colors;

using testing::HeadlessConsole;
using testing::kBackspace;
using testing::kDown;
using testing::kEnter;
using testing::kF3;
using testing::kUp;

// Recalls what the test gives it, and notes what entries accept.
struct TestRecall : Recall {
  // The transparent std::less<> lets find take the string_view as it is, without building a
  // std::string for the lookup.
  std::map<std::string, Recallable, std::less<>> recallable;
  std::vector<std::pair<std::string, float>> accepted;
  std::vector<std::pair<std::string, std::string>> acceptedTexts;

  Recallable Recalled(std::string_view quantity) override {
    auto it = recallable.find(quantity);
    // A quantity the map lacks gives a default Recallable, which stands for nothing remembered;
    // the tests on Qts depend on it.
    return it == recallable.end() ? Recallable{} : it->second;
  }
  void Accepted(std::string_view quantity, float value) override {
    accepted.emplace_back(quantity, value);
  }
  void AcceptedText(std::string_view quantity, std::string_view text) override {
    // Both views are copied into strings here, so the notes outlive the call and can be compared
    // after the read.
    acceptedTexts.emplace_back(quantity, text);
  }
};

// A console whose screen already has a recall. Fr holds one value with the flag false, marque
// three, newest first, with the flag true; the tests expect Down to be typed as code 0 at Fr but
// never at marque.
struct RecallConsole : HeadlessConsole {
  TestRecall recall;
  RecallConsole() {
    screen.SetRecall(&recall);
    recall.recallable["Fr"] = {{"40"}, false};
    recall.recallable["marque"] = {{"HP C", "HP B", "HP A"}, true};
  }
  // The line read at row 5 after the keys, and then Enter.
  std::string Line(std::string_view quantity, const std::vector<testing::TypedKey>& keys) {
    for (const testing::TypedKey& key : keys) platform.Key(key);
    // Enter is queued last because it ends the line; everything must be in the queue before
    // ReadLine starts.
    platform.Key(kEnter);
    screen.MoveCursor(5, 1);
    return screen.ReadLine("Fr=", quantity);
  }
};

// The recalled text takes the place of what was typed: 1, 2, Up gives 40, not 1240. From then on
// it is edited like typed text, so Backspace and 5 turn 40 into 45, and Esc clears it before the
// 7.
TEST(Recall, UpAndF3ReplaceTheTypedTextAsIfTyped) {
  const struct {
    const char* name;
    std::vector<testing::TypedKey> keys;
    std::string line;
  } cases[] = {
      {"up", {"1", "2", kUp}, "40"},
      {"f3", {"1", kF3}, "40"},
      {"up twice", {kUp, kUp}, "40"},
      {"backspace on it", {kUp, kBackspace, "5"}, "45"},
      {"esc on it", {kUp, "\x1b", "7"}, "7"},
      {"down is a key as before",
       {kDown, "1"},
       std::string("\0"
                   "1",
                   2)},
  };
  for (const auto& c : cases) {
    RecallConsole console;
    EXPECT_EQ(console.Line("Fr", c.keys), c.line) << c.name;
    // The erased cells are blank, the recalled ones typed after "Fr=? ".
    std::string shown = c.line;
    if (shown[0] == '\0') shown[0] = ' ';  // code 0 shows as a blank
    // Ten cells: five for the prompt and five for the line padded with blanks. For Esc and 7 the
    // four blanks prove that the 0 of 40 was erased. A line in the table must not exceed five
    // characters, or the unsigned subtraction would wrap.
    EXPECT_EQ(console.At(5, 1, 10), "Fr=? " + shown + std::string(5 - shown.size(), ' ')) << c.name;
  }
}

TEST(Recall, NothingRememberedIgnoresUpAndF3) {
  RecallConsole console;
  EXPECT_EQ(console.Line("Qts", {kUp, "3", kF3}), "3");
  HeadlessConsole plain;  // without a recall, as ever: code 0
  plain.platform.Key(kUp).Key(kEnter);
  EXPECT_EQ(plain.screen.ReadLine("x"), std::string(1, '\0'));
}

// Three Ups go HP C, HP B, HP A, and Down steps back to HP B. F3 goes to the newest wherever the
// walk stands, so after HP B it gives HP C.
TEST(Recall, BrandsWalkNewestFirst) {
  const struct {
    std::vector<testing::TypedKey> keys;
    std::string line;
  } cases[] = {
      {{kUp}, "HP C"},
      {{kUp, kUp}, "HP B"},
      {{kUp, kUp, kUp, kUp}, "HP A"},  // stays on the oldest
      {{kUp, kUp, kUp, kDown}, "HP B"},
      {{kUp, kDown}, ""},   // past the newest, empty again
      {{"x", kDown}, "x"},  // Down before any Up
      {{kUp, kUp, kF3}, "HP C"},
  };
  for (const auto& c : cases) {
    RecallConsole console;
    EXPECT_EQ(console.Line("marque", c.keys), c.line) << c.line;
  }
  // With an empty list the three keys neither change the line nor enter a character.
  RecallConsole none;
  none.recall.recallable["marque"] = {{}, true};
  EXPECT_EQ(none.Line("marque", {kUp, kDown, kF3, "y"}), "y");
}

TEST(Recall, HintWhileTheEntryWaitsThenRow25AsItWas) {
  RecallConsole console;
  // The label takes columns 72 to 80, the same nine cells as the hint, so the test shows that
  // covered text and its colours come back.
  console.screen.MoveCursor(25, 72);
  console.screen.SetColor(kGreen);
  console.screen.PrintText("4:Courbes");
  console.screen.SetColor(kLightGrey);
  auto row25 = [&] { return console.screen.CurrentFrame().cells[24]; };
  const auto before = row25();
  std::optional<CellGrid::value_type> waiting;
  console.platform.SetObserver([&] {
    // Only the first call is kept; a later one could see the row after the hint has gone.
    if (!waiting) waiting = row25();
  });
  console.platform.Key(kEnter);
  console.screen.MoveCursor(5, 1);
  console.screen.ReadLine("Fr=", "Fr");
  ASSERT_TRUE(waiting);
  // In CP437 the hint is one byte a cell, while the arrow alone takes three bytes in UTF-8. The
  // closing blank covers the label's last letter.
  const std::string hint = ToCp437("↑ rappel ");
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ((*waiting)[71 + i],
              (ScreenCell{static_cast<std::uint8_t>(hint[i]), {kDarkGrey, kBlack, false}}));
  }
  EXPECT_EQ(row25(), before);

  RecallConsole nothing;  // no value: row 25 stays blank
  nothing.screen.MoveCursor(5, 1);
  // No key is queued, so the read is still waiting when RunUntilIdle gives up on it.
  EXPECT_TRUE(nothing.RunUntilIdle([&] { nothing.screen.ReadLine("Qts=", "Qts"); }));
  EXPECT_EQ(nothing.Trimmed(25), "");
}

TEST(Recall, FieldsTellWhatTheyAccept) {
  RecallConsole console;
  const NumericField field{
      .row = 5, .prompt = "Fr=", .tests = {AtLeast(10)}, .message = "m", .quantity = "Fr"};
  // The 5 fails AtLeast(10) and the field asks again, taking 12.5. The third line goes to the text
  // field, where the unquoted comma ends the item, leaving HP 17.
  console.platform.TypeLine("5").TypeLine("12.5").TypeLine("HP 17, bicône");
  EXPECT_EQ(ReadNumberInRange(console.screen, field), 12.5f);
  console.screen.MoveCursor(7, 1);
  ReadTextField(console.screen, "HP ", "marque");
  // The refused 5 is not told; the text comes as UTF-8.
  EXPECT_EQ(console.recall.accepted, (std::vector<std::pair<std::string, float>>{{"Fr", 12.5f}}));
  EXPECT_EQ(console.recall.acceptedTexts,
            (std::vector<std::pair<std::string, std::string>>{{"marque", "HP 17"}}));
}

// An entry that takes 10 keys still recalls the 11 characters that some
// values need (0.05 to 0.125): cut, "0.100000024" would read back as another
// value. Keys typed after it stay within the cap.
TEST(Recall, LongerThanTheEntryTakesComesWhole) {
  // Cut to ten characters this would be 0.10000002, whose nearest float is one step lower, about
  // 0.1000000164.
  const float value = 0.100000024f;
  const struct {
    const char* name;
    std::vector<testing::TypedKey> keys;
    std::string line;
  } cases[] = {
      {"whole", {kUp}, "0.100000024"},
      {"a key past it is ignored", {kUp, "5"}, "0.100000024"},
      {"room made by hand", {kUp, kBackspace, kBackspace, "5"}, "0.10000005"},
      {"typed keys stop at 10",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1"},
       "1234567890"},
  };
  for (const auto& c : cases) {
    RecallConsole console;
    console.recall.recallable["Re"] = {{"0.100000024"}, false};
    // In the third case two Backspaces bring 11 characters down to 9, so the 5 fits as the tenth;
    // after one Up alone there is no room for it.
    for (const testing::TypedKey& key : c.keys) console.platform.Key(key);
    console.platform.Key(kEnter);
    console.screen.MoveCursor(5, 1);
    EXPECT_EQ(console.screen.ReadLine("Re=", "Re", 10), c.line) << c.name;
  }
  RecallConsole accepted;
  accepted.recall.recallable["Re"] = {{"0.100000024"}, false};
  accepted.platform.Key(kUp).Key(kEnter);
  const NumericField field{.row = 5,
                           .prompt = "Re=",
                           .tests = Between(0.1, 32),
                           .message = "m",
                           .maxLength = 10,
                           .quantity = "Re"};
  // Compared exactly, since a tolerance would also let the shortened value pass.
  EXPECT_EQ(ReadNumberInRange(accepted.screen, field), value);
}

TEST(Recall, TypedTextReadsBackTheSame) {
  const std::pair<std::string, std::string> cases[] = {
      {"HP 17", "HP 17"},
      {"HP 17, bicône", "\"HP 17, bicône\""},
      {"  HP ", "\"  HP \""},
      {"a\"b", "a\"b"},
      {"HP \"21\", papier", "\"HP \"\"21\"\", papier\""},
      {"\"Best\" HP", "\"\"\"Best\"\" HP\""},
      {"", ""},
  };
  for (const auto& [text, typed] : cases) {
    // Quotes are added for a comma, for outer blanks or for a leading quote, and quotes inside are
    // then doubled. In a"b none of these holds, so it stays bare.
    EXPECT_EQ(TypedText(text), typed);
    HeadlessConsole c;
    c.platform.TypeLine(typed);
    EXPECT_EQ(Cp437ToUtf8(c.screen.ReadTextItem("")), text);
  }
}

TEST(Recall, TypeFirstComesBeforeTheKeysWaiting) {
  HeadlessConsole c;
  c.platform.TypeLine("9");
  c.screen.KeyWaiting();  // the 9 is queued already
  // No Enter is queued for 26.1, yet the first read ends with it and leaves the 9 and its own
  // Enter whole for the second.
  c.screen.TypeFirst("26.1");
  EXPECT_EQ(c.screen.ReadLine(""), "26.1");
  EXPECT_EQ(c.screen.ReadLine(""), "9");
}

}  // namespace
}  // namespace kaldorex::console
