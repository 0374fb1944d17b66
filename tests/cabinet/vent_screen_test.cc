/*
 * Runs the vent menu screen on a headless console with keys typed in advance, then compares the
 * text, colours and cursor position it leaves. RunCalculation queues a menu key and its lines and
 * lets the screen work until it waits for more input; a test that needs several calculations in
 * one visit queues the earlier ones itself before calling it. The cases go from the bare menu
 * through the four calculations to the limits of each field, the remarks, and what a new
 * calculation clears. Rows and columns are numbered from 1, and the menu on rows 1 to 10 is
 * expected to stay while the area below it changes.
 */
#include "cabinet/vent_screen.h"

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
using testing::ExpectFieldOutcome;
using testing::HeadlessConsole;

const std::string kShort = "... augmenter L,V ou S ou diminuer f";
const std::string kLong = "Attention !  L évent < profondeur enceinte ?";

std::string Pad(int blanks, const std::string& text) {
  return std::string(blanks, ' ') + text;
}

// Takes a string because a frame glyph is several bytes in UTF-8, which std::string(count, char)
// cannot repeat.
std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// Strips the right side only, so that the indentation stays part of what is compared.
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Presses the menu key, types the lines and runs until the screen waits.
void RunCalculation(HeadlessConsole& c, const std::string& key,
                    const std::vector<std::string>& lines) {
  // All input is queued before the screen starts, behind anything the test has typed already. That
  // is how a second calculation can follow a first in the same visit.
  c.platform.Type(key);
  for (const std::string& line : lines) c.platform.TypeLine(line);
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
  // the test that called it.
  ASSERT_TRUE(c.RunUntilIdle([&] { VentMenuScreen(c.screen, testing::FreshDesign()); }));
}

TEST(VentMenuScreen, Menu) {
  HeadlessConsole c;
  ASSERT_TRUE(c.RunUntilIdle([&] { VentMenuScreen(c.screen, testing::FreshDesign()); }));
  EXPECT_EQ(c.Trimmed(1), Pad(11, "╔" + Repeat("═", 55) + "╗"));
  EXPECT_EQ(c.Trimmed(2), Pad(11, "║  ***** MENU CALCULS SUR EVENT (Helmoltz-Snyder) ***** ║"));
  EXPECT_EQ(c.At(3, 12, 1), "╚");
  EXPECT_EQ(c.At(3, 68, 1), "╝");
  // The title frame and its text have different colours, so a cell of each is checked.
  EXPECT_EQ(c.screen.Cell(1, 12).color.foreground, kMagenta);
  EXPECT_EQ(c.screen.Cell(2, 68).color.foreground, kMagenta);
  EXPECT_EQ(c.screen.Cell(2, 15).color.foreground, kCyan);

  EXPECT_EQ(c.At(4, 5, 1), "╔");
  EXPECT_EQ(c.At(4, 76, 1), "╗");
  EXPECT_EQ(c.At(10, 5, 1), "╚");
  EXPECT_EQ(c.At(10, 76, 1), "╝");
  EXPECT_EQ(c.screen.Cell(10, 40).color.foreground, kDarkGrey);
  const std::vector<std::string> entries = {
      "1) Calcul de la LONGUEUR de l'évent en fonction de S ; fb ; Vb",
      "2) Calcul de la SECTION de l'évent  en fonction de L ; fb ; Vb",
      "3) Calcul de la FREQUENCE de résonance  fonc. de   L ; S  ; Vb",
      "4) Calcul du VOLUME de l'enceinte   en fonction de L ; S  ; fb",
      "5)           Retour au menu principal",
  };
  for (int i = 0; i < 5; ++i) {
    const int row = 5 + i;
    EXPECT_EQ(c.At(row, 5, 1), "║") << row;
    EXPECT_EQ(c.At(row, 76, 1), "║") << row;
    EXPECT_EQ(c.screen.Cell(row, 5).color.foreground, kDarkGrey) << row;
    EXPECT_EQ(TrimRight(c.Row(row, 6, 75)), Pad(4, entries[i])) << row;
    // Only the last entry, the way back to the main menu, is green.
    EXPECT_EQ(c.screen.Cell(row, 10).color.foreground, i == 4 ? kGreen : kLightGrey) << row;
  }
  for (int row = 11; row <= 25; ++row) EXPECT_EQ(c.Trimmed(row), "") << row;
  // The colour left behind matters as well as the cells, since later text would be written in it.
  EXPECT_EQ(c.screen.CurrentColor().foreground, kLightGrey);
}

