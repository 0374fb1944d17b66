// The curve pages' other quantities, from the driver-in-cabinet screen: cone
// excursion, vent air speed and maximum level of the worked example, the
// large-signal entries, hidden curves, marks above the plot, an empty page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabinet/driver_in_cabinet_screen.h"
#include "console/colors.h"
#include "design/memory.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

using namespace console::colors;

using testing::Compose;
using testing::ExpectBlinkingYellowOnRed;
using testing::ScreenRun;

// A visit with a memory of its own, so that nothing is recalled.
const testing::ScreenFunction kVisit = DriverInCabinetScreen;

// The worked example: a 21 cm driver of Fr 40 Hz, Qts 0.4, Vas 50 L, with a
// chosen volume of 40 L; then Re 6, Qes 0.45, Xmax 5 mm, Pe 100 W, Dv 9.4 cm.
const std::vector<std::string> kDriver = {"Test HP 21", "21", "40", "0.4", "50"};
const std::vector<std::string> kLargeSignal = {"6", "0.45", "5", "100"};
const std::vector<std::string> kVent = {"9.4"};

// The example's tables with the chosen volume, then the curves.
struct Curves : ScreenRun {
  explicit Curves(const std::vector<std::string>& driver = kDriver) : ScreenRun(kVisit, driver) {
    Keys("1").Lines({"40"}).Keys("4");
  }
};

const std::string kVentedKeys =
    "1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.";
const std::string kClosedKeys =
    "1-3 courbe  R réponse  D déplacement  M niveau  Z impédance  P param.";
const std::string kNextPagePrompt = Compose({{54, ".../... = barre espace"}});
const std::string kLastPagePrompt = Compose({{64, "barre espace ..."}});
const std::string kLargeSignalLine = "Re= 6.0 ohm  Qes=0.45  Xmax= 5.0 mm  Pe= 100 W  Sd= 346 cm²";
const std::string kFrequencies =
    Compose({{6, "10"}, {17, "20"}, {32, "50"}, {43, "100"}, {54, "200"}, {69, "500"}, {79, "1k"}});

void ExpectRows(const ScreenRun& v, int first, const std::vector<std::string>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int row = first + static_cast<int>(k);
    EXPECT_EQ(v.c.Row(row), rows[k]) << "row " << row;
  }
}

// The scale's labels, columns 1-3 of the odd plot rows.
std::vector<std::string> Labels(const ScreenRun& v) {
  std::vector<std::string> labels;
  for (int row = 3; row <= 19; row += 2) labels.push_back(v.c.At(row, 1, 3));
  return labels;
}

// The cells of the plot drawn in a colour.
int CellsIn(const ScreenRun& v, int color) {
  int n = 0;
  for (int row = 3; row <= 19; ++row) {
    for (int col = 6; col <= 80; ++col) n += v.Fg(row, col) == color;
  }
  return n;
}

