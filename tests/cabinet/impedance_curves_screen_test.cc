// The impedance pages of the driver-in-cabinet screen: the driver of
// Re 6 ohm, Fr 30 Hz, Qes 0.40 and Qts 4/11 (so Qms 4), Vas 60 L, in its
// boxes; the scale, the clipping marks, the least load of the legend and
// the coil inductance Le asked on the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabinet/driver_in_cabinet_screen.h"
#include "cabinet/response_curves_screen.h"
#include "console/colors.h"
#include "design/design.h"
#include "design/memory.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::cabinet {
namespace {

using namespace console::colors;

using testing::Compose;
using testing::ExpectBlinkingYellowOnRed;
using testing::HeadlessConsole;
using testing::ScreenRun;

const std::string kVentedKeys =
    "1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param.";
const std::string kClosedKeys =
    "1-3 courbe  R réponse  D déplacement  M niveau  Z impédance  P param.";
const std::string kLargeSignalLine = "Re= 6.0 ohm  Qes=0.40  Xmax= 5.0 mm  Pe= 100 W  Sd= 346 cm²";
const std::string kNextPagePrompt = Compose({{54, ".../... = barre espace"}});
const std::string kLePrompt = Compose({{41, "Inductance bobine Le (mH) ?"}});

design::Driver CheckDriver(float Fr = 30) {
  design::Driver driver;
  driver.brand = "Z";
  driver.membraneDiameter = 21;
  driver.Fr = Fr;
  driver.Qts = 4.0f / 11;
  driver.Vas = 60;
  return driver;
}

LargeSignalEntries CheckEntries(float Le) {
  LargeSignalEntries entries;
  entries.Re = 6;
  entries.Qes = 0.40f;
  entries.Xmax = 5;
  entries.Pe = 100;
  entries.driverAsked = true;
  entries.Le = Le;
  entries.inductanceAsked = true;
  return entries;
}

// The chosen rigorous item alone: a vented 60 L box tuned to Fr.
ResponseDesigns TunedToFr() {
  ResponseDesigns designs{CheckDriver(), {}, {}};
  designs.vented[5] = VentedDesign{0.060f, 30};
  return designs;
}

CurveView ImpedanceView(ResponsePage page = ResponsePage::kBassReflex) {
  return {page, CurveQuantity::kImpedance, {}};
}

// The scale's labels, columns 1-3 of the odd plot rows.
std::vector<std::string> Labels(const HeadlessConsole& c) {
  std::vector<std::string> labels;
  for (int row = 3; row <= 19; row += 2) labels.push_back(c.At(row, 1, 3));
  return labels;
}

void ExpectRows(const HeadlessConsole& c, int first, const std::vector<std::string>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int row = first + static_cast<int>(k);
    EXPECT_EQ(c.Row(row), rows[k]) << "row " << row;
  }
}

