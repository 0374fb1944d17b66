/*
 * Runs one visit to the cut-size screen. Four entries are read in a fixed order, and the range of
 * heights computed from them decides the branch: a volume too small ends the visit with a
 * suggested minimum, otherwise the user picks heights in a loop. Each accepted height recomputes
 * the cut list, stores it in the design and prints it over the previous one. CutSizesState carries
 * the values from step to step and is lost when the screen returns.
 */
#include "cabinet/cut_sizes_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "cabinet/cut_sizes.h"
#include "cabinet/footers.h"
#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "design/quantities.h"

namespace kaldorex::cabinet {

using namespace console::colors;

namespace {

using console::Between;
using console::NumericField;
using console::Passing;
using console::ScreenText;

// The values of one visit.
struct CutSizesState {
  float D = 0;     // cm
  float Vint = 0;  // L
  float e = 0;     // cm
  float d = 0;     // cm
  // Computed once per visit from the four entries above; choosing another height leaves it
  // unchanged and replaces only H and list.
  CutSizeRange range;
  float H = 0;  // cm, the chosen exterior height
  CutList list;
};

constexpr std::array kHeading{
    ScreenText{1, 20, kCyan, "***** CALCULS DE COTES DE DECOUPE *****"},
    ScreenText{3, 3, kLightGrey, "Volumes de compensation Vcomp à ajouter à Vo(L) avant calculs"},
    ScreenText{4, 6, kLightGrey, "Bass-reflex => amortissement léger et Vcomp=1 à 2L"},
    ScreenText{5, 6, kLightGrey,
               "Close => amortissement plus conséquent et Vcomp de l'ordre de 0,2 Vo"},
};

constexpr std::array kTooSmallLines{
    ScreenText{12, 6, kLightGrey, "Le volume désiré est trop petit pour le HP utilisé."},
    ScreenText{13, 4, kLightGrey, "Choisir un HP de diamètre inférieur, ou bien"},
};

constexpr console::Footer kCutListFooter{
    3, "-------  1:Autre hauteur     2:Menu principal    3:Quitter  -------"};

constexpr int kPromptColumn = 5;

// Has to be read before the volume and the margin, whose upper bounds are computed from it.
const NumericField kDiameterField{.row = 8,
                                  .promptColumn = kPromptColumn,
                                  .prompt = "Diamètre de découpe du HP (cm)",
                                  .tests = Between(5, 50),
                                  .message = " 5 cm < Diam. HP < 50 cm ",
                                  .blankColumn = 35,
                                  .blanks = 25,
                                  .quantity = design::kCutOutDiameter.name};

// Built on demand because its upper bound follows the diameter: a 20 cm cut-out allows up to 100
// L.
NumericField VolumeField(float D) {
  return {.row = 9,
          .promptColumn = kPromptColumn,
          .prompt = "Volume intérieur de l'enceinte souhaité (L) ",
          .tests = Between(2, LargestVolume(D)),
          .message = " 2 < Vint(L) < Diam.HP(cm)*5 ",
          .blankColumn = 48,
          .blanks = 24,
          .quantity = design::kBoxVolume.name};
}

const NumericField kThicknessField{.row = 10,
                                   .promptColumn = kPromptColumn,
                                   .prompt = "Epaisseur du bois utilisé (cm) (typ:2.2) ",
                                   .tests = Between(1.5, 5),
                                   .message = " 1,5 < e (cm) < 5 ",
                                   .blankColumn = 44,
                                   .blanks = 24,
                                   .quantity = design::kPanelThickness.name};

// Also depends on the diameter: a 20 cm cut-out allows a margin of up to 10 cm on each side.
NumericField MarginField(float D) {
  return {.row = 11,
          .promptColumn = kPromptColumn,
          .prompt = "d intérieure de chaque côté du HP (cm) (typ:2) ",
          .tests = Between(0.5, LargestMargin(D)),
          .message = " 0.5 < d.int (cm) < Diam.HP/2 ",
          .blankColumn = 52,
          .blanks = 19,
          .quantity = design::kDriverMargin.name};
}

// The height is typed in cyan, and must lie in the proposed range.
NumericField HeightField(const CutSizeRange& range) {
  // The test captures the range by value, so the returned field does not depend on the caller's
  // range staying alive. It compares with the unrounded limits, not with the one-decimal figures
  // on row 12.
  return {.row = 15,
          .promptColumn = 10,
          .prompt = "Hauteur extérieure choisie (cm) ",
          .tests = {Passing([range](float H) { return HeightInRange(H, range); })},
          .message = " Hors intervalle ",
          .blankColumn = 42,
          .blanks = 17,
          .entryColor = kCyan,
          .quantity = design::kExteriorHeight.name};
}

// Asks the exterior height until it lies in the proposed range.
float ReadChosenHeight(console::TextScreen& screen, const CutSizeRange& range) {
  return console::ReadNumberInRange(screen, HeightField(range));
}

// Computes the cut list for state.H and prints it on rows 17 to 21.
void ShowCutList(console::TextScreen& screen, CutSizesState& state, design::Design& design) {
  state.list = ComputeCutList(state.H, state.e, state.range.W, state.Vint);
  // Stored for each accepted height, before anything is printed, so the design holds the latest
  // choice. The too-small branch never gets here and leaves the stored cut sizes alone.
  design.SetCutSizes({.outerHeight = state.H,
                      .outerWidth = state.list.Wext,
                      .innerHeight = state.list.Hint,
                      .innerDepth = state.list.Pint});
  // Front and back span the full exterior width and cover the edges of the other panels; top and
  // bottom fit between the sides, hence the interior width. With H = 80, W = 24, e = 2.2 and Vint
  // = 50, the interior height is 75.6 and the depth 50000 / (24 × 75.6) = 27.6, so the pairs read
  // 80.0 X 28.4, 24.0 X 27.6 and 80.0 X 27.6.
  const struct {
    int row;
    std::string_view mask;
    float first;
    float second;
  } panels[] = {
      {19, "Face avant et face arrière         ###.# X ###.#", state.H, state.list.Wext},
      {20, "Face supérieure et face inférieure ###.# X ###.#", state.range.W, state.list.Pint},
      {21, "Faces latérales                    ###.# X ###.#", state.H, state.list.Pint},
  };
  screen.SetColor(kYellow);
  screen.MoveCursor(17, 6);
  screen.PrintText("Cotes de découpe exprimées en cm");
  for (const auto& panel : panels) {
    // Wipes what a wider earlier line left at the right.
    screen.MoveCursor(panel.row, 48);
    // Blanks columns 48 to 79. The masks start at column 14 and their figures at column 49, so
    // every old digit goes while the label stays.
    screen.PrintText(std::string(32, ' '));
    console::PrintUsingAt(screen, panel.row, 14, panel.mask, {panel.first, panel.second});
  }
  screen.SetColor(kLightGrey);
}

// The footer of the too-small branch: 1 a fresh start, 2 main menu, 3 quit.
console::ScreenId VolumeTooSmallFooter(console::TextScreen& screen) {
  return console::FooterScreen(screen, kAnotherVolumeFooter, {console::Screen::kCutSizes});
}

// The footer under the cut list: 1 another height, 2 main menu, 3 quit.
int CutListFooter(console::TextScreen& screen) {
  // Hands back the bare choice instead of a screen id, so that choice 1 can loop inside the visit
  // and keep the entries already made.
  return console::SubMenuFooter(screen, kCutListFooter);
}

console::ScreenId ShowVolumeTooSmall(console::TextScreen& screen, const CutSizesState& state) {
  console::PrintAt(screen, kTooSmallLines);
  // The minimum depends on the interior width alone: a width of 24 cm suggests 20 L, whatever
  // volume was typed.
  console::PrintUsingAt(screen, 14, 4, "un volume supérieur ou égal à ### L",
                        {MinimumVolume(state.range.W)});
  return VolumeTooSmallFooter(screen);
}

// The two rows are read as columns. The lowest height goes with the deep depth P2 and the highest
// with the shallow P1, since the volume is the same: 72.0 cm pairs with 30.8 cm, and 84.5 cm with
// 26.0 cm.
void ShowHeightRange(console::TextScreen& screen, const CutSizeRange& range) {
  console::PrintUsingAt(
      screen, 12, 1, "Hauteur extérieure possible      minimale : ###.# cm   maximale : ###.# cm",
      {range.Hmin, range.Hmax}, true);
  console::PrintUsingAt(
      screen, 13, 1, "Profondeur intérieure correspondante        ###.# cm              ###.# cm",
      {range.P2, range.P1}, true);
  screen.SetColor(kLightGrey);
}

}  // namespace

console::ScreenId CutSizesScreen(console::TextScreen& screen, design::Design& design) {
  // A new state for each call: going back to this screen through its id asks all four entries
  // again.
  CutSizesState state;
  screen.ClearScreen();
  console::PrintAt(screen, kHeading);

  state.D = console::ReadNumberInRange(screen, kDiameterField);
  state.Vint = console::ReadNumberInRange(screen, VolumeField(state.D));
  state.e = console::ReadNumberInRange(screen, kThicknessField);
  state.d = console::ReadNumberInRange(screen, MarginField(state.D));

  state.range = ComputeCutSizeRange(state.D, state.Vint, state.e, state.d);
  // Must come before the range is shown, as no height is asked for in this case.
  if (VolumeTooSmall(state.range)) return ShowVolumeTooSmall(screen, state);

  ShowHeightRange(screen, state.range);
  // The screen is not cleared between turns; a new cut list is written over the old one on the
  // same rows.
  for (;;) {
    state.H = ReadChosenHeight(screen, state.range);
    ShowCutList(screen, state, design);
    const int choice = CutListFooter(screen);
    if (choice != 1) return console::FooterChoice(choice, {console::Screen::kCutSizes});
  }
}

}  // namespace kaldorex::cabinet