TEST(CurveQuantities, ExampleExcursionOnBothPages) {
  Curves first;
  first.Keys("d").Lines(kLargeSignal);
  ASSERT_TRUE(first.Run());
  EXPECT_EQ(first.c.Trimmed(1),
            Compose({{18, "***** DÉPLACEMENT MEMBRANE : BASS REFLEX *****"}, {70, "(page 1/2)"}}));
  EXPECT_EQ(first.c.Trimmed(2), kLargeSignalLine);
  // 1 mm a row, Xmax dotted on the row of 5 mm; the cone unloads below the
  // tuning and passes the plot's top there.
  ExpectRows(first, 3,
             {
                 " 16 ┤▲▲▲▲▲▲▲▲▲▲▲▲▀▄            ·          ·          ·              ·          ·",
                 "    │·          · ▀█           ·          ·          ·              ·          ·",
                 " 14 ┤·          ·  ▀█          ·          ·          ·              ·          ·",
                 "    │·          ·   ██         ·          ·          ·              ·          ·",
                 " 12 ┤·          ·    ▀▄        ·          ·          ·              ·          ·",
                 "    │·          ·     ▀▄       ·          ·          ·              ·          ·",
                 " 10 ┤·          ·     ██       ·          ·          ·              ·          ·",
                 "    │·          ·      ██      ·          ·          ·              ·          ·",
                 "  8 ┤·          ·      ▀▀▄     ·          ·          ·              ·          ·",
                 "    │·          ·       ██     ·          ·          ·              ·          ·",
                 "  6 ┤·          ·       ▀▄█  ▄▀▀▀▀▄       ·          ·              ·          ·",
                 "    │····················██·▄▀▀█▄▀▀▀▄▄··········································",
                 "  4 ┤·          ·        ▀▄██▄▀▄▀     ▀▀▄ ·          ·              ·          ·",
                 "    │·          ·         █▀▄▀█·         ▀▀▄▄        ·              ·          ·",
                 "  2 ┤·          ·          ▀▀▀ ·          · ▀▀▀▄▄    ·              ·          ·",
                 "    │·          ·              ·          ·      ▀▀▀▀▄▄▄▄▄          ·          ·",
                 "  0 ┤·          ·              ·          ·          ·    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
             });
  EXPECT_EQ(first.c.Trimmed(20), kFrequencies);
  ExpectRows(first, 21,
             {
                 "█ Simp. S=5.7 Vb=  46L Fb= 39Hz P=  78W █ Simp. S=8   Vb=  64L Fb= 39Hz P=  68W ",
                 "█ Rig.  S=5.7 Vb=  46L Fb= 41Hz P=  84W █ Rig.  S=8   Vb=  64L Fb= 37Hz P=  64W ",
                 "█ Choix simp. Vb=  40L Fb= 39Hz P=  83W █ Choix rig.  Vb=  40L Fb= 43Hz P=  93W ",
             });
  EXPECT_EQ(first.c.Trimmed(24), kVentedKeys);
  EXPECT_EQ(first.c.Trimmed(25), kNextPagePrompt);
  for (int col = 6; col <= 22; ++col) EXPECT_EQ(first.Fg(14, col), kDarkGrey) << col;
  for (int col = 1; col <= 78; ++col) EXPECT_EQ(first.Fg(24, col), kDarkGrey) << col;
  EXPECT_EQ(first.Fg(3, 6), kWhite);  // the last item's mark covers the others

  // The quantity holds as the page turns.
  Curves second;
  second.Keys("d").Lines(kLargeSignal).Keys(" ");
  ASSERT_TRUE(second.Run());
  EXPECT_EQ(second.c.Trimmed(1), Compose({{16, "***** DÉPLACEMENT MEMBRANE : ENCEINTE CLOSE *****"},
                                          {70, "(page 2/2)"}}));
  EXPECT_EQ(second.c.Trimmed(2), kLargeSignalLine);
  EXPECT_EQ(Labels(second), Labels(first));
  // P over every column: a closed cone does not unload below F3.
  EXPECT_EQ(second.c.Row(14),
            "    │·······························▀▄▄·········································");
  EXPECT_EQ(second.c.Row(21),
            "█ Qtc=0.7071  Vc=  24L Fc= 71Hz P=  47W █ Qtc=1       Vc=  10L Fc=100Hz P= 140W ");
  EXPECT_EQ(second.c.Trimmed(22), "█ Choix       Vc=  40L Fc= 60Hz P=  25W");
  EXPECT_EQ(second.c.Trimmed(24), kClosedKeys);
  EXPECT_EQ(second.c.Trimmed(25), kLastPagePrompt);
}

