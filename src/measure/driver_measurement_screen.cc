/*
 * Leads the user through one measurement pass on a fixed text page: each Ask step reads values
 * within bounds, some of them built from values already accepted, computes what they allow and
 * prints it between the prompts. A single Measurement carries everything from step to step, so the
 * steps have to run in page order. The bounds also keep the divisors of the formulas away from
 * zero. At the end the results go to the design's memory, and the footer picks the next screen,
 * handing the driver over on key 4.
 */
#include "measure/driver_measurement_screen.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acoustics/stored.h"
#include "console/colors.h"
#include "console/cp437.h"
#include "console/fields.h"
#include "console/footers.h"
#include "console/layout.h"
#include "console/masks.h"
#include "design/design.h"
#include "design/quantities.h"
#include "measure/driver_measurement.h"

namespace kaldorex::measure {

using namespace console::colors;

namespace {

using console::Above;
using console::AtLeast;
using console::AtMost;
using console::Below;
using console::Between;
using console::BoundTest;
using console::NumericField;
using console::Passing;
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

// Row 6 is shared: the brand starts at column 1 and the Rcc prompt at column 39.
constexpr int kBrandRow = 6;
constexpr console::Color kBrandColor = kYellow;
constexpr std::string_view kBrandPrompt = "Marque/ref HP: ";

using console::BlankOutTime;

// A unit printed at the right of the entry before each attempt.
std::function<void(console::TextScreen&)> UnitLabel(int row, int column, std::string_view unit) {
  // Captures by value, since the function outlives this call. The view itself is copied but not
  // its characters, so `unit` must be a literal or other text that lasts as long as the field.
  return [=](console::TextScreen& s) {
    s.MoveCursor(row, column);
    s.PrintText(unit);
  };
}

// Every field wipes its entry once typed, then echoes the accepted value
// over it. The tests are given when the field is asked, from the values
// already accepted.
const NumericField kRccField{.row = 6,
                             .promptColumn = 39,
                             .prompt = " Rcc de la bobine du HP : ",
                             .message = "0,1 < Rcc < 32",
                             .blankColumn = 65,
                             .blanks = 16,
                             .blankOutTime = BlankOutTime::kAfterEntry,
                             .echoColumn = 65,
                             .echoMask = "##.# Ohms",
                             .quantity = design::kRe.name};
const NumericField kZmaxField{
    .row = 7,
    .promptColumn = 1,
    .prompt = "Impédance maximale à la résonance                            ",
    .message = "0,1 < Zmax < 100 et Zmax > Rcc",
    .blankColumn = 62,
    .blanks = 19,
    .blankOutTime = BlankOutTime::kAfterEntry,
    .echoColumn = 65,
    .echoMask = "##.# Ohms",
    .quantity = design::kPeakImpedance.name};
// The 13 blanks from column 29 reach column 41, over the start of the F2 prompt at column 40. F1
// therefore has to be asked before F2 is drawn.
const NumericField kF1Field{.row = 9,
                            .promptColumn = 1,
                            .prompt = "F1 lue sur le graphe Z(f) : ",
                            .message = "10 Hz < F1 < 1000 Hz",
                            .blankColumn = 29,
                            .blanks = 13,
                            .blankOutTime = BlankOutTime::kAfterEntry,
                            .echoColumn = 29,
                            .echoMask = "## Hz",
                            .quantity = design::kLowerReadFrequency.name};
const NumericField kF2Field{.row = 9,
                            .promptColumn = 40,
                            .prompt = "F2 lue sur le graphe Z(f) : ",
                            .message = " F1 < F2 < 1000",
                            .blankColumn = 68,
                            .blanks = 13,
                            .blankOutTime = BlankOutTime::kAfterEntry,
                            .echoColumn = 68,
                            .echoMask = "### Hz",
                            .quantity = design::kUpperReadFrequency.name};
// The unit at column 62 lies within the 23 blanks from column 57, so it goes with the typed entry;
// the echo mask brings its own "g".
const NumericField kMadField{.row = 14,
                             .promptColumn = 1,
                             .prompt = "Masse additionnelle utilisée                       Mad = ",
                             .message = "10 g < Mad < 100 g",
                             .blankColumn = 57,
                             .blanks = 23,
                             .blankOutTime = BlankOutTime::kAfterEntry,
                             .extras = UnitLabel(14, 62, "g"),
                             .echoColumn = 58,
                             .echoMask = "## g",
                             .quantity = design::kAddedMass.name};
// The message can name Fr as a bound because row 10 already shows its value when this field is
// asked.
const NumericField kFr2Field{.row = 15,
                             .promptColumn = 1,
                             .prompt = "Nouvelle fréquence de résonance obtenue            Fr2 = ",
                             .message = "10 < Fr2 < Fr",
                             .blankColumn = 57,
                             .blanks = 24,
                             .blankOutTime = BlankOutTime::kAfterEntry,
                             .echoColumn = 57,
                             .echoMask = " ## Hz",
                             .quantity = design::kLoadedFr.name};
const NumericField kDhpField{.row = 17,
                             .promptColumn = 1,
                             .prompt = "Diamètre actif du HP                               Dhp = ",
                             .message = "5 cm < Dhp < 50 cm",
                             .blankColumn = 57,
                             .blanks = 23,
                             .blankOutTime = BlankOutTime::kAfterEntry,
                             .extras = UnitLabel(17, 67, "cm"),
                             .echoColumn = 58,
                             .echoMask = "##.# cm",
                             .quantity = design::kMembraneDiameter.name};

// Result lines start at column 1.

constexpr ScreenText kMeanImpedanceLine{
    8, 1, kLightGrey, "Impédance moyenne pour lecture graphique de f1 et f2 :          ##.# Ohms"};
// The results fill rows 8, 10 to 13, 16 and 18 to 20, between the input rows 6, 7, 9, 14, 15 and
// 17. Moving a line here means checking the fields' rows too.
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
// The mask is in litres while Compliance holds Vas in m³, so the value must be converted before
// printing.
constexpr ScreenText kVasLine{19, 1, kYellow,
                              "Vol. d'air équivalent à l'élasticité susp. du HP   Vas = ###.# L"};
constexpr ScreenText kBlLine{20, 1, kLightGrey,
                             "Facteur de force du HP                              BL = ##.## N/A"};

constexpr console::Footer kFooter{
    5, "------ 1:Retour au menu Param HP    2:Menu principal    3:Quitter ------"};
// The hint shares its row with the messages; if their width grew to reach its column, the build
// would stop here instead of the hint being wiped.
static_assert(kCabinetHint.column > console::kMessageLineWidth);
// One more than the footer text lists: the fourth choice is announced by kCabinetHint alone.
constexpr int kFooterChoices = 4;

// The values of one pass, each stored once. Mad holds the typed grams until
// they are converted; Dhp is in metres, and the typed centimetres are kept
// as typed for the memory (converted back, they may not be the same float).
struct Measurement {
  // In code page 437, as read from the screen; converted to UTF-8 when it leaves for the design.
  std::string brandRef;
  float Rcc = 0, Zmax = 0, F1 = 0, F2 = 0, Mad = 0, Fr2 = 0, Dhp = 0;
  float typedDhp = 0;  // cm
  ImpedancePeak peak;
  QualityFactors q;
  // In kg and m², as the formulas take them.
  float Mms = 0, Shp = 0;
  Compliance compliance;
  float BL = 0;
};

void PrintResult(console::TextScreen& screen, const ScreenText& line, double value) {
  console::PrintUsingAt(screen, line, {value});
}

float AskField(console::TextScreen& screen, const NumericField& layout,
               std::vector<BoundTest> tests) {
  // The layouts are shared constants without tests, so each question works on its own copy and
  // bounds from one pass can't leak into the next.
  NumericField field = layout;
  field.tests = std::move(tests);
  return console::ReadNumberInRange(screen, field);
}

void DrawOpening(console::TextScreen& screen) {
  screen.ClearScreen();
  console::PrintAt(screen, kOpeningLines);
}

void AskBrand(console::TextScreen& screen, Measurement& m) {
  screen.MoveCursor(kBrandRow, 1);
  screen.SetColor(kBrandColor);
  m.brandRef = console::ReadTextField(screen, kBrandPrompt, design::kBrand.name);
  // The numeric fields name no colour of their own, so the yellow of the brand is undone before
  // they are asked.
  screen.SetColor(kLightGrey);
}

void AskImpedances(console::TextScreen& screen, Measurement& m) {
  m.Rcc = AskField(screen, kRccField, Between(0.1, 32));
  // Above(Rcc) keeps r0 over 1, as Qe is divided by r0 - 1. Rcc ends at 32 and Zmax may reach 100,
  // so some value can be accepted. Rcc = 6 and Zmax = 54 give r0 = 9 and Zm = 18.
  m.Zmax = AskField(screen, kZmaxField, {AtLeast(0.1), AtMost(100), Above(m.Rcc)});
  m.peak = ReadImpedancePeak(m.Rcc, m.Zmax);
  // Shown before F1 and F2 are asked, since the user needs this impedance to read them on the
  // curve.
  PrintResult(screen, kMeanImpedanceLine, m.peak.Zm);
}

void AskBandwidth(console::TextScreen& screen, Measurement& m) {
  // F1 stays strictly below 1000 so that there is still an F2 above it and within 1000.
  m.F1 = AskField(screen, kF1Field, {AtLeast(10), Below(1000)});
  // F1 = 10 with F2 one float step above it narrows Fr to exactly 10, which
  // would leave no Fr2 with 10 <= Fr2 < Fr.
  auto leavesRoomForFr2 = [F1 = m.F1](float F2) { return ResonanceFrequency(F1, F2) > 10; };
  // Above(F1) keeps F2 - F1, the divisor of Qm, from being zero. The last test calls the same
  // function that later sets q.Fr, so it judges the very float that will bound Fr2.
  m.F2 = AskField(screen, kF2Field, {Above(m.F1), AtMost(1000), Passing(leavesRoomForFr2)});
  m.q = ComputeQualityFactors(m.peak.r0, m.F1, m.F2);
  PrintResult(screen, kFrLine, m.q.Fr);
  PrintResult(screen, kQmLine, m.q.Qm);
  PrintResult(screen, kQeLine, m.q.Qe);
  PrintResult(screen, kQtsLine, m.q.Qts);
}

void AskAddedMass(console::TextScreen& screen, Measurement& m) {
  m.Mad = AskField(screen, kMadField, Between(10, 100));
  // Overwrites the grams once the range test is done: 50 becomes 0.05. MovingMass returns its
  // result in the unit of Mad, so Mms is in kg only after this step.
  m.Mad = acoustics::GramsToKilograms(m.Mad);
  // Fr2 below Fr makes the ratio in MovingMass exceed 1 and its divisor positive. With Mad = 50 g,
  // Fr = 40 and Fr2 = 20, Mms is 0.05 / 3, about 0.0167 kg.
  m.Fr2 = AskField(screen, kFr2Field, {Below(m.q.Fr), AtLeast(10)});
  m.Mms = MovingMass(m.Mad, m.q.Fr, m.Fr2);
  PrintResult(screen, kMmsLine, m.Mms);
}

void AskMembrane(console::TextScreen& screen, Measurement& m) {
  m.typedDhp = AskField(screen, kDhpField, Between(5, 50));
  m.Dhp = acoustics::CentimetresToMetres(m.typedDhp);
  // Takes the diameter in metres: 20 cm typed is 0.2 m, an area of about 0.0314 m².
  m.Shp = MembraneArea(m.Dhp);
  PrintResult(screen, kShpLine, m.Shp);
  m.compliance = ComputeCompliance(m.Mms, m.Shp, m.q.Fr);
  PrintResult(screen, kVasLine, acoustics::CubicMetresAsLitres(m.compliance.Vas));
  // Draws on all the earlier steps except the membrane's. Fr = 40, Mms = 0.0167, Rcc = 6 and Qe =
  // 0.25 give the square root of about 100.5, so BL is near 10.03.
  m.BL = ForceFactor(m.q.Fr, m.Mms, m.Rcc, m.q.Qe);
  PrintResult(screen, kBlLine, m.BL);
}

// The driver as measured, in the units its prompts ask for elsewhere.
design::Driver MeasuredDriver(const Measurement& m) {
  // Qm, Mms and BL are not passed on here; KeepMeasuredDriver alone keeps them.
  design::Driver driver;
  driver.brand = console::Cp437ToUtf8(m.brandRef);
  driver.membraneDiameter = m.typedDhp;
  driver.Fr = m.q.Fr;
  driver.Qts = m.q.Qts;
  driver.Vas = acoustics::CubicMetresToLitres(m.compliance.Vas);
  driver.Re = m.Rcc;
  driver.Qes = m.q.Qe;
  return driver;
}

// Kept as a driver and as the last value of each quantity, with what was
// measured besides.
void KeepMeasuredDriver(design::Memory& memory, const Measurement& m) {
  // One list serves both the driver and the last values, so the two agree. Mms is kept in grams
  // although the screen shows kilograms.
  const std::vector<design::NamedValue> values{
      {design::kMembraneDiameter.name, m.typedDhp},
      {design::kRe.name, m.Rcc},
      {design::kFr.name, m.q.Fr},
      {design::kQts.name, m.q.Qts},
      {design::kVas.name, acoustics::CubicMetresToLitres(m.compliance.Vas)},
      {design::kQms.name, m.q.Qm},
      {design::kQes.name, m.q.Qe},
      {design::kMms.name, acoustics::KilogramsToGrams(m.Mms)},
      {design::kBl.name, m.BL},
  };
  const std::string brand = console::Cp437ToUtf8(m.brandRef);
  memory.RememberText(design::kBrand.name, brand);
  memory.KeepDriver(brand, values);
  memory.Remember(values);
}

// Key 4 hands the driver to the driver screen, which types it in.
console::ScreenId MeasurementFooter(console::TextScreen& screen, design::Design& design,
                                    const Measurement& m) {
  // Drawn before the footer asks for its key, so that the fourth choice is visible while the user
  // decides.
  console::ShowStatusText(screen, kCabinetHint);
  const int choice = console::SubMenuFooter(screen, kFooter, kFooterChoices);
  if (choice == 4) {
    // The driver must be in the design before the cabinet screen is returned, as that screen takes
    // it from there.
    design.HandOverDriver(MeasuredDriver(m));
    return {console::Screen::kDriverInCabinet};
  }
  return console::FooterChoice(choice, {console::Screen::kDriverMeasurement});
}

}  // namespace

console::ScreenId DriverMeasurementScreen(console::TextScreen& screen, design::Design& design) {
  // Local to the call, so choosing this screen again starts from zeros. A step run too early would
  // compute with those zeros instead of measured values.
  Measurement m;
  DrawOpening(screen);
  AskBrand(screen, m);
  AskImpedances(screen, m);
  AskBandwidth(screen, m);
  AskAddedMass(screen, m);
  AskMembrane(screen, m);
  // Done before the footer, so the results are kept whichever key is chosen, quitting included.
  KeepMeasuredDriver(design.Memory(), m);
  console::PrintAt(screen, kWarningLines);
  return MeasurementFooter(screen, design, m);
}

}  // namespace kaldorex::measure