// Its two peaks of 44.5 ohm at 18.4 and 48.8 Hz, the dip of 8.1 ohm at the
// tuning and Re at 1 kHz: 5 ohm a row, as 44 ohm passes 2 × 16.
TEST(ImpedanceCurves, VentedBoxTunedToFr) {
  HeadlessConsole c;
  DrawResponsePage(c.screen, TunedToFr(), CheckEntries(0), ImpedanceView());
  EXPECT_EQ(c.Trimmed(1),
            Compose({{23, "***** IMPÉDANCE : BASS REFLEX *****"}, {70, "(page 1/2)"}}));
  for (int col = 23; col <= 57; ++col) EXPECT_EQ(c.screen.Cell(1, col).color.foreground, kCyan);
  EXPECT_EQ(c.Trimmed(2), kLargeSignalLine + "  Le= 0.00 mH");
  EXPECT_EQ(Labels(c), (std::vector<std::string>{" 80", " 70", " 60", " 50", " 40", " 30", " 20",
                                                 " 10", "  0"}));
  // The peaks sampled in the lower halves of rows 10 and 11 (42.5-45 and
  // 40-42.5 ohm), the dip in the lower half of row 17 (7.5-10), Re dotted
  // on row 18 where the curve ends.
  ExpectRows(c, 10,
             {
                 "    │·         ▄·              ·          ·          ·              ·          ·",
                 " 40 ┤·        ▄▀█             █▀▄         ·          ·              ·          ·",
                 "    │·        █ █             █·█         ·          ·              ·          ·",
                 " 30 ┤·       ▄▀ ·█           ▄▀·▀▄        ·          ·              ·          ·",
                 "    │·       █  ·█           █ · █        ·          ·              ·          ·",
                 " 20 ┤·     ▄▀   · █         █  ·  █       ·          ·              ·          ·",
                 "    │·   ▄▀     · ▀▄       █   ·   ▀▄     ·          ·              ·          ·",
                 " 10 ┤▄▄▀▀       ·   ▀▄▄▄▄▄▀    ·     ▀▀▀▄▄▄▄▄▄       ·              ·          ·",
                 "    │·········································▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
             });
  for (int col = 6; col <= 80; ++col) {
    EXPECT_NE(c.screen.Cell(9, col).color.foreground, kWhite) << col;  // nothing above 45 ohm
  }
  // The least load: Re and a little, at 1 kHz.
  EXPECT_EQ(c.Trimmed(23), Compose({{41, "█ Choix rig.  Vb=  60L Fb= 30Hz Z≥ 6.0"}}));
  EXPECT_EQ(c.Trimmed(24), kVentedKeys);
}

// With 20 mH the coil's own rise leads the page: 126 ohm at 1 kHz, 10 ohm a
// row; the least load is no longer Re but 7.5 ohm at 78 Hz, where the
// coil's reactance meets the box's. A hidden item keeps its figure.
TEST(ImpedanceCurves, LeastLoadWithAHighInductance) {
  HeadlessConsole c;
  DrawResponsePage(c.screen, TunedToFr(), CheckEntries(20), ImpedanceView());
  EXPECT_EQ(c.Trimmed(2), kLargeSignalLine + "  Le=20.00 mH");
  EXPECT_EQ(c.Trimmed(2).size(), std::string(kLargeSignalLine).size() + 13);  // to column 72
  EXPECT_EQ(c.At(3, 1, 3), "160");
  EXPECT_EQ(c.Trimmed(23), Compose({{41, "█ Choix rig.  Vb=  60L Fb= 30Hz Z≥ 7.5"}}));

  HeadlessConsole hidden;
  CurveView view = ImpedanceView();
  view.hidden.set(5);
  DrawResponsePage(hidden.screen, TunedToFr(), CheckEntries(20), view);
  EXPECT_EQ(hidden.Trimmed(23), Compose({{41, "░ Choix rig.  Vb=  60L Fb= 30Hz Z≥ 7.5"}}));
  EXPECT_EQ(hidden.At(3, 1, 3), " 16");  // nothing shown: 1 ohm a row
}

// Past 16 × 50 ohm the scale stays at 50 ohm a row and the values above the
// plot show as marks: a driver of Fr 400 Hz plotted to 10 kHz, where 20 mH
// alone is 1257 ohm, and passes 825 ohm from 6.6 kHz.
TEST(ImpedanceCurves, ClippedAtTheLargestScale) {
  ResponseDesigns designs{CheckDriver(400), {}, {}};
  designs.closed[2] = ClosedDesign{0.030f, 693, 0.63f};
  HeadlessConsole c;
  DrawResponsePage(c.screen, designs, CheckEntries(20), ImpedanceView(ResponsePage::kClosedBox));
  EXPECT_EQ(c.Trimmed(1),
            Compose({{22, "***** IMPÉDANCE : ENCEINTE CLOSE *****"}, {70, "(page 2/2)"}}));
  EXPECT_EQ(Labels(c), (std::vector<std::string>{"800", "700", "600", "500", "400", "300", "200",
                                                 "100", "  0"}));
  std::string marks;
  for (int col = 6; col <= 80; ++col) marks += c.At(3, col, 1) == "▲" ? "^" : " ";
  EXPECT_EQ(marks, std::string(68, ' ') + std::string(7, '^'));
  EXPECT_EQ(c.screen.Cell(3, 80).color.foreground, kLightBlue);
  EXPECT_EQ(c.Trimmed(24), kClosedKeys);
}

