// What a driver can take at its rated power: its mechanics from the
// small-signal values, the power that takes the cone to Xmax and the maximum
// level. In double from the stored values.
#pragma once

namespace kaldorex::acoustics {

// The level (dB SPL) of a reference efficiency of 1 at 1 W, 1 m, in half
// space.
inline constexpr double kReferenceLevel = 112;

// The driver's mechanics from its small-signal values and its large-signal
// ones.
struct DriverMechanics {
  double Sd = 0;    // m², the membrane's area
  double Cms = 0;   // m/N
  double Mms = 0;   // kg
  double Bl = 0;    // T·m
  double X0 = 0;    // m, the peak static excursion at Pe on Re
  double eta0 = 0;  // the reference efficiency
};

// `diameter` the membrane's in cm, Fr in Hz, Vas in m³, Re in ohms, Pe in W.
DriverMechanics ComputeDriverMechanics(float Fr, float Vas, float diameter, float Re, float Qes,
                                       float Pe);

// The reference efficiency η0 alone (Fr in Hz, Vas in m³): it needs neither
// the membrane nor the power.
double ReferenceEfficiency(float Fr, float Vas, float Qes);

// The power (W) at which an excursion X found at Pe reaches Xmax (same unit).
double PowerAtExcursionLimit(float Pe, double X, float Xmax);

// The maximum level (dB SPL at 1 m) where the design's response is
// `magnitude` and its excursion at Pe is X: Pe, or less where X would pass
// Xmax (same unit).
double MaximumLevel(double eta0, float Pe, double X, float Xmax, double magnitude);

}  // namespace kaldorex::acoustics
