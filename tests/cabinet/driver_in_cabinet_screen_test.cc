/*
 * Drives the loudspeaker-in-a-box screen through a scripted visit and compares what it draws, cell
 * by cell, with figures worked out for one example driver. A visit starts with the typed lines
 * that answer the driver prompts; further keys and lines then act on the footer, the volume entry
 * or the two pages of curves. Running the script returns true when the screen is left waiting for
 * input and false when it has ended with a next screen chosen. Input must therefore be queued in
 * the order the screen asks for it, and before the run. Expected text and colours are given by row
 * and column, both counted from 1.
 */
#include "cabinet/driver_in_cabinet_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/colors.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

// A visit with an empty memory of its own.
const testing::ScreenFunction kVisitWithoutMemory = DriverInCabinetScreen;

using namespace console::colors;

using testing::Compose;
using testing::ExpectBlinkingYellowOnRed;
using testing::ScreenRun;

// Brand, diameter, Fr, Qts, Vas of the worked example.
const std::vector<std::string> kExample = {"Test HP 21", "20", "40", "0.4", "50"};

// The lines answer the prompts in order: brand, diameter, Fr, Qts, Vas. A shorter list stops the
// visit at the first unanswered prompt, which the field tests use to look at a half-filled form.
struct Visit : ScreenRun {
  explicit Visit(const std::vector<std::string>& lines) : ScreenRun(kVisitWithoutMemory, lines) {}
};

// The text starts at column 3 with a blank and is 69 cells long, so it ends at column 71. The
// colour tables below use the same start and length; change them together with this string.
const std::string kFooter =
    Compose({{3, " -------  1:Autre volume      2:Menu principal      3:Quitter  -------"}});
// Row 25 while the footer waits: its fourth key, past the message line.
const std::string kCurvesHintRow = Compose({{72, "4:Courbes"}});

TEST(DriverInCabinetScreen, ExampleVisitShowsBothTables) {
  Visit v(kExample);
  ASSERT_TRUE(v.Run());  // waiting in the footer
  // The closed-box figures can be followed by hand. Vc = Vas / ((Qtc/Qts)² - 1) gives 50 / 2.125 =
  // 23.5, shown as 24, and Fc = Fr·Qtc/Qts gives 70.7, shown as 71. The last row multiplies the
  // unrounded volume: 1.2 · 23.53 = 28.2 prints 28, while starting from the printed 24 would give
  // 29. The optimal volume is 20 · 50 · 0.4^3.3 = 48.6, shown as 49.
  const std::pair<int, std::string> rows[] = {
      {1, Compose({{17, "***** MONTAGE D'UN H.P. EN ENCEINTE *****"}})},
      {2,
       Compose({{1, "HP marque/ref : ? Test HP 21"}, {39, " Diamètre membrane HP (cm) : ? 20"}})},
      {3,
       Compose({{1, "Fréq. résonance (Hz)  Fr=? 40"}, {40, "Coeff. surtension total Qts=? 0.4"}})},
      {4, Compose({{1, "Vas(L) ? 50"}, {35, "Vb optimal théorique (20VasQts3.3) :   49 L"}})},
      {5, ""},
      {6, "Montage en  BASS REFLEX      Simplifié                Rigoureux"},
      {7, "Coeff. surtension  S =   5.7     8               5.7      8"},
      {8,
       Compose(
           {{1, "Volume Vb    (L)"}, {23, "   46"}, {31, "   64"}, {47, "   46"}, {56, "   64"}})},
      {9,
       Compose(
           {{1, "F-3dB inf.   (Hz)"}, {23, "   42"}, {31, "   35"}, {47, "   42"}, {56, "   36"}})},
      {10,
       Compose(
           {{1, "Fb Enceinte  (Hz)"}, {23, "   39"}, {31, "   39"}, {47, "   41"}, {56, "   37"}})},
      {11, Compose({{1, "L évent D=4.4(cm)"}, {23, "   3.3"}})},
      {12, Compose({{1, "L évent D=6.9(cm)"},
                    {23, "  10.9"},
                    {31, "   6.3"},
                    {47, "   9.3"},
                    {56, "   7.6"}})},
      {13, Compose({{1, "L évent D=9.4(cm)"},
                    {23, "  22.8"},
                    {31, "  14.2"},
                    {47, "  19.7"},
                    {56, "  16.5"}})},
      {14, ""},
      {15, "Montage en ENCEINTE CLOSE"},
      {16, "Coeff. surtension QTC = 0.7071   1"},
      {17, Compose({{1, "Volume   Vc (L)"}, {23, "   24"}, {31, "   10"}})},
      {18, Compose({{1, "F-3dB inf   (Hz)"}, {23, "   71"}, {31, "   79"}})},
      {19, Compose({{1, "Fc ENCEINTE (Hz)"}, {23, "   71"}, {31, "  100"}})},
      {20, Compose({{1, "Niveau à Fc (dB)"}, {23, "  -3.0"}, {31, "   0.0"}})},
      {21, Compose({{1, "Vcx1,2 (amortie)"}, {23, "   28"}, {31, "   11"}})},
      {22, ""},
      {23, ""},
      {24, kFooter},
      {25, kCurvesHintRow},
  };
  // Trailing blanks are dropped before the comparison, so an empty string stands for a wholly
  // blank row, and a cell left blank at the right end of a row needs no entry in the table. A
  // blank cell inside a row is covered by the gap between two composed pieces.
  for (const auto& [row, text] : rows) EXPECT_EQ(v.c.Trimmed(row), text) << "row " << row;
  ASSERT_FALSE(v.next);
}

