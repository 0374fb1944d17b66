// The curve pages of the 2-way screen: the first asking and its rounds, the
// pages' texts and places, hidden curves, the keys, values taken from the
// design, and the sum's sign against the polarity the 2-way screen draws.
#include "crossover/two_way_curves_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "acoustics/crossover_network.h"
#include "acoustics/driver_mechanics.h"
#include "console/colors.h"
#include "console/recall.h"
#include "crossover/two_way_screen.h"
#include "design/design.h"
#include "design/memory.h"
#include "design/number_text.h"
#include "design/quantities.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::crossover {
namespace {

using testing::Compose;
using testing::ScreenRun;

// The run's recall, answered from the design as the program's is.
struct DesignRecall : console::Recall {
  explicit DesignRecall(design::Design& d) : design(d) {}
  console::Recallable Recalled(std::string_view quantity) override {
    console::Recallable r;
    if (auto v = design.Number(quantity)) r.texts.push_back(design::NumberText(*v));
    return r;
  }
  void Accepted(std::string_view quantity, float value) override { design.Typed(quantity, value); }
  void AcceptedText(std::string_view, std::string_view) override {}
  design::Design& design;
};

// The 2-way screen on a design whose memory the test fills.
struct Visit {
  design::Memory memory;
  design::Design design{memory};
  DesignRecall recall{design};
  ScreenRun run{[this](console::TextScreen& screen) {
    screen.SetRecall(&recall);
    return TwoWayFilterScreen(screen, design);
  }};
  Visit& Hold(const design::Quantity& q, float v) {
    memory.Remember(q.name, v);
    return *this;
  }
};

// The example: a 40 L closed box, the 2-way screen at 2200 Hz on 6 and 6
// ohms, then every value the pages ask, in their order.
const std::vector<std::string> kTwoWay = {"2200", "6", "6"};
const std::vector<std::string> kWoofer = {"6", "0.45", "0.8", "40", "0"};
const std::vector<std::string> kTweeter = {"5.6", "800", "1.5", "1.2", "0.05", "90"};
const std::vector<std::string> kRest = {"-2", "0", "30"};

const std::string kResponseKeys = "1-3 courbe  R réponse  Z impédance  P param.";
const std::string kImpedanceKeys = "1 courbe  R réponse  Z impédance  P param.";
const std::string kNextPagePrompt = Compose({{54, ".../... = barre espace"}});
const std::string kLastPagePrompt = Compose({{64, "barre espace ..."}});
const std::string kResponseTitle =
    Compose({{23, "***** FILTRE 2 VOIES : RÉPONSE *****"}, {70, "(page 1/4)"}});
const std::string kFrequencies = Compose({{6, "20"},
                                          {16, "50"},
                                          {23, "100"},
                                          {31, "200"},
                                          {40, "500"},
                                          {48, "1k"},
                                          {55, "2k"},
                                          {65, "5k"},
                                          {73, "10k"},
                                          {78, "20k"}});

// The driver screen's last values.
Visit& WithDriver(Visit& v) {
  return v.Hold(design::kFr, 40).Hold(design::kQts, 0.4f).Hold(design::kVas, 50);
}

// The example's pages, every value typed, then `keys`.
struct Example : Visit {
  explicit Example(std::string_view keys = "") {
    WithDriver(*this);
    run.Lines(kTwoWay).Keys("4").Lines(kWoofer).Lines(kTweeter).Lines(kRest).Keys(keys);
  }
};

// A labelled row of the plot: the scale's label, its tick, and the dots of
// the labelled frequencies' lines, where no curve passes.
std::string GridRow(int labelColumn, const std::string& label) {
  std::vector<std::pair<int, std::string>> cells{{labelColumn, label}, {5, "┤"}};
  for (int column : {6, 16, 23, 31, 40, 48, 55, 65, 73, 80}) cells.emplace_back(column, "·");
  return Compose(cells);
}

void ExpectRows(const ScreenRun& r, const std::vector<std::pair<int, std::string>>& rows) {
  for (const auto& [row, text] : rows) EXPECT_EQ(r.c.Trimmed(row), text) << "row " << row;
}

void ExpectBlank(const ScreenRun& r, int first, int last) {
  for (int row = first; row <= last; ++row) EXPECT_EQ(r.c.Trimmed(row), "") << "row " << row;
}

// The plot's cells drawn in a colour.
int CellsIn(const ScreenRun& r, int color) {
  int n = 0;
  for (int row = 3; row <= 19; ++row) {
    for (int column = 6; column <= 80; ++column) n += r.Fg(row, column) == color;
  }
  return n;
}

TEST(TwoWayCurves, FirstAskingStandsOverPageOne) {
  Visit v;
  WithDriver(v).run.Lines(kTwoWay).Keys("4");
  ASSERT_TRUE(v.run.Run());
  ExpectRows(
      v.run,
      {{1, kResponseTitle},
       {2, Compose({{1, " 6dB/oct Butterworth"}, {25, "L1= 0.43mH  C2= 12.1µF"}, {77, "+  +"}})},
       {21, "Résistance bobine Re (ohms) ?"},
       {24, kResponseKeys},
       {25, ""}});
  ExpectBlank(v.run, 3, 20);
  EXPECT_EQ(v.run.Fg(1, 23), console::kCyan);
  EXPECT_EQ(v.run.Fg(2, 1), console::kLightGrey);
  EXPECT_EQ(v.run.Fg(24, 1), console::kDarkGrey);
}

TEST(TwoWayCurves, RoundsTakeTheirPlacesTwoARow) {
  Visit woofer;
  WithDriver(woofer).run.Lines(kTwoWay).Keys("4").Lines(kWoofer).Keys("5");
  ASSERT_TRUE(woofer.run.Run());
  // The woofer's round is cleared for the tweeter's, which starts at row 21.
  ExpectRows(woofer.run, {{21, "Re tweeter (ohms) ? 5"}, {22, ""}, {23, ""}});

  Visit tweeter;
  std::vector<std::string> five(kTweeter.begin(), kTweeter.end() - 1);
  WithDriver(tweeter).run.Lines(kTwoWay).Keys("4").Lines(kWoofer).Lines(five);
  ASSERT_TRUE(tweeter.run.Run());
  ExpectRows(tweeter.run,
             {{21, Compose({{1, "Re tweeter (ohms) ? 5.6"}, {41, "Fs tweeter (Hz) ? 800"}})},
              {22, Compose({{1, "Qms tweeter ? 1.5"}, {41, "Qes tweeter ? 1.2"}})},
              {23, Compose({{1, "Le tweeter (mH) ? 0.05"}, {41, "Sensibilité tweeter (dB) ?"}})},
              {24, kResponseKeys}});

  Visit rest;
  WithDriver(rest).run.Lines(kTwoWay).Keys("4").Lines(kWoofer).Lines(kTweeter).Lines({"-2", "0"});
  ASSERT_TRUE(rest.run.Run());
  ExpectRows(
      rest.run,
      {{21, Compose({{1, "Atténuation tweeter (dB) ? -2"}, {41, "Compensation boomer (0/1) ? 0"}})},
       {22, "Largeur du baffle (cm) ?"},
       {23, ""}});

  Visit box;
  WithDriver(box).run.Lines(kTwoWay).Keys("4").Lines({"6", "0.45", "0.8", "40"});
  ASSERT_TRUE(box.run.Run());
  ExpectRows(box.run, {{21, Compose({{1, "Résistance bobine Re (ohms) ? 6"},
                                     {41, "Surtension électrique Qes ? 0.45"}})},
                       {22, Compose({{1, "Inductance bobine Le (mH) ? 0.8"},
                                     {41, "Volume du coffret Vb (L) ? 40"}})},
                       {23, "Accord Fb (Hz, 0 = clos) ?"}});
}

TEST(TwoWayCurves, ExampleResponsePage) {
  Example e;
  ASSERT_TRUE(e.run.Run());
  ExpectRows(
      e.run,
      {{1, kResponseTitle},
       {2, Compose({{1, " 6dB/oct Butterworth"}, {25, "L1= 0.43mH  C2= 12.1µF"}, {77, "+  +"}})},
       {21, Compose({{1, "█ Boomer  L(f0)= 82dB"}, {41, "█ Tweeter L(f0)= 84dB"}})},
       {22, "█ Somme   écart= 8.0dB"},
       {23, ""},
       {24, kResponseKeys},
       {25, kNextPagePrompt}});
  // 3 dB a row from the least multiple of 6 above the loudest curve.
  EXPECT_EQ(e.run.c.At(3, 1, 5), " 90 ┤");
  EXPECT_EQ(e.run.c.At(19, 1, 5), " 42 ┤");
  EXPECT_EQ(e.run.c.Trimmed(20), kFrequencies);
  EXPECT_EQ(e.run.Fg(21, 1), console::kLightCyan);
  EXPECT_EQ(e.run.Fg(21, 41), console::kLightMagenta);
  EXPECT_EQ(e.run.Fg(22, 1), console::kWhite);
  EXPECT_GT(CellsIn(e.run, console::kLightCyan), 0);
  EXPECT_GT(CellsIn(e.run, console::kLightMagenta), 0);
  EXPECT_GT(CellsIn(e.run, console::kWhite), 0);
}

TEST(TwoWayCurves, RowTwoOfEachPage) {
  const std::string pages[] = {
      Compose({{1, " 6dB/oct Butterworth"}, {25, "L1= 0.43mH  C2= 12.1µF"}, {77, "+  +"}}),
      Compose({{1, "12dB/oct Butterworth"},
               {25, "L1= 0.61mH  C1=  8.5µF  C2=  8.5µF  L2= 0.61mH"},
               {77, "+  -"}}),
      Compose({{1, "12dB/oct Linkwitz-Riley"},
               {25, "L1= 0.87mH  C1=  6.0µF  C2=  6.0µF  L2= 0.87mH"},
               {77, "+  -"}}),
      "18dB/oct L11= 0.65 L12= 0.22 C1= 16.1 C21= 8.04 C22= 24.1 L2= 0.32 (mH, µF) +  +",
  };
  for (int k = 0; k < 4; ++k) {
    Example e(std::string(static_cast<std::size_t>(k), ' '));
    ASSERT_TRUE(e.run.Run());
    EXPECT_EQ(e.run.c.Trimmed(2), pages[k]) << "page " << k + 1;
    EXPECT_EQ(e.run.c.At(1, 70, 10), "(page " + std::to_string(k + 1) + "/4)");
    EXPECT_EQ(e.run.Message(), k < 3 ? kNextPagePrompt : kLastPagePrompt) << "page " << k + 1;
  }
}

TEST(TwoWayCurves, ImpedancePageAndItsLimit) {
  Example e("z");
  ASSERT_TRUE(e.run.Run());
  ExpectRows(e.run,
             {{1, Compose({{22, "***** FILTRE 2 VOIES : IMPÉDANCE *****"}, {70, "(page 1/4)"}})},
              {3, GridRow(2, "80")},
              {19, GridRow(3, "0")},
              {21, "█ Impédance Zmin= 5.8 à  8633Hz"},
              {22, ""},
              {24, kImpedanceKeys}});
  EXPECT_EQ(e.run.Fg(21, 1), console::kYellow);
  // 5 ohms a row: the 6 ohms of Zb and Zt2 dotted on the row of 5, where
  // no curve covers it.
  const std::string limitRow = e.run.c.Row(18, 6, 80);
  EXPECT_NE(limitRow.find("······"), std::string::npos) << limitRow;
  EXPECT_GT(CellsIn(e.run, console::kYellow), 0);
}

TEST(TwoWayCurves, HiddenCurves) {
  Example sum("3");
  ASSERT_TRUE(sum.run.Run());
  EXPECT_EQ(sum.run.c.Trimmed(22), "░ Somme   écart= 8.0dB");
  EXPECT_EQ(sum.run.Fg(22, 1), console::kDarkGrey);
  EXPECT_EQ(CellsIn(sum.run, console::kWhite), 0);
  EXPECT_GT(CellsIn(sum.run, console::kLightCyan), 0);

  // Shown again; and on Z, its one item.
  Example again("33");
  ASSERT_TRUE(again.run.Run());
  EXPECT_GT(CellsIn(again.run, console::kWhite), 0);
  Example impedance("z1");
  ASSERT_TRUE(impedance.run.Run());
  EXPECT_EQ(impedance.run.c.Trimmed(21), "░ Impédance Zmin= 5.8 à  8633Hz");
  EXPECT_EQ(CellsIn(impedance.run, console::kYellow), 0);
  // With its curve hidden the scale is the least, 1 ohm a row, as on the
  // driver's Z page with no curve shown.
  EXPECT_EQ(impedance.run.c.Row(3, 1, 5), " 16 ┤");
  // 2 and 3 are not Z's; back on R, what Z hid is not R's.
  Example notZ("z23r");
  ASSERT_TRUE(notZ.run.Run());
  EXPECT_EQ(notZ.run.c.Trimmed(22), "█ Somme   écart= 8.0dB");
  EXPECT_EQ(notZ.run.c.Trimmed(21).substr(0, 3), "█");
}

TEST(TwoWayCurves, OtherKeysChangeNothing) {
  Example page;
  ASSERT_TRUE(page.run.Run());
  Example keys("4dmx0\r");
  keys.run.c.platform.Key(testing::kUp).Key(testing::kF1);
  ASSERT_TRUE(keys.run.Run());
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(keys.run.c.Row(row), page.run.c.Row(row)) << "row " << row;
}

TEST(TwoWayCurves, QuantityHoldsAcrossPagesNotVisits) {
  Example turned("Z ");
  ASSERT_TRUE(turned.run.Run());
  EXPECT_EQ(turned.run.c.Trimmed(1),
            Compose({{22, "***** FILTRE 2 VOIES : IMPÉDANCE *****"}, {70, "(page 2/4)"}}));
  // Back on the 2-way screen, key 4 starts again on R with every curve, and
  // asks nothing: the values typed are the design's now.
  Example again("z3    4");
  ASSERT_TRUE(again.run.Run());
  EXPECT_EQ(again.run.c.Trimmed(1), kResponseTitle);
  EXPECT_EQ(again.run.c.Trimmed(22), "█ Somme   écart= 8.0dB");
  EXPECT_EQ(again.run.Message(), kNextPagePrompt);
}

TEST(TwoWayCurves, TwoWayScreenComesBackAsItWas) {
  Visit results;
  WithDriver(results).run.Lines(kTwoWay);
  ASSERT_TRUE(results.run.Run());
  Example back("    ");
  ASSERT_TRUE(back.run.Run());
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(back.run.c.Row(row), results.run.c.Row(row)) << "row " << row;
  EXPECT_EQ(back.run.Fg(25, 72), console::kGreen);
  EXPECT_TRUE(back.run.c.screen.CurrentFrame().cells == results.run.c.screen.CurrentFrame().cells);
  // And its footer waits: 2 leads to the main menu.
  Example menu("    2");
  ASSERT_FALSE(menu.run.Run());
  EXPECT_EQ(menu.run.next->screen, console::Screen::kMainMenu);
}

TEST(TwoWayCurves, WithoutADriver) {
  Visit v;
  v.run.Lines(kTwoWay).Keys("4rzp123");
  ASSERT_TRUE(v.run.Run());
  ExpectRows(v.run,
             {{1, kResponseTitle},
              {11, Compose({{13, "Pas de haut-parleur : voir Montage d'un H.P. en enceinte"}})},
              {25, kLastPagePrompt}});
  ExpectBlank(v.run, 2, 10);
  ExpectBlank(v.run, 12, 24);
  EXPECT_EQ(v.run.Fg(11, 13), console::kDarkGrey);

  Visit back;
  back.run.Lines(kTwoWay).Keys("4 ");
  ASSERT_TRUE(back.run.Run());
  EXPECT_EQ(back.run.c.Trimmed(25), Compose({{72, "4:Courbes"}}));
  EXPECT_EQ(back.run.c.Trimmed(1), Compose({{7, "****** FILTRAGE PASSIF 2 VOIES ******"}}));
}

// Values the design holds are taken when their field would accept them.
TEST(TwoWayCurves, TakenFromTheDesign) {
  const auto tweeterAndRest = [](Visit& v) {
    v.Hold(design::kTweeterRe, 5.6f)
        .Hold(design::kTweeterFs, 800)
        .Hold(design::kTweeterQms, 1.5f)
        .Hold(design::kTweeterQes, 1.2f)
        .Hold(design::kTweeterLe, 0.05f)
        .Hold(design::kTweeterSensitivity, 90)
        .Hold(design::kAttenuation, -2)
        .Hold(design::kTwoWayCompensation, 0)
        .Hold(design::kBaffleWidth, 30);
  };
  // Qes at Qts is not taken; the box from the other screens' pair.
  Visit qes;
  WithDriver(qes).Hold(design::kRe, 6).Hold(design::kQes, 0.4f).Hold(design::kLe, 0.8f);
  qes.Hold(design::kBoxVolume, 40).Hold(design::kTuningFrequency, 0);
  tweeterAndRest(qes);
  qes.run.Lines(kTwoWay).Keys("4");
  ASSERT_TRUE(qes.run.Run());
  ExpectRows(qes.run, {{21, "Surtension électrique Qes ?"}, {22, ""}, {23, ""}});
  // The example's page once it is typed, and the box kept as the pages' pair.
  Visit typed;
  WithDriver(typed).Hold(design::kRe, 6).Hold(design::kQes, 0.4f).Hold(design::kLe, 0.8f);
  typed.Hold(design::kBoxVolume, 40).Hold(design::kTuningFrequency, 0);
  tweeterAndRest(typed);
  typed.run.Lines(kTwoWay).Keys("4").Lines({"0.45"});
  ASSERT_TRUE(typed.run.Run());
  EXPECT_EQ(typed.run.c.Trimmed(22), "█ Somme   écart= 8.0dB");
  EXPECT_EQ(typed.design.Number(design::kTwoWayBoxVolume.name), 40);
  EXPECT_EQ(typed.design.Number(design::kTwoWayTuning.name), 0);
  EXPECT_EQ(typed.design.Number(design::kTweeterAttenuation.name), -2);

  // The pages' own volume pairs only with their own tuning: with none, Fb
  // is asked, though another screen's tuning is held.
  Visit pair;
  WithDriver(pair).Hold(design::kRe, 6).Hold(design::kQes, 0.45f).Hold(design::kLe, 0.8f);
  pair.Hold(design::kTwoWayBoxVolume, 40).Hold(design::kTuningFrequency, 35);
  pair.Hold(design::kBoxVolume, 60);
  tweeterAndRest(pair);
  pair.run.Lines(kTwoWay).Keys("4");
  ASSERT_TRUE(pair.run.Run());
  ExpectRows(pair.run, {{21, "Accord Fb (Hz, 0 = clos) ?"}, {22, ""}});
}

TEST(TwoWayCurves, RefusedValueAskedAgainInItsPlace) {
  std::vector<std::string> kWooferAndTweeterRe = kWoofer;
  kWooferAndTweeterRe.push_back("5.6");
  const struct {
    std::vector<std::string> before;  // after the 2-way screen and key 4
    std::string typed;
    int row;
    int column;
    std::string message;
  } cases[] = {
      {{}, "0.05", 21, 1, "0,1 < Re < 32"},
      {{"6"}, "0.4", 21, 41, "0,05 < Qes < 5 et Qes > Qts"},
      {{"6"}, "5.01", 21, 41, "0,05 < Qes < 5 et Qes > Qts"},
      {{"6", "0.45"}, "-0.1", 22, 1, "0 < Le < 20 mH"},
      {{"6", "0.45", "0.8"}, "0.9", 22, 41, "1 < Vb < 1000 L"},
      {{"6", "0.45", "0.8", "40"}, "5", 23, 1, "Fb = 0 ou 10 < Fb < 1000 Hz"},
      {{"6", "0.45", "0.8", "40"}, "1001", 23, 1, "Fb = 0 ou 10 < Fb < 1000 Hz"},
      {kWoofer, "32.1", 21, 1, "0,1 < Re < 32"},
      {kWooferAndTweeterRe, "199", 21, 41, "200 < Fs < 10000 Hz"},
      {kWooferAndTweeterRe, "10001", 21, 41, "200 < Fs < 10000 Hz"},
      {kWoofer, "", 21, 1, "0,1 < Re < 32"},
  };
  for (const auto& c : cases) {
    Visit v;
    WithDriver(v).run.Lines(kTwoWay).Keys("4").Lines(c.before).Lines({c.typed});
    ASSERT_TRUE(v.run.Run());
    const std::string name = "\"" + c.typed + "\" after " + std::to_string(c.before.size());
    EXPECT_EQ(v.run.Message(), Compose({{10, c.message}})) << name;
    EXPECT_EQ(v.run.c.screen.CursorRow(), c.row) << name;
    EXPECT_EQ(v.run.c.screen.CursorColumn() >= 41, c.column == 41) << name;
    EXPECT_EQ(v.run.c.At(24, 1, 11), "1-3 courbe ") << name;
  }
  // Bounds that accept their own value, and the choices of 0 or 1.
  Visit ends;
  WithDriver(ends).run.Lines(kTwoWay).Keys("4").Lines({"32", "5", "20", "1000", "1000"});
  ends.run.Lines({"0.1", "10000", "20", "20", "2", "120", "-20", "0.5"});
  ASSERT_TRUE(ends.run.Run());
  EXPECT_EQ(ends.run.Message(), Compose({{10, "0 ou 1"}}));
}

TEST(TwoWayCurves, ParametersAskEveryValueWithUpGivingItBack) {
  Example p("p");
  ASSERT_TRUE(p.run.Run());
  ExpectRows(p.run,
             {{21, "Résistance bobine Re (ohms) ?"}, {22, ""}, {23, ""}, {24, kResponseKeys}});
  Example up("p");
  up.run.c.platform.Key(testing::kUp);
  ASSERT_TRUE(up.run.Run());
  EXPECT_EQ(up.run.c.Trimmed(21), "Résistance bobine Re (ohms) ? 6");

  // Every value given back by Up, the attenuation typed anew.
  Example changed("p");
  for (int k = 0; k < 11; ++k) changed.run.c.platform.Key(testing::kUp).Type("\r");
  changed.run.Lines({"-8"});
  for (int k = 0; k < 2; ++k) changed.run.c.platform.Key(testing::kUp).Type("\r");
  ASSERT_TRUE(changed.run.Run());
  Example before;
  ASSERT_TRUE(before.run.Run());
  EXPECT_EQ(changed.run.c.At(21, 1, 21), before.run.c.At(21, 1, 21));  // the boomer
  const int was = std::stoi(before.run.c.At(21, 57, 3));
  const int now = std::stoi(changed.run.c.At(21, 57, 3));
  EXPECT_NEAR(was - now, 6, 1);  // 6 dB more off the tweeter
  EXPECT_EQ(changed.design.Number(design::kTweeterAttenuation.name), -8);
}

// A coil value changed with P joins the current driver's record, which the
// next visit takes it from: the record's own older value does not come back.
TEST(TwoWayCurves, CoilValuesChangedWithPStayWithTheDriver) {
  Visit v;
  v.design.SetDriver({.brand = "Essai 21",
                      .membraneDiameter = 17,
                      .Fr = 40,
                      .Qts = 0.4f,
                      .Vas = 50,
                      .Re = 6,
                      .Qes = 0.45f,
                      .Le = 0.8f});
  v.run.Lines(kTwoWay).Keys("4").Lines({"40", "0"}).Lines(kTweeter).Lines(kRest);
  v.run.Keys("p").Lines({"7"});
  for (int k = 0; k < 13; ++k) v.run.c.platform.Key(testing::kUp).Type("\r");
  v.run.Keys("    4p");
  v.run.c.platform.Key(testing::kUp);
  ASSERT_TRUE(v.run.Run());
  EXPECT_EQ(v.run.c.Trimmed(21), "Résistance bobine Re (ohms) ? 7");
  EXPECT_EQ(v.design.CurrentDriver()->Re, 7);
  EXPECT_EQ(v.memory.CurrentDriver()->values.at("Re"), 7);
}

// Drivers that are nearly the resistors the 2-way screen computed for: no
// coil inductance, a tweeter whose motional part is a fraction of an ohm,
// a woofer resonating far below the crossover in a large box, no baffle,
// and the tweeter as loud as the woofer. The crossover stands high enough
// that the tweeter's own roll-off turns its phase by a few degrees only, two
// octaves below.
const std::vector<std::string> kHighCrossover = {"16000", "6", "6"};
constexpr double kHighF0 = 16000;

struct NearResistors : Visit {
  explicit NearResistors(std::string_view keys) {
    Hold(design::kFr, 20).Hold(design::kQts, 0.4f).Hold(design::kVas, 100);
    const double eta0 = acoustics::ComputeDriverMechanics(20, 0.1f, 20, 6, 5, 1).eta0;
    char level[32];
    std::snprintf(level, sizeof level, "%.4f", acoustics::WooferLevel(eta0, 6));
    woofer = std::strtod(level, nullptr);
    run.Lines(kHighCrossover).Keys("4").Lines({"6", "5", "0", "1000", "0"});
    run.Lines({"6", "200", "0.72", "20", "0", level}).Lines({"0", "0", "0"}).Keys(keys);
  }
  double woofer = 0;  // its level, dB at 2.83 V
};

// The sum of the ideal sections at f/f0, with the tweeter's sign.
double IdealSumDb(int page, double x, double sign) {
  const std::complex<double> s(0, x);
  std::complex<double> low, high;
  switch (page) {
    case 0:
      low = 1.0 / (1.0 + s), high = s / (1.0 + s);
      break;
    case 1:
      low = 1.0 / (s * s + std::sqrt(2.0) * s + 1.0), high = s * s * low;
      break;
    case 2:
      low = 1.0 / ((1.0 + s) * (1.0 + s)), high = s * s * low;
      break;
    default:
      low = 1.0 / ((s + 1.0) * (s * s + s + 1.0)), high = s * s * s * low;
  }
  return 20 * std::log10(std::abs(low + sign * high));
}

double IdealLowPassDb(int page) {
  return IdealSumDb(page, 1, 0);
}

// The polarities as the 2-way screen draws them: the text of rows 11-13,
// and the third order's "(+)" marks of its drawing.
std::vector<double> DrawnSigns() {
  Visit v;
  v.run.Lines(kTwoWay);
  EXPECT_TRUE(v.run.Run());
  std::vector<double> signs;
  for (int row = 11; row <= 13; ++row) {
    const std::string text = v.run.c.At(row, 74, 4);
    EXPECT_TRUE(text == "+  +" || text == "+  -") << text;
    signs.push_back(text == "+  -" ? -1 : 1);
  }
  EXPECT_EQ(v.run.c.At(17, 29, 3), "(+)");
  EXPECT_EQ(v.run.c.At(17, 61, 3), "(+)");
  signs.push_back(1);
  return signs;
}

TEST(TwoWayCurves, SumFollowsThePolarityTheScreenDraws) {
  const std::vector<double> signs = DrawnSigns();
  const double f0 = kHighF0;
  for (int page = 0; page < 4; ++page) {
    // The spread of the ideal sum over the columns within two octaves of f0.
    double low = 1e9, high = -1e9;
    for (int column = 6; column <= 80; ++column) {
      const double f = 20 * std::pow(1000.0, (column - 6) / 74.0);
      if (f < f0 / 4 || f > 4 * f0) continue;
      const double level = IdealSumDb(page, f / f0, signs[page]);
      low = std::min(low, level);
      high = std::max(high, level);
    }
    NearResistors r(std::string(static_cast<std::size_t>(page), ' '));
    ASSERT_TRUE(r.run.Run());
    const std::string name = "page " + std::to_string(page + 1);
    const std::string sum = r.run.c.Trimmed(22);
    ASSERT_EQ(sum.rfind("█ Somme   écart=", 0), 0u) << name << ": " << sum;
    EXPECT_NEAR(std::stod(r.run.c.At(22, 17, 4)), high - low, 0.15) << name << ": " << sum;
    // Both drivers at f0 as their ideal section says.
    const double boomer = std::stoi(r.run.c.At(21, 17, 3));
    const double tweeter = std::stoi(r.run.c.At(21, 57, 3));
    EXPECT_NEAR(boomer, r.woofer + IdealLowPassDb(page), 0.6) << name;
    EXPECT_NEAR(tweeter, r.woofer + IdealLowPassDb(page), 0.6) << name;
  }
}

// The shapes the two second-order sections are known for, from the same
// drawn texts: reversed, Linkwitz-Riley sums flat and Butterworth +3 dB at
// f0; in phase, both cancel at f0.
TEST(TwoWayCurves, SecondOrderSumsAtTheCrossover) {
  const std::vector<double> signs = DrawnSigns();
  EXPECT_NEAR(IdealSumDb(2, 1, -1), 0, 1e-9);
  EXPECT_NEAR(IdealSumDb(1, 1, -1), 3.01, 0.01);
  for (int page : {1, 2}) {
    NearResistors r(std::string(static_cast<std::size_t>(page), ' '));
    ASSERT_TRUE(r.run.Run());
    const double spread = std::stod(r.run.c.At(22, 17, 4));
    if (signs[page] > 0) {
      EXPECT_GT(spread, 20) << page;
    } else if (page == 2) {
      EXPECT_LE(spread, 0.1) << page;
    } else {
      EXPECT_NEAR(spread, 2.5, 0.2) << page;  // +3 dB at f0, +0.5 dB at f0/4
    }
  }
}

}  // namespace
}  // namespace kaldorex::crossover
