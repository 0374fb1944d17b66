/*
 * Simulates each 2-way filter with the woofer in its box and the tweeter, then plots either the
 * driver and sum levels or the amplifier's load. ShowTwoWayCurves takes the driver's figures from
 * the design, has AskValues fill a SpeakerValues through the kEntries table, and goes through
 * kFilterPages. At each redraw ModelOf turns those values and the stored parts into a
 * SpeakerModel, which the drawing functions sample with PointAt across the plot's columns. The
 * typed values are shared by the four pages, while hidden curves belong to one. AskValues has to
 * run before ModelOf, since a SpeakerValues starts out as zeros.
 */
#include "crossover/two_way_curves_screen.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "acoustics/box_response.h"
#include "acoustics/crossover_network.h"
#include "acoustics/driver_mechanics.h"
#include "acoustics/impedance.h"
#include "acoustics/stored.h"
#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "console/plot.h"
#include "console/status_line.h"
#include "console/waits.h"
#include "design/quantities.h"
#include "design/value_fields.h"

namespace kaldorex::crossover {
namespace {

using acoustics::Complex;
using console::ColumnValues;
using console::FrequencyAxis;
using console::ScreenText;
using console::TextScreen;
using console::VerticalScale;

constexpr std::string_view kInPhase = "+  +";
constexpr std::string_view kReversed = "+  -";

constexpr FrequencyAxis kAxis{20, 3};
constexpr int kPageCount = 4;

// The four filters: row 2's name (columns 1-24) and parts, and the polarity
// the 2-way screen writes for it.
struct FilterPage {
  TwoWayFilter filter;
  std::string_view name;  // empty: the parts' mask starts at column 1
  std::string_view partsMask;
  std::string_view polarity;
};

// Entries follow the order of TwoWayFilter, because PolarityText uses the enum's value as an index
// while the pages use their number less one. Each partsMask needs as many number fields as PartsOf
// returns for that filter, in the same order, or a value lands under another part's name.
constexpr std::array<FilterPage, kPageCount> kFilterPages{{
    {TwoWayFilter::kButterworth6, " 6dB/oct Butterworth", "L1=##.##mH  C2=###.#µF", kInPhase},
    // Both second-order sections want the tweeter reversed: in phase they
    // cancel at f0.
    {TwoWayFilter::kButterworth12, "12dB/oct Butterworth",
     "L1=##.##mH  C1=###.#µF  C2=###.#µF  L2=##.##mH", kReversed},
    {TwoWayFilter::kLinkwitzRiley12, "12dB/oct Linkwitz-Riley",
     "L1=##.##mH  C1=###.#µF  C2=###.#µF  L2=##.##mH", kReversed},
    // The drawing of the third order wires both drivers "+".
    {TwoWayFilter::kButterworth18, "",
     "18dB/oct L11=##.## L12=##.## C1=###.# C21=##.## C22=###.# L2=##.## (mH, µF)", kInPhase},
}};

constexpr int kPartsColumn = 25;
// The widest parts text still clears this column: the third-order mask runs from column 1 to 75,
// and the second-order ones from 25 to 70. The four characters of the polarity then end at column
// 80.
constexpr int kPolarityColumn = 77;

// The text shown on row 2 also drives the simulation, so the two cannot disagree. Only an exact
// match with kReversed, spaces included, reverses the tweeter; other text counts as in phase.
acoustics::Polarity PolarityOf(std::string_view text) {
  return text == kReversed ? acoustics::Polarity::kReversed : acoustics::Polarity::kInPhase;
}

// A filter's parts as the 2-way screen stored them, in the order of its
// page's mask and of its network's builder.
std::vector<double> PartsOf(TwoWayFilter filter, const TwoWayResults& r) {
  switch (filter) {
    case TwoWayFilter::kButterworth6:
      return {r.butterworth6.L1, r.butterworth6.C2};
    case TwoWayFilter::kButterworth12:
    case TwoWayFilter::kLinkwitzRiley12: {
      const TwoWaySecondOrder& n =
          filter == TwoWayFilter::kButterworth12 ? r.butterworth12 : r.linkwitzRiley12;
      return {n.L1, n.C1, n.C2, n.L2};
    }
    case TwoWayFilter::kButterworth18: {
      const TwoWayThirdOrder& n = r.butterworth18;
      // C1 comes third and L2 last here, whereas the struct declares L2 third and C1 last. The
      // members are all floats, so a swap would compile and put an inductance in the place of a
      // capacitance.
      return {n.L11, n.L12, n.C1, n.C21, n.C22, n.L2};
    }
  }
  return {};
}

// Picks the builder by the count of parts: both 12 dB/oct alignments share SecondOrderNetwork and
// differ in their values alone. The calls pass values by position, so they rely on the order
// PartsOf sets.
acoustics::TwoWayNetwork NetworkOf(TwoWayFilter filter, const TwoWayResults& r) {
  const std::vector<double> p = PartsOf(filter, r);
  if (p.size() == 2) return acoustics::FirstOrderNetwork(p[0], p[1]);
  if (p.size() == 4) return acoustics::SecondOrderNetwork(p[0], p[1], p[2], p[3]);
  return acoustics::ThirdOrderNetwork(p[0], p[1], p[2], p[3], p[4], p[5]);
}

void DrawFilterLine(TextScreen& screen, const FilterPage& page, const TwoWayResults& r) {
  constexpr int kRow = 2;
  const int column = page.name.empty() ? 1 : kPartsColumn;
  if (!page.name.empty()) console::PrintAt(screen, {kRow, 1, console::kLightGrey, page.name});
  const ScreenText mask{kRow, column, console::kLightGrey, page.partsMask};
  const std::vector<double> p = PartsOf(page.filter, r);
  if (p.size() == 2) {
    console::PrintUsingAt(screen, mask, {p[0], p[1]});
  } else if (p.size() == 4) {
    console::PrintUsingAt(screen, mask, {p[0], p[1], p[2], p[3]});
  } else {
    console::PrintUsingAt(screen, mask, {p[0], p[1], p[2], p[3], p[4], p[5]});
  }
  console::PrintAt(screen, {kRow, kPolarityColumn, console::kLightGrey, page.polarity});
}

// The values the pages simulate besides the driver screen's Fr, Qts, Vas,
// in the units their prompts ask for.
struct SpeakerValues {
  float Re = 0;  // ohms
  float Qes = 0;
  float Le = 0;  // mH
  float Vb = 0;  // L
  float Fb = 0;  // Hz, 0 closed
  float tweeterRe = 0;
  float Fs = 0;
  float Qms = 0;
  float tweeterQes = 0;
  float tweeterLe = 0;     // mH
  float St = 0;            // dB at 2.83 V, 1 m
  float A = 0;             // dB, 0 none
  float compensation = 0;  // 0 or 1
  float width = 0;         // cm, 0 an infinite baffle
};

enum class Round { kWoofer, kTweeter, kRest };

// A value of the pages: the round it is asked in, its field (Qes must pass
// the driver's Qts) and where the design holds it.
struct ValueEntry {
  Round round;
  design::ValueField field;
  const design::Quantity* fallback;  // another screen's, when its own is not held
  float SpeakerValues::*value;
};

// Within a round, values are prompted in the order of this table. A new value takes a member in
// SpeakerValues and an entry here; without the entry the member keeps its initial zero, since
// AskValues fills the struct through these pointers. Fb and the compensation set zeroToo because 0
// lies outside their low and high limits yet has a meaning: a closed box for the one, no
// compensation for the other.
constexpr std::array kEntries{
    ValueEntry{Round::kWoofer, design::kReField, nullptr, &SpeakerValues::Re},
    ValueEntry{Round::kWoofer, design::kQesField, nullptr, &SpeakerValues::Qes},
    ValueEntry{Round::kWoofer, design::kLeField, nullptr, &SpeakerValues::Le},
    ValueEntry{Round::kWoofer,
               {&design::kTwoWayBoxVolume, "Volume du coffret Vb (L) ", 1, 1000, "1 < Vb < 1000 L"},
               &design::kBoxVolume,
               &SpeakerValues::Vb},
    ValueEntry{Round::kWoofer,
               {.quantity = &design::kTwoWayTuning,
                .prompt = "Accord Fb (Hz, 0 = clos) ",
                .low = 10,
                .high = 1000,
                .message = "Fb = 0 ou 10 < Fb < 1000 Hz",
                .zeroToo = true},
               &design::kTuningFrequency,
               &SpeakerValues::Fb},
    ValueEntry{Round::kTweeter,
               {&design::kTweeterRe, "Re tweeter (ohms) ", 0.1, 32, "0,1 < Re < 32"},
               nullptr,
               &SpeakerValues::tweeterRe},
    ValueEntry{Round::kTweeter,
               {&design::kTweeterFs, "Fs tweeter (Hz) ", 200, 10000, "200 < Fs < 10000 Hz"},
               nullptr,
               &SpeakerValues::Fs},
    ValueEntry{Round::kTweeter,
               {&design::kTweeterQms, "Qms tweeter ", 0.2, 20, "0,2 < Qms < 20"},
               nullptr,
               &SpeakerValues::Qms},
    ValueEntry{Round::kTweeter,
               {&design::kTweeterQes, "Qes tweeter ", 0.1, 20, "0,1 < Qes < 20"},
               nullptr,
               &SpeakerValues::tweeterQes},
    ValueEntry{Round::kTweeter,
               {&design::kTweeterLe, "Le tweeter (mH) ", 0, 2, "0 < Le < 2 mH"},
               nullptr,
               &SpeakerValues::tweeterLe},
    ValueEntry{
        Round::kTweeter,
        {&design::kTweeterSensitivity, "Sensibilité tweeter (dB) ", 70, 120, "70 < S < 120 dB"},
        nullptr,
        &SpeakerValues::St},
    ValueEntry{
        Round::kRest,
        {&design::kTweeterAttenuation, "Atténuation tweeter (dB) ", -20, 0, "-20 < A < 0 dB"},
        &design::kAttenuation,
        &SpeakerValues::A},
    ValueEntry{Round::kRest,
               {.quantity = &design::kTwoWayCompensation,
                .prompt = "Compensation boomer (0/1) ",
                .low = 1,
                .high = 1,
                .message = "0 ou 1",
                .zeroToo = true},
               nullptr,
               &SpeakerValues::compensation},
    ValueEntry{Round::kRest,
               {&design::kBaffleWidth, "Largeur du baffle (cm) ", 0, 200, "0 < largeur < 200 cm"},
               nullptr,
               &SpeakerValues::width},
};
constexpr std::array kRounds{Round::kWoofer, Round::kTweeter, Round::kRest};

// The box's volume and tuning come as a pair: both from the pages' own
// names once the pages have kept one, else both from the other screens'.
bool PairedWithVolume(const ValueEntry& e) {
  return e.fallback != nullptr && (e.field.quantity == &design::kTwoWayBoxVolume ||
                                   e.field.quantity == &design::kTwoWayTuning);
}

// Picks one source, then tests it: a refused value gives nullopt, which makes AskValues prompt,
// and the other source is not tried. For example, with 20 L kept by these pages and a tuning held
// only by another screen, Vb is 20 and Fb is asked, so a volume is not matched with another box's
// tuning.
std::optional<float> HeldValue(const design::Design& design, const ValueEntry& e, float Qts) {
  const design::Quantity* from = e.field.quantity;
  if (e.fallback) {
    const bool own = PairedWithVolume(e) ? design.Number(design::kTwoWayBoxVolume.name).has_value()
                                         : design.Number(e.field.quantity->name).has_value();
    if (!own) from = e.fallback;
  }
  const std::optional<float> v = design.Number(from->name);
  if (v && e.field.Accepts(*v, Qts)) return v;
  return std::nullopt;
}

// Asks, round by round, every value (`all`) or those the design does not
// hold in a form its field accepts; the others are taken from it.
void AskValues(TextScreen& screen, design::Design& design, SpeakerValues& values, float Qts,
               bool all) {
  std::array<bool, kEntries.size()> ask{};
  // All decisions are made before the first prompt, so an answer in one round cannot change what a
  // later round asks. Held values are copied even when `all` is set; the prompts then overwrite
  // them.
  for (std::size_t k = 0; k < kEntries.size(); ++k) {
    const std::optional<float> held = HeldValue(design, kEntries[k], Qts);
    ask[k] = all || !held;
    if (held) values.*kEntries[k].value = *held;
  }
  for (Round round : kRounds) {
    // Counts the prompts really shown, not table positions, so the fields close up when some
    // values are held. Two go on a row: places 0 to 4 fall on rows +0, +0, +1, +1, +2, alternating
    // between column 1 and the next field's column.
    int place = 0;
    for (std::size_t k = 0; k < kEntries.size(); ++k) {
      const ValueEntry& e = kEntries[k];
      if (e.round != round || !ask[k]) continue;
      if (place == 0) {
        console::ClearRows(screen, console::kStatusRow, console::kStatusRow);
        console::ClearRows(screen, console::kPageEntryFirstRow, console::kPageEntryLastRow);
      }
      const int row = console::kPageEntryFirstRow + place / 2;
      const int column = 1 + console::kPageFieldWidth * (place % 2);
      ++place;
      values.*e.value = console::ReadNumberInRange(
          screen, console::PageField(
                      row, column, e.field.prompt,
                      {console::Passing([&e, Qts](float v) { return e.field.Accepts(v, Qts); })},
                      e.field.message, e.field.quantity->name));
    }
  }
  // Kept under the pages' own names, so that Up gives them back on P and the
  // box's pair holds together.
  for (const ValueEntry& e : kEntries) {
    // Covers values taken from another screen as well as typed ones, so later calls of HeldValue
    // find the pages' own volume and stop following the other screens.
    if (e.fallback) design.Typed(e.field.quantity->name, values.*e.value);
  }
  // The driver's own values go to its record, which a later visit takes
  // them from before their last values.
  bool coilAsked = false;
  for (std::size_t k = 0; k < kEntries.size(); ++k)
    coilAsked = coilAsked || (ask[k] && kEntries[k].field.quantity->ofDriver);
  // One asked value marked ofDriver is enough to hand over all three, including those that were
  // already held.
  if (coilAsked) design.SetCoilValues(values.Re, values.Qes, values.Le);
}

// The driver screen's values.
struct WooferDriver {
  float Fr = 0;
  float Qts = 0;
  float Vas = 0;  // L
};

std::optional<WooferDriver> DriverOf(const design::Design& design) {
  const auto Fr = design.Number(design::kFr.name);
  const auto Qts = design.Number(design::kQts.name);
  const auto Vas = design.Number(design::kVas.name);
  if (!Fr || !Qts || !Vas) return std::nullopt;
  return WooferDriver{*Fr, *Qts, *Vas};
}

// Everything a page's curves are computed from.
struct SpeakerModel {
  acoustics::TwoWaySpeaker speaker;
  acoustics::ImpedanceDriver woofer;
  acoustics::BoxLoad box;
  acoustics::ImpedanceDriver tweeter;
  // Keeps Vas in litres; the box formulas need cubic metres and take woofer.Vas instead.
  WooferDriver driver;
  float Vb = 0;  // m³
  float Fb = 0;
  float Fc = 0, Qtc = 0;  // closed only
};

// Gathers the quantities that do not depend on frequency, so PointAt has only the per-frequency
// work left. The result is a snapshot: changed values or another page need a new model.
SpeakerModel ModelOf(const WooferDriver& d, const SpeakerValues& v, const FilterPage& page,
                     const TwoWayResults& r) {
  SpeakerModel m;
  m.driver = d;
  m.Vb = acoustics::LitresToCubicMetres(v.Vb);
  m.Fb = v.Fb;
  const float Vas = acoustics::LitresToCubicMetres(d.Vas);
  m.woofer = {v.Re, acoustics::MillihenriesAsHenries(v.Le), d.Fr, v.Qes, d.Qts, Vas};
  // Comparing the float with 0 is reliable here, since the field takes either a typed 0 or a
  // tuning of 10 Hz or more.
  m.box = v.Fb == 0 ? acoustics::BoxLoad::Closed(m.Vb) : acoustics::BoxLoad::Vented(m.Vb, v.Fb);
  // The air in the box stiffens the suspension and raises resonance and Q by the same factor. With
  // Vas = 30 L and Vb = 10 L it is sqrt(1 + 3) = 2, so Fr = 40 Hz and Qts = 0.35 become Fc = 80 Hz
  // and Qtc = 0.7. The cast makes the division a double one. A vented box gets these figures too,
  // but PointAt does not read them.
  const double stiffening = std::sqrt(1 + static_cast<double>(Vas) / m.Vb);
  m.Qtc = acoustics::ToStored(d.Qts * stiffening);
  m.Fc = acoustics::ToStored(d.Fr * stiffening);
  // The tweeter has no box: its Vas is set to 0 and PointAt gives it a free-air load.
  const double tweeterQts = acoustics::TotalQ(v.Qms, v.tweeterQes);
  m.tweeter = {v.tweeterRe, acoustics::MillihenriesAsHenries(v.tweeterLe),
               v.Fs,        v.tweeterQes,
               tweeterQts,  0};

  const double eta0 = acoustics::ReferenceEfficiency(d.Fr, Vas, v.Qes);
  acoustics::TwoWaySpeaker& s = m.speaker;
  s.network = NetworkOf(page.filter, r);
  // The coil inductances go in as typed, in mH, unlike the ImpedanceDriver records above, which
  // take henries. The efficiency gives the woofer's level, whereas the tweeter's is the
  // sensitivity typed.
  s.woofer = {v.Re, v.Le, acoustics::WooferLevel(eta0, v.Re), v.compensation == 1};
  s.tweeter = {v.tweeterRe, v.tweeterLe, v.Fs, v.Qms, v.tweeterQes, v.St, v.A, r.Zt};
  s.baffleWidth = acoustics::CentimetresToMetres(v.width);
  s.polarity = PolarityOf(page.polarity);
  return m;
}

// Works out both driver impedances and the woofer's box transfer at f, then lets SimulateTwoWay
// combine them with the network. Curves, figures at f0 and the impedance minimum all come through
// here, so they share one model.
acoustics::TwoWayPoint PointAt(const SpeakerModel& m, double f) {
  const Complex Zw = acoustics::DriverImpedance(m.woofer, m.box, f);
  const Complex Ztw = acoustics::DriverImpedance(m.tweeter, acoustics::BoxLoad::FreeAir(), f);
  // The test on Fb must match the one in ModelOf that chose m.box, or the impedance and the
  // transfer would describe two different boxes.
  const Complex G = m.Fb == 0
                        ? acoustics::ClosedBoxTransfer(f, m.Fc, m.Qtc)
                        : acoustics::VentedBoxTransfer(f, m.driver.Fr, m.driver.Qts, m.woofer.Vas,
                                                       m.Vb, m.Fb, acoustics::kLeakageQ);
  return acoustics::SimulateTwoWay(m.speaker, f, Zw, Ztw, G);
}

enum class Quantity { kResponse, kImpedance };

constexpr int kTitleColor = console::kCyan;
constexpr std::array<std::string_view, 2> kTitles{"***** FILTRE 2 VOIES : RÉPONSE *****",
                                                  "***** FILTRE 2 VOIES : IMPÉDANCE *****"};
constexpr std::array<ScreenText, 2> kKeyHints{
    ScreenText{24, 1, console::kDarkGrey, "1-3 courbe  R réponse  Z impédance  P param."},
    ScreenText{24, 1, console::kDarkGrey, "1 courbe  R réponse  Z impédance  P param."}};
constexpr int kCounterColumn = 70;
constexpr ScreenText kNoDriver{11, 0, console::kDarkGrey,
                               "Pas de haut-parleur : voir Montage d'un H.P. en enceinte"};

struct LegendItem {
  std::string_view name;
  int color;
};
constexpr int kResponseItems = 3;
constexpr std::array<LegendItem, kResponseItems> kResponseLegend{{
    {"Boomer ", console::kLightCyan},
    {"Tweeter", console::kLightMagenta},
    {"Somme  ", console::kWhite},
}};
constexpr LegendItem kImpedanceItem{"Impédance", console::kYellow};

std::size_t IndexOf(Quantity q) {
  return static_cast<std::size_t>(q);
}

void DrawHeader(TextScreen& screen, int number, Quantity quantity) {
  console::PrintCentred(screen, {1, 0, kTitleColor, kTitles[IndexOf(quantity)]});
  const std::string counter = "(page " + std::to_string(number) + "/4)";
  console::PrintAt(screen, {1, kCounterColumn, console::kLightGrey, counter});
}

// What a page shows: its quantity and the legend items hidden on each.
struct View {
  Quantity quantity = Quantity::kResponse;
  // One set per quantity, so switching between R and Z brings back what was hidden on each; the
  // impedance uses bit 0 alone.
  std::array<std::bitset<kResponseItems>, 2> hidden{};
};

void DrawResponse(TextScreen& screen, const SpeakerModel& m, const TwoWayResults& r,
                  const std::bitset<kResponseItems>& hidden) {
  // All three curves are computed even when hidden, because the legend's spread needs the sum.
  std::array<ColumnValues, kResponseItems> curves{};
  for (int k = 0; k < console::kPlotColumns; ++k) {
    const acoustics::TwoWayPoint p =
        PointAt(m, console::ColumnFrequency(kAxis, console::kPlotFirstColumn + k));
    curves[0][k] = acoustics::PressureLevel(p.wooferPressure);
    curves[1][k] = acoustics::PressureLevel(p.tweeterPressure);
    curves[2][k] = acoustics::PressureLevel(p.sumPressure);
  }
  // Hidden curves are left out of the scale as well, so hiding the highest one can shift the
  // vertical axis.
  std::vector<ColumnValues> shown;
  for (std::size_t i = 0; i < kResponseItems; ++i) {
    if (!hidden.test(i)) shown.push_back(curves[i]);
  }
  const VerticalScale scale = console::LevelScale(console::Highest(shown));
  console::DrawPlotGrid(screen, scale, kAxis, {});
  // In the legend's order, so that the sum is drawn last.
  for (std::size_t i = 0; i < kResponseItems; ++i) {
    if (!hidden.test(i)) console::DrawCurve(screen, curves[i], scale, kResponseLegend[i].color);
  }

  const acoustics::TwoWayPoint atF0 = PointAt(m, r.f0);
  const double levels[] = {acoustics::PressureLevel(atF0.wooferPressure),
                           acoustics::PressureLevel(atF0.tweeterPressure)};
  // How far the sum strays around the crossover: two octaves each side.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (int k = 0; k < console::kPlotColumns; ++k) {
    const double f = console::ColumnFrequency(kAxis, console::kPlotFirstColumn + k);
    // For f0 = 2000 Hz this keeps the columns from 500 to 8000 Hz. If the sum runs between 87 and
    // 90.5 dB there, the legend shows a spread of 3.5 dB.
    if (f < r.f0 / 4.0 || f > 4.0 * r.f0) continue;
    low = std::min(low, curves[2][k]);
    high = std::max(high, curves[2][k]);
  }
  for (std::size_t i = 0; i < kResponseItems; ++i) {
    const std::string text = i < 2 ? console::FormatUsingText("L(f0)=###dB", {levels[i]})
                                   : console::FormatUsingText("écart=##.#dB", {high - low});
    console::DrawLegendEntry(
        screen,
        {static_cast<int>(i), kResponseLegend[i].name, kResponseLegend[i].color, hidden.test(i)},
        text);
  }
}

void DrawImpedance(TextScreen& screen, const SpeakerModel& m, const TwoWayResults& r, bool hidden) {
  // Sampled whether hidden or not, since the legend gives the minimum in both cases. The span
  // below passes z as a list of one curve, or of none when it is hidden.
  const ColumnValues z =
      console::SampleColumns(kAxis, [&m](double f) { return std::abs(PointAt(m, f).impedance); });
  // As on the driver's pages, the scale follows the curve shown: 1 ohm a row
  // when it is hidden.
  const VerticalScale scale =
      console::ImpedanceScale(console::Highest(std::span(&z, hidden ? 0 : 1)));
  const double limits[] = {std::min(r.Zb, r.Zt)};
  console::DrawPlotGrid(screen, scale, kAxis, limits);
  if (!hidden) console::DrawCurve(screen, z, scale, kImpedanceItem.color);
  // The minimum is that of the sampled columns, so the frequency shown is a column's own; of equal
  // minima, the lowest in frequency wins.
  const auto least = std::min_element(z.begin(), z.end());
  const double f = console::ColumnFrequency(
      kAxis, console::kPlotFirstColumn + static_cast<int>(least - z.begin()));
  console::DrawLegendEntry(screen, {0, kImpedanceItem.name, kImpedanceItem.color, hidden},
                           console::FormatUsingText("Zmin=##.# à #####Hz", {*least, f}));
}

void DrawPage(TextScreen& screen, int number, const SpeakerModel& m, const TwoWayResults& r,
              const View& view) {
  const FilterPage& page = kFilterPages[static_cast<std::size_t>(number - 1)];
  screen.ClearScreen();
  DrawHeader(screen, number, view.quantity);
  DrawFilterLine(screen, page, r);
  if (view.quantity == Quantity::kResponse) {
    DrawResponse(screen, m, r, view.hidden[0]);
  } else {
    DrawImpedance(screen, m, r, view.hidden[1].test(0));
  }
  console::PrintAt(screen, kKeyHints[IndexOf(view.quantity)]);
}

// What a key does on a page.
enum class Action { kNone, kNextPage, kResponse, kImpedance, kParameters, kItem };
struct PageKey {
  Action action = Action::kNone;
  std::size_t item = 0;
};

// Letters in either case; the digits of the quantity's legend items.
PageKey KeyAction(const std::optional<console::Key>& key, Quantity quantity) {
  if (!key || !key->IsCharacter()) return {};
  // toupper is defined for unsigned char values, so a negative char must be converted first.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key->character)));
  const int items = quantity == Quantity::kResponse ? kResponseItems : 1;
  if (c == ' ') return {Action::kNextPage};
  if (c == 'R') return {Action::kResponse};
  if (c == 'Z') return {Action::kImpedance};
  if (c == 'P') return {Action::kParameters};
  // On a response page '1' to '3' give items 0 to 2; on an impedance page '1' alone is taken and
  // '2' falls through to kNone.
  if (c >= '1' && c < '1' + items) return {Action::kItem, static_cast<std::size_t>(c - '1')};
  return {};
}

PageKey NextPageKey(TextScreen& screen, Quantity quantity) {
  for (;;) {
    // Waits, then polls, and goes round again on a key without a meaning here, so such keys cause
    // no redraw.
    screen.WaitForKey();
    const PageKey key = KeyAction(screen.PollKey(), quantity);
    if (key.action != Action::kNone) return key;
  }
}

}  // namespace