TEST(VentMenuScreen, LengthExample) {
  HeadlessConsole c;
  RunCalculation(c, "1", {"50", "40", "50"});
  // Read up to column 80 rather than trimmed: the 40 characters of the title are followed by 21
  // blanks, and the cell in column 79 below shows that these carry the title's colour too.
  EXPECT_EQ(c.Row(11, 20, 80), "*** Calcul de la longueur d'un évent ***" + std::string(21, ' '));
  EXPECT_EQ(c.screen.Cell(11, 20).color.foreground, kCyan);
  EXPECT_EQ(c.screen.Cell(11, 79).color.foreground, kCyan);
  EXPECT_EQ(c.Trimmed(12), "");
  EXPECT_EQ(c.Trimmed(13), "");
  // Each quantity has its own row whatever the calculation: L on 13, S on 14, f on 15 and V on 16.
  // The row of the quantity being computed stays blank, here row 13.
  EXPECT_EQ(c.Trimmed(14), Pad(18, "Section de l'évent (cm²) ? 50"));
  EXPECT_EQ(c.Trimmed(15), "Fréquence de résonance de l'enceinte (Hz)  ? 40");
  EXPECT_EQ(c.Trimmed(16), Pad(8, "Volume intérieur de l'enceinte (L) ? 50"));
  EXPECT_EQ(c.Trimmed(17), "");
  EXPECT_EQ(c.Trimmed(18), Pad(9, "Longueur   de   l'évent     non   bafflé   L=  18.6 cm"));
  EXPECT_EQ(c.Trimmed(19), "");
  EXPECT_EQ(c.Trimmed(20), Pad(9, "Longueur de l'évent bafflé d'un seul coté L1=  12.8 cm"));
  EXPECT_EQ(c.Trimmed(21), "");
  EXPECT_EQ(c.Trimmed(22), Pad(9, "Longueur de l'évent bafflé des deux côtés L2=  12.2 cm"));
  EXPECT_EQ(c.Trimmed(23), "");
  EXPECT_EQ(c.Trimmed(25), "");
  // Only L1 in yellow.
  for (int column = 56; column <= 60; ++column) {
    EXPECT_EQ(c.screen.Cell(20, column).color.foreground, kYellow) << column;
    EXPECT_EQ(c.screen.Cell(18, column).color.foreground, kLightGrey) << column;
    EXPECT_EQ(c.screen.Cell(22, column).color.foreground, kLightGrey) << column;
  }
  // Column 55 is the blank before the figure and 62 the first letter of its unit, so the yellow
  // covers the number alone.
  EXPECT_EQ(c.screen.Cell(20, 55).color.foreground, kLightGrey);
  EXPECT_EQ(c.screen.Cell(20, 62).color.foreground, kLightGrey);
  // The menu stays.
  EXPECT_EQ(c.Trimmed(2), Pad(11, "║  ***** MENU CALCULS SUR EVENT (Helmoltz-Snyder) ***** ║"));
  EXPECT_EQ(c.At(9, 10, 2), "5)");
}

TEST(VentMenuScreen, LengthRemarks) {
  const struct {
    std::vector<std::string> typed;
    std::string L, L1, L2, remark;
  } rows[] = {
      {{"10", "200", "100"}, "  0.1", " -2.5", " -2.8", kShort},
      {{"100", "20", "40"}, "186.4", "178.2", "177.3", kLong},
  };
  for (const auto& row : rows) {
    HeadlessConsole c;
    RunCalculation(c, "1", row.typed);
    SCOPED_TRACE(row.typed[0]);
    EXPECT_EQ(c.At(18, 56, 5), row.L);
    EXPECT_EQ(c.At(20, 56, 5), row.L1);
    EXPECT_EQ(c.At(22, 56, 5), row.L2);
    // Each length has its remark on the row just below it, in columns starting at 1.
    for (int remarkRow : {19, 21, 23}) {
      EXPECT_EQ(c.Trimmed(remarkRow), row.remark) << remarkRow;
      EXPECT_EQ(c.screen.Cell(remarkRow, 1).color.foreground, kLightGrey) << remarkRow;
    }
  }
}

