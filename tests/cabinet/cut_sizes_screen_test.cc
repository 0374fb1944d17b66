/*
 * Drives the cut-size screen through scripted keyboard input on a headless console and compares
 * the text, colours and cursor it leaves. The screen takes four values in order, then either
 * prints a range of outer heights and asks for one, or reports that the volume is too small. Cases
 * that stop at a prompt or footer go through the run helpers and then read the console. Cases that
 * press a leaving key call the screen directly and compare the screen identifier it returns. Each
 * case builds its own console, so no typed input or cells carry over between cases.
 */
#include "cabinet/cut_sizes_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

using namespace console::colors;

using testing::ExpectBlinkingYellowOnRed;
using testing::ExpectFieldCases;
using testing::FieldCase;
using testing::HeadlessConsole;
using testing::TypeLines;

// In prompt order: driver cut-out 20 cm, inner volume 40 L, wood 2.2 cm, margin 2 cm on each side
// of the driver. The order matters because the script is typed blindly, one line per prompt.
const std::vector<std::string> kExample = {"20", "40", "2.2", "2"};
const std::string kCutListFooterText =
    "-------  1:Autre hauteur     2:Menu principal    3:Quitter  -------";
// The leading blank is part of the text: behind the same two-blank pad, this footer starts in
// column 4 and the cut-list footer in column 3.
const std::string kTooSmallFooterText =
    " -------  1:Autre volume      2:Menu principal      3:Quitter  -------";

// Screen columns count from 1, so text behind n blanks starts in column n + 1. The expected lines
// keep these blanks and so check the position as well as the wording.
std::string Pad(int blanks, const std::string& text) {
  return std::string(blanks, ' ') + text;
}

// Runs the screen on the scripted lines until it waits for a key.
void RunTyped(HeadlessConsole& c, const std::vector<std::string>& lines) {
  testing::RunTyped(c, lines, CutSizesScreen);
}

// Takes the list by value, so the shared example stays unchanged and calls can be nested to type a
// refused height and then a good one.
std::vector<std::string> Then(std::vector<std::string> lines, const std::string& more) {
  lines.push_back(more);
  return lines;
}

// The sizes follow from the entries. Inner width is 20 + 2 x 2 = 24 cm, and outer width 24 + 2 x
// 2.2 = 28.4 cm. A height of 60 leaves 60 - 4.4 = 55.6 cm inside, so the depth is 40000 / (24 x
// 55.6) = 29.98, printed as 30.0.
TEST(CutSizesScreen, WorkedExampleVisit) {
  HeadlessConsole c;
  RunTyped(c, Then(kExample, "60"));

  EXPECT_EQ(c.Trimmed(1), Pad(19, "***** CALCULS DE COTES DE DECOUPE *****"));
  EXPECT_EQ(c.screen.Cell(1, 20).color.foreground, kCyan);
  EXPECT_EQ(c.Trimmed(3), Pad(2, "Volumes de compensation Vcomp à ajouter à Vo(L) avant calculs"));
  EXPECT_EQ(c.Trimmed(4), Pad(5, "Bass-reflex => amortissement léger et Vcomp=1 à 2L"));
  EXPECT_EQ(c.Trimmed(5),
            Pad(5, "Close => amortissement plus conséquent et Vcomp de l'ordre de 0,2 Vo"));
  EXPECT_EQ(c.screen.Cell(3, 3).color.foreground, kLightGrey);

  EXPECT_EQ(c.Trimmed(8), Pad(4, "Diamètre de découpe du HP (cm)? 20"));
  EXPECT_EQ(c.Trimmed(9), Pad(4, "Volume intérieur de l'enceinte souhaité (L) ? 40"));
  EXPECT_EQ(c.Trimmed(10), Pad(4, "Epaisseur du bois utilisé (cm) (typ:2.2) ? 2.2"));
  EXPECT_EQ(c.Trimmed(11), Pad(4, "d intérieure de chaque côté du HP (cm) (typ:2) ? 2"));
  // Where each entry begins.
  EXPECT_EQ(c.At(8, 37, 2), "20");
  EXPECT_EQ(c.At(9, 51, 2), "40");
  EXPECT_EQ(c.At(10, 48, 3), "2.2");
  EXPECT_EQ(c.At(11, 54, 1), "2");

  EXPECT_EQ(c.Trimmed(12),
            "Hauteur extérieure possible      minimale :  58.5 cm   maximale :  68.5 cm");
  EXPECT_EQ(c.Trimmed(13),
            "Profondeur intérieure correspondante         30.8 cm               26.0 cm");
  // Column 46 holds the first digit of the minimum height, so this checks the colour of a computed
  // value and not of its label.
  EXPECT_EQ(c.screen.Cell(12, 46).color.foreground, kLightGrey);

  EXPECT_EQ(c.Trimmed(15), Pad(9, "Hauteur extérieure choisie (cm) ? 60"));
  // Columns 10, 41 and 42 belong to the prompt, 44 and 45 to the typed 60: the entry echoes in the
  // prompt's colour.
  for (int column : {10, 41, 42, 44, 45}) {
    EXPECT_EQ(c.screen.Cell(15, column).color.foreground, kCyan) << column;
  }

  EXPECT_EQ(c.Trimmed(17), Pad(5, "Cotes de découpe exprimées en cm"));
  // The front and back cover the edges of the sides, hence the full 28.4 cm width. The top and
  // bottom fit between the sides and keep the inner 24 cm.
  EXPECT_EQ(c.Trimmed(19), Pad(13, "Face avant et face arrière          60.0 X  28.4"));
  EXPECT_EQ(c.Trimmed(20), Pad(13, "Face supérieure et face inférieure  24.0 X  30.0"));
  EXPECT_EQ(c.Trimmed(21), Pad(13, "Faces latérales                     60.0 X  30.0"));
  for (int row : {17, 19, 20, 21}) {
    const int column = row == 17 ? 6 : 14;
    EXPECT_EQ(c.screen.Cell(row, column).color.foreground, kYellow) << row;
  }
  // The wipe in front of each panel line reaches column 79.
  EXPECT_EQ(c.screen.Cell(19, 79).color.foreground, kYellow);
  EXPECT_EQ(c.screen.Cell(19, 80).color.foreground, kLightGrey);

  EXPECT_EQ(c.Trimmed(24), Pad(2, kCutListFooterText));
  EXPECT_EQ(c.screen.Cell(24, 3).color.foreground, kGreen);
  // The rows between the blocks must stay empty. Row 25 is among them, so no message is left after
  // a visit with valid entries.
  for (int row : {2, 6, 7, 14, 16, 18, 22, 23, 25}) {
    EXPECT_EQ(c.Trimmed(row), "") << "row " << row;
  }
  // The footer is written in green, so the current colour must be back to light grey before the
  // screen waits.
  EXPECT_EQ(c.screen.CurrentColor().foreground, kLightGrey);
}

