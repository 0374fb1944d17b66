/*
 * Plays scripted passes of the measurement screen on a headless console and checks the text,
 * colours, cursor and next screen that result. A pass types the brand and then one line per field;
 * Run returns true when the screen is left waiting for input and false when it has returned a
 * choice in next. A script that stops early therefore parks the screen at a chosen field, which is
 * how prompts and refusals are examined. Tests that care what the screen stores or hands over give
 * it a Design of their own instead of the shared pass function.
 */
#include "measure/driver_measurement_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "console/colors.h"
#include "design/design.h"
#include "design/quantities.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::measure {
namespace {

// A pass with an empty memory of its own.
const testing::ScreenFunction kPassWithoutMemory = DriverMeasurementScreen;

using namespace console::colors;

using testing::Compose;
using testing::ExpectBlinkingYellowOnRed;
using testing::ExpectForegrounds;
using testing::ForegroundAt;
using testing::HeadlessConsole;
using testing::kLeft;
using testing::ScreenRun;

// Answers in the order the screen asks for them: Rcc, Zmax, F1, F2, Mad, Fr2, Dhp. All seven are
// needed to reach the footer.
const std::vector<std::string> kExample = {"6", "40", "30", "53", "50", "30", "17"};

// One pass of the screen with the brand and the typed lines scripted.
struct Pass : ScreenRun {
  // The brand is scripted apart from the other answers, so an empty list leaves the screen waiting
  // at Rcc, not at the brand.
  explicit Pass(const std::vector<std::string>& lines, std::string brand = "Test HP 21")
      : ScreenRun(kPassWithoutMemory, {brand}) {
    Lines(lines);
  }
};

TEST(DriverMeasurementScreen, ExamplePassShowsEveryLine) {
  Pass p(kExample);
  ASSERT_TRUE(p.Run());  // waiting in the footer
  const HeadlessConsole& c = p.c;
  // The results follow from kExample. The mean impedance is √(6·40) = 15.5 and Fr is √(30·53) =
  // 39.87, shown as 40. Qm is 39.87/(53-30)·√(40/6) = 4.48, Qe is 4.48/(40/6 - 1) = 0.79, and Qts
  // is 4.48·0.79/(4.48 + 0.79) = 0.67. Shp is π·0.085² = 0.0227.
  const std::pair<int, std::string> rows[] = {
      {1,
       Compose({{5, "***** Détermination expérimentale des paramètres d'un Haut Parleur *****"}})},
      {2, ""},
      {3, "Cette méthode met en jeu le tracé soigné de Z(f) pour 20 < f < 200 Hz,"},
      {4, "  suivi de la mesure de la nouvelle fréquence de résonance du HP, après"},
      {5, "  collage d'une masse additionnelle (40 à 60 g de patafix), au centre du dôme."},
      {6, Compose({{1, "Marque/ref HP: ? Test HP 21"},
                   {39, " Rcc de la bobine du HP : "},
                   {65, " 6.0 Ohms"}})},
      {7, Compose({{1, "Impédance maximale à la résonance"}, {65, "40.0 Ohms"}})},
      {8, "Impédance moyenne pour lecture graphique de f1 et f2 :          15.5 Ohms"},
      {9, Compose({{1, "F1 lue sur le graphe Z(f) : 30 Hz"},
                   {40, "F2 lue sur le graphe Z(f) : "},
                   {68, " 53 Hz"}})},
      {10, "Fréquence de résonance du HP                        Fr =  40 Hz"},
      {11, "Coeff. surtension mécanique                         Qm =  4.48"},
      {12, "Coeff. surtension électrique                        Qe =  0.79"},
      {13, "Coeff. surtension totale                           Qts =  0.67"},
      {14, "Masse additionnelle utilisée                       Mad = 50 g"},
      {15, "Nouvelle fréquence de résonance obtenue            Fr2 = 30 Hz"},
      {16, "Masse mobile de l'équipage                         Mms = 0.065 kg"},
      {17, "Diamètre actif du HP                               Dhp = 17.0 cm"},
      {18, "Surface active de la membrane HP                   Shp = 0.0227 m²"},
      {19, "Vol. d'air équivalent à l'élasticité susp. du HP   Vas =  17.7 L"},
      {20, "Facteur de force du HP                              BL = 11.14 N/A"},
      {21, ""},
      {22, "Attention ! Grande sensibilité de ces calculs aux petites erreurs de mesure."},
      {23, "Un traitement statistique sur cinq séries de mesures complètes est conseillé."},
      {24,
       Compose({{5, "------ 1:Retour au menu Param HP    2:Menu principal    3:Quitter ------"}})},
      {25, Compose({{71, "4:Enceinte"}})},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(c.Trimmed(row), text) << "row " << row;

  // Colours: the title cyan, brand yellow, Fr, Qts and Vas yellow, footer green.
  const std::vector<ForegroundAt> colors = {
      {1, 5, kCyan},        {1, 76, kCyan},   {3, 1, kLightGrey},  {6, 1, kYellow},
      {6, 18, kYellow},     {6, 27, kYellow}, {6, 39, kLightGrey}, {6, 66, kLightGrey},
      {8, 65, kLightGrey},  {10, 1, kYellow}, {10, 60, kYellow},   {11, 1, kLightGrey},
      {12, 58, kLightGrey}, {13, 1, kYellow}, {13, 61, kYellow},   {16, 58, kLightGrey},
      {18, 58, kLightGrey}, {19, 1, kYellow}, {19, 64, kYellow},   {20, 58, kLightGrey},
      {22, 1, kLightGrey},  {24, 5, kGreen},  {24, 76, kGreen},    {25, 71, kGreen},
      {25, 80, kGreen},
  };
  ExpectForegrounds(p.c, colors);
  // The footer is printed in green, yet light grey must be the current colour again by the time
  // the screen waits.
  EXPECT_EQ(c.screen.CurrentColor().foreground, kLightGrey);
}

const std::string kBrandRow = "Marque/ref HP: ? Test HP 21";
// The "? " fills columns 58 and 59, so typing starts in column 60. An accepted value is written
// from column 58, over the question mark.
const std::string kMadPrompt = "Masse additionnelle utilisée                       Mad = ? ";
const std::string kDhpPrompt = "Diamètre actif du HP                               Dhp = ? ";

// While a field waits: its "? " at the prompt, the unit label redrawn, and
// after a refusal the typed text (and the label it covered) wiped and the
// message on row 25.
TEST(DriverMeasurementScreen, FieldWaitsWithItsLabelAndAfterARefusal) {
  // The lines before the last are valid answers that lead to the field under test; in the refused
  // cases the last one is out of range. "123456" typed from column 60 covers columns 60 to 65, and
  // with them the "g" in column 62, so that case shows the label being drawn again.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int row;
    std::string shown;
    int cursorColumn;
    // Empty when nothing has been refused, and row 25 must then be blank.
    std::string message;
  } cases[] = {
      {"Rcc first asked",
       {},
       6,
       Compose({{1, kBrandRow}, {39, " Rcc de la bobine du HP : ?"}}),
       67,
       ""},
      {"Rcc refused",
       {"50"},
       6,
       Compose({{1, kBrandRow}, {39, " Rcc de la bobine du HP : ?"}}),
       67,
       "0,1 < Rcc < 32"},
      {"Mad first asked",
       {"6", "40", "30", "53"},
       14,
       Compose({{1, kMadPrompt}, {62, "g"}}),
       60,
       ""},
      {"Mad typed over its label, refused",
       {"6", "40", "30", "53", "123456"},
       14,
       Compose({{1, kMadPrompt}, {62, "g"}}),
       60,
       "10 g < Mad < 100 g"},
      {"Dhp first asked",
       {"6", "40", "30", "53", "50", "30"},
       17,
       Compose({{1, kDhpPrompt}, {67, "cm"}}),
       60,
       ""},
      {"Dhp refused",
       {"6", "40", "30", "53", "50", "30", "4"},
       17,
       Compose({{1, kDhpPrompt}, {67, "cm"}}),
       60,
       "5 cm < Dhp < 50 cm"},
  };
  for (const auto& k : cases) {
    Pass p(k.lines);
    ASSERT_TRUE(p.Run()) << k.name;
    EXPECT_EQ(p.c.Trimmed(k.row), k.shown) << k.name;
    // After a refusal the cursor must be back where the first attempt began, ready for another try
    // at the same field.
    EXPECT_EQ(p.c.screen.CursorRow(), k.row) << k.name;
    EXPECT_EQ(p.c.screen.CursorColumn(), k.cursorColumn) << k.name;
    EXPECT_EQ(p.c.Trimmed(25), Compose({{10, k.message}})) << k.name;
    if (!k.message.empty()) {
      SCOPED_TRACE(k.name);
      // The message starts in column 10 and its last cell is 10 + size - 1, so the 14 characters
      // of "0,1 < Rcc < 32" end in column 23. Taking size() as a cell count holds because these
      // messages are plain ASCII.
      ExpectBlinkingYellowOnRed(p.c, 25, {10, 10 + static_cast<int>(k.message.size()) - 1});
      // The red must not spill to the left of the message.
      EXPECT_EQ(p.c.screen.Cell(25, 9).color.background, kBlack) << k.name;
    }
  }
}

// The brand starts in column 18; beyond 21 characters it runs under the Rcc
// prompt, which is printed over it from column 39.
TEST(DriverMeasurementScreen, LongBrandRunsUnderTheRccPrompt) {
  // From column 18 the 28 characters reach column 45, so the last seven lie under the prompt and
  // only 21 stay visible.
  const std::string brand = "Marque BX17 bicone 8 ohms HP";  // 28 characters
  Pass p({"6"}, brand);
  ASSERT_TRUE(p.Run());
  EXPECT_EQ(p.c.At(6, 1, 38), "Marque/ref HP: ? " + brand.substr(0, 21));
  EXPECT_EQ(p.c.At(6, 39, 26), " Rcc de la bobine du HP : ");
  EXPECT_EQ(p.Fg(6, 38), kYellow);
  EXPECT_EQ(p.Fg(6, 39), kLightGrey);
  EXPECT_EQ(p.c.At(6, 65, 9), " 6.0 Ohms");
}

// A brand that runs past row 6 leaves nothing on rows 7 and 8 once read.
TEST(DriverMeasurementScreen, VeryLongBrandKeepsToItsRow) {
  // From column 18, 200 letters would take 63 cells of row 6, all 80 of row 7 and 57 of row 8,
  // hence the checks on those two rows.
  Pass p({}, std::string(200, 'b'));
  ASSERT_TRUE(p.Run());
  EXPECT_EQ(p.c.At(6, 18, 21), std::string(21, 'b'));
  EXPECT_EQ(p.c.At(6, 39, 27), " Rcc de la bobine du HP : ?");
  EXPECT_EQ(p.c.Trimmed(7), "");
  EXPECT_EQ(p.c.Trimmed(8), "");
}

// Each bound with its sense, the strict comparisons between entered values,
// and how a typed line reads. `lines` ends with the value under test.
TEST(DriverMeasurementScreen, FieldBoundsAndTheirSense) {
  // The messages write "<" throughout, but the fixed bounds accept their own value, except that F1
  // refuses 1000. The comparisons with another entry are strict: Zmax must exceed Rcc, F2 must
  // exceed F1, and Fr2 must stay below Fr.
  const std::string rcc = "0,1 < Rcc < 32", zmax = "0,1 < Zmax < 100 et Zmax > Rcc",
                    f1 = "10 Hz < F1 < 1000 Hz", f2 = " F1 < F2 < 1000", mad = "10 g < Mad < 100 g",
                    fr2 = "10 < Fr2 < Fr", dhp = "5 cm < Dhp < 50 cm", ok = "";
  // Where an accepted value is shown again. Row 0 lies outside the 1-based screen and means that
  // no echo is checked.
  struct Echo {
    int row = 0, column = 0;
    std::string text;
  };
  // Some values sit a single float step from a bound. Floats near 6 are about 4.8e-7 apart, so
  // "6.0000005" reads as the first one above 6. A comma ends the number, which makes "0,5" a 0 and
  // too small for Rcc. F1 = 40 and F2 = 90 give Fr = √3600 = 60 exactly, which tests equality for
  // Fr2. A value too wide for its field appears after a "%": 999.9 becomes "%999.900024", filling
  // columns 29 to 39 right up to the F2 prompt.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::string message;  // empty: accepted
    Echo echo;
  } cases[] = {
      {"Rcc 0.1", {"0.1"}, ok, {6, 65, " 0.1 Ohms"}},
      {"Rcc 32", {"32"}, ok, {6, 65, "32.0 Ohms"}},
      {"Rcc 0.09", {"0.09"}, rcc, {}},
      {"Rcc 32.1", {"32.1"}, rcc, {}},
      {"Rcc 6,5 reads 6", {"6,5"}, ok, {6, 65, " 6.0 Ohms"}},
      {"Rcc 0,5 reads 0", {"0,5"}, rcc, {}},
      {"Rcc empty line", {""}, rcc, {}},
      {"Rcc 1E50", {"1E50"}, rcc, {}},
      {"Zmax equal to Rcc", {"6", "6"}, zmax, {}},
      {"Zmax one step above Rcc", {"6", "6.0000005"}, ok, {7, 65, " 6.0 Ohms"}},
      {"Zmax below Rcc", {"6", "5"}, zmax, {}},
      {"Zmax 100", {"6", "100"}, ok, {7, 65, "%100  Ohms"}},
      {"Zmax 100.5", {"6", "100.5"}, zmax, {}},
      {"F1 10", {"6", "40", "10"}, ok, {9, 29, "10 Hz"}},
      {"F1 9.99", {"6", "40", "9.99"}, f1, {}},
      {"F1 1000", {"6", "40", "1000"}, f1, {}},
      {"F1 150 overflows", {"6", "40", "150"}, ok, {9, 29, "%150  Hz"}},
      // The wide overflow text runs under the F2 prompt, drawn over it from column 40.
      {"F1 999.9 overflows", {"6", "40", "999.9"}, ok, {9, 29, "%999.900024F2 lue"}},
      {"F2 equal to F1", {"6", "40", "30", "30"}, f2, {}},
      {"F2 below F1", {"6", "40", "30", "29"}, f2, {}},
      {"F2 just above F1", {"6", "40", "30", "30.001"}, ok, {9, 68, " 30 Hz"}},
      {"F2 1000", {"6", "40", "30", "1000"}, ok, {9, 68, "%1000  Hz"}},
      {"F2 1000.5", {"6", "40", "30", "1000.5"}, f2, {}},
      // One float step above F1 = 10 narrows Fr to 10: no Fr2 could pass.
      {"F2 leaving Fr at 10", {"6", "40", "10", "10.000001"}, f2, {}},
      {"F2 two steps above 10", {"6", "40", "10", "10.000002"}, ok, {9, 68, " 10 Hz"}},
      {"Mad 10", {"6", "40", "30", "53", "10"}, ok, {14, 58, "10 g"}},
      {"Mad 100", {"6", "40", "30", "53", "100"}, ok, {14, 58, "%100  g"}},
      {"Mad 9.9", {"6", "40", "30", "53", "9.9"}, mad, {}},
      {"Mad 100.5", {"6", "40", "30", "53", "100.5"}, mad, {}},
      {"Fr2 equal to Fr 60", {"6", "40", "40", "90", "50", "60"}, fr2, {}},
      {"Fr2 59", {"6", "40", "40", "90", "50", "59"}, ok, {15, 57, " 59 Hz"}},
      {"Fr2 10", {"6", "40", "40", "90", "50", "10"}, ok, {15, 57, " 10 Hz"}},
      {"Fr2 9.99", {"6", "40", "40", "90", "50", "9.99"}, fr2, {}},
      {"Fr2 10 under Fr just above 10", {"6", "40", "10", "10.000002", "50", "10"}, ok, {}},
      {"Fr2 120 overflows", {"6", "40", "150", "200", "50", "120"}, ok, {15, 57, " %120  Hz"}},
      {"Dhp 5", {"6", "40", "30", "53", "50", "30", "5"}, ok, {17, 58, " 5.0 cm"}},
      {"Dhp 50", {"6", "40", "30", "53", "50", "30", "50"}, ok, {17, 58, "50.0 cm"}},
      {"Dhp 4.99", {"6", "40", "30", "53", "50", "30", "4.99"}, dhp, {}},
      {"Dhp 50.1", {"6", "40", "30", "53", "50", "30", "50.1"}, dhp, {}},
  };
  for (const auto& k : cases) {
    Pass p(k.lines);
    ASSERT_TRUE(p.Run()) << k.name;
    // The message line; past it, the footer's "4:Enceinte" once it shows.
    std::string messageLine = p.c.Row(25, 1, console::kMessageLineWidth);
    // On an all-blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // string is erased and compares equal to an empty message.
    messageLine.erase(messageLine.find_last_not_of(' ') + 1);
    EXPECT_EQ(messageLine, Compose({{10, k.message}})) << k.name;
    if (k.echo.row != 0) {
      // The length is in bytes but serves as a number of cells, so echo texts have to stay ASCII.
      EXPECT_EQ(p.c.At(k.echo.row, k.echo.column, static_cast<int>(k.echo.text.size())),
                k.echo.text)
          << k.name;
    }
  }
}