TEST(DriverInCabinetScreen, ExampleVisitColors) {
  Visit v(kExample);
  ASSERT_TRUE(v.Run());
  // The spans include the blanks between words, so a colour change in the middle of a heading is
  // noticed even where no glyph shows it.
  const struct {
    int row, column, length, color;
  } spans[] = {
      {1, 17, 41, kCyan},  // title
      {2, 1, 28, kLightGrey},  {2, 39, 33, kLightGrey}, {3, 1, 29, kLightGrey},
      {3, 40, 33, kLightGrey}, {4, 1, 11, kLightGrey},  {4, 35, 43, kYellow},  // optimal volume
      {6, 1, 63, kCyan},       {7, 1, 59, kBrown},  // bass-reflex heading and S
      {8, 1, 65, kLightGrey},  {9, 1, 65, kLightGrey},  {13, 1, 65, kLightGrey},
      {15, 1, 25, kCyan},      {16, 1, 34, kBrown},  // closed-box heading and Qtc
      {17, 1, 40, kLightGrey}, {21, 1, 40, kLightGrey}, {24, 3, 69, kGreen},  // footer
  };
  for (const auto& s : spans) {
    for (int col = s.column; col < s.column + s.length; ++col) {
      ASSERT_EQ(v.Fg(s.row, col), s.color) << "row " << s.row << " column " << col;
      ASSERT_EQ(v.c.screen.Cell(s.row, col).color.background, kBlack);
      ASSERT_FALSE(v.c.screen.Cell(s.row, col).color.blink);
    }
  }
  // The footer is the last thing in green on row 24, yet the current colour has to be light grey
  // again by the time the screen waits. Text written later without choosing a colour would
  // otherwise inherit the footer's.
  EXPECT_EQ(v.c.screen.CurrentColor().foreground, kLightGrey);
}