TEST(VentMenuScreen, SectionExamples) {
  HeadlessConsole c;
  // The lines follow the order of the prompts from top to bottom: L, f, then V.
  RunCalculation(c, "2", {"15", "40", "50"});
  EXPECT_EQ(c.Trimmed(11), Pad(19, "*** Calcul de la section d'un évent ***"));
  EXPECT_EQ(c.Trimmed(13), Pad(18, "Longueur de l'évent (cm) ? 15"));
  EXPECT_EQ(c.Trimmed(14), "");
  EXPECT_EQ(c.Trimmed(15), "Fréquence de résonance de l'enceinte (Hz)  ? 40");
  EXPECT_EQ(c.Trimmed(16), Pad(8, "Volume intérieur de l'enceinte (L) ? 50"));
  EXPECT_EQ(c.Trimmed(18), Pad(24, "Section de l'évent non bafflé:  40.2 cm²"));
  // The diameter is that of a round vent of the section above: 2 * sqrt(40.2 / pi) = 7.15, shown
  // as 7.2.
  EXPECT_EQ(c.Trimmed(19), Pad(34, "soit un diamètre de:   7.2 cm"));
  EXPECT_EQ(c.Trimmed(20), Pad(13, "Section de l'évent bafflé d'un seul coté:  56.9 cm²"));
  EXPECT_EQ(c.Trimmed(21), Pad(34, "soit un diamètre de:   8.5 cm"));
  EXPECT_EQ(c.Trimmed(22), "");
  EXPECT_EQ(c.Trimmed(23), "");

  HeadlessConsole large;
  RunCalculation(large, "2", {"50", "20", "500"});
  EXPECT_EQ(large.Trimmed(20), Pad(13, "Section de l'évent bafflé d'un seul coté: 453.0 cm²"));
  EXPECT_EQ(large.Trimmed(21), Pad(34, "soit un diamètre de:  24.0 cm"));
  // The remark goes on the row after the last diameter and is absent for the small vent above,
  // whose row 22 is blank.
  EXPECT_EQ(large.Trimmed(22), "... est-ce bien raisonnable ?");
  EXPECT_EQ(large.Trimmed(23), "");

  HeadlessConsole huge;
  RunCalculation(huge, "2", {"50", "100", "500"});
  // A section of four digits or more does not fit its mask, so it appears in full after a "%" and
  // pushes the unit to the right, while the diameter still fits.
  EXPECT_EQ(huge.Trimmed(18), Pad(24, "Section de l'évent non bafflé: %8380.82421875  cm²"));
  EXPECT_EQ(huge.Trimmed(19), Pad(34, "soit un diamètre de: 103.3 cm"));
  EXPECT_EQ(huge.Trimmed(20),
            Pad(13, "Section de l'évent bafflé d'un seul coté: %33806.33984375  cm²"));
  EXPECT_EQ(huge.Trimmed(21), Pad(34, "soit un diamètre de: 207.5 cm"));
  EXPECT_EQ(huge.Trimmed(22), "... est-ce bien raisonnable ?");
  // The second remark joins the first only for this much larger section; 453 cm² above leaves row
  // 23 blank.
  EXPECT_EQ(huge.Trimmed(23), "Envisager un labyrinthe ou un évent rectangulaire");
  // Nothing scrolled: the menu is still on top.
  EXPECT_EQ(huge.At(1, 12, 1), "╔");
}

