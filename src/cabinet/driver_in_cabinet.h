// The figures of a driver mounted in a bass-reflex or a closed box. Every
// result is stored as a 32-bit float, each formula being evaluated in double
// from the stored values in the order the formulas are written.
#pragma once

#include <optional>

namespace kaldorex::cabinet {

// 20·Vas·Qts^3.3 in m³ (Vas in m³).
float OptimalVolume(float Vas, float Qts);

// The bass-reflex volume of a standard column: S·Vas·Qts² in m³.
float StandardVolume(float S, float Vas, float Qts);

// One bass-reflex column: the volume it was given, its -3 dB and tuning
// frequencies.
struct BassReflexTuning {
  float Vb = 0;
  float F3 = 0;
  float Fb = 0;
};
BassReflexTuning SimplifiedTuning(float Vb, float Fr, float Qts, float Vas);
BassReflexTuning RigorousTuning(float Vb, float Fr, float Vas);

// Length in cm of a round vent of diameter D (m) tuning Vb (m³) to Fb (Hz),
// less its end correction; a length above 9999.9 cm is returned as 0.
float VentLength(float tubeDiameter, float Vb, float Fb);
// A vent cell stays blank below 3 cm: too short to build, or negative when
// the end correction exceeds the Helmholtz length.
bool VentCellBlank(float ventLength);

// One closed-box column; a is the intermediate 1/Qtc² - 2.
struct ClosedBox {
  float Qtc = 0;
  float Vc = 0;
  float Fc = 0;
  float a = 0;
  float F3 = 0;
  float level = 0;  // dB at Fc
};
// From a target Qtc; none when Qtc <= Qts, as no volume can raise the
// driver's Qts to it.
std::optional<ClosedBox> ClosedBoxForQtc(float Qtc, float Fr, float Qts, float Vas);
// From a given volume Vc in m³.
ClosedBox ClosedBoxForVolume(float Vc, float Fr, float Qts, float Vas);

// The volume of a closed box Vc (m³) once damped, in litres: 1.2 Vc, in
// double and not stored, as its cell shows it.
double DampedVolumeInLitres(float Vc);

// The coefficient S that a chosen volume Vb (m³) implies.
float ChosenCoefficient(float Vb, float Qts, float Vas);
// S is shown as a number while it prints below 100.0, as ">100" from there
// on.
bool CoefficientShown(float S);

}  // namespace kaldorex::cabinet