std::string_view PolarityText(TwoWayFilter filter) {
  return kFilterPages[static_cast<std::size_t>(filter)].polarity;
}

void ShowTwoWayCurves(TextScreen& screen, design::Design& design, const TwoWayResults& results) {
  const std::optional<WooferDriver> driver = DriverOf(design);
  screen.ClearScreen();
  DrawHeader(screen, 1, Quantity::kResponse);
  if (!driver) {
    console::PrintCentred(screen, kNoDriver);
    console::ShowStatusText(screen, console::kLastPagePrompt);
    console::WaitForSpace(screen);
    return;
  }
  DrawFilterLine(screen, kFilterPages.front(), results);
  console::PrintAt(screen, kKeyHints[IndexOf(Quantity::kResponse)]);
  SpeakerValues values;
  AskValues(screen, design, values, driver->Qts, false);

  Quantity quantity = Quantity::kResponse;
  for (int number = 1; number <= kPageCount; ++number) {
    const FilterPage& page = kFilterPages[static_cast<std::size_t>(number - 1)];
    // The quantity carries over from the page before, but hidden curves start visible again on
    // each page.
    View view{quantity, {}};
    bool entering = true;
    for (;;) {
      const SpeakerModel model = ModelOf(*driver, values, page, results);
      DrawPage(screen, number, model, results, view);
      console::ShowPagePrompt(screen, number, kPageCount, entering);
      entering = false;
      const PageKey key = NextPageKey(screen, view.quantity);
      // Tested before the switch, where a break would leave the switch and not the page's loop.
      if (key.action == Action::kNextPage) break;
      switch (key.action) {
        case Action::kResponse:
          view.quantity = Quantity::kResponse;
          break;
        case Action::kImpedance:
          view.quantity = Quantity::kImpedance;
          break;
        case Action::kParameters:
          // Asks all the values again over the current page; the next pass redraws it with a model
          // built from the new ones.
          AskValues(screen, design, values, driver->Qts, true);
          break;
        case Action::kItem:
          view.hidden[IndexOf(view.quantity)].flip(key.item);
          break;
        default:
          break;
      }
    }
    quantity = view.quantity;
  }
}

}  // namespace kaldorex::crossover
