/*
 * Runs the vent menu: a key picks one of four calculations, which reads three values, computes the
 * fourth and prints it for a vent with and without baffles. The menu is drawn once and stays on
 * rows 1 to 10, while the calculations share the rows below it. Each calculation therefore begins
 * with StartCalculation, which replaces the title and wipes the previous entries and results. Once
 * its values are read, each also passes a vent section and diameter to the shared design, before
 * it prints anything.
 */
#include "cabinet/vent_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "cabinet/vent.h"
#include "console/box.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "design/design.h"
#include "design/quantities.h"

namespace kaldorex::cabinet {

using namespace console::colors;

namespace {

using console::Between;
using console::NumericField;
using console::ScreenText;

constexpr ScreenText kMenuTitle{2, 15, kCyan,
                                "***** MENU CALCULS SUR EVENT (Helmoltz-Snyder) *****"};

// The numbers shown must match the order of kCalculations, and the last one kReturnKey; nothing
// ties the texts to them.
constexpr std::array kMenuEntries{
    ScreenText{5, 10, kLightGrey, "1) Calcul de la LONGUEUR de l'évent en fonction de S ; fb ; Vb"},
    ScreenText{6, 10, kLightGrey, "2) Calcul de la SECTION de l'évent  en fonction de L ; fb ; Vb"},
    ScreenText{7, 10, kLightGrey, "3) Calcul de la FREQUENCE de résonance  fonc. de   L ; S  ; Vb"},
    ScreenText{8, 10, kLightGrey, "4) Calcul du VOLUME de l'enceinte   en fonction de L ; S  ; fb"},
    ScreenText{9, 10, kGreen, "5)           Retour au menu principal"},
};

// Every entry is wiped from column 43.
constexpr int kBlankColumn = 43;

// Each of the four fields has a row of its own, 13 to 16, so a calculation can ask any three.
// Their prompts all end at column 43 with a blank (19 + 25 - 1 here), so wiping from that column
// spares the wording. The lower limits are above zero because the formulas divide by these values.
const NumericField kLengthField{.row = 13,
                                .promptColumn = 19,
                                .prompt = "Longueur de l'évent (cm) ",
                                .tests = Between(1, 50),
                                .message = " 1 cm < L < 50 cm ",
                                .blankColumn = kBlankColumn,
                                .blanks = 18,
                                .quantity = design::kVentLength.name};
const NumericField kSectionField{.row = 14,
                                 .promptColumn = 19,
                                 .prompt = "Section de l'évent (cm²) ",
                                 .tests = Between(10, 500),
                                 .message = " 10 < S < 500 ",
                                 .blankColumn = kBlankColumn,
                                 .blanks = 18,
                                 .quantity = design::kVentSection.name};
const NumericField kFrequencyField{.row = 15,
                                   .promptColumn = 1,
                                   .prompt = "Fréquence de résonance de l'enceinte (Hz)  ",
                                   .tests = Between(10, 1000),
                                   .message = " 10 Hz < f < 1000 Hz ",
                                   .blankColumn = kBlankColumn,
                                   .blanks = 17,
                                   .quantity = design::kTuningFrequency.name};
const NumericField kVolumeField{.row = 16,
                                .promptColumn = 9,
                                .prompt = "Volume intérieur de l'enceinte (L) ",
                                .tests = Between(1, 500),
                                .message = " 1 L < V < 500 L ",
                                .blankColumn = kBlankColumn,
                                .blanks = 19,
                                .quantity = design::kBoxVolume.name};

// From column 20 this reaches column 79. The longest title, with its own trailing blanks, is
// exactly 60 characters.
constexpr int kTitleWidth = 60;

// One validated field each; the value accepted.
float ReadVentLength(console::TextScreen& screen) {
  return console::ReadNumberInRange(screen, kLengthField);
}

float ReadVentSection(console::TextScreen& screen) {
  return console::ReadNumberInRange(screen, kSectionField);
}

float ReadResonanceFrequency(console::TextScreen& screen) {
  return console::ReadNumberInRange(screen, kFrequencyField);
}

float ReadCabinetVolume(console::TextScreen& screen) {
  return console::ReadNumberInRange(screen, kVolumeField);
}

// 77 blanks at column 1 of rows 12 to 23.
void ClearVentWorkArea(console::TextScreen& screen) {
  // Rows 13 to 16 hold the prompts and rows 18 to 23 the results and remarks; the title on row 11
  // and the menu above it are left alone.
  const std::string blanks(77, ' ');
  for (int row = 12; row <= 23; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText(blanks);
  }
}

// At the cursor, a remark on a vent length (cm) too short or too long.
void VentLengthWarnings(console::TextScreen& screen, float length) {
  // Negative lengths also land here. Exactly 2 or 20 cm gets no remark. For S = 100, f = 50 and V
  // = 50, L = 23.9 gets the second remark, while L1 = 15.6 gets none.
  if (length < kShortVentLength) {
    screen.PrintText("... augmenter L,V ou S ou diminuer f", true);
  } else if (length > kLongVentLength) {
    screen.PrintText("Attention !  L évent < profondeur enceinte ?", true);
  }
}

// The title padded to its full width, so that no part of an earlier, longer
// title stays on row 11; then a clean work area.
void StartCalculation(console::TextScreen& screen, std::string_view title) {
  std::string padded(title);
  // The width is counted in characters, not bytes, as an accented letter takes two bytes in UTF-8.
  // A 39-character title gets 21 blanks. A title must not exceed kTitleWidth: the negative
  // difference would become a huge unsigned count.
  padded.append(static_cast<std::size_t>(kTitleWidth - console::Utf8Length(title)), ' ');
  console::PrintAt(screen, {11, 20, kCyan, padded});
  ClearVentWorkArea(screen);
}

void DrawMenu(console::TextScreen& screen) {
  screen.ClearScreen();
  console::DrawFrame(screen, 1, 12, 3, 68, kMagenta);
  console::PrintAt(screen, kMenuTitle);
  console::DrawFrame(screen, 4, 5, 10, 76, kDarkGrey);
  console::PrintAt(screen, kMenuEntries);
}

void CalculateLength(console::TextScreen& screen, design::Design& design) {
  StartCalculation(screen, "*** Calcul de la longueur d'un évent ***                    ");
  const float S = ReadVentSection(screen);
  const float f = ReadResonanceFrequency(screen);
  const float V = ReadCabinetVolume(screen);
  const VentLengths lengths = ComputeVentLengths(S, f, V);
  // The section recorded is the one typed, whereas CalculateSection records one it has computed.
  design.SetVent({.section = S, .diameter = design::RoundDiameter(S)});

  // The results go on rows 18, 20 and 22. Ending each line leaves the cursor on the row below,
  // which is kept free for that length's remark.
  console::PrintUsingAt(screen, 18, 10, "Longueur   de   l'évent     non   bafflé   L= ###.# cm",
                        {lengths.L}, true);
  VentLengthWarnings(screen, lengths.L);

  screen.MoveCursor(20, 10);
  screen.PrintText("Longueur de l'évent bafflé d'un seul coté L1=       cm", true);
  // Fills the gap left in the label, so that only the number is yellow. The label starts at column
  // 10 and L1= ends at column 54; the number takes columns 56 to 60, the same as L and L2 on their
  // rows.
  console::PrintUsingAt(screen, {20, 56, kYellow, "###.#"}, {lengths.L1}, true);
  VentLengthWarnings(screen, lengths.L1);

  console::PrintUsingAt(screen, 22, 10, "Longueur de l'évent bafflé des deux côtés L2= ###.# cm",
                        {lengths.L2}, true);
  VentLengthWarnings(screen, lengths.L2);
}

void CalculateSection(console::TextScreen& screen, design::Design& design) {
  StartCalculation(screen, "*** Calcul de la section d'un évent ***");
  const float L = ReadVentLength(screen);
  const float f = ReadResonanceFrequency(screen);
  const float V = ReadCabinetVolume(screen);
  const VentSections sections = ComputeVentSections(L, f, V);
  // The diameter shown for the vent baffled on one side.
  design.SetVent({.section = sections.S1, .diameter = sections.D1});

  console::PrintUsingAt(screen, 18, 25, "Section de l'évent non bafflé: ###.# cm²", {sections.S0},
                        true);
  console::PrintUsingAt(screen, 19, 34, " soit un diamètre de: ###.# cm", {sections.D0}, true);
  console::PrintUsingAt(screen, 20, 14, "Section de l'évent bafflé d'un seul coté: ###.# cm²",
                        {sections.S1}, true);
  // The line end above left the cursor on row 21; column 34 puts this diameter right under the one
  // on row 19.
  screen.TabTo(34);
  console::PrintUsing(screen, " soit un diamètre de: ###.# cm", {sections.D1});
  // Too long for the rest of row 21, each remark starts a row of its own.
  if (sections.D1 > kLargeVentDiameter) screen.PrintText("... est-ce bien raisonnable ?", true);
  // Above 40 cm both remarks appear, from 15 to 40 only the first; those diameters mean sections
  // of about 177 and 1257 cm². Only D1 is tested: it is the larger of the two, as the end
  // correction calls for a wider vent at the same length.
  if (sections.D1 > kHugeVentDiameter) {
    screen.PrintText("Envisager un labyrinthe ou un évent rectangulaire", true);
  }
}

void CalculateFrequency(console::TextScreen& screen, design::Design& design) {
  StartCalculation(screen, "*** Calcul de la fréquence de résonance enceinte ***");
  const float L = ReadVentLength(screen);
  const float S = ReadVentSection(screen);
  const float V = ReadCabinetVolume(screen);
  const VentFrequencies frequencies = ComputeVentFrequencies(L, S, V);
  design.SetVent({.section = S, .diameter = design::RoundDiameter(S)});

  // Four digits are enough: the field limits allow at most S = 500 with L = 1 and V = 1, which
  // gives √(29830 × 500), about 3862 Hz.
  console::PrintUsingAt(screen, 18, 10,
                        "Fréq. résonance enceinte évent non bafflé        : #### Hz",
                        {frequencies.f0}, true);
  console::PrintUsingAt(screen, 19, 10,
                        "Fréq. résonance enceinte évent bafflé d'un côté  : #### Hz",
                        {frequencies.f1}, true);
}

void CalculateVolume(console::TextScreen& screen, design::Design& design) {
  StartCalculation(screen, "*** Calcul du volume de l'enceinte ***");
  const float L = ReadVentLength(screen);
  const float S = ReadVentSection(screen);
  const float f = ReadResonanceFrequency(screen);
  const VentVolumes volumes = ComputeVentVolumes(L, S, f);
  design.SetVent({.section = S, .diameter = design::RoundDiameter(S)});

  console::PrintUsingAt(screen, 18, 12, "(Event non bafflé) volume de l'enceinte: ####.# L",
                        {volumes.V0}, true);
  // Printed from column 1 of row 19, where the line end above left the cursor. This label is 11
  // characters longer than the one starting at column 12, so the two volumes line up.
  console::PrintUsing(screen, "(Event bafflé d'un seul coté) volume de l'enceinte: ####.# L",
                      {volumes.V1}, true);
}

// Keys 1 to 4, in menu order; each runs below the menu, which stays.
constexpr std::array kCalculations{CalculateLength, CalculateSection, CalculateFrequency,
                                   CalculateVolume};
// Must stay outside 1 to the size of kCalculations, since it is tested first and would hide a
// calculation with the same number.
constexpr int kReturnKey = 5;

}  // namespace

console::ScreenId VentMenuScreen(console::TextScreen& screen, design::Design& design) {
  DrawMenu(screen);
  for (;;) {
    // Results stay on screen during this wait, as nothing is wiped until another calculation
    // starts.
    screen.WaitForKey();
    const int key = screen.ReadMenuKey();
    if (key == kReturnKey) return {console::Screen::kMainMenu};
    // Other keys are ignored and the loop waits again. The test also keeps the index within the
    // array: key 1 runs entry 0, key 4 entry 3.
    if (key >= 1 && key <= static_cast<int>(kCalculations.size())) {
      kCalculations[static_cast<std::size_t>(key - 1)](screen, design);
    }
  }
}

}  // namespace kaldorex::cabinet