// The example's chosen volume of 40 L: S above both new columns, the
// separator, the Qtc it gives and the framed entry.
TEST(DriverInCabinetScreen, ChosenVolumeAddsItsColumns) {
  Visit v(kExample);
  // Key 1 opens the volume entry and the line answers it. The constructor's five lines must be
  // used up first, since the footer does not read keys until the form is complete.
  v.Keys("1").Lines({"40"});
  ASSERT_TRUE(v.Run());
  // The chosen volume adds one column to each half of the bass-reflex table, at 39 and 64, and one
  // to the closed-box table at 39. Its S is Vb / (Vas · Qts²) = 40 / (50 · 0.16) = 5.0. Its Qtc is
  // Qts · √(1 + Vas/V) = 0.4 · √2.25 = 0.6, which gives Fc = 40 · 0.6 / 0.4 = 60 Hz and a level of
  // 20·log10(0.6) = -4.4 dB.
  const std::pair<int, std::string> rows[] = {
      {6, "Montage en  BASS REFLEX      Simplifié                Rigoureux"},
      {7, Compose({{1, "Coeff. surtension  S =   5.7     8               5.7      8"},
                   {41, " 5.0"},
                   {46, "|"},
                   {66, " 5.0"}})},
      {8, Compose({{1, "Volume Vb    (L)"},
                   {23, "   46"},
                   {31, "   64"},
                   {39, "   40"},
                   {46, "|"},
                   {47, "   46"},
                   {56, "   64"},
                   {64, "   40"}})},
      {9, Compose({{1, "F-3dB inf.   (Hz)"},
                   {23, "   42"},
                   {31, "   35"},
                   {39, "   45"},
                   {46, "|"},
                   {47, "   42"},
                   {56, "   36"},
                   {64, "   44"}})},
      {10, Compose({{1, "Fb Enceinte  (Hz)"},
                    {23, "   39"},
                    {31, "   39"},
                    {39, "   39"},
                    {46, "|"},
                    {47, "   41"},
                    {56, "   37"},
                    {64, "   43"}})},
      {11, Compose({{1, "L évent D=4.4(cm)"}, {23, "   3.3"}, {39, "   4.2"}, {46, "|"}})},
      {12, Compose({{1, "L évent D=6.9(cm)"},
                    {23, "  10.9"},
                    {31, "   6.3"},
                    {39, "  13.2"},
                    {46, "|"},
                    {47, "   9.3"},
                    {56, "   7.6"},
                    {64, "  10.0"}})},
      {13, Compose({{1, "L évent D=9.4(cm)"},
                    {23, "  22.8"},
                    {31, "  14.2"},
                    {39, "  26.9"},
                    {46, "|"},
                    {47, "  19.7"},
                    {56, "  16.5"},
                    {64, "  21.1"}})},
      {14, ""},
      {15, "Montage en ENCEINTE CLOSE"},
      {16, Compose({{1, "Coeff. surtension QTC = 0.7071   1"},
                    {40, " 0.6"},
                    {49, "╔════════════════════╗"}})},
      {17, Compose({{1, "Volume   Vc (L)"},
                    {23, "   24"},
                    {31, "   10"},
                    {39, "   40"},
                    {49, "║  V choisi ? 40"},
                    {70, "║"}})},
      {18, Compose({{1, "F-3dB inf   (Hz)"},
                    {23, "   71"},
                    {31, "   79"},
                    {39, "   73"},
                    {49, "╚════════════════════╝"}})},
      {19, Compose({{1, "Fc ENCEINTE (Hz)"}, {23, "   71"}, {31, "  100"}, {39, "   60"}})},
      {20, Compose({{1, "Niveau à Fc (dB)"}, {23, "  -3.0"}, {31, "   0.0"}, {39, "  -4.4"}})},
      {21, Compose({{1, "Vcx1,2 (amortie)"}, {23, "   28"}, {31, "   11"}, {39, "   48"}})},
      {24, kFooter},
      {25, kCurvesHintRow},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(v.c.Trimmed(row), text) << "row " << row;

  // The S field is four cells wide and starts two columns into its table column, at 41 and 66, so
  // it ends at 44 and 69, level with the six-cell vent lengths below it. In the frame the label's
  // colour stops at column 60: the question mark at 61 already has the entry's light blue.
  const struct {
    int row, column, length, color;
  } spans[] = {
      {7, 41, 4, kBrown},      {7, 66, 4, kBrown},      // S
      {8, 39, 5, kLightBlue},  {8, 64, 5, kLightBlue},  // the chosen volume cells
      {9, 39, 5, kLightGrey},  {13, 64, 6, kLightGrey}, {16, 40, 4, kBrown},  // Qtc
      {17, 39, 5, kLightBlue}, {18, 39, 5, kLightGrey}, {21, 39, 5, kLightGrey},
      {8, 23, 5, kLightGrey},  {17, 23, 5, kLightGrey},  // the standard columns stay grey
      {16, 49, 22, kDarkGrey}, {17, 49, 1, kDarkGrey},  {17, 70, 1, kDarkGrey},
      {18, 49, 22, kDarkGrey},  // frame
      {17, 52, 9, kLightGrey},  // label
      {17, 61, 4, kLightBlue},  // the entry
      {24, 3, 69, kGreen},
  };
  for (const auto& s : spans) {
    for (int col = s.column; col < s.column + s.length; ++col) {
      ASSERT_EQ(v.Fg(s.row, col), s.color) << "row " << s.row << " column " << col;
    }
  }
  // The separator stands between the chosen simplified column and the rigorous half. It is part of
  // the chosen volume's drawing: the standard tables leave column 46 blank on these rows.
  for (int row = 7; row <= 13; ++row) EXPECT_EQ(v.Fg(row, 46), kCyan) << "separator row " << row;
  ASSERT_FALSE(v.next);
}

TEST(DriverInCabinetScreen, RejectedChosenVolumeIsAskedAgainInItsFrame) {
  Visit v(kExample);
  // No second line follows the refused one, so the script runs dry inside the entry and leaves the
  // message, the wiped field and the cursor on view.
  v.Keys("1").Lines({"1001"});
  ASSERT_TRUE(v.Run());
  // The message, blinking yellow on red; the entry wiped and asked again.
  EXPECT_EQ(v.c.Trimmed(25), Compose({{10, " 1 L < V < 1000 L "}, {72, "4:Courbes"}}));
  // The message is 18 cells long with its leading and trailing blanks, so the red bar covers
  // columns 10 to 27. The footer's fourth key starts at column 72 and stays visible beside it.
  ExpectBlinkingYellowOnRed(v.c, 25, 10, 27);
  EXPECT_EQ(v.c.At(17, 49, 22), "║  V choisi ?        ║");
  EXPECT_EQ(v.c.At(16, 49, 22), "╔════════════════════╗");
  EXPECT_EQ(v.c.Trimmed(8), Compose({{1, "Volume Vb    (L)"},
                                     {23, "   46"},
                                     {31, "   64"},
                                     {47, "   46"},
                                     {56, "   64"}}));  // nothing shown yet
  EXPECT_EQ(v.c.screen.CursorRow(), 17);
  // The frame begins at column 49 and the text \"║  V choisi ? \" takes 14 cells, which puts the
  // first typed character at 63.
  EXPECT_EQ(v.c.screen.CursorColumn(), 63);

  Visit again(kExample);
  again.Keys("1").Lines({"1001", "40"});
  ASSERT_TRUE(again.Run());
  // Accepting a value must remove the message but keep the key hint that shares its row, so the
  // row is compared with the hint alone rather than with a blank.
  EXPECT_EQ(again.c.Trimmed(25), kCurvesHintRow);
  EXPECT_EQ(again.c.At(8, 39, 5), "   40");
  EXPECT_EQ(again.c.At(17, 49, 22), "║  V choisi ? 40     ║");
}

TEST(DriverInCabinetScreen, ChosenVolumeBounds) {
  // Both limits are themselves accepted: 1 and 1000 pass. The value is compared before rounding,
  // so 0.999 is refused although it would print as 1. Empty input and text that is no number are
  // refused like a value out of range, not taken as a cancel.
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {
      {"1", true}, {"1000", true}, {"0.5", false}, {"1001", false}, {"0.999", false},
      {"", false}, {"abc", false}, {"-40", false}, {"1E50", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Visit v(kExample);
    v.Keys("1").Lines({c.typed});
    ASSERT_TRUE(v.Run());
    EXPECT_EQ(v.c.Trimmed(25), c.accepted
                                   ? kCurvesHintRow
                                   : Compose({{10, " 1 L < V < 1000 L "}, {72, "4:Courbes"}}));
    // Accepted: the footer waits again with the chosen columns drawn.
    EXPECT_EQ(v.c.screen.CursorRow() == 17, !c.accepted);
    // The chosen cell is filled only after acceptance, so a refused volume leaves the tables as
    // they were. Together with the cursor row this tells the two waiting states apart: row 17 is
    // the entry, any other row here is the footer.
    EXPECT_EQ(v.c.At(8, 39, 5) != "     ", c.accepted);
  }
}

TEST(DriverInCabinetScreen, LargeChosenVolumeShowsSAsOverHundred) {
  Visit v(kExample);
  v.Keys("1").Lines({"1000"});
  ASSERT_TRUE(v.Run());
  // S is 1000 / (50 · 0.16) = 125 here. The field holds four characters, so \"125.0\" would not
  // fit and the cell gives a bound instead. The volume itself still fits its five cells.
  EXPECT_EQ(v.c.At(7, 41, 4), ">100");
  EXPECT_EQ(v.c.At(7, 66, 4), ">100");
  EXPECT_EQ(v.Fg(7, 41), kBrown);
  EXPECT_EQ(v.c.At(8, 39, 5), " 1000");
}

// A second volume overwrites the chosen cells; the standard ones stay.
TEST(DriverInCabinetScreen, AnotherChosenVolumeOverwritesTheFirst) {
  Visit v(kExample);
  v.Keys("1").Lines({"40"}).Keys("1").Lines({"100"});
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.At(17, 49, 22), "║  V choisi ? 100    ║");
  EXPECT_EQ(v.c.At(8, 39, 5), "  100");
  EXPECT_EQ(v.c.At(8, 64, 5), "  100");
  EXPECT_EQ(v.c.At(17, 39, 5), "  100");
  // S follows the new volume: 100 / 8 = 12.5, against 5.0 for the first 40 L. The new value is one
  // character longer, and the overwritten cells must keep nothing of the old one.
  EXPECT_EQ(v.c.At(7, 41, 4), "12.5");
  EXPECT_EQ(v.c.At(8, 23, 5), "   46");
  EXPECT_EQ(v.c.At(17, 23, 5), "   24");
  EXPECT_EQ(v.c.Trimmed(24), kFooter);
}

TEST(DriverInCabinetScreen, ClosedBoxColumnsAtOrBelowTheDriverQtsStayEmpty) {
  // A closed box can only raise the driver's Q, so a column exists when its Qtc is above Qts. With
  // Qts 0.8 the 0.7071 column has no volume, while Qtc 1 still has one: 50 / (1.5625 - 1) = 89 L.
  // With Qts equal to 1 the divisor is zero, so equality counts as empty too. The chosen column
  // starts from a volume and so has a Qtc for any Qts.
  const struct {
    const char* Qts;
    bool butterworth;
    bool critical;
  } cases[] = {{"0.8", false, true}, {"1", false, false}, {"2", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Qts);
    Visit v({"x", "20", "40", c.Qts, "50"});
    v.Keys("1").Lines({"40"});
    ASSERT_TRUE(v.Run());
    for (int row = 17; row <= 21; ++row) {
      EXPECT_EQ(v.c.At(row, 23, 6) != "      ", c.butterworth) << "row " << row;
      EXPECT_EQ(v.c.At(row, 31, 6) != "      ", c.critical) << "row " << row;
      EXPECT_NE(v.c.At(row, 39, 5), "     ") << "row " << row;  // the chosen column
    }
  }
}

TEST(DriverInCabinetScreen, EveryVentCellBlankForTheSmallestDriver) {
  Visit v({"x", "20", "10", "2", "0.05"});
  ASSERT_TRUE(v.Run());
  // The size is in bytes, not columns: the label \"L évent D=4.4(cm)\" has 17 characters and its é
  // takes two bytes in UTF-8, which makes 18. Any vent length printed after the label would make
  // the row longer.
  for (int row = 11; row <= 13; ++row) EXPECT_EQ(v.c.Trimmed(row).size(), 18u) << row;
  // The volume is S · Vas · Qts² = 5.7 · 0.05 · 4 = 1.14 L, shown as 1. Blank vents therefore do
  // not mean that the rest of the column is missing.
  EXPECT_EQ(v.c.At(8, 23, 5), "    1");
}

// The diameter is checked but enters no result.
TEST(DriverInCabinetScreen, DiameterChangesNoResult) {
  Visit small({"x", "5", "40", "0.4", "50"});
  Visit large({"x", "50", "40", "0.4", "50"});
  ASSERT_TRUE(small.Run());
  ASSERT_TRUE(large.Run());
  // The comparison starts at row 3 because row 2 shows the typed diameter and must differ.
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(small.c.Row(row), large.c.Row(row)) << row;
}

// One entry typed into one field, with the fields before it filled by good values. The field
// number also indexes the table of places below, so the two must keep the same order.
struct FieldCase {
  int field;  // 0 diameter, 1 Fr, 2 Qts, 3 Vas
  const char* typed;
  bool accepted;
};

// Where a field's first typed character lands and what row 25 says when the value is refused. The
// column follows from the prompt: \"Vas(L) ? \" takes nine cells from column 1, so its entry
// begins at 10.
struct FieldPlace {
  int entryRow, entryColumn;
  const char* message;
};

constexpr FieldPlace kFieldPlaces[] = {
    {2, 70, " 5 cm < Diam.HP < 50 cm "},
    {3, 28, " 10 Hz < Fr < 1000 Hz "},
    {3, 70, " 0.01 < Qts < 2 "},
    {4, 10, " 0.05 L < Vas < 500 L "},
};

TEST(DriverInCabinetScreen, FieldBounds) {
  // Limits are pinned from both sides. Diameter, Fr and Vas accept their two end values; Qts
  // accepts 2 but refuses 0.01, where 0.0101 is the nearest accepted entry tried. A lower limit of
  // zero or less never arises, so the negative Qts falls under the same message.
  const FieldCase cases[] = {
      {0, "5", true},       {0, "50", true},     {0, "4.9", false},  {0, "51", false},
      {0, "", false},       {1, "10", true},     {1, "1000", true},  {1, "9.99", false},
      {1, "1000.1", false}, {1, "abc", false},   {2, "0.01", false}, {2, "0.0101", true},
      {2, "2", true},       {2, "2.001", false}, {2, "-0.4", false}, {3, "0.05", true},
      {3, "500", true},     {3, "0.049", false}, {3, "501", false},  {3, "1E50", false},
  };
  const std::vector<std::string> good = {"20", "40", "0.4", "50"};
  for (const FieldCase& c : cases) {
    // The leading :: names GoogleTest's own namespace from the global scope, so that a nearer
    // namespace called testing cannot be found in its place.
    SCOPED_TRACE(::testing::Message() << "field " << c.field << " typed '" << c.typed << "'");
    const FieldPlace& place = kFieldPlaces[c.field];
    std::vector<std::string> lines = {"x"};
    // Only the fields before the tested one get good values. The visit then stops right after the
    // tested entry, at the next prompt if it was accepted or at the same one if not. Vas is the
    // last field, so accepting it goes on to the footer.
    for (int i = 0; i < c.field; ++i) lines.push_back(good[static_cast<std::size_t>(i)]);
    lines.push_back(c.typed);
    Visit v(lines);
    ASSERT_TRUE(v.Run());
    // The fourth footer key begins at column 72, and it is present only when the accepted field
    // was Vas. Looking at columns 1 to 71 lets the same check serve for every field.
    const int beforeHint = 71;  // the footer's hint may follow
    const std::string noMessage(beforeHint, ' ');
    if (c.accepted) {
      EXPECT_EQ(v.c.At(25, 1, beforeHint), noMessage);
      EXPECT_EQ(v.c.At(place.entryRow, place.entryColumn, static_cast<int>(std::strlen(c.typed))),
                c.typed);
      continue;
    }
    // The whole row can be compared here: a refused field means the footer has not been reached,
    // so no key hint stands beside the message.
    EXPECT_EQ(v.c.Trimmed(25), Compose({{10, place.message}}));
    EXPECT_TRUE(v.c.screen.Cell(25, 10).color.blink);
    // The wrong entry is wiped and the same field asked again.
    EXPECT_EQ(v.c.screen.CursorRow(), place.entryRow);
    EXPECT_EQ(v.c.screen.CursorColumn(), place.entryColumn);
    // Eight cells from the question mark cover its blank and six entry cells, enough for the
    // longest refused entry in the table, \"1000.1\".
    EXPECT_EQ(v.c.At(place.entryRow, place.entryColumn - 2, 8), "?       ");
    // The message goes as soon as a value is accepted.
    lines.push_back(good[static_cast<std::size_t>(c.field)]);
    Visit corrected(lines);
    ASSERT_TRUE(corrected.Run());
    EXPECT_EQ(corrected.c.At(25, 1, beforeHint), noMessage);
    // Padding the good value to eight cells also shows that nothing of the refused entry remains
    // behind it.
    EXPECT_EQ(corrected.c.At(place.entryRow, place.entryColumn, 8),
              (good[static_cast<std::size_t>(c.field)] + "        ").substr(0, 8));
  }
}

TEST(DriverInCabinetScreen, BrandAcceptsAnyLine) {
  Visit v({"", "20", "40", "0.4", "50"});
  ASSERT_TRUE(v.Run());
  // The prompt is there with nothing after the question mark, and the usual 46 L below shows that
  // the empty brand used up its own line. Had it been asked again, the diameter would have been
  // taken as the brand and the later answers shifted.
  EXPECT_EQ(v.c.At(2, 1, 18), "HP marque/ref : ? ");
  EXPECT_EQ(v.c.At(8, 23, 5), "   46");
}

// Keys without a meaning at the footer are taken and change nothing.
void TypeIgnoredFooterKeys(Visit& v) {
  // Digits 1 to 4 are left out because they act at the footer. The space is included on purpose:
  // it turns the pages of curves but means nothing here.
  v.Keys("056789a .").c.platform.Key(testing::kLeft).Key(testing::kEnter).Key(testing::kEsc);
}

TEST(DriverInCabinetScreen, FooterIgnoresOtherKeys) {
  Visit plain(kExample);
  ASSERT_TRUE(plain.Run());
  Visit typed(kExample);
  TypeIgnoredFooterKeys(typed);
  ASSERT_TRUE(typed.Run());
  // An empty script shows that the keys were read. Equal frames alone would also result if the
  // screen had stopped before reaching them.
  EXPECT_TRUE(typed.c.platform.ScriptEmpty());
  EXPECT_TRUE(typed.c.screen.CurrentFrame().cells == plain.c.screen.CurrentFrame().cells);
}

TEST(DriverInCabinetScreen, FooterKeys) {
  const struct {
    const char* key;
    console::Screen next;
  } cases[] = {{"2", console::Screen::kMainMenu}, {"3", console::Screen::kQuit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Visit v(kExample);
    TypeIgnoredFooterKeys(v);
    v.Keys(c.key);
    // These two keys end the visit, so the run returns false and the next screen is set. The
    // meaningless keys typed first show that they neither end the visit nor block the key after
    // them.
    ASSERT_FALSE(v.Run());
    ASSERT_TRUE(v.next);
    EXPECT_EQ(v.next->screen, c.next);
  }
}

TEST(DriverInCabinetScreen, FooterReturnsAfterAChosenVolume) {
  Visit v(kExample);
  v.Keys("1").Lines({"40"}).Keys("2");
  ASSERT_FALSE(v.Run());
  ASSERT_TRUE(v.next);
  EXPECT_EQ(v.next->screen, console::Screen::kMainMenu);
}

// Footer key 4: the curves of the tables' columns on two pages.

const std::string kNextPagePrompt = Compose({{54, ".../... = barre espace"}});
const std::string kLastPagePrompt = Compose({{64, "barre espace ..."}});

// The plot of the example's curves, rows 3 to 19 of each page.
const std::vector<std::string> kExampleBassReflexPlot = {
    " +6 ┤·          ·              ·          ·          ·              ·          ·",
    "    │·          ·              ·          ·          ·              ·          ·",
    "  0 ┤······················▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
    "    │····················▄▀▄▀▀··················································",
    " -6 ┤·          ·      ▄▀▄▀    ·          ·          ·              ·          ·",
    "    │·          ·     ▄▀█      ·          ·          ·              ·          ·",
    "-12 ┤·          ·    █▄▀       ·          ·          ·              ·          ·",
    "    │·          ·  ▄▀█         ·          ·          ·              ·          ·",
    "-18 ┤·          · ▄▀▀          ·          ·          ·              ·          ·",
    "    │·          ·██            ·          ·          ·              ·          ·",
    "-24 ┤·         ▄▀▀             ·          ·          ·              ·          ·",
    "    │·        ▄▀▀              ·          ·          ·              ·          ·",
    "-30 ┤·       ██ ·              ·          ·          ·              ·          ·",
    "    │·     ▄▀▀  ·              ·          ·          ·              ·          ·",
    "-36 ┤·    ██    ·              ·          ·          ·              ·          ·",
    "    │·  ▄▀▀     ·              ·          ·          ·              ·          ·",
    "-42 ┤· ▄▀▀      ·              ·          ·          ·              ·          ·",
};
// Rows are 3 dB apart, so 17 of them run from +6 to -42, and half blocks double the vertical
// resolution. The two fully dotted rows are 0 and -3 dB. The slopes are a quick plausibility
// check: over one octave, 11 columns, a closed curve climbs 12 dB, for example from -36 near
// column 10 to -24 near column 21, and a vented one 24 dB.
const std::vector<std::string> kExampleClosedBoxPlot = {
    " +6 ┤·          ·              ·          ·          ·              ·          ·",
    "    │·          ·              ·          ·          ·              ·          ·",
    "  0 ┤···································▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
    "    │······························▄▄▄▄▀········································",
    " -6 ┤·          ·              ▄▄▀▄▄▀     ·          ·              ·          ·",
    "    │·          ·           ▄▀▀·▄▀        ·          ·              ·          ·",
    "-12 ┤·          ·        ▄▀▀ ▄▄▀          ·          ·              ·          ·",
    "    │·          ·     ▄▀▀  ▄▀  ·          ·          ·              ·          ·",
    "-18 ┤·          ·  ▄▀▀  ▄▀▀    ·          ·          ·              ·          ·",
    "    │·          ▄▄▀  ▄▄▀       ·          ·          ·              ·          ·",
    "-24 ┤·       ▄▄▀·  ▄▀          ·          ·          ·              ·          ·",
    "    │·     ▄▀   ▄▀▀            ·          ·          ·              ·          ·",
    "-30 ┤·  ▄▀▀  ▄▄▀·              ·          ·          ·              ·          ·",
    "    │▄▀▀   ▄▀   ·              ·          ·          ·              ·          ·",
    "-36 ┤·  ▄▀▀     ·              ·          ·          ·              ·          ·",
    "    │▄▀▀        ·              ·          ·          ·              ·          ·",
    "-42 ┤·          ·              ·          ·          ·              ·          ·",
};

const std::string kExampleDriverLine =
    "Fr=  40 Hz   Qts=0.40   Vas=   50.0 L   pertes de fuite QL=7";
// The leakage loss QL is quoted only on the bass-reflex page, so the closed-box page needs a
// driver line of its own.
const std::string kExampleClosedDriverLine = "Fr=  40 Hz   Qts=0.40   Vas=   50.0 L";
const std::string kVentedKeys =
    "1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.";
// The closed-box page has no V key and at most three items, two standard and one chosen, against
// six on the vented page.
const std::string kClosedKeys =
    "1-3 courbe  R réponse  D déplacement  M niveau  Z impédance  P param.";
// The axis is logarithmic, 37 columns to a decade from column 6. So 100 Hz falls at 6 + 37 = 43
// and 20 Hz at 6 + 37 · 0.301 = 17. The 1000 Hz point is column 80, and its two-character label
// begins one column early to stay on the screen.
const std::string kExampleFrequencies =
    Compose({{6, "10"}, {17, "20"}, {32, "50"}, {43, "100"}, {54, "200"}, {69, "500"}, {79, "1k"}});

// Rows are compared at full width, untrimmed, since the plot reaches column 80. Element 0 of the
// list is screen row 3; both plots must keep 17 entries.
void ExpectPlot(const Visit& v, const std::vector<std::string>& plot) {
  for (int row = 3; row <= 19; ++row) {
    EXPECT_EQ(v.c.Row(row), plot[static_cast<std::size_t>(row - 3)]) << "row " << row;
  }
}

TEST(DriverInCabinetScreen, ExampleCurvesFirstPage) {
  Visit v(kExample);
  v.Keys("4");
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.Trimmed(1),
            Compose({{18, "***** COURBES DE RÉPONSE : BASS REFLEX *****"}, {70, "(page 1/2)"}}));
  EXPECT_EQ(v.c.Trimmed(2), kExampleDriverLine);
  ExpectPlot(v, kExampleBassReflexPlot);
  EXPECT_EQ(v.c.Trimmed(20), kExampleFrequencies);
  // Two items of exactly 40 cells fill the row, which is why the second mark follows \"Hz\"
  // without a gap. F3 in the legend is not the table's figure: the simplified columns show 42 and
  // 35 Hz in the tables and 41 and 36 Hz here, so do not copy one set into the other.
  EXPECT_EQ(v.c.Row(21),
            "█ Simp. S=5.7 Vb=  46L Fb= 39Hz F3= 41Hz█ Simp. S=8   Vb=  64L Fb= 39Hz F3= 36Hz");
  EXPECT_EQ(v.c.Row(22),
            "█ Rig.  S=5.7 Vb=  46L Fb= 41Hz F3= 41Hz█ Rig.  S=8   Vb=  64L Fb= 37Hz F3= 36Hz");
  EXPECT_EQ(v.c.Trimmed(23), "");  // no chosen volume yet
  EXPECT_EQ(v.c.Trimmed(24), kVentedKeys);
  EXPECT_EQ(v.c.Trimmed(25), kNextPagePrompt);
  const struct {
    int row, column, length, color;
  } spans[] = {
      // the legend
      {21, 1, 40, kLightGreen},
      {21, 41, 40, kLightCyan},
      {22, 1, 40, kLightMagenta},
      {22, 41, 40, kYellow},
      {25, 54, 22, kGreen},  // the prompt
      {1, 18, 44, kCyan},
      {1, 70, 10, kLightGrey},
      {2, 1, 60, kLightGrey},
      {20, 6, 2, kDarkGrey},
      {5, 6, 22, kDarkGrey},   // dots left of the curves
      {24, 1, 73, kDarkGrey},  // the keys
      // the later curve where two share a cell
      {19, 8, 2, kYellow},
      {19, 10, 1, kLightMagenta},
      {9, 22, 1, kYellow},
      {9, 23, 2, kLightMagenta},
  };
  for (const auto& s : spans) {
    for (int col = s.column; col < s.column + s.length; ++col) {
      EXPECT_EQ(v.Fg(s.row, col), s.color) << "row " << s.row << " column " << col;
      EXPECT_EQ(v.c.screen.Cell(s.row, col).color.background, kBlack);
    }
  }
}

TEST(DriverInCabinetScreen, ExampleCurvesSecondPage) {
  Visit v(kExample);
  // The 4 opens the first page and the space turns to the second, where the script ends.
  v.Keys("4 ");
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.Trimmed(1),
            Compose({{16, "***** COURBES DE RÉPONSE : ENCEINTE CLOSE *****"}, {70, "(page 2/2)"}}));
  EXPECT_EQ(v.c.Trimmed(2), kExampleClosedDriverLine);
  ExpectPlot(v, kExampleClosedBoxPlot);
  EXPECT_EQ(v.c.Trimmed(20), kExampleFrequencies);
  EXPECT_EQ(v.c.Row(21),
            "█ Qtc=0.7071  Vc=  24L Fc= 71Hz F3= 71Hz█ Qtc=1       Vc=  10L Fc=100Hz F3= 79Hz");
  for (int row = 22; row <= 23; ++row) EXPECT_EQ(v.c.Trimmed(row), "") << row;
  EXPECT_EQ(v.c.Trimmed(24), kClosedKeys);
  EXPECT_EQ(v.c.Trimmed(25), kLastPagePrompt);
  for (int col = 1; col <= 40; ++col) EXPECT_EQ(v.Fg(21, col), kLightGreen) << col;
  for (int col = 41; col <= 80; ++col) EXPECT_EQ(v.Fg(21, col), kYellow) << col;
  for (int col = 64; col <= 79; ++col) EXPECT_EQ(v.Fg(25, col), kGreen) << col;
  // Far below resonance the level is about 40·log10(f/Fc). At 10 Hz that is -34 dB for Fc 71 Hz
  // and -40 dB for Fc 100 Hz, so the green curve enters the plot at row 16, higher up than the
  // yellow one.
  for (int col = 6; col <= 8; ++col) EXPECT_EQ(v.Fg(16, col), kLightGreen) << col;  // Qtc 0.7071
  for (int col = 12; col <= 13; ++col) EXPECT_EQ(v.Fg(16, col), kYellow) << col;    // Qtc 1
}