// The example's tables with a chosen 30 L, then the curves.
const std::vector<std::string> kDriverLines = {"Z", "21", "30", "0.363636", "60"};
const std::vector<std::string> kLargeSignal = {"6", "0.40", "5", "100"};

struct Curves : ScreenRun {
  explicit Curves(const testing::ScreenFunction& visit = DriverInCabinetScreen)
      : ScreenRun(visit, kDriverLines) {
    Keys("1").Lines({"30"}).Keys("4");
  }
};

// Z on both pages of the driver screen, the quantity kept as the page
// turns; the chosen 30 L closed box peaks at its Fc of 52 Hz.
TEST(ImpedanceCurves, BothPagesOfTheTables) {
  Curves first;
  first.Keys("z").Lines(kLargeSignal).Lines({"0"});
  ASSERT_TRUE(first.Run());
  EXPECT_EQ(first.c.At(1, 23, 35), "***** IMPÉDANCE : BASS REFLEX *****");
  ExpectRows(first.c, 21,
             {
                 "█ Simp. S=5.7 Vb=  45L Fb= 32Hz Z≥ 6.0  █ Simp. S=8   Vb=  63L Fb= 32Hz Z≥ 6.0  ",
                 "█ Rig.  S=5.7 Vb=  45L Fb= 33Hz Z≥ 6.0  █ Rig.  S=8   Vb=  63L Fb= 29Hz Z≥ 6.0  ",
                 "█ Choix simp. Vb=  30L Fb= 32Hz Z≥ 6.0  █ Choix rig.  Vb=  30L Fb= 37Hz Z≥ 6.0  ",
             });
  EXPECT_EQ(first.c.Trimmed(24), kVentedKeys);
  EXPECT_EQ(first.c.Trimmed(25), kNextPagePrompt);

  Curves second;
  second.Keys("Z").Lines(kLargeSignal).Lines({"0"}).Keys(" ");
  ASSERT_TRUE(second.Run());
  EXPECT_EQ(second.c.Trimmed(1),
            Compose({{22, "***** IMPÉDANCE : ENCEINTE CLOSE *****"}, {70, "(page 2/2)"}}));
  EXPECT_EQ(second.c.Trimmed(2), kLargeSignalLine + "  Le= 0.00 mH");
  EXPECT_EQ(second.c.At(3, 1, 3), " 80");
  EXPECT_EQ(second.c.Row(21),
            "█ Qtc=0.7071  Vc=  22L Fc= 58Hz Z≥ 6.0  █ Qtc=1       Vc=   9L Fc= 83Hz Z≥ 6.0  ");
  EXPECT_EQ(second.c.Trimmed(22), "█ Choix       Vc=  30L Fc= 52Hz Z≥ 6.0");
  // The chosen box's highest cell, on the columns either side of 52 Hz.
  int top = 0;
  for (int row = 19; row >= 3; --row) {
    for (int col = 6; col <= 80; ++col) {
      if (second.Fg(row, col) == kLightBlue) top = row;
    }
  }
  EXPECT_EQ(top, 7);
  EXPECT_TRUE(second.Fg(7, 32) == kLightBlue || second.Fg(7, 33) == kLightBlue);
  EXPECT_EQ(second.c.Trimmed(24), kClosedKeys);
}