TEST(VentMenuScreen, FrequencyAndVolumeExamples) {
  HeadlessConsole c;
  // Here the lines are L, S and V, and row 15 stays blank because the frequency is the result.
  RunCalculation(c, "3", {"15", "50", "50"});
  EXPECT_EQ(c.Trimmed(11), Pad(19, "*** Calcul de la fréquence de résonance enceinte ***"));
  EXPECT_EQ(c.Trimmed(13), Pad(18, "Longueur de l'évent (cm) ? 15"));
  EXPECT_EQ(c.Trimmed(14), Pad(18, "Section de l'évent (cm²) ? 50"));
  EXPECT_EQ(c.Trimmed(15), "");
  EXPECT_EQ(c.Trimmed(16), Pad(8, "Volume intérieur de l'enceinte (L) ? 50"));
  EXPECT_EQ(c.Trimmed(18), Pad(9, "Fréq. résonance enceinte évent non bafflé        :   45 Hz"));
  EXPECT_EQ(c.Trimmed(19), Pad(9, "Fréq. résonance enceinte évent bafflé d'un côté  :   38 Hz"));

  HeadlessConsole v;
  // Now the lines are L, S and f, and the volume's row 16 is the blank one.
  RunCalculation(v, "4", {"15", "50", "40"});
  EXPECT_EQ(v.Trimmed(11), Pad(19, "*** Calcul du volume de l'enceinte ***"));
  EXPECT_EQ(v.Trimmed(15), "Fréquence de résonance de l'enceinte (Hz)  ? 40");
  EXPECT_EQ(v.Trimmed(16), "");
  EXPECT_EQ(v.Trimmed(18), Pad(11, "(Event non bafflé) volume de l'enceinte:   62.1 L"));
  EXPECT_EQ(v.Trimmed(19), "(Event bafflé d'un seul coté) volume de l'enceinte:   44.7 L");
  // The two labels differ in length but are set so that their colons meet in column 51.
  EXPECT_EQ(v.At(18, 51, 1), ":");
  EXPECT_EQ(v.At(19, 51, 1), ":");
}

// A later, shorter title leaves nothing of the earlier one, and the work
// area is cleared before the new inputs.
TEST(VentMenuScreen, NextCalculationReplacesTheLast) {
  HeadlessConsole c;
  // The first calculation is only queued here. RunCalculation adds key 2 behind it, so one run of
  // the screen handles both, and no line follows so that it stops at the first prompt.
  c.platform.Type("3");
  for (const char* line : {"15", "50", "50"}) c.platform.TypeLine(line);
  RunCalculation(c, "2", {});
  EXPECT_EQ(c.Trimmed(11), Pad(19, "*** Calcul de la section d'un évent ***"));
  EXPECT_EQ(c.Trimmed(13), Pad(18, "Longueur de l'évent (cm) ?"));
  // Row 13 is left out because it holds the new prompt checked above.
  for (int row : {12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}) {
    EXPECT_EQ(c.Trimmed(row), "") << row;
  }
}

TEST(VentMenuScreen, EveryEntryBeginsInColumn46) {
  // The values in "before" answer the earlier prompts, so the screen stops at the next field:
  // after 15 and 50, key 3 waits on row 16 for V while key 4 waits on row 15 for f.
  const struct {
    std::string key;
    std::vector<std::string> before;
    int row;
  } rows[] = {
      {"1", {}, 14},     {"1", {"50"}, 15},       {"1", {"50", "40"}, 16}, {"2", {}, 13},
      {"3", {"15"}, 14}, {"3", {"15", "50"}, 16}, {"4", {"15", "50"}, 15},
  };
  for (const auto& row : rows) {
    HeadlessConsole c;
    RunCalculation(c, row.key, row.before);
    EXPECT_EQ(c.screen.CursorRow(), row.row) << row.key << " " << row.before.size();
    // The prompts have different lengths but their indentation brings each entry to the same
    // column.
    EXPECT_EQ(c.screen.CursorColumn(), 46) << row.key << " " << row.before.size();
  }
}