// With the chosen volume of 40 L its items join both legends.
TEST(DriverInCabinetScreen, ExampleCurvesWithTheChosenVolume) {
  Visit first(kExample);
  first.Keys("1").Lines({"40"}).Keys("4");
  ASSERT_TRUE(first.Run());
  EXPECT_EQ(first.c.Row(21),
            "█ Simp. S=5.7 Vb=  46L Fb= 39Hz F3= 41Hz█ Simp. S=8   Vb=  64L Fb= 39Hz F3= 36Hz");
  EXPECT_EQ(first.c.Row(22),
            "█ Rig.  S=5.7 Vb=  46L Fb= 41Hz F3= 41Hz█ Rig.  S=8   Vb=  64L Fb= 37Hz F3= 36Hz");
  EXPECT_EQ(first.c.Row(23),
            "█ Choix simp. Vb=  40L Fb= 39Hz F3= 43Hz█ Choix rig.  Vb=  40L Fb= 43Hz F3= 43Hz");
  for (int col = 1; col <= 40; ++col) EXPECT_EQ(first.Fg(23, col), kLightBlue) << col;
  for (int col = 41; col <= 80; ++col) EXPECT_EQ(first.Fg(23, col), kWhite) << col;
  EXPECT_EQ(first.c.Row(5),
            "  0 ┤······················▄▄▄▄▄▄▄▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
  EXPECT_EQ(first.Fg(5, 40), kWhite);  // the chosen rigorous box, drawn last
  EXPECT_EQ(first.c.Trimmed(25), kNextPagePrompt);

  // The closed boxes have a single chosen item, not a simplified and a rigorous one, so it stands
  // alone on the left of row 22 and row 23 stays blank.
  Visit second(kExample);
  second.Keys("1").Lines({"40"}).Keys("4 ");
  ASSERT_TRUE(second.Run());
  EXPECT_EQ(second.c.Row(21),
            "█ Qtc=0.7071  Vc=  24L Fc= 71Hz F3= 71Hz█ Qtc=1       Vc=  10L Fc=100Hz F3= 79Hz");
  EXPECT_EQ(second.c.Trimmed(22), "█ Choix       Vc=  40L Fc= 60Hz F3= 73Hz");
  for (int col = 1; col <= 40; ++col) EXPECT_EQ(second.Fg(22, col), kLightBlue) << col;
  EXPECT_EQ(second.c.Trimmed(23), "");
  EXPECT_EQ(second.c.Trimmed(25), kLastPagePrompt);
}

// The space bar on the second page brings the tables back cell for cell,
// and the footer works again.
TEST(DriverInCabinetScreen, CurvesGiveBackTheSameTables) {
  // Each visit is run twice, with and without a trip through the curves, and the two must end
  // alike. The cases cover what is hard to put back: chosen columns with their frame, a message
  // that has come and gone, blank columns, and a brand longer than the 80-column row.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::string before;  // footer keys typed, each followed by its lines
    std::vector<std::string> chosen;
  } cases[] = {
      {"standard tables", kExample, "", {}},
      {"with a chosen volume", kExample, "1", {"40"}},
      {"after a refused volume", kExample, "1", {"1001", "40"}},
      {"empty closed columns", {"x", "20", "40", "1.2", "50"}, "1", {"40"}},
      {"a long brand", {std::string(200, 'b'), "20", "40", "0.4", "50"}, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Visit plain(c.lines);
    plain.Keys(c.before).Lines(c.chosen);
    ASSERT_TRUE(plain.Run());
    Visit curves(c.lines);
    // One key and two spaces make the round trip: first page, second page, back to the tables.
    curves.Keys(c.before).Lines(c.chosen).Keys("4  ");
    ASSERT_TRUE(curves.Run());
    EXPECT_TRUE(curves.c.screen.CurrentFrame().cells == plain.c.screen.CurrentFrame().cells);
    // The cell comparison above already covers the text; going row by row as well makes a failure
    // name the row that differs.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(curves.c.Row(row), plain.c.Row(row)) << "row " << row;
    }
    // Cursor and current colour are compared separately from the cells. A page that drew the
    // tables correctly but left either one changed would spoil the next output at the footer.
    EXPECT_EQ(curves.c.screen.CursorRow(), plain.c.screen.CursorRow());
    EXPECT_EQ(curves.c.screen.CursorColumn(), plain.c.screen.CursorColumn());
    EXPECT_EQ(curves.c.screen.CurrentColor(), plain.c.screen.CurrentColor());
    EXPECT_FALSE(curves.next);
  }
  // Back at the footer: the curves again, another volume, the main menu.
  Visit again(kExample);
  // Two full round trips come before the volume entry, so the page opened last must show a volume
  // chosen after earlier visits to the curves.
  again.Keys("4  4  1").Lines({"40"}).Keys("4");
  ASSERT_TRUE(again.Run());
  EXPECT_EQ(again.c.Trimmed(23),
            "█ Choix simp. Vb=  40L Fb= 39Hz F3= 43Hz█ Choix rig.  Vb=  40L Fb= 43Hz F3= 43Hz");
  Visit out(kExample);
  out.Keys("4  2");
  ASSERT_FALSE(out.Run());
  ASSERT_TRUE(out.next);
  EXPECT_EQ(out.next->screen, console::Screen::kMainMenu);
}

