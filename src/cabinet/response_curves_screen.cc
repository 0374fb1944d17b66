#include "cabinet/response_curves_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acoustics/air.h"
#include "acoustics/box_response.h"
#include "acoustics/driver_mechanics.h"
#include "acoustics/impedance.h"
#include "acoustics/stored.h"
#include "cabinet/response_curves.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "console/plot.h"
#include "console/status_line.h"
#include "design/quantities.h"
#include "design/value_fields.h"

namespace kaldorex::cabinet {
namespace {

using acoustics::ClosedExcursion;
using acoustics::ComputeDriverMechanics;
using acoustics::DriverMechanics;
using acoustics::MaximumLevel;
using acoustics::PowerAtExcursionLimit;
using acoustics::RoundArea;
using acoustics::VentAirSpeed;
using acoustics::VentedExcursion;
using console::ColumnValues;
using console::FrequencyAxis;
using console::NumericField;
using console::ScreenText;
using console::TextScreen;
using console::VerticalScale;

constexpr int kTitleRow = 1;
constexpr int kTitleColor = console::kCyan;
constexpr ScreenText kLargeSignalLine{
    2, 1, console::kLightGrey, "Re=##.# ohm  Qes=#.##  Xmax=##.# mm  Pe=#### W  Sd=#### cm²"};
constexpr int kPlotDecades = 2;
constexpr double kVentSpeedLimit = 17;  // m/s, where a vent starts to be heard

// What the two pages have of their own: the box type's designs, legend and
// keys.
struct LegendItem {
  // The fixed length lines up the figures of items that stand one below the other. Block, space,
  // 11 characters, space and the longest mask of 26 cells make exactly the 40 cells of an item, so
  // a longer name would cost the last figure its end.
  std::string_view name;  // 11 characters
  int color;
};
struct PageKind {
  ScreenText counter;
  ScreenText driverLine;     // row 2 of the response
  std::string_view boxMask;  // the legend's volume and tuning, before the page's figure
  std::span<const LegendItem> legend;
  ScreenText keys;
};

constexpr std::array<LegendItem, kVentedItems> kVentedLegend{{
    {"Simp. S=5.7", console::kLightGreen},
    {"Simp. S=8  ", console::kLightCyan},
    {"Rig.  S=5.7", console::kLightMagenta},
    {"Rig.  S=8  ", console::kYellow},
    {"Choix simp.", console::kLightBlue},
    {"Choix rig. ", console::kWhite},
}};
constexpr std::array<LegendItem, kClosedItems> kClosedLegend{{
    {"Qtc=0.7071 ", console::kLightGreen},
    {"Qtc=1      ", console::kYellow},
    {"Choix      ", console::kLightBlue},
}};

constexpr std::array kPageKinds{
    PageKind{
        {1, 70, console::kLightGrey, "(page 1/2)"},
        {2, 1, console::kLightGrey, "Fr=#### Hz   Qts=#.##   Vas=#####.# L   pertes de fuite QL=7"},
        "Vb=####L Fb=###Hz ",
        kVentedLegend,
        {24, 1, console::kDarkGrey,
         "1-6 courbe  R réponse  D déplacement  V évent  M niveau  Z impédance  P param."}},
    PageKind{{1, 70, console::kLightGrey, "(page 2/2)"},
             {2, 1, console::kLightGrey, "Fr=#### Hz   Qts=#.##   Vas=#####.# L"},
             "Vc=####L Fc=###Hz ",
             kClosedLegend,
             {24, 1, console::kDarkGrey,
              "1-3 courbe  R réponse  D déplacement  M niveau  Z impédance  P param."}},
};
constexpr int kPageCount = static_cast<int>(kPageKinds.size());

const PageKind& KindOf(ResponsePage page) {
  return kPageKinds[static_cast<std::size_t>(page)];
}

constexpr ScreenText kEmptyNotice{11, 0, console::kDarkGrey,
                                  "Aucune enceinte de ce type pour ce haut-parleur"};

// One design of a page, as its table gave it.
struct PlotBox {
  bool vented = true;
  float volume = 0;  // m³
  float tuning = 0;  // Fb, or Fc
  float Qtc = 0;     // closed only
};

// What the values of every page are computed from.
struct PlotInputs {
  float Fr = 0;
  float Qts = 0;
  float Vas = 0;  // m³
  float membraneDiameter = 0;
  LargeSignalEntries entries;
  DriverMechanics m;
  double X0 = 0;  // mm
  acoustics::ImpedanceDriver coil;
};

// The only place that reads the driver of the designs.
PlotInputs InputsOf(const ResponseDesigns& designs, const LargeSignalEntries& entries) {
  const design::Driver& driver = designs.driver;
  PlotInputs in;
  in.Fr = driver.Fr;
  in.Qts = driver.Qts;
  in.Vas = driver.VasCubicMetres();
  in.membraneDiameter = driver.membraneDiameter;
  in.entries = entries;
  in.m = ComputeDriverMechanics(in.Fr, in.Vas, in.membraneDiameter, entries.Re, entries.Qes,
                                entries.Pe);
  in.X0 = acoustics::MetresAsMillimetres(in.m.X0);
  in.coil = {entries.Re, acoustics::MillihenriesAsHenries(entries.Le), in.Fr, entries.Qes, in.Qts,
             in.Vas};
  return in;
}

double Magnitude(const PlotBox& b, const PlotInputs& in, double f) {
  if (b.vented) return VentedBoxMagnitude(f, in.Fr, in.Qts, in.Vas, b.volume, b.tuning, kLeakageQ);
  return ClosedBoxMagnitude(f, b.tuning, b.Qtc);
}

// At Pe, in mm.
double Excursion(const PlotBox& b, const PlotInputs& in, double f) {
  if (b.vented)
    return VentedExcursion(f, in.Fr, in.Qts, in.Vas, b.volume, b.tuning, kLeakageQ, in.X0);
  return ClosedExcursion(f, in.Vas, b.volume, b.tuning, b.Qtc, in.X0);
}

double ResponseAt(const PlotBox& b, const PlotInputs& in, double f) {
  return LevelDb(Magnitude(b, in, f));
}

double VentSpeedAt(const PlotBox& b, const PlotInputs& in, double f) {
  return VentAirSpeed(f, in.Fr, in.Qts, in.Vas, b.volume, b.tuning, kLeakageQ, in.m.Sd, in.m.X0,
                      in.entries.Dv);
}

double MaximumLevelAt(const PlotBox& b, const PlotInputs& in, double f) {
  return MaximumLevel(in.m.eta0, in.entries.Pe, Excursion(b, in, f), in.entries.Xmax,
                      Magnitude(b, in, f));
}

// The modulus in ohms.
double ImpedanceAt(const PlotBox& b, const PlotInputs& in, double f) {
  const acoustics::BoxLoad load = b.vented ? acoustics::BoxLoad::Vented(b.volume, b.tuning)
                                           : acoustics::BoxLoad::Closed(b.volume);
  return std::abs(acoustics::DriverImpedance(in.coil, load, f));
}

VerticalScale ResponseScale(const PlotInputs&, std::span<const ColumnValues>) {
  return console::kResponseScale;
}
VerticalScale ExcursionScaleOf(const PlotInputs& in, std::span<const ColumnValues>) {
  return console::ExcursionScale(in.entries.Xmax);
}
VerticalScale VentSpeedScale(const PlotInputs&, std::span<const ColumnValues>) {
  return console::kVentSpeedScale;
}
VerticalScale LevelScaleOf(const PlotInputs&, std::span<const ColumnValues> shown) {
  return console::LevelScale(console::Highest(shown));
}
VerticalScale ImpedanceScaleOf(const PlotInputs&, std::span<const ColumnValues> shown) {
  return console::ImpedanceScale(console::Highest(shown));
}

std::vector<double> ResponseLimits(const PlotInputs&) {
  return {0, -3};
}
std::vector<double> XmaxLimit(const PlotInputs& in) {
  return {in.entries.Xmax};
}
std::vector<double> VentSpeedLimit(const PlotInputs&) {
  return {kVentSpeedLimit};
}
std::vector<double> ReLimit(const PlotInputs& in) {
  return {in.entries.Re};
}
std::vector<double> NoLimit(const PlotInputs&) {
  return {};
}

// A design's curve on its page, and the figures its legend item shows.
struct PlottedBox {
  PlotBox box;
  ColumnValues values;
  float F3 = 0;  // its -3 dB frequency
};

double F3Figure(const PlottedBox& p, const PlotInputs&, const FrequencyAxis&) {
  return p.F3;
}

// Whether a column counts for a design's band figures: at or above its F3,
// every column when F3 is 0.
bool InBand(const FrequencyAxis& axis, int k, float F3) {
  return console::ColumnFrequency(axis, console::kPlotFirstColumn + k) >= F3;
}

// The least power that takes the cone to Xmax over the plot: a vented cone
// unloads below F3, so its band only; a closed cone does not, and its
// excursion may peak below F3.
double PowerFigure(const PlottedBox& p, const PlotInputs& in, const FrequencyAxis& axis) {
  double least = std::numeric_limits<double>::infinity();
  for (int k = 0; k < console::kPlotColumns; ++k) {
    if (p.box.vented && !InBand(axis, k, p.F3)) continue;
    least = std::min(least, PowerAtExcursionLimit(in.entries.Pe, p.values[k], in.entries.Xmax));
  }
  return least;
}

double HighestFigure(const PlottedBox& p, const PlotInputs&, const FrequencyAxis&) {
  double most = 0;
  for (double v : p.values) most = std::max(most, v);
  return most;
}

// The lowest load the amplifier sees over the plot.
double LeastFigure(const PlottedBox& p, const PlotInputs&, const FrequencyAxis&) {
  double least = std::numeric_limits<double>::infinity();
  for (double v : p.values) least = std::min(least, v);
  return least;
}

// The loudest level the box plays over its whole band: the least maximum
// level at or above F3.
double LevelFigure(const PlottedBox& p, const PlotInputs&, const FrequencyAxis& axis) {
  double least = std::numeric_limits<double>::infinity();
  for (int k = 0; k < console::kPlotColumns; ++k) {
    if (InBand(axis, k, p.F3)) least = std::min(least, p.values[k]);
  }
  return least;
}

// A value asked on the pages besides the four large-signal ones, for the
// quantities that need it; row 2 then shows it after them.
struct PageEntry {
  int row;
  int column;
  const design::ValueField* field;
  std::string_view headerMask;
  float LargeSignalEntries::*value;
  bool LargeSignalEntries::*asked;
};

constexpr design::ValueField kVentField{.quantity = &design::kVentDiameter,
                                        .prompt = "Diamètre de l'évent Dv (cm) ",
                                        .low = 1,
                                        .high = 50,
                                        .message = "1 < Dv < 50 cm"};
constexpr PageEntry kVentEntry{
    23, 1, &kVentField, "  Dv=##.# cm", &LargeSignalEntries::Dv, &LargeSignalEntries::ventAsked};
constexpr PageEntry kInductanceEntry{23,
                                     41,
                                     &design::kLeField,
                                     "  Le=##.## mH",
                                     &LargeSignalEntries::Le,
                                     &LargeSignalEntries::inductanceAsked};

// A title and its column; 0 centres it, no text leaves the quantity off
// that page.
struct PageTitle {
  std::string_view text;
  int column = 0;
};

// One quantity of the pages: its key, its titles on each page, what it
// plots of a design at a frequency, the scale over the curves shown, the
// dotted limits, the legend's figure, and the values it needs asked.
struct CurveRow {
  CurveQuantity quantity;
  char key;  // upper case; lower case as well
  std::array<PageTitle, kPageCount> titles;
  double (*value)(const PlotBox&, const PlotInputs&, double f);
  VerticalScale (*scale)(const PlotInputs&, std::span<const ColumnValues> shown);
  std::vector<double> (*limits)(const PlotInputs&);
  std::string_view figureMask;  // after the page's box mask
  double (*figure)(const PlottedBox&, const PlotInputs&, const FrequencyAxis&);
  bool largeSignal;        // needs Re, Qes, Xmax and Pe
  const PageEntry* entry;  // and this, or nothing more
};

constexpr std::array kCurveRows{
    CurveRow{CurveQuantity::kResponse,
             'R',
             {{{"***** COURBES DE RÉPONSE : BASS REFLEX *****", 18},
               {"***** COURBES DE RÉPONSE : ENCEINTE CLOSE *****", 16}}},
             ResponseAt,
             ResponseScale,
             ResponseLimits,
             "F3=###Hz",
             F3Figure,
             false,
             nullptr},
    CurveRow{CurveQuantity::kExcursion,
             'D',
             {{{"***** DÉPLACEMENT MEMBRANE : BASS REFLEX *****"},
               {"***** DÉPLACEMENT MEMBRANE : ENCEINTE CLOSE *****"}}},
             Excursion,
             ExcursionScaleOf,
             XmaxLimit,
             "P=####W",
             PowerFigure,
             true,
             nullptr},
    CurveRow{CurveQuantity::kVentSpeed,
             'V',
             {{{"***** VITESSE DE L'AIR DANS L'ÉVENT *****"}, {}}},
             VentSpeedAt,
             VentSpeedScale,
             VentSpeedLimit,
             "v=###m/s",
             HighestFigure,
             true,
             &kVentEntry},
    CurveRow{CurveQuantity::kMaximumLevel,
             'M',
             {{{"***** NIVEAU MAXIMAL : BASS REFLEX *****"},
               {"***** NIVEAU MAXIMAL : ENCEINTE CLOSE *****"}}},
             MaximumLevelAt,
             LevelScaleOf,
             NoLimit,
             "L=###dB",
             LevelFigure,
             true,
             nullptr},
    CurveRow{
        CurveQuantity::kImpedance,
        'Z',
        {{{"***** IMPÉDANCE : BASS REFLEX *****"}, {"***** IMPÉDANCE : ENCEINTE CLOSE *****"}}},
        ImpedanceAt,
        ImpedanceScaleOf,
        ReLimit,
        "Z≥##.#",
        LeastFigure,
        true,
        &kInductanceEntry},
};

bool OnPage(const CurveRow& row, ResponsePage page) {
  return !row.titles[static_cast<std::size_t>(page)].text.empty();
}

// A quantity that is not on the page shows the response instead.
const CurveRow& RowOf(CurveQuantity quantity, ResponsePage page) {
  for (const CurveRow& row : kCurveRows) {
    if (row.quantity == quantity && OnPage(row, page)) return row;
  }
  return kCurveRows.front();
}

// The row of a key on the page, if any; keys in either case.
const CurveRow* RowOfKey(char key, ResponsePage page) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (const CurveRow& row : kCurveRows) {
    if (row.key == upper && OnPage(row, page)) return &row;
  }
  return nullptr;
}

// The designs of a page, each with its legend place.
std::vector<std::pair<int, PlotBox>> BoxesOf(const ResponseDesigns& designs, ResponsePage page) {
  std::vector<std::pair<int, PlotBox>> boxes;
  if (page == ResponsePage::kBassReflex) {
    for (std::size_t i = 0; i < kVentedItems; ++i) {
      if (designs.vented[i])
        boxes.emplace_back(i, PlotBox{true, designs.vented[i]->Vb, designs.vented[i]->Fb, 0});
    }
  } else {
    for (std::size_t i = 0; i < kClosedItems; ++i) {
      if (const auto& d = designs.closed[i])
        boxes.emplace_back(i, PlotBox{false, d->Vc, d->Fc, d->Qtc});
    }
  }
  return boxes;
}

void DrawHeader(TextScreen& screen, const PlotInputs& in, ResponsePage page, const CurveRow& row) {
  const PageTitle& title = row.titles[static_cast<std::size_t>(page)];
  if (title.column > 0) {
    console::PrintAt(screen, {kTitleRow, title.column, kTitleColor, title.text});
  } else {
    console::PrintCentred(screen, {kTitleRow, 0, kTitleColor, title.text});
  }
  const PageKind& kind = KindOf(page);
  console::PrintAt(screen, kind.counter);
  if (!row.largeSignal) {
    console::PrintUsingAt(screen, kind.driverLine,
                          {static_cast<double>(in.Fr), static_cast<double>(in.Qts),
                           acoustics::CubicMetresAsLitres(in.Vas)});
    return;
  }
  const LargeSignalEntries& e = in.entries;
  console::PrintUsingAt(
      screen, kLargeSignalLine,
      {static_cast<double>(e.Re), static_cast<double>(e.Qes), static_cast<double>(e.Xmax),
       static_cast<double>(e.Pe),
       acoustics::SquareMetresAsSquareCentimetres(RoundArea(in.membraneDiameter))});
  if (row.entry) {
    console::PrintUsing(screen, row.entry->headerMask, {static_cast<double>(e.*row.entry->value)});
  }
}

}  // namespace