// Each field's bounds and their sense: the value just typed is refused (its
// message on row 25) or accepted (row 25 blank, the next field asked).
TEST(CutSizesScreen, FieldBounds) {
  const std::string kD = " 5 cm < Diam. HP < 50 cm ", kVint = " 2 < Vint(L) < Diam.HP(cm)*5 ",
                    kE = " 1,5 < e (cm) < 5 ", kMargin = " 0.5 < d.int (cm) < Diam.HP/2 ";
  // The limits themselves are accepted, although the messages print a strict "<". Two upper limits
  // depend on the diameter: volume stops at 5 times it (100 for 20, 25 for 5) and the margin at
  // half of it (10 for 20, 2.5 for 5). Both diameters are tried so that a fixed limit would fail.
  const std::vector<FieldCase> rows = {
      {{}, "5", ""},
      {{}, "4.99", kD},
      {{}, "50", ""},
      {{}, "50.01", kD},
      {{}, "abc", kD},
      {{}, "1e50", kD},
      {{"20"}, "2", ""},
      {{"20"}, "1.99", kVint},
      {{"20"}, "100", ""},
      {{"20"}, "100.5", kVint},
      {{"5"}, "25", ""},
      {{"5"}, "25.01", kVint},
      {{"20", "40"}, "1.5", ""},
      {{"20", "40"}, "1.49", kE},
      {{"20", "40"}, "5", ""},
      {{"20", "40"}, "5.01", kE},
      {{"20", "40"}, "2,5", ""},  // reads as 2
      {{"20", "40", "2.2"}, "0.5", ""},
      {{"20", "40", "2.2"}, "0.49", kMargin},
      {{"20", "40", "2.2"}, "10", ""},
      {{"20", "40", "2.2"}, "10.5", kMargin},
      {{"5", "25", "2.2"}, "2.5", ""},
      {{"5", "25", "2.2"}, "2.51", kMargin},
  };
  ExpectFieldCases(rows, CutSizesScreen);
}