// "inf" or "nan" as a word, in any case, as a printed infinity or NaN shows.
bool ShowsNonNumber(const std::string& text) {
  // A letter on either side rules a match out, so a word such as "infini" does not count. The
  // pattern is static because it is used for every row of every pass and need only be built once.
  static const std::regex word("(^|[^a-z])(inf|nan)([^a-z]|$)", std::regex::icase);
  return std::regex_search(text, word);
}

// Passes at the edges of the accepted ranges reach the footer, and no
// infinity or NaN is ever shown: too-wide results take the overflow form.
TEST(DriverMeasurementScreen, ExtremePassesShowOnlyNumbers) {
  // Each pass brings some difference close to zero or stretches the ranges. Zmax one step above
  // Rcc leaves them about 5e-7 apart. With Fr just above 10 and Fr2 at 10, the divisor (Fr/Fr2)² -
  // 1 of the moving mass is only about 2e-7. The second list has eight lines because its first F2
  // is refused and asked for again.
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {"Zmax one step above Rcc", {"6", "6.0000005", "30", "53", "50", "30", "17"}},
      {"F2 refused at Fr 10, then the next step",
       {"6", "40", "10", "10.000001", "10.000002", "50", "10", "17"}},
      {"narrow band near 1000 Hz", {"0.1", "100", "999.9999", "1000", "10", "999.99", "5"}},
      {"widest band", {"32", "100", "10", "1000", "100", "10", "50"}},
  };
  const std::string footer =
      "------ 1:Retour au menu Param HP    2:Menu principal    3:Quitter ------";
  for (const auto& k : cases) {
    Pass p(k.lines);
    ASSERT_TRUE(p.Run()) << k.name;
    // The footer shows only once every field has been accepted, so finding it proves that the
    // script ran to the end. It takes the 72 columns from 5 to 76.
    EXPECT_EQ(p.c.At(24, 5, 72), footer) << k.name;
    for (int row = 1; row <= 25; ++row) {
      EXPECT_FALSE(ShowsNonNumber(p.c.Row(row)))
          << k.name << " row " << row << ": " << p.c.Row(row);
    }
  }
}