void DrawResponsePage(TextScreen& screen, const ResponseDesigns& designs,
                      const LargeSignalEntries& entries, const CurveView& view) {
  const CurveRow& row = RowOf(view.quantity, view.page);
  const PageKind& kind = KindOf(view.page);
  const PlotInputs in = InputsOf(designs, entries);
  screen.ClearScreen();
  DrawHeader(screen, in, view.page, row);
  const FrequencyAxis axis{PlotLowestFrequency(in.Fr), kPlotDecades};

  std::vector<PlottedBox> plotted;
  std::vector<ColumnValues> shown;
  const auto boxes = BoxesOf(designs, view.page);
  for (const auto& item : boxes) {
    // Named, not bound: a lambda may not capture a structured binding here.
    const int index = item.first;
    const PlotBox& box = item.second;
    plotted.push_back(
        {box, console::SampleColumns(axis, [&](double f) { return row.value(box, in, f); })});
    plotted.back().F3 = MinusThreeDbFrequency(
        [&in, &box](double f) { return ResponseAt(box, in, f); }, axis.lowest);
    if (!view.hidden.test(static_cast<std::size_t>(index))) shown.push_back(plotted.back().values);
  }
  const VerticalScale scale = row.scale(in, shown);
  const std::vector<double> limits = row.limits(in);
  console::DrawPlotGrid(screen, scale, axis, limits);

  const std::string mask = std::string(kind.boxMask) + std::string(row.figureMask);
  for (std::size_t k = 0; k < plotted.size(); ++k) {
    const PlottedBox& p = plotted[k];
    const int index = boxes[k].first;
    const LegendItem& item = kind.legend[static_cast<std::size_t>(index)];
    const bool hidden = view.hidden.test(static_cast<std::size_t>(index));
    if (!hidden) console::DrawCurve(screen, p.values, scale, item.color);
    const std::string text = console::FormatUsingText(
        mask, {acoustics::CubicMetresAsLitres(p.box.volume), static_cast<double>(p.box.tuning),
               row.figure(p, in, axis)});
    console::DrawLegendEntry(screen, {index, item.name, item.color, hidden}, text);
  }
  if (plotted.empty()) console::PrintCentred(screen, kEmptyNotice);
  console::PrintAt(screen, kind.keys);
}