// Each field's bounds and their sense: the value just typed is refused (its
// message on row 25) or accepted (row 25 blank, the next field asked).
TEST(VentMenuScreen, FieldBounds) {
  const std::string kL = " 1 cm < L < 50 cm ", kS = " 10 < S < 500 ", kF = " 10 Hz < f < 1000 Hz ",
                    kV = " 1 L < V < 500 L ";
  // The messages print "<", yet the limits themselves are accepted: 10 and 500 pass for S, while
  // 9.9 and 500.5 are refused. An empty line and letters are refused with the same message as a
  // number out of range.
  const struct {
    std::string key;
    std::vector<std::string> before;
    std::string typed;
    std::string message;  // empty: accepted
  } rows[] = {
      {"1", {}, "10", ""},
      {"1", {}, "9.9", kS},
      {"1", {}, "500", ""},
      {"1", {}, "500.5", kS},
      {"1", {}, "", kS},
      {"1", {"50"}, "10", ""},
      {"1", {"50"}, "9.99", kF},
      {"1", {"50"}, "1000", ""},
      {"1", {"50"}, "1000.01", kF},
      {"1", {"50", "40"}, "1", ""},
      {"1", {"50", "40"}, "0.99", kV},
      {"1", {"50", "40"}, "500", ""},
      {"1", {"50", "40"}, "500.01", kV},
      {"2", {}, "1", ""},
      {"2", {}, "0.99", kL},
      {"2", {}, "50", ""},
      {"2", {}, "50.01", kL},
      {"2", {}, "abc", kL},
      {"2", {}, "-1e50", kL},
  };
  for (const auto& row : rows) {
    HeadlessConsole c;
    std::vector<std::string> lines = row.before;
    // The value under test goes last, after accepted ones, so that what row 25 shows is about this
    // field and no other.
    lines.push_back(row.typed);
    RunCalculation(c, row.key, lines);
    SCOPED_TRACE(row.key + ", after " + std::to_string(row.before.size()) + " fields, [" +
                 row.typed + "]");
    ExpectFieldOutcome(c, row.message);
  }
}

TEST(VentMenuScreen, RefusedValueBlinksUntilOneIsAccepted) {
  HeadlessConsole c;
  RunCalculation(c, "1", {"50", "5000"});
  // The message has a blank at each end and fills columns 10 to 30, so the row up to column 35
  // ends with five more blanks.
  EXPECT_EQ(c.Row(25, 1, 35), Pad(9, " 10 Hz < f < 1000 Hz ") + std::string(5, ' '));
  // Columns 10 and 30 are the blanks at the two ends of the message, which must carry its colours
  // like the text in between.
  ExpectBlinkingYellowOnRed(c, 25, {10, 11, 30});
  // The blank-out wiped the refused entry and the prompt waits again.
  EXPECT_EQ(c.Trimmed(15), "Fréquence de résonance de l'enceinte (Hz)  ?");
  EXPECT_EQ(c.Trimmed(14), Pad(18, "Section de l'évent (cm²) ? 50"));

  HeadlessConsole accepted;
  RunCalculation(accepted, "1", {"50", "5000", "40"});
  EXPECT_EQ(accepted.Trimmed(25), "");
  // Trimmed text cannot tell a cleared cell from a blank still on red, so the background is
  // checked as well.
  EXPECT_EQ(accepted.screen.Cell(25, 10).color.background, kBlack);
  EXPECT_EQ(accepted.Trimmed(15), "Fréquence de résonance de l'enceinte (Hz)  ? 40");
}

TEST(VentMenuScreen, MenuKeys) {
  // Key 5 leaves; everything else but 1-4 is ignored, and after a
  // calculation the menu polls again with the results kept.
  HeadlessConsole c;
  c.platform.Type("0967x \r");
  c.platform.Key(testing::kLeft);
  c.platform.Type("5");
  // Called directly instead of through RunUntilIdle, because key 5 makes the screen return and the
  // id it returns is what counts.
  EXPECT_EQ(VentMenuScreen(c.screen, testing::FreshDesign()),
            console::ScreenId{console::Screen::kMainMenu});
  // A blank title row shows that none of the ignored keys started a calculation.
  EXPECT_EQ(c.Trimmed(11), "");

  HeadlessConsole after;
  after.platform.Type("4");
  for (const char* line : {"15", "50", "40"}) after.platform.TypeLine(line);
  // The 8 and the a reach the menu after the result is shown and are ignored there; the 5 then
  // leaves without wiping the result.
  after.platform.Type("8a5");
  EXPECT_EQ(VentMenuScreen(after.screen, testing::FreshDesign()),
            console::ScreenId{console::Screen::kMainMenu});
  EXPECT_EQ(after.Trimmed(18), Pad(11, "(Event non bafflé) volume de l'enceinte:   62.1 L"));
}

