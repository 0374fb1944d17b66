#include "measure/driver_measurement_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/colors.h"
#include "console/fields.h"
#include "console/layout.h"
#include "console/masks.h"
#include "measure/driver_parameters.h"

namespace kaldorex::measure {

using namespace console::colors;

namespace {

using console::Above;
using console::AtLeast;
using console::AtMost;
using console::Below;
using console::BoundTest;
using console::NumericField;
using console::ScreenText;

constexpr std::array kOpeningLines{
    ScreenText{1, 5, kCyan,
               "***** Détermination expérimentale des paramètres d'un Haut Parleur *****"},
    ScreenText{3, 1, kLightGrey,
               "Cette méthode met en jeu le tracé soigné de Z(f) pour 20 < f < 200 Hz,"},
    ScreenText{4, 1, kLightGrey,
               "  suivi de la mesure de la nouvelle fréquence de résonance du HP, après"},
    ScreenText{5, 1, kLightGrey,
               "  collage d'une masse additionnelle (40 à 60 g de patafix), au centre du dôme."},
};

constexpr std::array kWarningLines{
    ScreenText{22, 1, kLightGrey,
               "Attention ! Grande sensibilité de ces calculs aux petites erreurs de mesure."},
    ScreenText{23, 1, kLightGrey,
               "Un traitement statistique sur cinq séries de mesures complètes est conseillé."},
};

constexpr int kBrandRow = 6;
constexpr console::Color kBrandColor = kYellow;
constexpr std::string_view kBrandPrompt = "Marque/ref HP: ";

// Where a field sits on the screen; its tests come from the values already
// accepted.
struct FieldLayout {
  int row;
  int unitColumn;  // 0: no unit label
  std::string_view unit;
  int promptColumn;
  std::string_view prompt;
  int blankColumn;
  int blankCount;
  std::string_view message;
  int echoColumn;
  std::string_view echoMask;
};

constexpr FieldLayout kRccField{
    6, 0, "", 39, " Rcc de la bobine du HP : ", 65, 16, "0,1 < Rcc < 32", 65, "##.# Ohms"};
constexpr FieldLayout kZmaxField{7,
                                 0,
                                 "",
                                 1,
                                 "Impédance maximale à la résonance                            ",
                                 62,
                                 19,
                                 "0,1 < Zmax < 100 et Zmax > Rcc",
                                 65,
                                 "##.# Ohms"};
constexpr FieldLayout kF1Field{
    9, 0, "", 1, "F1 lue sur le graphe Z(f) : ", 29, 13, "10 Hz < F1 < 1000 Hz", 29, "## Hz"};
constexpr FieldLayout kF2Field{
    9, 0, "", 40, "F2 lue sur le graphe Z(f) : ", 68, 13, " F1 < F2 < 1000", 68, "### Hz"};
constexpr FieldLayout kMadField{14,
                                62,
                                "g",
                                1,
                                "Masse additionnelle utilisée                       Mad = ",
                                57,
                                23,
                                "10 g < Mad < 100 g",
                                58,
                                "## g"};
constexpr FieldLayout kFr2Field{15,
                                0,
                                "",
                                1,
                                "Nouvelle fréquence de résonance obtenue            Fr2 = ",
                                57,
                                24,
                                "10 < Fr2 < Fr",
                                57,
                                " ## Hz"};
constexpr FieldLayout kDhpField{17,
                                67,
                                "cm",
                                1,
                                "Diamètre actif du HP                               Dhp = ",
                                57,
                                23,
                                "5 cm < Dhp < 50 cm",
                                58,
                                "##.# cm"};

// Result lines start at column 1.

constexpr ScreenText kMeanImpedanceLine{
    8, 1, kLightGrey, "Impédance moyenne pour lecture graphique de f1 et f2 :          ##.# Ohms"};
constexpr ScreenText kFrLine{10, 1, kYellow,
                             "Fréquence de résonance du HP                        Fr = ### Hz"};
constexpr ScreenText kQmLine{11, 1, kLightGrey,
                             "Coeff. surtension mécanique                         Qm = ##.##"};
constexpr ScreenText kQeLine{12, 1, kLightGrey,
                             "Coeff. surtension électrique                        Qe = ##.##"};
constexpr ScreenText kQtsLine{13, 1, kYellow,
                              "Coeff. surtension totale                           Qts = ##.##"};
constexpr ScreenText kMmsLine{16, 1, kLightGrey,
                              "Masse mobile de l'équipage                         Mms = #.### kg"};
constexpr ScreenText kShpLine{18, 1, kLightGrey,
                              "Surface active de la membrane HP                   Shp = #.#### m²"};
constexpr ScreenText kVasLine{19, 1, kYellow,
                              "Vol. d'air équivalent à l'élasticité susp. du HP   Vas = ###.# L"};
constexpr ScreenText kBlLine{20, 1, kLightGrey,
                             "Facteur de force du HP                              BL = ##.## N/A"};

constexpr int kFooterColumn = 5;
constexpr std::string_view kFooterText =
    "------ 1:Retour au menu Param HP    2:Menu principal    3:Quitter ------";

// The values of one pass, each stored once. Mad and Dhp hold the typed
// grams and centimetres until they are converted.
struct Measurement {
  std::string brandRef;
  float Rcc = 0, Zmax = 0, F1 = 0, F2 = 0, Mad = 0, Fr2 = 0, Dhp = 0;
  ImpedancePeak peak;
  QualityFactors q;
  float Mms = 0, Shp = 0;
  Compliance compliance;
  float BL = 0;
};

void PrintResult(console::TextScreen& screen, const ScreenText& line, double value) {
  console::PrintUsingAt(screen, line, {value});
}

float AskField(console::TextScreen& screen, const FieldLayout& layout,
               std::vector<BoundTest> tests) {
  // The entry is wiped once typed, then the accepted value is echoed over it.
  NumericField field =
      console::RowField({layout.row, layout.promptColumn, layout.blankColumn, layout.blankCount},
                        layout.prompt, std::move(tests), layout.message);
  field.blankOut->when = console::BlankOutTime::kAfterEntry;
  if (layout.unitColumn != 0) {
    field.extras = [&layout](console::TextScreen& s) {
      s.MoveCursor(layout.row, layout.unitColumn);
      s.PrintText(layout.unit);
    };
  }
  field.echo = console::Echo{layout.row, layout.echoColumn, std::string(layout.echoMask)};
  return console::ReadNumberInRange(screen, field);
}

void DrawOpening(console::TextScreen& screen) {
  screen.ClearScreen();
  console::PrintAt(screen, kOpeningLines);
}

void AskBrand(console::TextScreen& screen, Measurement& m) {
  screen.MoveCursor(kBrandRow, 1);
  screen.SetColor(kBrandColor);
  m.brandRef = screen.ReadTextItem(kBrandPrompt);
  screen.SetColor(kLightGrey);
}

void AskImpedances(console::TextScreen& screen, Measurement& m) {
  m.Rcc = AskField(screen, kRccField, {AtLeast(0.1), AtMost(32)});
  m.Zmax = AskField(screen, kZmaxField, {AtLeast(0.1), AtMost(100), Above(m.Rcc)});
  m.peak = ReadImpedancePeak(m.Rcc, m.Zmax);
  PrintResult(screen, kMeanImpedanceLine, m.peak.Zm);
}

void AskBandwidth(console::TextScreen& screen, Measurement& m) {
  m.F1 = AskField(screen, kF1Field, {AtLeast(10), Below(1000)});
  // F1 = 10 with F2 one float step above it narrows Fr to exactly 10, which
  // would leave no Fr2 with 10 <= Fr2 < Fr.
  BoundTest leavesRoomForFr2;
  leavesRoomForFr2.passes = [F1 = m.F1](float F2) { return ResonanceFrequency(F1, F2) > 10; };
  m.F2 = AskField(screen, kF2Field, {Above(m.F1), AtMost(1000), leavesRoomForFr2});
  m.q = ComputeQualityFactors(m.peak.r0, m.F1, m.F2);
  PrintResult(screen, kFrLine, m.q.Fr);
  PrintResult(screen, kQmLine, m.q.Qm);
  PrintResult(screen, kQeLine, m.q.Qe);
  PrintResult(screen, kQtsLine, m.q.Qts);
}

void AskAddedMass(console::TextScreen& screen, Measurement& m) {
  m.Mad = AskField(screen, kMadField, {AtLeast(10), AtMost(100)});
  m.Mad = GramsToKilograms(m.Mad);
  m.Fr2 = AskField(screen, kFr2Field, {Below(m.q.Fr), AtLeast(10)});
  m.Mms = MovingMass(m.Mad, m.q.Fr, m.Fr2);
  PrintResult(screen, kMmsLine, m.Mms);
}

void AskMembrane(console::TextScreen& screen, Measurement& m) {
  m.Dhp = AskField(screen, kDhpField, {AtLeast(5), AtMost(50)});
  m.Dhp = CentimetresToMetres(m.Dhp);
  m.Shp = MembraneArea(m.Dhp);
  PrintResult(screen, kShpLine, m.Shp);
  m.compliance = ComputeCompliance(m.Mms, m.Shp, m.q.Fr);
  PrintResult(screen, kVasLine, m.compliance.Vas * 1000.0);
  m.BL = ForceFactor(m.q.Fr, m.Mms, m.Rcc, m.q.Qe);
  PrintResult(screen, kBlLine, m.BL);
}

console::ScreenId Footer(console::TextScreen& screen) {
  switch (console::SubMenuFooter(screen, kFooterColumn, kFooterText, 3)) {
    case 1:
      return {console::Screen::kDriverMeasurement};
    case 2:
      return {console::Screen::kMainMenu};
    default:
      return {console::Screen::kQuit};
  }
}

}  // namespace

console::ScreenId DriverMeasurementScreen(console::TextScreen& screen) {
  Measurement m;
  DrawOpening(screen);
  AskBrand(screen, m);
  AskImpedances(screen, m);
  AskBandwidth(screen, m);
  AskAddedMass(screen, m);
  AskMembrane(screen, m);
  console::PrintAt(screen, kWarningLines);
  return Footer(screen);
}

}  // namespace kaldorex::measure