// On a page every key but the space bar and the page's own keys is read and
// changes nothing: the digits of items that are not there, the vent on the
// closed boxes.
TEST(DriverInCabinetScreen, CurvePagesIgnoreOtherKeys) {
  // The example has four bass-reflex items and two closed ones.
  auto typeIgnored = [](Visit& v, bool closed) {
    v.Keys(closed ? "3456789vV0aqxw.\r\x1b" : "567890aqxw.\r\x1b");
    v.c.platform.Key(testing::kLeft).Key(testing::kF1).Key(testing::kEnter).Key(testing::kUp);
  };
  // The empty string stays on the first page and the single space turns to the second. The first
  // character then doubles as the flag for the closed page, being zero for the empty string.
  for (const char* pages : {"", " "}) {
    SCOPED_TRACE(::testing::Message() << "page " << (*pages ? 2 : 1));
    Visit plain(kExample);
    plain.Keys("4").Keys(pages);
    ASSERT_TRUE(plain.Run());
    Visit typed(kExample);
    typed.Keys("4").Keys(pages);
    typeIgnored(typed, *pages);
    ASSERT_TRUE(typed.Run());
    EXPECT_TRUE(typed.c.platform.ScriptEmpty());
    EXPECT_TRUE(typed.c.screen.CurrentFrame().cells == plain.c.screen.CurrentFrame().cells);
    EXPECT_FALSE(typed.next);
  }
  // The keys typed on both pages leave the tables as they were.
  Visit plain(kExample);
  ASSERT_TRUE(plain.Run());
  // Here the ignored keys are typed on both pages before returning, which catches a key that
  // changes nothing on its page but leaves a trace in the tables.
  Visit typed(kExample);
  typed.Keys("4");
  typeIgnored(typed, false);
  typed.Keys(" ");
  typeIgnored(typed, true);
  typed.Keys(" ");
  ASSERT_TRUE(typed.Run());
  EXPECT_TRUE(typed.c.screen.CurrentFrame().cells == plain.c.screen.CurrentFrame().cells);
}