TEST(CutSizesScreen, RefusedValueBlinksUntilOneIsAccepted) {
  HeadlessConsole c;
  RunTyped(c, {"20", "123456"});
  // The message is 29 characters with its outer blanks and fills columns 10 to 38. Reading a fixed
  // 40 columns keeps its trailing blank in the comparison, and the colour check below covers both
  // ends.
  EXPECT_EQ(c.Row(25, 1, 40), Pad(9, " 2 < Vint(L) < Diam.HP(cm)*5 ") + std::string(2, ' '));
  ExpectBlinkingYellowOnRed(c, 25, {10, 11, 38});
  // The blank-out wiped the refused entry and the prompt waits again.
  EXPECT_EQ(c.Trimmed(9), Pad(4, "Volume intérieur de l'enceinte souhaité (L) ?"));
  // The prompt starts in column 5 and takes 46 characters with its final blank, so the entry
  // restarts in column 51.
  EXPECT_EQ(c.screen.CursorRow(), 9);
  EXPECT_EQ(c.screen.CursorColumn(), 51);

  HeadlessConsole accepted;
  RunTyped(accepted, {"20", "123456", "40"});
  EXPECT_EQ(accepted.Trimmed(25), "");
  // A row of blanks on red would still read as empty text, so the background is checked
  // separately.
  EXPECT_EQ(accepted.screen.Cell(25, 10).color.background, kBlack);
  EXPECT_EQ(accepted.Trimmed(9), Pad(4, "Volume intérieur de l'enceinte souhaité (L) ? 40"));
}

TEST(CutSizesScreen, HeightOutsideTheStoredRange) {
  HeadlessConsole c;
  // The printed minimum, 58.5, is itself refused, while 58.6 and the printed maximum, 68.5, pass.
  // The rounded figures on row 12 are therefore no exact guide to what may be typed.
  RunTyped(c, Then(kExample, "58.5"));
  EXPECT_EQ(c.Row(25, 1, 30), Pad(9, " Hors intervalle ") + std::string(4, ' '));
  EXPECT_EQ(c.screen.Cell(25, 10).color.background, kRed);
  EXPECT_TRUE(c.screen.Cell(25, 26).color.blink);
  EXPECT_EQ(c.Trimmed(15), Pad(9, "Hauteur extérieure choisie (cm) ?"));
  EXPECT_EQ(c.screen.CursorColumn(), 44);
  EXPECT_EQ(c.Trimmed(17), "");

  const struct {
    std::string typed;
    bool accepted;
  } rows[] = {{"58.6", true}, {"68.5", true}, {"68.6", false}, {"0", false}, {"x", false}};
  for (const auto& row : rows) {
    HeadlessConsole h;
    RunTyped(h, Then(kExample, row.typed));
    // Rows 24 and 25 are opposites here: an accepted height brings the footer and no message, a
    // refused one the message and no footer.
    EXPECT_EQ(h.Trimmed(25).empty(), row.accepted) << row.typed;
    EXPECT_EQ(h.Trimmed(24).empty(), !row.accepted) << row.typed;
  }

  HeadlessConsole again;
  RunTyped(again, Then(Then(kExample, "58.5"), "60"));
  EXPECT_EQ(again.Trimmed(25), "");
  EXPECT_EQ(again.Trimmed(19), Pad(13, "Face avant et face arrière          60.0 X  28.4"));
}

TEST(CutSizesScreen, AnotherHeightRewritesOnlyTheCutList) {
  HeadlessConsole c;
  TypeLines(c.platform, Then(kExample, "60"));
  // After a cut list, 1 stays inside the same call and returns to the height prompt. The script
  // ends there, so the run stops while the screen waits.
  c.platform.Type("1");
  ASSERT_TRUE(c.RunUntilIdle([&] { CutSizesScreen(c.screen, testing::FreshDesign()); }));
  // Asked again with the footer still shown; the earlier height is wiped.
  EXPECT_EQ(c.Trimmed(15), Pad(9, "Hauteur extérieure choisie (cm) ?"));
  EXPECT_EQ(c.Trimmed(24), Pad(2, kCutListFooterText));
  // The earlier list stays until another height is accepted.
  EXPECT_EQ(c.Trimmed(19), Pad(13, "Face avant et face arrière          60.0 X  28.4"));

  HeadlessConsole h;
  TypeLines(h.platform, Then(kExample, "60"));
  h.platform.Type("1");
  h.platform.TypeLine("65");
  ASSERT_TRUE(h.RunUntilIdle([&] { CutSizesScreen(h.screen, testing::FreshDesign()); }));
  EXPECT_EQ(h.Trimmed(8), Pad(4, "Diamètre de découpe du HP (cm)? 20"));
  EXPECT_EQ(h.Trimmed(12),
            "Hauteur extérieure possible      minimale :  58.5 cm   maximale :  68.5 cm");
  EXPECT_EQ(h.Trimmed(15), Pad(9, "Hauteur extérieure choisie (cm) ? 65"));
  EXPECT_EQ(h.Trimmed(19), Pad(13, "Face avant et face arrière          65.0 X  28.4"));
  // At 65 the inner height is 60.6, so the depth falls to 40000 / (24 x 60.6) = 27.5. The widths
  // do not depend on the height and stay at 24.0 and 28.4.
  EXPECT_EQ(h.Trimmed(20), Pad(13, "Face supérieure et face inférieure  24.0 X  27.5"));
  EXPECT_EQ(h.Trimmed(21), Pad(13, "Faces latérales                     65.0 X  27.5"));
  EXPECT_EQ(h.Trimmed(24), Pad(2, kCutListFooterText));
}