TEST(CurveQuantities, ExampleVentSpeed) {
  Curves v;
  v.Keys("v").Lines(kLargeSignal).Lines(kVent);
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.Trimmed(1),
            Compose({{20, "***** VITESSE DE L'AIR DANS L'ÉVENT *****"}, {70, "(page 1/2)"}}));
  EXPECT_EQ(v.c.Trimmed(2), kLargeSignalLine + "  Dv= 9.4 cm");
  EXPECT_EQ(Labels(v), (std::vector<std::string>{" 32", " 28", " 24", " 20", " 16", " 12", "  8",
                                                 "  4", "  0"}));
  // 17 m/s dotted: the upper half of the row of 16.
  EXPECT_EQ(v.c.Row(11),
            " 16 ┤············▄▄▄▀·······▀▄▀▄················································");
  ExpectRows(v, 21,
             {
                 "█ Simp. S=5.7 Vb=  46L Fb= 39Hz v= 21m/s█ Simp. S=8   Vb=  64L Fb= 39Hz v= 26m/s",
                 "█ Rig.  S=5.7 Vb=  46L Fb= 41Hz v= 21m/s█ Rig.  S=8   Vb=  64L Fb= 37Hz v= 25m/s",
                 "█ Choix simp. Vb=  40L Fb= 39Hz v= 19m/s█ Choix rig.  Vb=  40L Fb= 43Hz v= 20m/s",
             });
  EXPECT_EQ(v.c.Trimmed(25), kNextPagePrompt);

  // A closed box has no vent: page 2 shows the response, and ignores V.
  Curves closed;
  closed.Keys("v").Lines(kLargeSignal).Lines(kVent).Keys(" v");
  ASSERT_TRUE(closed.Run());
  EXPECT_EQ(closed.c.Trimmed(1),
            Compose({{16, "***** COURBES DE RÉPONSE : ENCEINTE CLOSE *****"}, {70, "(page 2/2)"}}));
  EXPECT_EQ(closed.c.Trimmed(2), "Fr=  40 Hz   Qts=0.40   Vas=   50.0 L");
  EXPECT_TRUE(closed.c.platform.ScriptEmpty());
}

TEST(CurveQuantities, ExampleMaximumLevel) {
  Curves first;
  first.Keys("m").Lines(kLargeSignal);
  ASSERT_TRUE(first.Run());
  EXPECT_EQ(first.c.Trimmed(1),
            Compose({{21, "***** NIVEAU MAXIMAL : BASS REFLEX *****"}, {70, "(page 1/2)"}}));
  EXPECT_EQ(first.c.Trimmed(2), kLargeSignalLine);
  // 112 + 10 log10(0.70 %) + 20 dB at 100 W: 110.5 dB, under 114.
  EXPECT_EQ(Labels(first), (std::vector<std::string>{"114", "108", "102", " 96", " 90", " 84",
                                                     " 78", " 72", " 66"}));
  EXPECT_EQ(first.c.Row(4),
            "    │·          ·           ▄▄ ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄");
  ExpectRows(first, 21,
             {
                 "█ Simp. S=5.7 Vb=  46L Fb= 39Hz L=108dB █ Simp. S=8   Vb=  64L Fb= 39Hz L=108dB ",
                 "█ Rig.  S=5.7 Vb=  46L Fb= 41Hz L=108dB █ Rig.  S=8   Vb=  64L Fb= 37Hz L=108dB ",
                 "█ Choix simp. Vb=  40L Fb= 39Hz L=108dB █ Choix rig.  Vb=  40L Fb= 43Hz L=108dB ",
             });

  Curves second;
  second.Keys("m").Lines(kLargeSignal).Keys(" ");
  ASSERT_TRUE(second.Run());
  EXPECT_EQ(second.c.Trimmed(1),
            Compose({{19, "***** NIVEAU MAXIMAL : ENCEINTE CLOSE *****"}, {70, "(page 2/2)"}}));
  EXPECT_EQ(Labels(second), Labels(first));
  EXPECT_EQ(second.c.Row(21),
            "█ Qtc=0.7071  Vc=  24L Fc= 71Hz L=108dB █ Qtc=1       Vc=  10L Fc=100Hz L=108dB ");
  EXPECT_EQ(second.c.Trimmed(22), "█ Choix       Vc=  40L Fc= 60Hz L=108dB");
}

