#include "cabinet/response_curves_screen.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acoustics/stored.h"
#include "cabinet/large_signal.h"
#include "cabinet/response_curves.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "console/status_line.h"
#include "console/waits.h"
#include "design/quantities.h"

namespace kaldorex::cabinet {
namespace {

using console::NumericField;
using console::ScreenText;
using console::TextScreen;

constexpr ScreenText kBassReflexCounter{1, 70, console::kLightGrey, "(page 1/2)"};
constexpr ScreenText kClosedBoxCounter{1, 70, console::kLightGrey, "(page 2/2)"};
constexpr ScreenText kVentedDriverLine{
    2, 1, console::kLightGrey, "Fr=#### Hz   Qts=#.##   Vas=#####.# L   pertes de fuite QL=7"};
constexpr ScreenText kClosedDriverLine{2, 1, console::kLightGrey,
                                       "Fr=#### Hz   Qts=#.##   Vas=#####.# L"};
constexpr ScreenText kLargeSignalLine{
    2, 1, console::kLightGrey, "Re=##.# ohm  Qes=#.##  Xmax=##.# mm  Pe=#### W  Sd=#### cm²"};
constexpr std::string_view kVentDiameterMask = "  Dv=##.# cm";

constexpr int kTitleRow = 1;
constexpr int kTitleColor = console::kCyan;

// The plot: rows 3 to 19, the scale's labels at its left.
constexpr int kTopRow = 3;
constexpr int kBottomRow = 19;
constexpr int kLabelWidth = 3;
constexpr int kAxisColumn = 5;
constexpr std::string_view kLabelledTick = "┤";
constexpr std::string_view kAxis = "│";
constexpr std::string_view kDot = "·";
constexpr int kDotColor = console::kDarkGrey;
constexpr std::array kResponseDottedRows{5, 6};  // 0 dB and -3 dB
constexpr double kVentSpeedLimit = 17;           // m/s, where a vent starts to be heard

// The labelled frequencies, fmin times these, and the columns they mark.
struct FrequencyLabel {
  int column;
  int times;
};
constexpr std::array kFrequencyLabels{
    FrequencyLabel{6, 1},   FrequencyLabel{17, 2},  FrequencyLabel{32, 5},   FrequencyLabel{43, 10},
    FrequencyLabel{54, 20}, FrequencyLabel{69, 50}, FrequencyLabel{80, 100},
};
constexpr int kFrequencyRow = 20;

constexpr std::string_view kUpperHalf = "▀";
constexpr std::string_view kLowerHalf = "▄";
constexpr std::string_view kFullBlock = "█";
constexpr std::string_view kHiddenBlock = "░";
constexpr std::string_view kAbove = "▲";

// Legend items: two a row from row 21, at columns 1 and 41, 40 cells each.
constexpr int kLegendRow = 21;
constexpr std::array kLegendColumns{1, 41};
constexpr int kLegendWidth = 40;
constexpr int kHiddenColor = console::kDarkGrey;

struct LegendItem {
  std::string_view name;  // 11 characters
  int color;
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

constexpr ScreenText kEmptyNotice{11, 0, console::kDarkGrey,
                                  "Aucune enceinte de ce type pour ce haut-parleur"};
constexpr ScreenText kVentedKeys{
    24, 1, console::kDarkGrey,
    "1-6 courbe  R réponse  D déplacement  V évent  M niveau max  P paramètres"};
constexpr ScreenText kClosedKeys{
    24, 1, console::kDarkGrey, "1-3 courbe  R réponse  D déplacement  M niveau max  P paramètres"};

// One row of the table of pages: what a (box type, quantity) page shows
// besides its designs. A title column of 0 centres the title.
struct PageRow {
  ResponsePage page;
  CurveQuantity quantity;
  std::string_view title;
  int titleColumn;
  std::string_view legendMask;
};
constexpr std::array kPageRows{
    PageRow{ResponsePage::kBassReflex, CurveQuantity::kResponse,
            "***** COURBES DE RÉPONSE : BASS REFLEX *****", 18, "Vb=####L Fb=###Hz F3=###Hz"},
    PageRow{ResponsePage::kBassReflex, CurveQuantity::kExcursion,
            "***** DÉPLACEMENT MEMBRANE : BASS REFLEX *****", 0, "Vb=####L Fb=###Hz P=####W"},
    PageRow{ResponsePage::kBassReflex, CurveQuantity::kVentSpeed,
            "***** VITESSE DE L'AIR DANS L'ÉVENT *****", 0, "Vb=####L Fb=###Hz v=###m/s"},
    PageRow{ResponsePage::kBassReflex, CurveQuantity::kMaximumLevel,
            "***** NIVEAU MAXIMAL : BASS REFLEX *****", 0, "Vb=####L Fb=###Hz L=###dB"},
    PageRow{ResponsePage::kClosedBox, CurveQuantity::kResponse,
            "***** COURBES DE RÉPONSE : ENCEINTE CLOSE *****", 16, "Vc=####L Fc=###Hz F3=###Hz"},
    PageRow{ResponsePage::kClosedBox, CurveQuantity::kExcursion,
            "***** DÉPLACEMENT MEMBRANE : ENCEINTE CLOSE *****", 0, "Vc=####L Fc=###Hz P=####W"},
    PageRow{ResponsePage::kClosedBox, CurveQuantity::kMaximumLevel,
            "***** NIVEAU MAXIMAL : ENCEINTE CLOSE *****", 0, "Vc=####L Fc=###Hz L=###dB"},
};

// A closed box has no vent: its response instead.
const PageRow& RowOf(ResponsePage page, CurveQuantity quantity) {
  for (const PageRow& row : kPageRows) {
    if (row.page == page && row.quantity == quantity) return row;
  }
  return RowOf(page, CurveQuantity::kResponse);
}

using Level = std::function<double(double)>;

// One design of a page as functions of the frequency: its response
// magnitude, and at Pe its excursion (mm) and vent air speed (m/s).
struct Design {
  std::size_t index;
  LegendItem item;
  bool hidden;
  float volume;  // m³
  float tuning;  // Hz
  Level magnitude;
  Level excursion;
  Level speed;
};

std::vector<Design> DesignsOf(const ResponseDesigns& designs, const LargeSignalEntries& entries,
                              const DriverMechanics& m, const CurveView& view) {
  const double X0 = acoustics::MetresAsMillimetres(m.X0);
  std::vector<Design> out;
  if (view.page == ResponsePage::kBassReflex) {
    for (std::size_t i = 0; i < kVentedItems; ++i) {
      if (!designs.vented[i]) continue;
      const VentedDesign d = *designs.vented[i];
      const float Fr = designs.Fr, Qts = designs.Qts, Vas = designs.Vas, Dv = entries.Dv;
      const double Sd = m.Sd, X0m = m.X0;
      out.push_back(
          {i, kVentedLegend[i], view.hidden.test(i), d.Vb, d.Fb,
           [=](double f) { return VentedBoxMagnitude(f, Fr, Qts, Vas, d.Vb, d.Fb, kLeakageQ); },
           [=](double f) { return VentedExcursion(f, Fr, Qts, Vas, d.Vb, d.Fb, kLeakageQ, X0); },
           [=](double f) {
             return VentAirSpeed(f, Fr, Qts, Vas, d.Vb, d.Fb, kLeakageQ, Sd, X0m, Dv);
           }});
    }
  } else {
    for (std::size_t i = 0; i < kClosedItems; ++i) {
      if (!designs.closed[i]) continue;
      const ClosedDesign d = *designs.closed[i];
      const float Vas = designs.Vas;
      out.push_back({i,
                     kClosedLegend[i],
                     view.hidden.test(i),
                     d.Vc,
                     d.Fc,
                     [=](double f) { return ClosedBoxMagnitude(f, d.Fc, d.Qtc); },
                     [=](double f) { return ClosedExcursion(f, Vas, d.Vc, d.Fc, d.Qtc, X0); },
                     {}});
    }
  }
  return out;
}

// What the page's quantity plots of a design.
Level ValueOf(const Design& d, const LargeSignalEntries& entries, const DriverMechanics& m,
              CurveQuantity quantity) {
  switch (quantity) {
    case CurveQuantity::kResponse:
      return [&d](double f) { return LevelDb(d.magnitude(f)); };
    case CurveQuantity::kExcursion:
      return d.excursion;
    case CurveQuantity::kVentSpeed:
      return d.speed;
    case CurveQuantity::kMaximumLevel:
      return [&d, &entries, eta0 = m.eta0](double f) {
        return MaximumLevel(eta0, entries.Pe, d.excursion(f), entries.Xmax, d.magnitude(f));
      };
  }
  return {};
}

// The last figure of a design's legend item: its -3 dB frequency on the
// response; the least power that takes the cone to Xmax where the design
// reproduces (at and above F3, below which a vented cone unloads); the
// vent's highest air speed; the maximum level at F3.
double LegendFigure(const Design& d, const Level& value, const LargeSignalEntries& entries,
                    CurveQuantity quantity, float F3, double fmin) {
  switch (quantity) {
    case CurveQuantity::kResponse:
      return F3;
    case CurveQuantity::kExcursion: {
      double least = std::numeric_limits<double>::infinity();
      for (int column = kFirstFrequencyColumn; column <= kLastFrequencyColumn; ++column) {
        const double f = ColumnFrequency(column, fmin);
        if (f < F3) continue;
        least = std::min(least, PowerAtExcursionLimit(entries.Pe, d.excursion(f), entries.Xmax));
      }
      return least;
    }
    case CurveQuantity::kVentSpeed: {
      double most = 0;
      for (int column = kFirstFrequencyColumn; column <= kLastFrequencyColumn; ++column)
        most = std::max(most, value(ColumnFrequency(column, fmin)));
      return most;
    }
    case CurveQuantity::kMaximumLevel:
      return value(F3 > 0 ? static_cast<double>(F3) : fmin);
  }
  return 0;
}

void PrintCellAt(TextScreen& screen, int row, int column, std::string_view glyph) {
  screen.MoveCursor(row, column);
  screen.PrintText(glyph);
}

// The plot row a value falls in, if inside the plot.
std::optional<int> RowOfValue(double value, const PlotScale& scale) {
  const int n = HalfRow(value, scale);
  if (n < kFirstHalfRow || n > kLastHalfRow) return std::nullopt;
  return kTopRow + n / 2;
}

void DrawAxes(TextScreen& screen, const PlotScale& scale, bool plusSign,
              const std::vector<int>& dottedRows) {
  for (int row = kTopRow; row <= kBottomRow; ++row) {
    if ((row - kTopRow) % 2 == 0) {
      std::string label = TenthsText(RowTenths(scale, row - kTopRow), plusSign);
      if (label.size() < kLabelWidth) label.insert(0, kLabelWidth - label.size(), ' ');
      PrintCellAt(screen, row, 1, label);
      PrintCellAt(screen, row, kAxisColumn, kLabelledTick);
    } else {
      PrintCellAt(screen, row, kAxisColumn, kAxis);
    }
  }
  screen.SetColor(kDotColor);
  for (int row : dottedRows) {
    for (int column = kFirstFrequencyColumn; column <= kLastFrequencyColumn; ++column) {
      PrintCellAt(screen, row, column, kDot);
    }
  }
  for (int row = kTopRow; row <= kBottomRow; ++row) {
    for (const FrequencyLabel& label : kFrequencyLabels)
      PrintCellAt(screen, row, label.column, kDot);
  }
  screen.SetColor(console::kLightGrey);
}

void DrawFrequencyLabels(TextScreen& screen, double fmin) {
  screen.SetColor(kDotColor);
  for (const FrequencyLabel& label : kFrequencyLabels) {
    const std::string text = FrequencyText(fmin * label.times);
    // The last label ends at the last column instead of starting there.
    const int column = label.column == kLastFrequencyColumn
                           ? kLastFrequencyColumn - static_cast<int>(text.size()) + 1
                           : label.column;
    PrintCellAt(screen, kFrequencyRow, column, text);
  }
  screen.SetColor(console::kLightGrey);
}

constexpr int kHalfRows = kLastHalfRow - kFirstHalfRow + 1;

// Column by column, with every half-row between two neighbours filled so
// that a steep curve has no gaps; a value above the plot shows as a mark on
// its first row.
void DrawCurve(TextScreen& screen, const Level& value, const PlotScale& scale, double fmin,
               int curveColor) {
  screen.SetColor(curveColor);
  int previous = 0;
  for (int column = kFirstFrequencyColumn; column <= kLastFrequencyColumn; ++column) {
    const double y = value(ColumnFrequency(column, fmin));
    const int n = HalfRow(y, scale);
    std::bitset<kHalfRows> drawn;
    auto mark = [&](int halfRow) {
      if (halfRow >= kFirstHalfRow && halfRow <= kLastHalfRow) drawn.set(halfRow - kFirstHalfRow);
    };
    mark(n);
    if (column > kFirstFrequencyColumn) {
      for (int k = std::min(previous, n) + 1; k < std::max(previous, n); ++k) mark(k);
    }
    previous = n;
    const bool above = n < kFirstHalfRow && !std::isnan(y);
    for (int row = kTopRow; row <= kBottomRow; ++row) {
      const int upper = 2 * (row - kTopRow);
      const bool top = drawn.test(upper);
      const bool bottom = drawn.test(upper + 1);
      if (row == kTopRow && above) {
        PrintCellAt(screen, row, column, kAbove);
        continue;
      }
      if (!top && !bottom) continue;
      PrintCellAt(screen, row, column,
                  top && bottom ? kFullBlock : (top ? kUpperHalf : kLowerHalf));
    }
  }
  screen.SetColor(console::kLightGrey);
}

// The item's text kept to its 40 cells, so that a figure too wide for its
// mask cannot run into the next item or the next row.
void DrawLegendItem(TextScreen& screen, const Design& d, std::string_view mask, double figure) {
  std::string text =
      std::string(d.hidden ? kHiddenBlock : kFullBlock) + " " + std::string(d.item.name) + " ";
  for (const std::string& piece : console::FormatUsing(
           mask, {acoustics::CubicMetresAsLitres(d.volume), static_cast<double>(d.tuning), figure}))
    text += piece;
  std::string cells = console::ToCp437(text);
  if (cells.size() > kLegendWidth) cells.resize(kLegendWidth);
  screen.MoveCursor(kLegendRow + static_cast<int>(d.index / 2), kLegendColumns[d.index % 2]);
  screen.SetColor(d.hidden ? kHiddenColor : d.item.color);
  screen.PrintCp437(cells);
  screen.SetColor(console::kLightGrey);
}

// A text centred on the row: from column 1 + floor((80 - length) / 2).
void PrintCentred(TextScreen& screen, const ScreenText& text) {
  const int length = console::Utf8Length(text.text);
  console::PrintAt(screen, {text.row, 1 + (console::kColumns - length) / 2, text.color, text.text});
}

void DrawHeader(TextScreen& screen, const ResponseDesigns& designs,
                const LargeSignalEntries& entries, const CurveView& view, const PageRow& row) {
  if (row.titleColumn > 0) {
    console::PrintAt(screen, {kTitleRow, row.titleColumn, kTitleColor, row.title});
  } else {
    PrintCentred(screen, {kTitleRow, 0, kTitleColor, row.title});
  }
  console::PrintAt(screen,
                   view.page == ResponsePage::kBassReflex ? kBassReflexCounter : kClosedBoxCounter);
  if (row.quantity == CurveQuantity::kResponse) {
    console::PrintUsingAt(
        screen, view.page == ResponsePage::kBassReflex ? kVentedDriverLine : kClosedDriverLine,
        {static_cast<double>(designs.Fr), static_cast<double>(designs.Qts),
         acoustics::CubicMetresAsLitres(designs.Vas)});
    return;
  }
  console::PrintUsingAt(
      screen, kLargeSignalLine,
      {static_cast<double>(entries.Re), static_cast<double>(entries.Qes),
       static_cast<double>(entries.Xmax), static_cast<double>(entries.Pe),
       acoustics::SquareMetresAsSquareCentimetres(RoundArea(designs.membraneDiameter))});
  if (row.quantity == CurveQuantity::kVentSpeed) {
    console::PrintUsing(screen, kVentDiameterMask, {static_cast<double>(entries.Dv)});
  }
}

// The page's vertical scale, its labels' sign and its dotted rows.
struct Scale {
  PlotScale plot;
  bool plusSign = false;
  std::vector<int> dottedRows;
};

Scale ScaleOf(CurveQuantity quantity, const LargeSignalEntries& entries,
              const std::vector<Level>& shown, double fmin) {
  Scale scale;
  auto dotted = [&](double limit) {
    if (const auto row = RowOfValue(limit, scale.plot)) scale.dottedRows.push_back(*row);
  };
  switch (quantity) {
    case CurveQuantity::kResponse:
      scale.plot = kResponseScale;
      scale.plusSign = true;
      scale.dottedRows.assign(kResponseDottedRows.begin(), kResponseDottedRows.end());
      break;
    case CurveQuantity::kExcursion:
      scale.plot = ExcursionScale(entries.Xmax);
      dotted(entries.Xmax);
      break;
    case CurveQuantity::kVentSpeed:
      scale.plot = kVentSpeedScale;
      dotted(kVentSpeedLimit);
      break;
    case CurveQuantity::kMaximumLevel: {
      double highest = -std::numeric_limits<double>::infinity();
      for (const Level& value : shown) {
        for (int column = kFirstFrequencyColumn; column <= kLastFrequencyColumn; ++column)
          highest = std::max(highest, value(ColumnFrequency(column, fmin)));
      }
      scale.plot = LevelScale(highest);
      break;
    }
  }
  return scale;
}

}  // namespace

void DrawResponsePage(TextScreen& screen, const ResponseDesigns& designs,
                      const LargeSignalEntries& entries, const CurveView& view) {
  const PageRow& row = RowOf(view.page, view.quantity);
  screen.ClearScreen();
  DrawHeader(screen, designs, entries, view, row);
  const double fmin = PlotLowestFrequency(designs.Fr);

  const DriverMechanics m = ComputeDriverMechanics(
      designs.Fr, designs.Vas, designs.membraneDiameter, entries.Re, entries.Qes, entries.Pe);
  const std::vector<Design> items = DesignsOf(designs, entries, m, view);
  std::vector<Level> values;
  std::vector<Level> shown;
  for (const Design& d : items) {
    values.push_back(ValueOf(d, entries, m, row.quantity));
    if (!d.hidden) shown.push_back(values.back());
  }
  const Scale scale = ScaleOf(row.quantity, entries, shown, fmin);
  DrawAxes(screen, scale.plot, scale.plusSign, scale.dottedRows);
  DrawFrequencyLabels(screen, fmin);

  for (std::size_t k = 0; k < items.size(); ++k) {
    const Design& d = items[k];
    const float F3 =
        MinusThreeDbFrequency([&d](double f) { return LevelDb(d.magnitude(f)); }, fmin);
    if (!d.hidden) DrawCurve(screen, values[k], scale.plot, fmin, d.item.color);
    DrawLegendItem(screen, d, row.legendMask,
                   LegendFigure(d, values[k], entries, row.quantity, F3, fmin));
  }
  if (items.empty()) PrintCentred(screen, kEmptyNotice);
  console::PrintAt(screen, view.page == ResponsePage::kBassReflex ? kVentedKeys : kClosedKeys);
}

void DrawResponsePage(TextScreen& screen, const ResponseDesigns& designs, ResponsePage page) {
  DrawResponsePage(screen, designs, LargeSignalEntries{}, CurveView{page});
}

namespace {

constexpr int kEntryWidth = 10;  // characters: an entry stays clear of row 24
constexpr int kFieldWidth = 40;
constexpr int kFirstEntryRow = 21;
constexpr int kVentEntryRow = 23;
// The page's prompt goes while values are typed: the page is not turned then.
constexpr int kMessageRow = console::kStatusRow;

NumericField LargeSignalField(int row, int column, std::string prompt,
                              std::vector<console::BoundTest> tests, std::string message,
                              std::string_view quantity) {
  return {.row = row,
          .promptColumn = column,
          .prompt = std::move(prompt),
          .tests = std::move(tests),
          .message = std::move(message),
          .blankColumn = column,
          .blanks = kFieldWidth,
          .maxLength = kEntryWidth,
          .quantity = quantity};
}

void ClearRows(TextScreen& screen, int first, int last) {
  for (int row = first; row <= last; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText(std::string(console::kColumns, ' '));
  }
}

// Both bounds of every field accept their own value; Qes must pass Qts,
// which it is a part of.
void AskDriverEntries(TextScreen& screen, LargeSignalEntries& entries, float Qts) {
  ClearRows(screen, kMessageRow, kMessageRow);
  ClearRows(screen, kFirstEntryRow, kVentEntryRow);
  entries.Re = console::ReadNumberInRange(
      screen, LargeSignalField(kFirstEntryRow, 1, "Résistance bobine Re (ohms) ",
                               console::Between(0.1, 32), "0,1 < Re < 32", design::kRe.name));
  std::vector<console::BoundTest> qes = console::Between(0.05, 5);
  qes.push_back(console::Passing([Qts](float v) { return v > Qts; }));
  entries.Qes = console::ReadNumberInRange(
      screen, LargeSignalField(kFirstEntryRow, 41, "Surtension électrique Qes ", std::move(qes),
                               "0,05 < Qes < 5 et Qes > Qts", design::kQes.name));
  entries.Xmax = console::ReadNumberInRange(
      screen,
      LargeSignalField(kFirstEntryRow + 1, 1, "Élongation maximale Xmax (mm) ",
                       console::Between(0.1, 50), "0,1 < Xmax < 50 mm", design::kXmax.name));
  entries.Pe = console::ReadNumberInRange(
      screen, LargeSignalField(kFirstEntryRow + 1, 41, "Puissance admissible Pe (W) ",
                               console::Between(1, 5000), "1 < Pe < 5000 W", design::kPe.name));
  entries.driverAsked = true;
}

void AskVentEntry(TextScreen& screen, LargeSignalEntries& entries) {
  ClearRows(screen, kMessageRow, kMessageRow);
  ClearRows(screen, kVentEntryRow, kVentEntryRow);
  entries.Dv = console::ReadNumberInRange(
      screen,
      LargeSignalField(kVentEntryRow, 1, "Diamètre de l'évent Dv (cm) ", console::Between(1, 50),
                       "1 < Dv < 50 cm", design::kVentDiameter.name));
  entries.ventAsked = true;
}

// The page whole, row 25 included. The pause of the first page comes before
// its prompt and that of the last one after, as on the help pages.
void DrawWholePage(TextScreen& screen, const ResponseDesigns& designs,
                   const LargeSignalEntries& entries, const CurveView& view, bool entering) {
  DrawResponsePage(screen, designs, entries, view);
  if (view.page == ResponsePage::kBassReflex) {
    if (entering) screen.Pause(0.1);
    console::ShowStatusText(screen, console::kNextPagePrompt);
  } else {
    console::ShowStatusText(screen, console::kLastPagePrompt);
    if (entering) screen.Pause(0.5);
  }
}

bool ItemPresent(const ResponseDesigns& designs, ResponsePage page, std::size_t item) {
  if (page == ResponsePage::kBassReflex) return item < kVentedItems && designs.vented[item];
  return item < kClosedItems && designs.closed[item];
}

// The next key a page acts on: the space bar, a quantity letter (upper
// case), P, or the digit of a legend item that is there.
char NextPageKey(TextScreen& screen, const ResponseDesigns& designs, ResponsePage page) {
  for (;;) {
    screen.WaitForKey();
    const std::optional<console::Key> key = screen.PollKey();
    if (!key || !key->IsCharacter()) continue;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key->character)));
    if (c == ' ' || c == 'R' || c == 'D' || c == 'M' || c == 'P') return c;
    if (c == 'V' && page == ResponsePage::kBassReflex) return c;
    if (c >= '1' && c <= '9' && ItemPresent(designs, page, static_cast<std::size_t>(c - '1')))
      return c;
  }
}

}  // namespace

