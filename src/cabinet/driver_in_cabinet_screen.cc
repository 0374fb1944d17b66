/*
 * Puts one driver in a bass-reflex cabinet and in a closed box, on a single text screen. The
 * entries are read into a state that lasts one visit, TabulateDriver computes all the figures from
 * it without touching the screen, and the Draw functions print them at fixed rows and columns. The
 * footer loop then works on that same state: a chosen volume recomputes the tables and adds its
 * columns, and the curve pages plot the designs stored beside the tables. The driver must
 * therefore be accepted before the tables are computed, and the tables before the footer runs.
 */
#include "cabinet/driver_in_cabinet_screen.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acoustics/stored.h"
#include "cabinet/driver_in_cabinet.h"
#include "cabinet/footers.h"
#include "cabinet/response_curves_screen.h"
#include "console/box.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "console/recall.h"
#include "design/design.h"
#include "design/number_text.h"
#include "design/quantities.h"

namespace kaldorex::cabinet {

using namespace console::colors;

namespace {

using console::Between;
using console::NumericField;
using console::ScreenText;
using console::TextScreen;

// The values of one visit.
struct DriverInCabinetState {
  // Text as the entry field returned it, in the screen's code page; driver.brand holds the UTF-8
  // form.
  std::string brandRef;
  design::Driver driver;
  // Empty until footer choice 1 is used; a later volume replaces the earlier one.
  std::optional<float> chosenVolume;  // L
  DriverTables tables;
  // The curve pages' large-signal values, asked once a visit.
  LargeSignalEntries largeSignal;
};

constexpr ScreenText kTitle{1, 17, kCyan, "***** MONTAGE D'UN H.P. EN ENCEINTE ***** "};
constexpr int kBrandRow = 2;
constexpr std::string_view kBrandPrompt = "HP marque/ref : ";

// Both bounds of every field accept their own value.
const NumericField kDiameterField{.row = 2,
                                  .promptColumn = 39,
                                  .prompt = " Diamètre membrane HP (cm) : ",
                                  .tests = Between(5, 50),
                                  .message = " 5 cm < Diam.HP < 50 cm ",
                                  .blankColumn = 67,
                                  .blanks = 14,
                                  .quantity = design::kMembraneDiameter.name};
// The blanks cover columns 27 to 41 and so reach the start of the Qts prompt at column 40. This
// works because Fr is asked before that prompt is printed.
const NumericField kFrField{.row = 3,
                            .promptColumn = 1,
                            .prompt = "Fréq. résonance (Hz)  Fr=",
                            .tests = Between(10, 1000),
                            .message = " 10 Hz < Fr < 1000 Hz ",
                            .blankColumn = 27,
                            .blanks = 15,
                            .quantity = design::kFr.name};
const NumericField kQtsField{.row = 3,
                             .promptColumn = 40,
                             .prompt = "Coeff. surtension total Qts=",
                             .tests = Between(0.01, 2),
                             .message = " 0.01 < Qts < 2 ",
                             .blankColumn = 68,
                             .blanks = 13,
                             .quantity = design::kQts.name};
// The blanks end at column 35, the first column of kOptimal, which is printed only after Vas is
// accepted.
const NumericField kVasField{.row = 4,
                             .promptColumn = 1,
                             .prompt = "Vas(L) ",
                             .tests = Between(0.05, 500),
                             .message = " 0.05 L < Vas < 500 L ",
                             .blankColumn = 8,
                             .blanks = 28,
                             .quantity = design::kVas.name};

constexpr ScreenText kOptimal{4, 35, kYellow, "Vb optimal théorique (20VasQts3.3) : #### L"};

// These labels are plain text, so they must be kept in step by hand with the row constants, with
// the S values of kStandardColumns and with the tube diameters of kVentRows.
constexpr std::array kBassReflexBlock{
    ScreenText{6, 1, kCyan, "Montage en  BASS REFLEX      Simplifié                Rigoureux"},
    ScreenText{7, 1, kBrown, "Coeff. surtension  S =   5.7     8               5.7      8"},
    ScreenText{8, 1, kLightGrey, "Volume Vb    (L)"},
    ScreenText{9, 1, kLightGrey, "F-3dB inf.   (Hz)"},
    ScreenText{10, 1, kLightGrey, "Fb Enceinte  (Hz)"},
    ScreenText{11, 1, kLightGrey, "L évent D=4.4(cm)"},
    ScreenText{12, 1, kLightGrey, "L évent D=6.9(cm)"},
    ScreenText{13, 1, kLightGrey, "L évent D=9.4(cm)"},
};

// Selects the tuning in TabulateDriver: the simplified one is given Qts, the rigorous one only the
// volume, Fr and Vas.
enum class Method { kSimplified, kRigorous };

struct StandardColumn {
  float S;
  Method method;
  int column;
};

// The index is shared: entry k fills vented[k] of the tables and takes legend place k on the curve
// page. Entry 2, for example, prints at column 47 and is plotted as "Rig.  S=5.7". The table array
// holds four columns, so an entry added here needs room there and a new legend order.
constexpr std::array kStandardColumns{
    StandardColumn{5.7f, Method::kSimplified, 23},
    StandardColumn{8.0f, Method::kSimplified, 31},
    StandardColumn{5.7f, Method::kRigorous, 47},
    StandardColumn{8.0f, Method::kRigorous, 56},
};

// Rows 8-13 of a bass-reflex column.
constexpr int kVolumeRow = 8;
constexpr int kF3Row = 9;
constexpr int kFbRow = 10;
struct VentRow {
  float tubeDiameter;  // m
  int row;
};
// Metres here, centimetres in the labels: 0.044 is the 4.4 of row 11. The index is also that of
// ventLengths, which has three places.
constexpr std::array kVentRows{VentRow{0.044f, 11}, VentRow{0.069f, 12}, VentRow{0.094f, 13}};

constexpr std::string_view kVolumeMask = " ####";
constexpr std::string_view kFrequencyMask = "#####";
constexpr std::string_view kVentMask = "####.#";
// Six spaces, the width of kVentMask, so that they wipe a whole vent cell.
constexpr std::string_view kVentBlank = "      ";
constexpr console::Color kChosenVolumeColor = kLightBlue;

constexpr std::array kClosedBoxBlock{
    ScreenText{15, 1, kCyan, "Montage en ENCEINTE CLOSE "},
    ScreenText{16, 1, kBrown, "Coeff. surtension QTC = 0.7071   1"},
    ScreenText{17, 1, kLightGrey, "Volume   Vc (L)"},
    ScreenText{18, 1, kLightGrey, "F-3dB inf   (Hz)"},
    ScreenText{19, 1, kLightGrey, "Fc ENCEINTE (Hz)"},
    ScreenText{20, 1, kLightGrey, "Niveau à Fc (dB)"},
    ScreenText{21, 1, kLightGrey, "Vcx1,2 (amortie)"},
};

struct QtcColumn {
  float Qtc;
  int column;
};
// Same index as the closed array of the tables and as the first two places of the closed-box
// legend.
constexpr std::array kQtcColumns{QtcColumn{0.7071f, 23}, QtcColumn{1.0f, 31}};

// The chosen column's Qtc always goes above column 39.
constexpr int kChosenQtcRow = 16;
// The four characters from column 40 end at 43, level with the five-character volume and frequency
// cells that start at 39.
constexpr int kChosenQtcColumn = 40;
constexpr std::string_view kQtcMask = "##.#";
constexpr console::Color kCoefficientColor = kBrown;

constexpr int kClosedVolumeRow = 17;
constexpr int kClosedF3Row = 18;
constexpr int kClosedFcRow = 19;
constexpr int kLevelRow = 20;
constexpr int kDampedRow = 21;
constexpr std::string_view kLevelMask = "####.#";

// Stops the build if the curves hint is moved into the columns of the message line, where the two
// texts could overlap.
static_assert(kCurvesHint.column > console::kMessageLineWidth);
// One more than the footer text lists: choice 4 opens the curve pages.
constexpr int kFooterChoices = 4;

// The framed chosen-volume entry.
constexpr int kEntryRow = 17;
constexpr int kFrameRow1 = 16;
constexpr int kFrameColumn1 = 49;
constexpr int kFrameRow2 = 18;
constexpr int kFrameColumn2 = 70;
constexpr console::Color kFrameColor = kDarkGrey;
constexpr int kLabelColumn = 52;
// Nine ASCII characters, so size() is also the width on the screen and the entry starts at 52 + 9
// = 61, the blankColumn written below. An accented letter would take more than one byte in UTF-8
// and shift the entry.
constexpr std::string_view kLabel = "V choisi ";

// The frame and its label, drawn again before each attempt.
void DrawChosenVolumeFrame(TextScreen& screen) {
  console::DrawFrame(screen, kFrameRow1, kFrameColumn1, kFrameRow2, kFrameColumn2, kFrameColor);
  screen.MoveCursor(kEntryRow, kLabelColumn);
  screen.SetColor(kLightGrey);
  screen.PrintText(kLabel);
}

// The entry follows the label; its blanks run to column 80, over the
// frame's right edge, which the frame then draws again.
const NumericField kChosenVolumeField{
    .row = kEntryRow,
    .promptColumn = kLabelColumn + static_cast<int>(kLabel.size()),
    .prompt = "",
    .tests = Between(1, 1000),
    .message = " 1 L < V < 1000 L ",
    .blankColumn = 61,
    .blanks = 20,
    .extras = DrawChosenVolumeFrame,
    .entryColor = kChosenVolumeColor,
    .quantity = design::kBoxVolume.name};

// Columns of the chosen volume, with its S above each half and a separator
// between them.
constexpr int kChosenSimplifiedColumn = 39;
constexpr int kChosenRigorousColumn = 64;
constexpr int kChosenClosedColumn = 39;
constexpr int kCoefficientRow = 7;
// Four characters from 41 end at column 44, as do the six-character vent cells from 39; on the
// rigorous side, 66 and 64 both lead to 69.
constexpr int kSimplifiedCoefficientColumn = 41;
constexpr int kRigorousCoefficientColumn = 66;
constexpr std::string_view kCoefficientMask = "##.#";
// As wide as kCoefficientMask, so either text fully covers the other when a new volume is chosen.
constexpr std::string_view kCoefficientOverflow = ">100";
constexpr int kSeparatorColumn = 46;
constexpr int kSeparatorFirstRow = 7;
constexpr int kSeparatorLastRow = 13;
constexpr console::Color kSeparatorColor = kCyan;

// One cell of a column, ending its line.
void PrintCell(TextScreen& screen, int row, int column, std::string_view mask, double value,
               int color = kLightGrey) {
  console::PrintUsingAt(screen, {row, column, color, mask}, {value}, true);
}

// Types a value of the handed driver, then Enter, ahead of the user's keys;
// the value typed, or nothing when there is none. A value the memory could
// not keep is typed as the memory recalls it.
std::optional<float> TypeHanded(TextScreen& screen, const design::Design& design,
                                std::string_view quantity, float handed) {
  // Both branches become an optional: a finite value is used as it is, while an infinity or NaN is
  // looked up in the memory, which may have nothing. In that case no key is typed and the field
  // waits for the user.
  const auto value = std::isfinite(handed) ? handed : design.Memory().Number(quantity);
  if (value) screen.TypeFirst(console::ToCp437(design::NumberText(*value)));
  // AskDriver compares this with the number read back, so the typed text has to read back as the
  // same float for the typing to go on.
  return value;
}

// The five driver entries, the design's driver once accepted. A handed
// driver is typed in while its values pass: the first one refused waits for
// the user, and those after it are left to type (Up recalls them).
void AskDriver(TextScreen& screen, DriverInCabinetState& state, design::Design& design) {
  const std::optional<design::Driver> handed = design.TakeHandedDriver();
  bool typing = handed.has_value();
  // Queued before the field is read, since the field takes its keys from that queue.
  if (typing) screen.TypeFirst(console::ToCp437(console::TypedText(handed->brand)));
  screen.MoveCursor(kBrandRow, 1);
  state.brandRef = console::ReadTextField(screen, kBrandPrompt, design::kBrand.name);
  // Types one handed value if typing is still on, reads the field, then decides whether the next
  // one is typed. With a handed Qts of 2.5, Between(0.01, 2) refuses it; the user enters 0.4, the
  // two differ, typing turns false and Vas is left to the user.
  auto ask = [&](const NumericField& field, float handedValue) {
    const std::optional<float> typed =
        typing ? TypeHanded(screen, design, field.quantity, handedValue) : std::nullopt;
    const float value = console::ReadNumberInRange(screen, field);
    // A refused value is never the one accepted after it.
    typing = typed && *typed == value;
    return value;
  };
  design::Driver& driver = state.driver;
  driver.brand = console::Cp437ToUtf8(state.brandRef);
  // The 0 used without a handed driver is only a filler: typing is then false and ask does not
  // look at it.
  driver.membraneDiameter = ask(kDiameterField, handed ? handed->membraneDiameter : 0);
  driver.Fr = ask(kFrField, handed ? handed->Fr : 0);
  driver.Qts = ask(kQtsField, handed ? handed->Qts : 0);
  driver.Vas = ask(kVasField, handed ? handed->Vas : 0);
  // A new driver: the curve pages ask its large-signal values again.
  state.largeSignal = {};
  // Comes after all the entries, so a half-entered driver is not stored from here.
  design.SetDriver(driver);
}

}  // namespace

// Three small lambdas build the columns, so standard and chosen ones go through the same code. The
// last part copies each column's volume and tuning into the curve designs, which keeps the plots
// in agreement with the printed figures.
DriverTables TabulateDriver(const design::Driver& driver, std::optional<float> chosenLitres) {
  // Vas is in cubic metres from here on, whereas driver.Vas is in litres: 50 L becomes 0.05.
  const float Fr = driver.Fr, Qts = driver.Qts, Vas = driver.VasCubicMetres();
  auto vented = [&](const BassReflexTuning& tuning) {
    VentedColumn c{tuning.Vb, tuning.F3, tuning.Fb, {}};
    for (std::size_t k = 0; k < kVentRows.size(); ++k)
      c.ventLengths[k] = VentLength(kVentRows[k].tubeDiameter, c.Vb, c.Fb);
    return c;
  };
  auto tuned = [&](Method method, float Vb) {
    return vented(method == Method::kSimplified ? SimplifiedTuning(Vb, Fr, Qts, Vas)
                                                : RigorousTuning(Vb, Fr, Vas));
  };
  // Qtc is a separate argument so that a standard column keeps its nominal value, while the chosen
  // one passes the Qtc that results from its volume.
  auto closed = [](float Qtc, const ClosedBox& box) {
    return ClosedColumn{Qtc, box.Vc, box.F3, box.Fc, box.level, DampedVolumeInLitres(box.Vc)};
  };

  DriverTables t;
  t.vbOptimal = OptimalVolume(Vas, Qts);
  for (std::size_t k = 0; k < kStandardColumns.size(); ++k) {
    const StandardColumn& standard = kStandardColumns[k];
    // Entries 0 and 2 start from the same volume for S = 5.7, as 1 and 3 do for S = 8; only the
    // tuning method differs.
    t.vented[k] = tuned(standard.method, StandardVolume(standard.S, Vas, Qts));
  }
  for (std::size_t k = 0; k < kQtcColumns.size(); ++k) {
    const float Qtc = kQtcColumns[k].Qtc;
    // With a Qts of 0.8, the 0.7071 column stays empty and the column for 1 is filled.
    if (const auto box = ClosedBoxForQtc(Qtc, Fr, Qts, Vas)) t.closed[k] = closed(Qtc, *box);
  }
  if (chosenLitres) {
    const float V = acoustics::LitresToCubicMetres(*chosenLitres);
    // The reverse of the standard columns: here the volume is given and Qtc follows from it, so
    // there is a box to show for any accepted volume.
    const ClosedBox box = ClosedBoxForVolume(V, Fr, Qts, Vas);
    t.chosen = ChosenColumns{ChosenCoefficient(V, Qts, Vas), tuned(Method::kSimplified, V),
                             tuned(Method::kRigorous, V), closed(box.Qtc, box)};
  }

  // The legends follow the tables: the standard columns, then the chosen.
  ResponseDesigns& curves = t.curves;
  curves.driver = driver;
  // Places 0 to 3 are the standard columns, 4 and 5 the chosen volume's simplified and rigorous
  // ones. Without a chosen volume the last two stay empty.
  std::vector<VentedColumn> ventedItems(t.vented.begin(), t.vented.end());
  if (t.chosen) {
    ventedItems.push_back(t.chosen->simplified);
    ventedItems.push_back(t.chosen->rigorous);
  }
  for (std::size_t k = 0; k < ventedItems.size(); ++k)
    curves.vented[k] = VentedDesign{ventedItems[k].Vb, ventedItems[k].Fb};
  for (std::size_t k = 0; k < t.closed.size(); ++k) {
    // A missing box leaves its place empty and does not move the next one up, so Qtc = 1 keeps its
    // own legend name and digit key.
    if (t.closed[k])
      curves.closed[k] = ClosedDesign{t.closed[k]->Vc, t.closed[k]->Fc, t.closed[k]->Qtc};
  }
  if (t.chosen) {
    const ClosedColumn& c = t.chosen->closed;
    curves.closed[kClosedItems - 1] = ClosedDesign{c.Vc, c.Fc, c.Qtc};
  }
  return t;
}

namespace {

void DrawVentedColumn(TextScreen& screen, const VentedColumn& c, int column, bool chosen) {
  PrintCell(screen, kVolumeRow, column, kVolumeMask, acoustics::CubicMetresAsLitres(c.Vb),
            chosen ? kChosenVolumeColor : kLightGrey);
  PrintCell(screen, kF3Row, column, kFrequencyMask, c.F3);
  PrintCell(screen, kFbRow, column, kFrequencyMask, c.Fb);
  for (std::size_t k = 0; k < kVentRows.size(); ++k) {
    const float L = c.ventLengths[k];
    PrintCell(screen, kVentRows[k].row, column, kVentMask, L);
    // The blanks must follow the number, because they erase what has just been printed there.
    if (VentCellBlank(L)) {
      screen.MoveCursor(kVentRows[k].row, column);
      screen.PrintText(kVentBlank, true);
    }
  }
}

void DrawClosedColumn(TextScreen& screen, const ClosedColumn& c, int column, bool chosen) {
  PrintCell(screen, kClosedVolumeRow, column, kVolumeMask, acoustics::CubicMetresAsLitres(c.Vc),
            chosen ? kChosenVolumeColor : kLightGrey);
  PrintCell(screen, kClosedF3Row, column, kFrequencyMask, c.F3);
  PrintCell(screen, kClosedFcRow, column, kFrequencyMask, c.Fc);
  PrintCell(screen, kLevelRow, column, kLevelMask, c.level);
  // Already in litres, unlike Vc, so it is printed without conversion.
  PrintCell(screen, kDampedRow, column, kVolumeMask, c.dampedLitres);
}

void PrintCoefficient(TextScreen& screen, int column, float S) {
  screen.MoveCursor(kCoefficientRow, column);
  screen.SetColor(kCoefficientColor);
  if (CoefficientShown(S)) {
    console::PrintUsing(screen, kCoefficientMask, {S}, true);
  } else {
    screen.PrintText(kCoefficientOverflow, true);
  }
  // Leaves the usual colour set, as the next text may not choose its own.
  screen.SetColor(kLightGrey);
}

// The optimal volume and the standard columns of both tables.
void DrawStandardTables(TextScreen& screen, const DriverTables& t) {
  console::PrintUsingAt(screen, kOptimal, {acoustics::CubicMetresAsLitres(t.vbOptimal)}, true);
  console::PrintAt(screen, kBassReflexBlock);
  for (std::size_t k = 0; k < kStandardColumns.size(); ++k)
    DrawVentedColumn(screen, t.vented[k], kStandardColumns[k].column, false);
  console::PrintAt(screen, kClosedBoxBlock);
  for (std::size_t k = 0; k < kQtcColumns.size(); ++k) {
    // An empty column is simply not printed; its cells are still blank from the clearing at the
    // start of the visit.
    if (t.closed[k]) DrawClosedColumn(screen, *t.closed[k], kQtcColumns[k].column, false);
  }
}

// The bass-reflex and closed-box columns of the chosen volume.
void DrawChosenColumns(TextScreen& screen, const ChosenColumns& c) {
  // Nothing is cleared first: a second volume overwrites the first because the cells have fixed
  // widths.
  PrintCoefficient(screen, kSimplifiedCoefficientColumn, c.S);
  DrawVentedColumn(screen, c.simplified, kChosenSimplifiedColumn, true);
  screen.SetColor(kSeparatorColor);
  // Column 46 lies between the chosen simplified cells, which end at 44, and the standard rigorous
  // ones, which start at 47.
  for (int row = kSeparatorFirstRow; row <= kSeparatorLastRow; ++row) {
    screen.MoveCursor(row, kSeparatorColumn);
    screen.PrintText("|");
  }
  screen.SetColor(kLightGrey);
  PrintCoefficient(screen, kRigorousCoefficientColumn, c.S);
  DrawVentedColumn(screen, c.rigorous, kChosenRigorousColumn, true);
  PrintCell(screen, kChosenQtcRow, kChosenQtcColumn, kQtcMask, c.closed.Qtc, kCoefficientColor);
  DrawClosedColumn(screen, c.closed, kChosenClosedColumn, true);
}

// The large-signal values and the vent diameter go to the design once they
// are all accepted, so that a later visit recalls them.
void KeepCurveValues(design::Design& design, const LargeSignalEntries& entries) {
  std::optional<design::LargeSignal> values;
  // Each group is handed on only when its flag says it was asked; otherwise its default values
  // would pass for the user's.
  if (entries.driverAsked) values = {entries.Re, entries.Qes, entries.Xmax, entries.Pe};
  std::optional<float> Dv;
  if (entries.ventAsked) Dv = entries.Dv;
  std::optional<float> Le;
  if (entries.inductanceAsked) Le = entries.Le;
  design.SetCurveValues(values, Dv, Le);
}

// The curve pages, then the screen put back cell for cell as it was.
void ShowCurves(TextScreen& screen, DriverInCabinetState& state, design::Design& design) {
  // Must be taken first, as each curve page clears the screen.
  const console::Frame tables = screen.CurrentFrame();
  // largeSignal is changed in place, so opening the curves again in the same visit does not ask
  // for values already given.
  ShowResponseCurves(screen, state.tables.curves, state.largeSignal,
                     [&](const LargeSignalEntries& entries) { KeepCurveValues(design, entries); });
  screen.RestoreFrame(tables);
}

// Choices 1 and 4 do their work and come back to the loop; the others leave the screen through
// FooterChoice.
console::ScreenId DriverInCabinetFooter(TextScreen& screen, DriverInCabinetState& state,
                                        design::Design& design) {
  for (;;) {
    console::ShowStatusText(screen, kCurvesHint);
    const int choice = console::SubMenuFooter(screen, kAnotherVolumeFooter, kFooterChoices);
    if (choice == 1) {
      state.chosenVolume = console::ReadNumberInRange(screen, kChosenVolumeField);
      // The driver has not changed, so the standard columns come out the same and only the chosen
      // ones need drawing. Passing a volume also guarantees that chosen is filled for the lines
      // below.
      state.tables = TabulateDriver(state.driver, state.chosenVolume);
      DrawChosenColumns(screen, *state.tables.chosen);
      // The chosen volume, tuned as its rigorous column, becomes the design's box.
      design.ChooseVentedBox(*state.chosenVolume, state.tables.chosen->rigorous.Fb);
    } else if (choice == 4) {
      ShowCurves(screen, state, design);
    } else {
      return console::FooterChoice(choice, {console::Screen::kDriverInCabinet});
    }
  }
}

}  // namespace

console::ScreenId DriverInCabinetScreen(TextScreen& screen, design::Design& design) {
  // Local, so each visit starts with no chosen volume and no curve values; what outlasts it is
  // what was given to the design.
  DriverInCabinetState state;
  screen.ClearScreen();
  console::PrintAt(screen, kTitle);
  AskDriver(screen, state, design);
  state.tables = TabulateDriver(state.driver, std::nullopt);
  DrawStandardTables(screen, state.tables);
  return DriverInCabinetFooter(screen, state, design);
}

}  // namespace kaldorex::cabinet