// Draws a page with default entries and the default view of that page. The temporaries last until
// the call returns, which is as long as the closures that refer to them are used.
void DrawResponsePage(TextScreen& screen, const ResponseDesigns& designs, ResponsePage page) {
  DrawResponsePage(screen, designs, LargeSignalEntries{}, CurveView{page});
}

namespace {

constexpr int kFirstEntryRow = console::kPageEntryFirstRow;
constexpr int kLastEntryRow = console::kPageEntryLastRow;
// The page's prompt goes while values are typed: the page is not turned then.
constexpr int kMessageRow = console::kStatusRow;
constexpr char kParametersKey = 'P';
constexpr char kNextPageKey = ' ';

using console::ClearRows;

constexpr design::ValueField kXmaxField{.quantity = &design::kXmax,
                                        .prompt = "Élongation maximale Xmax (mm) ",
                                        .low = 0.1,
                                        .high = 50,
                                        .message = "0,1 < Xmax < 50 mm"};
constexpr design::ValueField kPeField{.quantity = &design::kPe,
                                      .prompt = "Puissance admissible Pe (W) ",
                                      .low = 1,
                                      .high = 5000,
                                      .message = "1 < Pe < 5000 W"};

float ReadField(TextScreen& screen, int row, int column, const design::ValueField& field,
                float Qts) {
  return console::ReadNumberInRange(
      screen, console::PageField(
                  row, column, field.prompt,
                  {console::Passing([&field, Qts](float v) { return field.Accepts(v, Qts); })},
                  field.message, field.quantity->name));
}

void AskDriverEntries(TextScreen& screen, LargeSignalEntries& entries, float Qts) {
  ClearRows(screen, kMessageRow, kMessageRow);
  ClearRows(screen, kFirstEntryRow, kLastEntryRow);
  entries.Re = ReadField(screen, kFirstEntryRow, 1, design::kReField, Qts);
  entries.Qes = ReadField(screen, kFirstEntryRow, 41, design::kQesField, Qts);
  entries.Xmax = ReadField(screen, kFirstEntryRow + 1, 1, kXmaxField, Qts);
  entries.Pe = ReadField(screen, kFirstEntryRow + 1, 41, kPeField, Qts);
  entries.driverAsked = true;
}

void AskPageEntry(TextScreen& screen, LargeSignalEntries& entries, const PageEntry& entry,
                  float Qts) {
  ClearRows(screen, kMessageRow, kMessageRow);
  ClearRows(screen, entry.row, entry.row);
  entries.*entry.value = ReadField(screen, entry.row, entry.column, *entry.field, Qts);
  entries.*entry.asked = true;
}

bool ItemPresent(const ResponseDesigns& designs, ResponsePage page, std::size_t item) {
  // The range is tested before the array is indexed, since NextPageKey passes digits up to 9: key
  // 9 gives item 8, beyond the six vented ones.
  if (page == ResponsePage::kBassReflex) return item < kVentedItems && designs.vented[item];
  return item < kClosedItems && designs.closed[item];
}

// What a key does on a page.
struct PageKey {
  bool nextPage = false;
  std::optional<std::size_t> item;  // shows or hides this legend item
  bool parameters = false;          // asks the current quantity's values again
  const CurveRow* row = nullptr;    // shows this quantity
};

// The next key a page acts on: the space bar, the key of a quantity on the
// page, P, or the digit of a legend item that is there.
PageKey NextPageKey(TextScreen& screen, const ResponseDesigns& designs, ResponsePage page) {
  for (;;) {
    screen.WaitForKey();
    const std::optional<console::Key> key = screen.PollKey();
    if (!key || !key->IsCharacter()) continue;
    const char c = key->character;
    PageKey acted;
    if (c == kNextPageKey) {
      acted.nextPage = true;
    } else if (std::toupper(static_cast<unsigned char>(c)) == kParametersKey) {
      acted.parameters = true;
    } else if (const CurveRow* row = RowOfKey(c, page)) {
      acted.row = row;
    } else if (c >= '1' && c <= '9' &&
               ItemPresent(designs, page, static_cast<std::size_t>(c - '1'))) {
      acted.item = static_cast<std::size_t>(c - '1');
    } else {
      continue;
    }
    return acted;
  }
}

}  // namespace