// The remark under a length: too short below 2 cm, too long above 20 cm,
// none at either bound. S = 157, f = 157 and V = 95 give L = 2 exactly, and
// S = 314, f = 157, V = 19 give L = 20 exactly; their L1 shows a negative
// length's remark too. A remark ends its line, so the cursor waits on
// the row after it.
TEST(VentMenuScreen, LengthRemarkThresholds) {
  const struct {
    std::vector<std::string> typed;
    std::string L, remark, L1remark, L2remark;
  } rows[] = {
      {{"157", "157", "95"}, "  2.0", "", kShort, kShort},
      {{"157", "157", "95.1"}, "  2.0", kShort, kShort, kShort},
      {{"100", "50", "100"}, " 11.9", "", "", ""},
      {{"314", "157", "19"}, " 20.0", "", "", ""},
      {{"314", "157", "18.99"}, " 20.0", kLong, "", ""},
  };
  for (const auto& row : rows) {
    HeadlessConsole c;
    RunCalculation(c, "1", row.typed);
    SCOPED_TRACE(row.typed[2]);
    EXPECT_EQ(c.At(18, 56, 5), row.L);
    EXPECT_EQ(c.Trimmed(19), row.remark);
    EXPECT_EQ(c.Trimmed(21), row.L1remark);
    EXPECT_EQ(c.Trimmed(23), row.L2remark);
    // A remark ends its line.
    EXPECT_EQ(c.screen.CursorRow(), row.L2remark.empty() ? 23 : 24);
  }
}

// A new calculation blanks columns 1 to 77 of rows 12 to 23 and nothing
// else: the entry typed to column 80 keeps its last three cells, the new
// title stays on row 11 and row 24 is not touched.
TEST(VentMenuScreen, NewCalculationBlanksColumns1To77OfRows12To23) {
  // The frequency typed to column 80 with blanks: still read as 40.
  const std::string frequency = "40" + std::string(30, ' ') + "XYZ";
  HeadlessConsole first;
  RunCalculation(first, "1", {"50", frequency, "50"});
  // This is the premise of the test: the entry starts in column 46, so 2 digits and 30 blanks
  // bring XYZ to columns 78 to 80. If it landed elsewhere, the check for leftovers below would
  // mean nothing.
  ASSERT_EQ(first.At(15, 78, 3), "XYZ");
  ASSERT_EQ(first.Trimmed(18), Pad(9, "Longueur   de   l'évent     non   bafflé   L=  18.6 cm"));

  HeadlessConsole c;
  // The same first calculation is queued again on a new console, so that key 2 follows it within a
  // single run of the screen.
  c.platform.Type("1");
  for (const std::string& line : {std::string("50"), frequency, std::string("50")}) {
    c.platform.TypeLine(line);
  }
  RunCalculation(c, "2", {});
  // 39 characters of title and 22 blanks reach column 80, so nothing of the longer first title is
  // left.
  EXPECT_EQ(c.Row(11, 20, 80), "*** Calcul de la section d'un évent ***" + std::string(22, ' '));
  for (int row = 12; row <= 23; ++row) {
    const std::string shown = row == 13 ? Pad(18, "Longueur de l'évent (cm) ?") : "";
    // The row is split at column 77: the part up to it must be blank apart from the new prompt,
    // and the last three cells are compared separately because row 15 keeps what was typed there.
    EXPECT_EQ(TrimRight(c.Row(row, 1, 77)), shown) << row;
    EXPECT_EQ(c.At(row, 78, 3), row == 15 ? "XYZ" : "   ") << row;
  }
  EXPECT_EQ(c.Trimmed(24), "");
}

}  // namespace
}  // namespace kaldorex::cabinet