// Le after the four at the first Z, row 23 from column 41; its bounds
// accept their own values, and an entry stops at 10 characters.
TEST(ImpedanceCurves, LeEntry) {
  Curves asked;
  asked.Keys("z").Lines(kLargeSignal);
  ASSERT_TRUE(asked.Run());
  EXPECT_EQ(asked.c.Trimmed(23), kLePrompt);
  EXPECT_EQ(asked.c.Trimmed(22), Compose({{1, "Élongation maximale Xmax (mm) ? 5"},
                                          {41, "Puissance admissible Pe (W) ? 100"}}));

  for (const char* accepted : {"0", "20"}) {
    Curves v;
    v.Keys("z").Lines(kLargeSignal).Lines({accepted});
    ASSERT_TRUE(v.Run());
    EXPECT_EQ(v.c.At(1, 23, 10), "***** IMPÉ") << accepted;
    EXPECT_TRUE(v.c.platform.ScriptEmpty()) << accepted;
  }
  for (const char* refused : {"20.01", "25"}) {
    SCOPED_TRACE(refused);
    Curves v;
    v.Keys("z").Lines(kLargeSignal).Lines({refused});
    ASSERT_TRUE(v.Run());
    EXPECT_EQ(v.c.Trimmed(23), kLePrompt);
    EXPECT_EQ(v.Message(), Compose({{10, "0 < Le < 20 mH"}}));
    ExpectBlinkingYellowOnRed(v.c, 25, 10, 23);
  }
  Curves longEntry;
  longEntry.Keys("z").Lines(kLargeSignal).Keys("0.123456789");
  ASSERT_TRUE(longEntry.Run());
  EXPECT_EQ(longEntry.c.Trimmed(23), kLePrompt + " 0.12345678");
}

// The four once a visit at the first D, V, M or Z, Le at the first Z; P on
// a Z page asks the four and Le again, on another page the four alone.
TEST(ImpedanceCurves, LeAskedOnceAVisitAndAgainOnP) {
  // After D, Z asks Le alone, over the page's legend.
  Curves afterD;
  afterD.Keys("d").Lines(kLargeSignal).Keys("z");
  ASSERT_TRUE(afterD.Run());
  EXPECT_EQ(afterD.c.At(21, 1, 8), "█ Simp. ");
  EXPECT_EQ(afterD.c.Trimmed(23), kLePrompt);

  // Given, Le is not asked again: not for Z, nor on coming back.
  Curves again;
  again.Keys("z").Lines(kLargeSignal).Lines({"0.5"}).Keys("rZ  4z");
  ASSERT_TRUE(again.Run());
  EXPECT_TRUE(again.c.platform.ScriptEmpty());
  EXPECT_EQ(again.c.At(1, 23, 10), "***** IMPÉ");
  EXPECT_EQ(again.c.Trimmed(2), kLargeSignalLine + "  Le= 0.50 mH");
  EXPECT_EQ(again.c.Trimmed(25), kNextPagePrompt);

  Curves p;
  p.Keys("z").Lines(kLargeSignal).Lines({"0.5"}).Keys("p").Lines({"8", "0.5", "6", "50"});
  ASSERT_TRUE(p.Run());
  EXPECT_EQ(p.c.Trimmed(23), kLePrompt);
  Curves pz;
  pz.Keys("z").Lines(kLargeSignal).Lines({"0.5"}).Keys("p").Lines({"8", "0.5", "6", "50", "1.5"});
  ASSERT_TRUE(pz.Run());
  EXPECT_EQ(pz.c.Trimmed(2),
            "Re= 8.0 ohm  Qes=0.50  Xmax= 6.0 mm  Pe=  50 W  Sd= 346 cm²  Le= 1.50 mH");

  Curves pd;
  pd.Keys("z").Lines(kLargeSignal).Lines({"0.5"}).Keys("dp").Lines(kLargeSignal).Keys("z");
  ASSERT_TRUE(pd.Run());
  EXPECT_TRUE(pd.c.platform.ScriptEmpty());
  EXPECT_EQ(pd.c.Trimmed(2), kLargeSignalLine + "  Le= 0.50 mH");
}

// An accepted Le joins the current driver and its record with the four.
TEST(ImpedanceCurves, LeKeptWithTheDriver) {
  design::Memory memory;
  design::Design design(memory);
  Curves v([&](console::TextScreen& screen) { return DriverInCabinetScreen(screen, design); });
  v.Keys("z").Lines(kLargeSignal).Lines({"0.5"});
  ASSERT_TRUE(v.Run());
  ASSERT_TRUE(design.CurrentDriver());
  EXPECT_EQ(design.CurrentDriver()->Le, 0.5f);
  EXPECT_EQ(design.CurrentDriver()->Re, 6.0f);
  const design::DriverRecord* record = memory.CurrentDriver();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->values.at("Le"), 0.5f);
  EXPECT_EQ(record->values.at("Qes"), 0.40f);
}

}  // namespace
}  // namespace kaldorex::cabinet