void ShowResponseCurves(TextScreen& screen, const ResponseDesigns& designs,
                        LargeSignalEntries& entries,
                        const std::function<void(const LargeSignalEntries&)>& asked) {
  CurveQuantity quantity = CurveQuantity::kResponse;
  int number = 0;
  for (ResponsePage page : {ResponsePage::kBassReflex, ResponsePage::kClosedBox}) {
    ++number;
    CurveView view{page, RowOf(quantity, page).quantity, {}};
    bool entering = true;
    for (;;) {
      DrawResponsePage(screen, designs, entries, view);
      console::ShowPagePrompt(screen, number, kPageCount, entering);
      entering = false;
      const PageKey key = NextPageKey(screen, designs, page);
      if (key.nextPage) break;
      if (key.item) {
        view.hidden.flip(*key.item);
        continue;
      }
      // P asks again the four and the shown quantity's own value; a
      // quantity asks what it needs and was not given in this visit.
      const CurveRow& row = key.row ? *key.row : RowOf(view.quantity, page);
      const bool askFour = key.parameters || (row.largeSignal && !entries.driverAsked);
      const bool askEntry = row.entry && (key.parameters || !(entries.*row.entry->asked));
      if (askFour) AskDriverEntries(screen, entries, designs.driver.Qts);
      if (askEntry) AskPageEntry(screen, entries, *row.entry, designs.driver.Qts);
      if ((askFour || askEntry) && asked) asked(entries);
      view.quantity = row.quantity;
    }
    quantity = view.quantity;
  }
}

}  // namespace kaldorex::cabinet
