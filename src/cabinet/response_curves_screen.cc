#include "cabinet/response_curves_screen.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "cabinet/response_curves.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/layout.h"
#include "console/masks.h"
#include "console/stored.h"
#include "console/waits.h"

namespace kaldorex::cabinet {
namespace {

using console::ScreenText;
using console::TextScreen;

constexpr ScreenText kBassReflexTitle{1, 18, console::kCyan,
                                      "***** COURBES DE RÉPONSE : BASS REFLEX *****"};
constexpr ScreenText kClosedBoxTitle{1, 16, console::kCyan,
                                     "***** COURBES DE RÉPONSE : ENCEINTE CLOSE *****"};
constexpr ScreenText kBassReflexCounter{1, 70, console::kLightGrey, "(page 1/2)"};
constexpr ScreenText kClosedBoxCounter{1, 70, console::kLightGrey, "(page 2/2)"};
constexpr ScreenText kDriverLine{2, 1, console::kLightGrey,
                                 "Fr=#### Hz   Qts=#.##   Vas=#####.# L   pertes de fuite QL=7"};

// The plot: row 3 is +6 dB at its middle, each row 3 dB lower.
constexpr int kTopRow = 3;
constexpr int kBottomRow = 19;
constexpr int kTopRowLevel = 6;
constexpr int kRowDb = 3;
constexpr int kLevelLabelWidth = 3;
constexpr int kAxisColumn = 5;
constexpr std::string_view kLabelledTick = "┤";
constexpr std::string_view kAxis = "│";
constexpr std::string_view kDot = "·";
constexpr int kDotColor = console::kDarkGrey;
constexpr std::array kDottedRows{5, 6};  // 0 dB and -3 dB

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

// Legend items: two a row from row 21, at columns 1 and 41, 40 cells each.
constexpr int kLegendRow = 21;
constexpr std::array kLegendColumns{1, 41};
constexpr int kLegendWidth = 40;
constexpr std::string_view kVentedMask = "Vb=####L Fb=###Hz F3=###Hz";
constexpr std::string_view kClosedMask = "Vc=####L Fc=###Hz F3=###Hz";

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

using Level = std::function<double(double)>;

void PrintCellAt(TextScreen& screen, int row, int column, std::string_view glyph) {
  screen.MoveCursor(row, column);
  screen.PrintText(glyph);
}

void DrawAxes(TextScreen& screen) {
  for (int row = kTopRow; row <= kBottomRow; ++row) {
    if ((row - kTopRow) % 2 == 0) {
      const int level = kTopRowLevel - kRowDb * (row - kTopRow);
      char label[8];
      std::snprintf(label, sizeof label, level > 0 ? "%+*d" : "%*d", kLevelLabelWidth, level);
      PrintCellAt(screen, row, 1, label);
      PrintCellAt(screen, row, kAxisColumn, kLabelledTick);
    } else {
      PrintCellAt(screen, row, kAxisColumn, kAxis);
    }
  }
  screen.SetColor(kDotColor);
  for (int row : kDottedRows) {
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

// 1000 Hz and more in k: "1k", "10k".
std::string FrequencyText(double f) {
  const long hertz = std::lround(f);
  return hertz >= 1000 ? std::to_string(hertz / 1000) + "k" : std::to_string(hertz);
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
// that a steep curve has no gaps.
void DrawCurve(TextScreen& screen, const Level& level, double fmin, int curveColor) {
  screen.SetColor(curveColor);
  int previous = 0;
  for (int column = kFirstFrequencyColumn; column <= kLastFrequencyColumn; ++column) {
    const int n = HalfRow(level(ColumnFrequency(column, fmin)));
    std::bitset<kHalfRows> drawn;
    auto mark = [&](int halfRow) {
      if (halfRow >= kFirstHalfRow && halfRow <= kLastHalfRow) drawn.set(halfRow - kFirstHalfRow);
    };
    mark(n);
    if (column > kFirstFrequencyColumn) {
      for (int k = std::min(previous, n) + 1; k < std::max(previous, n); ++k) mark(k);
    }
    previous = n;
    for (int row = kTopRow; row <= kBottomRow; ++row) {
      const int upper = 2 * (row - kTopRow);
      const bool top = drawn.test(upper);
      const bool bottom = drawn.test(upper + 1);
      if (!top && !bottom) continue;
      PrintCellAt(screen, row, column,
                  top && bottom ? kFullBlock : (top ? kUpperHalf : kLowerHalf));
    }
  }
  screen.SetColor(console::kLightGrey);
}

// The item's text kept to its 40 cells, so that a figure too wide for its
// mask cannot run into the next item or the next row.
void DrawLegendItem(TextScreen& screen, std::size_t index, const LegendItem& item,
                    std::string_view mask, std::initializer_list<double> values) {
  std::string text = std::string(kFullBlock) + " " + std::string(item.name) + " ";
  for (const std::string& piece : console::FormatUsing(mask, values)) text += piece;
  std::string cells = console::ToCp437(text);
  if (cells.size() > kLegendWidth) cells.resize(kLegendWidth);
  screen.MoveCursor(kLegendRow + static_cast<int>(index / 2), kLegendColumns[index % 2]);
  screen.SetColor(item.color);
  screen.PrintCp437(cells);
  screen.SetColor(console::kLightGrey);
}

// The frame of a page, up to the frequency labels; returns the plot's fmin.
double DrawPageBase(TextScreen& screen, const ResponseDesigns& designs, const ScreenText& title,
                    const ScreenText& counter) {
  screen.ClearScreen();
  console::PrintAt(screen, title);
  console::PrintAt(screen, counter);
  console::PrintUsingAt(screen, kDriverLine,
                        {static_cast<double>(designs.Fr), static_cast<double>(designs.Qts),
                         console::CubicMetresAsLitres(designs.Vas)});
  DrawAxes(screen);
  const double fmin = PlotLowestFrequency(designs.Fr);
  DrawFrequencyLabels(screen, fmin);
  return fmin;
}

// One design of a page: its curve, then its legend item with the curve's
// own -3 dB frequency. `volume` in m³, `tuning` in Hz.
void DrawDesign(TextScreen& screen, std::size_t index, const LegendItem& item,
                std::string_view mask, const Level& level, double fmin, float volume,
                float tuning) {
  const float F3 = MinusThreeDbFrequency(level, fmin);
  DrawCurve(screen, level, fmin, item.color);
  DrawLegendItem(
      screen, index, item, mask,
      {console::CubicMetresAsLitres(volume), static_cast<double>(tuning), static_cast<double>(F3)});
}

void DrawBassReflexPage(TextScreen& screen, const ResponseDesigns& designs) {
  const double fmin = DrawPageBase(screen, designs, kBassReflexTitle, kBassReflexCounter);
  for (std::size_t i = 0; i < kVentedItems; ++i) {
    const auto& design = designs.vented[i];
    if (!design) continue;
    const Level level = [&](double f) {
      return LevelDb(VentedBoxMagnitude(f, designs.Fr, designs.Qts, designs.Vas, design->Vb,
                                        design->Fb, kLeakageQ));
    };
    DrawDesign(screen, i, kVentedLegend[i], kVentedMask, level, fmin, design->Vb, design->Fb);
  }
}

void DrawClosedBoxPage(TextScreen& screen, const ResponseDesigns& designs) {
  const double fmin = DrawPageBase(screen, designs, kClosedBoxTitle, kClosedBoxCounter);
  for (std::size_t i = 0; i < kClosedItems; ++i) {
    const auto& design = designs.closed[i];
    if (!design) continue;
    const Level level = [&](double f) {
      return LevelDb(ClosedBoxMagnitude(f, design->Fc, design->Qtc));
    };
    DrawDesign(screen, i, kClosedLegend[i], kClosedMask, level, fmin, design->Vc, design->Fc);
  }
}

}  // namespace

void DrawResponsePage(TextScreen& screen, const ResponseDesigns& designs, ResponsePage page) {
  if (page == ResponsePage::kBassReflex) {
    DrawBassReflexPage(screen, designs);
  } else {
    DrawClosedBoxPage(screen, designs);
  }
}

void ShowResponseCurves(TextScreen& screen, const ResponseDesigns& designs) {
  DrawResponsePage(screen, designs, ResponsePage::kBassReflex);
  console::WaitSpaceNextPage(screen);
  DrawResponsePage(screen, designs, ResponsePage::kClosedBox);
  console::WaitSpaceLastPage(screen);
}

}  // namespace kaldorex::cabinet