// A closed-box column left empty in the tables has neither an item nor a
// curve; the chosen volume's item is always there.
TEST(DriverInCabinetScreen, EmptyClosedColumnsHaveNoCurve) {
  const struct {
    const char* Qts;
    bool butterworth, critical;
  } cases[] = {{"0.8", false, true}, {"1", false, false}, {"0.4", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Qts);
    Visit v({"x", "20", "40", c.Qts, "50"});
    v.Keys("1").Lines({"40"}).Keys("4 ");
    ASSERT_TRUE(v.Run());
    // Items keep their places: with the 0.7071 item missing, its 40 cells stay blank and the Qtc 1
    // item is still at column 41 instead of moving left.
    EXPECT_EQ(v.c.At(21, 1, 11), c.butterworth ? "█ Qtc=0.707" : std::string(11, ' '));
    EXPECT_EQ(v.c.At(21, 41, 11), c.critical ? "█ Qtc=1    " : std::string(11, ' '));
    EXPECT_EQ(v.c.At(22, 1, 17), "█ Choix       Vc=");
    // A colour belongs to one curve on this page, so counting coloured cells inside the plot tells
    // whether that curve was drawn. The legend rows are left out of the count because they use the
    // same colours.
    int green = 0, yellow = 0, blue = 0;
    for (int row = 3; row <= 19; ++row) {
      for (int col = 6; col <= 80; ++col) {
        green += v.Fg(row, col) == kLightGreen;
        yellow += v.Fg(row, col) == kYellow;
        blue += v.Fg(row, col) == kLightBlue;
      }
    }
    EXPECT_EQ(green > 0, c.butterworth);
    EXPECT_EQ(yellow > 0, c.critical);
    EXPECT_GT(blue, 0);
  }
}