TEST(CutSizesScreen, CutListFooterKeys) {
  const struct {
    const char* keys;
    console::Screen next;
  } rows[] = {
      {"2", console::Screen::kMainMenu},
      {"3", console::Screen::kQuit},
      {"0x 9-4\r3", console::Screen::kQuit},  // other keys are ignored
  };
  for (const auto& row : rows) {
    HeadlessConsole c;
    TypeLines(c.platform, Then(kExample, "60"));
    c.platform.Type(row.keys);
    EXPECT_EQ(CutSizesScreen(c.screen, testing::FreshDesign()), console::ScreenId{row.next})
        << row.keys;
  }
  HeadlessConsole arrows;
  TypeLines(arrows.platform, Then(kExample, "60"));
  // Arrow and function keys must not count as a choice; the 1 after them still leads to a new
  // height, and 2 then leaves.
  arrows.platform.Key(testing::kLeft).Key(testing::kF1).Type("1");
  arrows.platform.TypeLine("61");
  arrows.platform.Type("2");
  EXPECT_EQ(CutSizesScreen(arrows.screen, testing::FreshDesign()),
            console::ScreenId{console::Screen::kMainMenu});
  EXPECT_EQ(arrows.Trimmed(19), Pad(13, "Face avant et face arrière          61.0 X  28.4"));
}

TEST(CutSizesScreen, VolumeTooSmall) {
  HeadlessConsole c;
  // 10 L passes the field's own limits for a 20 cm driver, 2 to 100, and is turned down only once
  // all four values are in. No height is then asked, so row 15 stays empty.
  RunTyped(c, {"20", "10", "2.2", "2"});
  EXPECT_EQ(c.Trimmed(12), Pad(5, "Le volume désiré est trop petit pour le HP utilisé."));
  EXPECT_EQ(c.Trimmed(13), Pad(3, "Choisir un HP de diamètre inférieur, ou bien"));
  EXPECT_EQ(c.Trimmed(14), Pad(3, "un volume supérieur ou égal à  20 L"));
  for (int row : {12, 13, 14}) {
    EXPECT_EQ(c.screen.Cell(row, 6).color.foreground, kLightGrey) << row;
  }
  EXPECT_EQ(c.Trimmed(15), "");
  EXPECT_EQ(c.Trimmed(24), Pad(2, kTooSmallFooterText));
  EXPECT_EQ(c.screen.Cell(24, 4).color.foreground, kGreen);
  EXPECT_EQ(c.Trimmed(25), "");

  const struct {
    const char* keys;
    console::Screen next;
  } rows[] = {
      {"1", console::Screen::kCutSizes},  // a fresh start, every field asked again
      {"2", console::Screen::kMainMenu},
      {"3", console::Screen::kQuit},
      {"0a 5\r2", console::Screen::kMainMenu},
  };
  for (const auto& row : rows) {
    HeadlessConsole h;
    TypeLines(h.platform, {"20", "10", "2.2", "2"});
    h.platform.Type(row.keys);
    EXPECT_EQ(CutSizesScreen(h.screen, testing::FreshDesign()), console::ScreenId{row.next})
        << row.keys;
  }
}

TEST(CutSizesScreen, FreshStartClearsTheScreen) {
  HeadlessConsole c;
  TypeLines(c.platform, {"20", "10", "2.2", "2"});
  c.platform.Type("1");
  ASSERT_EQ(CutSizesScreen(c.screen, testing::FreshDesign()),
            console::ScreenId{console::Screen::kCutSizes});
  // The second call reuses the console still showing the refusal and has no input left, so it
  // stops at the first prompt. The rows checked below held text from the first call and are blank
  // only if the screen clears them on entry.
  ASSERT_TRUE(c.RunUntilIdle([&] { CutSizesScreen(c.screen, testing::FreshDesign()); }));
  EXPECT_EQ(c.Trimmed(8), Pad(4, "Diamètre de découpe du HP (cm)?"));
  for (int row : {9, 12, 14, 24}) {
    EXPECT_EQ(c.Trimmed(row), "") << row;
  }
}

}  // namespace
}  // namespace kaldorex::cabinet