// The four fields two a row, then Dv, each refused value with its message;
// an entry stops at 10 characters.
TEST(CurveQuantities, LargeSignalEntries) {
  Curves asked;
  asked.Keys("d");
  ASSERT_TRUE(asked.Run());
  EXPECT_EQ(asked.c.Trimmed(21), "Résistance bobine Re (ohms) ?");
  EXPECT_EQ(asked.c.Trimmed(22), "");
  EXPECT_EQ(asked.c.Trimmed(23), "");
  EXPECT_EQ(asked.c.Trimmed(24), kVentedKeys);
  EXPECT_EQ(asked.c.Trimmed(25), "");

  const struct {
    const char* name;
    std::vector<std::string> lines;
    int row;
    std::string prompts;
    std::string message;
  } refused[] = {
      {"Re below 0.1", {"0.09"}, 21, "Résistance bobine Re (ohms) ?", "0,1 < Re < 32"},
      {"Re above 32", {"32.1"}, 21, "Résistance bobine Re (ohms) ?", "0,1 < Re < 32"},
      {"Qes at Qts",
       {"6", "0.4"},
       21,
       Compose({{1, "Résistance bobine Re (ohms) ? 6"}, {41, "Surtension électrique Qes ?"}}),
       "0,05 < Qes < 5 et Qes > Qts"},
      {"Qes above 5",
       {"6", "5.01"},
       21,
       Compose({{1, "Résistance bobine Re (ohms) ? 6"}, {41, "Surtension électrique Qes ?"}}),
       "0,05 < Qes < 5 et Qes > Qts"},
      {"Xmax above 50",
       {"6", "0.45", "51"},
       22,
       "Élongation maximale Xmax (mm) ?",
       "0,1 < Xmax < 50 mm"},
      {"Pe below 1",
       {"6", "0.45", "5", "0.5"},
       22,
       Compose({{1, "Élongation maximale Xmax (mm) ? 5"}, {41, "Puissance admissible Pe (W) ?"}}),
       "1 < Pe < 5000 W"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    Curves v;
    v.Keys("d").Lines(c.lines);
    ASSERT_TRUE(v.Run());
    EXPECT_EQ(v.c.Trimmed(c.row), c.prompts);
    EXPECT_EQ(v.Message(), Compose({{10, c.message}}));
    ExpectBlinkingYellowOnRed(v.c, 25, 10, 9 + static_cast<int>(c.message.size()));
  }
  // Bounds accept their own values; Dv is refused past 50.
  Curves bounds;
  bounds.Keys("v").Lines({"32", "5", "50", "5000", "50.5"});
  ASSERT_TRUE(bounds.Run());
  EXPECT_EQ(bounds.c.Trimmed(23), "Diamètre de l'évent Dv (cm) ?");
  EXPECT_EQ(bounds.Message(), Compose({{10, "1 < Dv < 50 cm"}}));

  // Eleven characters typed: the eleventh is ignored, the entry stays on its
  // row and the page does not scroll.
  Curves longEntry;
  longEntry.Keys("d").Keys("12345678901");
  ASSERT_TRUE(longEntry.Run());
  EXPECT_EQ(longEntry.c.Trimmed(21), "Résistance bobine Re (ohms) ? 1234567890");
  // The last field of row 22 fills it to column 80, and its line break
  // stops on row 24.
  Curves longPe;
  longPe.Keys("d").Lines({"6", "0.45", "5"}).Keys("10000000000000");
  ASSERT_TRUE(longPe.Run());
  EXPECT_EQ(longPe.c.At(22, 41, 40), "Puissance admissible Pe (W) ? 1000000000");
  EXPECT_EQ(longPe.c.At(1, 18, 26), "***** COURBES DE RÉPONSE :");
  Curves refusedPe;
  refusedPe.Keys("d").Lines({"6", "0.45", "5"}).Keys("10000000000000\r");
  ASSERT_TRUE(refusedPe.Run());
  EXPECT_EQ(refusedPe.c.Trimmed(24), kVentedKeys);
  EXPECT_EQ(refusedPe.c.Trimmed(22), Compose({{1, "Élongation maximale Xmax (mm) ? 5"},
                                              {41, "Puissance admissible Pe (W) ?"}}));
  EXPECT_EQ(refusedPe.Message(), Compose({{10, "1 < Pe < 5000 W"}}));
}

// The values are asked once a visit, at the first D, V or M; P asks them
// again (and Dv on the vent page); the page is then drawn whole.
TEST(CurveQuantities, EntriesAskedOnceAndOnRequest) {
  Curves again;
  again.Keys("d").Lines(kLargeSignal).Keys("rmD");
  ASSERT_TRUE(again.Run());
  EXPECT_TRUE(again.c.platform.ScriptEmpty());
  EXPECT_EQ(again.c.At(1, 18, 28), "***** DÉPLACEMENT MEMBRANE :");
  EXPECT_EQ(again.c.Trimmed(25), kNextPagePrompt);

  // V after D asks Dv alone.
  Curves vent;
  vent.Keys("d").Lines(kLargeSignal).Keys("V");
  ASSERT_TRUE(vent.Run());
  EXPECT_EQ(vent.c.At(21, 1, 8), "█ Simp. ");
  EXPECT_EQ(vent.c.At(22, 41, 8), "█ Rig.  ");
  EXPECT_EQ(vent.c.Trimmed(23), "Diamètre de l'évent Dv (cm) ?");

  // P on the response asks the four and draws the response again.
  const std::vector<std::string> others = {"8", "0.5", "6", "50"};
  Curves p;
  p.Keys("d").Lines(kLargeSignal).Keys("rp").Lines(others);
  ASSERT_TRUE(p.Run());
  EXPECT_EQ(p.c.At(1, 18, 26), "***** COURBES DE RÉPONSE :");
  EXPECT_EQ(p.c.Trimmed(25), kNextPagePrompt);
  Curves pd;
  pd.Keys("d").Lines(kLargeSignal).Keys("rp").Lines(others).Keys("d");
  ASSERT_TRUE(pd.Run());
  EXPECT_EQ(pd.c.Trimmed(2), "Re= 8.0 ohm  Qes=0.50  Xmax= 6.0 mm  Pe=  50 W  Sd= 346 cm²");

  // P on the vent page asks Dv too.
  Curves pv;
  pv.Keys("v").Lines(kLargeSignal).Lines(kVent).Keys("P").Lines(kLargeSignal);
  ASSERT_TRUE(pv.Run());
  EXPECT_EQ(pv.c.Trimmed(23), "Diamètre de l'évent Dv (cm) ?");
  Curves pvd;
  pvd.Keys("v").Lines(kLargeSignal).Lines(kVent).Keys("P").Lines(kLargeSignal).Lines({"6.9"});
  ASSERT_TRUE(pvd.Run());
  EXPECT_EQ(pvd.c.Trimmed(2), kLargeSignalLine + "  Dv= 6.9 cm");

  // Leaving the pages and coming back: the response, every curve shown,
  // and the values kept.
  Curves back;
  back.Keys("d").Lines(kLargeSignal).Keys("1  4d");
  ASSERT_TRUE(back.Run());
  EXPECT_TRUE(back.c.platform.ScriptEmpty());
  EXPECT_EQ(back.c.At(21, 1, 2), "█ ");
  EXPECT_EQ(back.c.At(1, 18, 28), "***** DÉPLACEMENT MEMBRANE :");
}

TEST(CurveQuantities, HiddenItems) {
  Curves v;
  v.Keys("26");
  ASSERT_TRUE(v.Run());
  EXPECT_EQ(v.c.Row(21),
            "█ Simp. S=5.7 Vb=  46L Fb= 39Hz F3= 41Hz░ Simp. S=8   Vb=  64L Fb= 39Hz F3= 36Hz");
  EXPECT_EQ(v.c.Row(23),
            "█ Choix simp. Vb=  40L Fb= 39Hz F3= 43Hz░ Choix rig.  Vb=  40L Fb= 43Hz F3= 43Hz");
  for (int col = 41; col <= 80; ++col) {
    EXPECT_EQ(v.Fg(21, col), kDarkGrey) << col;
    EXPECT_EQ(v.Fg(23, col), kDarkGrey) << col;
  }
  EXPECT_EQ(CellsIn(v, kLightCyan), 0);
  EXPECT_EQ(CellsIn(v, kWhite), 0);
  EXPECT_GT(CellsIn(v, kLightBlue), 0);

  // Shown again by its digit; a curve covered by later ones comes out when
  // they are hidden.
  Curves shown;
  shown.Keys("66");
  ASSERT_TRUE(shown.Run());
  EXPECT_GT(CellsIn(shown, kWhite), 0);
  Curves all;
  ASSERT_TRUE(all.Run());
  Curves uncovered;
  uncovered.Keys("3456");
  ASSERT_TRUE(uncovered.Run());
  EXPECT_GT(CellsIn(uncovered, kLightCyan), CellsIn(all, kLightCyan));

  // Page 2 keeps its own items: none hidden at first.
  Curves second;
  second.Keys("2 3");
  ASSERT_TRUE(second.Run());
  EXPECT_EQ(second.c.At(21, 41, 2), "█ ");
  EXPECT_EQ(second.c.At(22, 1, 2), "░ ");
  EXPECT_EQ(CellsIn(second, kLightBlue), 0);
  EXPECT_GT(CellsIn(second, kYellow), 0);
}

// A chosen 1 L puts its response above the plot: a mark on the top row in
// the curve's colour, which later curves cover as any cell.
TEST(CurveQuantities, PeakAboveThePlot) {
  ScreenRun v(kVisit, kDriver);
  v.Keys("1").Lines({"1"}).Keys("4");
  ASSERT_TRUE(v.Run());
  int marks = 0;
  for (int col = 6; col <= 80; ++col) {
    if (v.c.At(3, col, 1) != "▲") continue;
    ++marks;
    EXPECT_TRUE(v.Fg(3, col) == kLightBlue || v.Fg(3, col) == kWhite) << col;
  }
  EXPECT_GT(marks, 0);
  EXPECT_EQ(v.c.Row(3),
            " +6 ┤·          ·              ·          ·          ·   █▄▲▲▲▲▲▀▀▄ ·          ·");
  // Hiding the later curve leaves the marks of the earlier.
  ScreenRun hidden(kVisit, kDriver);
  hidden.Keys("1").Lines({"1"}).Keys("46");
  ASSERT_TRUE(hidden.Run());
  int left = 0;
  for (int col = 6; col <= 80; ++col) {
    if (hidden.c.At(3, col, 1) != "▲") continue;
    ++left;
    EXPECT_EQ(hidden.Fg(3, col), kLightBlue) << col;
  }
  EXPECT_GT(left, 0) << "no mark left";
}

// Qts 1 leaves the closed table empty: its page says so, on every quantity.
TEST(CurveQuantities, EmptyPage) {
  for (const char* keys : {" ", " d"}) {
    SCOPED_TRACE(keys);
    ScreenRun v(kVisit, {"x", "21", "40", "1", "50"});
    v.Keys("4").Keys(keys).Lines({"6", "1.5", "5", "100"});  // Qes above Qts
    ASSERT_TRUE(v.Run());
    EXPECT_EQ(v.c.At(11, 17, 47), "Aucune enceinte de ce type pour ce haut-parleur");
    for (int col = 17; col <= 63; ++col) EXPECT_EQ(v.Fg(11, col), kDarkGrey) << col;
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(v.c.Trimmed(row), "") << row;
    EXPECT_EQ(v.c.Trimmed(24), kClosedKeys);
  }
}

}  // namespace
}  // namespace kaldorex::cabinet