// Curves that leave the plot, above it or below it, are cut at its edges:
// nothing of them lands on the axis, the title lines or the legend rows.
TEST(DriverInCabinetScreen, CurvesLeavingThePlotAreCut) {
  // The first label at column 6 shows that the axis depends on the driver: it starts at 10 Hz for
  // Fr 10 and at 100 Hz for Fr 1000. The extremes of the accepted ranges are used to push curves
  // over the top edge in one case and under the bottom edge in the others.
  const struct {
    std::vector<std::string> lines;
    const char* frequencies;
    bool aboveThePlot, belowThePlot;
  } cases[] = {
      {{"x", "20", "10", "2", "0.05"}, "10", true, false},
      {{"x", "20", "1000", "0.4", "50"}, "100", false, true},
      {{"x", "20", "1000", "0.02", "500"}, "100", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines[2] + " Hz, Qts " + c.lines[3]);
    for (const char* pages : {"4", "4 "}) {
      Visit v(c.lines);
      v.Keys("1").Lines({"40"}).Keys(pages);
      ASSERT_TRUE(v.Run());
      EXPECT_EQ(v.c.At(20, 6, 3).substr(0, std::strlen(c.frequencies)), c.frequencies);
      for (int row = 3; row <= 19; ++row) {
        EXPECT_EQ(v.c.At(row, 4, 1), " ") << row;
        // Odd rows carry the labelled ticks, from +6 dB at row 3 in steps of 6 dB; even rows have
        // the plain axis. A curve drawn one column too far left would overwrite one of them.
        EXPECT_EQ(v.c.At(row, 5, 1), row % 2 ? "┤" : "│") << row;
      }
      for (int col = 1; col <= 80; ++col) {
        EXPECT_EQ(v.Fg(2, col), kLightGrey) << col;
        EXPECT_EQ(v.Fg(20, col) == kDarkGrey || v.c.At(20, col, 1) == " ", true) << col;
      }
      // The second character of the key string tells the pages apart: it is the space for \"4 \"
      // and the terminating zero for \"4\".
      EXPECT_EQ(v.c.Trimmed(24), *pages == '4' && pages[1] ? kClosedKeys : kVentedKeys);
      // Every present item keeps to its 40 cells and starts with its mark.
      for (int row = 21; row <= 23; ++row) {
        for (int col : {1, 41}) {
          const std::string item = v.c.At(row, col, 40);
          if (item == std::string(40, ' ')) continue;
          // Four bytes, not four cells: the block mark takes three in UTF-8 and the blank one.
          EXPECT_EQ(item.substr(0, 4), "█ ") << row << "," << col;
          for (int k = col; k < col + 40; ++k) {
            EXPECT_EQ(v.Fg(row, k), v.Fg(row, col)) << row << "," << k;
          }
        }
      }
      // Where the curves run out of the plot, its edge rows carry them.
      int top = 0, bottom = 0;
      for (int col = 6; col <= 80; ++col) {
        const std::string cell = v.c.At(3, col, 1);
        // In the top row a curve touches the edge through the upper half of the cell, so a lower
        // half block is not counted; the bottom row mirrors this. The triangle occurs at the top
        // edge only in this count.
        top += cell == "▀" || cell == "█" || cell == "▲";
        bottom += v.c.At(19, col, 1) == "▄" || v.c.At(19, col, 1) == "█";
      }
      EXPECT_EQ(top > 0, c.aboveThePlot);
      EXPECT_EQ(bottom > 0, c.belowThePlot);
    }
  }
}

}  // namespace
}  // namespace kaldorex::cabinet
