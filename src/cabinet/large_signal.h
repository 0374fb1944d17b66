// What a driver in its box can take at its rated power: the cone's peak
// excursion, the vent's peak air speed and the maximum level, from the
// lumped model of the driver, the box and its vent. Every figure in double
// from the stored values; no screen here.
#pragma once

namespace kaldorex::cabinet {

// The driver's mechanics from its small-signal values and the large-signal
// ones asked on the curve pages.
struct DriverMechanics {
  double Sd = 0;    // m², the membrane's area
  double Cms = 0;   // m/N
  double Mms = 0;   // kg
  double Bl = 0;    // T·m
  double X0 = 0;    // m, the peak static excursion at Pe on Re
  double eta0 = 0;  // the reference efficiency
};

// `diameter` the membrane's in cm, Vas in m³, Re in ohms, Pe in W.
DriverMechanics ComputeDriverMechanics(float Fr, float Vas, float diameter, float Re, float Qes,
                                       float Pe);

// The section (m²) of a round membrane or vent of diameter D in cm.
double RoundArea(float D);

// The peak cone excursion at f (Hz) in a vented box of Vb (m³) tuned to Fb,
// with leakage losses QL (infinite: no leaks), in the unit of X0.
double VentedExcursion(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                       double X0);

// The peak air speed (m/s) in a round vent of Dv (cm) of the same box.
double VentAirSpeed(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                    double Sd, double X0, float Dv);

// The peak cone excursion at f in a closed box of Vc (m³), resonance Fc and
// quality factor Qtc, in the unit of X0.
double ClosedExcursion(double f, float Vas, float Vc, float Fc, float Qtc, double X0);

// The power (W) at which an excursion X found at Pe reaches Xmax (same unit).
double PowerAtExcursionLimit(float Pe, double X, float Xmax);

// The maximum level (dB SPL at 1 m) where the design's response is
// `magnitude` and its excursion at Pe is X: Pe, or less where X would pass
// Xmax (same unit).
double MaximumLevel(double eta0, float Pe, double X, float Xmax, double magnitude);

}  // namespace kaldorex::cabinet