void ShowResponseCurves(TextScreen& screen, const ResponseDesigns& designs,
                        LargeSignalEntries& entries,
                        const std::function<void(const LargeSignalEntries&)>& asked) {
  CurveQuantity quantity = CurveQuantity::kResponse;
  for (ResponsePage page : {ResponsePage::kBassReflex, ResponsePage::kClosedBox}) {
    if (page == ResponsePage::kClosedBox && quantity == CurveQuantity::kVentSpeed)
      quantity = CurveQuantity::kResponse;
    CurveView view{page, quantity, {}};
    bool entering = true;
    for (;;) {
      DrawWholePage(screen, designs, entries, view, entering);
      entering = false;
      const char key = NextPageKey(screen, designs, page);
      if (key == ' ') break;
      if (key >= '1' && key <= '9') {
        view.hidden.flip(static_cast<std::size_t>(key - '1'));
        continue;
      }
      if (key == 'R') {
        view.quantity = CurveQuantity::kResponse;
        continue;
      }
      const bool vent = key == 'V' || (key == 'P' && view.quantity == CurveQuantity::kVentSpeed);
      const bool askDriver = key == 'P' || !entries.driverAsked;
      const bool askVent = vent && (key == 'P' || !entries.ventAsked);
      if (askDriver) AskDriverEntries(screen, entries, designs.Qts);
      if (askVent) AskVentEntry(screen, entries);
      if ((askDriver || askVent) && asked) asked(entries);
      if (key == 'D') view.quantity = CurveQuantity::kExcursion;
      if (key == 'V') view.quantity = CurveQuantity::kVentSpeed;
      if (key == 'M') view.quantity = CurveQuantity::kMaximumLevel;
    }
    quantity = view.quantity;
  }
}

}  // namespace kaldorex::cabinet