TEST(DriverMeasurementScreen, FooterIgnoresOtherKeysAndActsOnOneToThree) {
  // None of these keys is a choice, Enter and the arrow included, so the screen must still be
  // waiting and next must stay empty.
  Pass waiting(kExample);
  waiting.c.platform.Type("059a \r");
  waiting.c.platform.Key(kLeft);
  EXPECT_TRUE(waiting.Run());
  EXPECT_FALSE(waiting.next.has_value());

  // Key 4 is a choice as well, though it stands apart on row 25. Key 1 names this same screen,
  // which is how a new pass is requested.
  const std::pair<const char*, console::Screen> choices[] = {
      {"1", console::Screen::kDriverMeasurement},
      {"2", console::Screen::kMainMenu},
      {"3", console::Screen::kQuit},
      {"4", console::Screen::kDriverInCabinet},
  };
  for (const auto& [key, screen] : choices) {
    // Fresh for each key, so a driver handed over by one choice cannot show up under another. The
    // memory is declared first because the design is built on it and must be destroyed before it.
    design::Memory memory;
    design::Design design(memory);
    ScreenRun p([&](console::TextScreen& s) { return DriverMeasurementScreen(s, design); },
                {"Test HP 21"});
    p.Lines(kExample);
    // The "x" must be ignored without swallowing the choice that follows it.
    p.c.platform.Type("x").Type(key);
    EXPECT_FALSE(p.Run()) << key;
    ASSERT_TRUE(p.next.has_value()) << key;
    EXPECT_EQ(p.next->screen, screen) << key;
    // Only key 4 carries the measured driver into its box.
    const std::optional<design::Driver> handed = design.TakeHandedDriver();
    EXPECT_EQ(handed.has_value(), screen == console::Screen::kDriverInCabinet) << key;
    if (handed) {
      EXPECT_EQ(handed->brand, "Test HP 21");
    }
  }
}

// Key 1 starts a new pass from a cleared screen with the brand entry.
TEST(DriverMeasurementScreen, NewPassStartsAgainWithTheBrand) {
  // Both runs share one console, so the second starts on a screen still full of the first pass's
  // results and footer. The blank rows below show that the new pass clears them itself.
  Pass p(kExample);
  p.c.platform.Type("1");
  ASSERT_FALSE(p.Run());
  ASSERT_TRUE(p.Run());  // the next pass, waiting for the brand
  EXPECT_EQ(p.c.Trimmed(1), Compose({{5,
                                      "***** Détermination expérimentale des paramètres d'un "
                                      "Haut Parleur *****"}}));
  EXPECT_EQ(p.c.Trimmed(6), "Marque/ref HP: ?");
  EXPECT_EQ(p.Fg(6, 1), kYellow);
  // "Marque/ref HP: ? " takes 17 columns, which puts the brand entry in column 18.
  EXPECT_EQ(p.c.screen.CursorColumn(), 18);
  for (int row = 7; row <= 25; ++row) EXPECT_EQ(p.c.Trimmed(row), "") << "row " << row;
}

// The record keeps Mms in grams, the unit of its added mass, not in the kg
// the screen shows: 50 g moving Fr = √(30·53) Hz down to 30 Hz.
TEST(DriverMeasurementScreen, MeasuredMmsIsRecordedInGrams) {
  design::Memory memory;
  design::Design design(memory);
  ScreenRun pass(
      [&](console::TextScreen& screen) { return DriverMeasurementScreen(screen, design); },
      {"Test HP 21"});
  pass.Lines(kExample);
  // No footer key is typed, so the record must already be in memory while the screen waits,
  // whatever the user chooses next.
  ASSERT_TRUE(pass.Run());
  EXPECT_EQ(pass.c.Trimmed(16),
            "Masse mobile de l'équipage                         Mms = 0.065 kg");
  const double Fr = std::sqrt(30.0 * 53.0);
  // Fr² is 1590, so the divisor is 1590/900 - 1 = 0.7667 and the mass 50/0.7667 = 65.217 g, which
  // the screen rounds to 0.065 kg.
  const double grams = 50 / ((Fr / 30) * (Fr / 30) - 1);
  ASSERT_NE(memory.CurrentDriver(), nullptr);
  // The tolerance of 0.001 g would refuse both the value in kg and a mass rebuilt from the rounded
  // 0.065 on the screen. The current driver's record and the memory's own number under that name
  // must both hold the gram value.
  EXPECT_NEAR(memory.CurrentDriver()->values.at(std::string(design::kMms.name)), grams, 1e-3);
  EXPECT_NEAR(*memory.Number(design::kMms.name), grams, 1e-3);
}

}  // namespace
}  // namespace kaldorex::measure
