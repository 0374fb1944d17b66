// The responses of a driver in a closed or a vented box, and the cone's and
// the vent's motion they imply, from the lumped model (in double from the
// stored values). The vented box's fourth-order denominator is written once,
// here, for the response, the excursion and the vent's air speed.
#pragma once

#include <complex>

namespace kaldorex::acoustics {

using Complex = std::complex<double>;

// The leakage losses assumed for every vented box the model draws.
inline constexpr double kLeakageQ = 7;

// The vented box's polynomial x⁴ + a1·x³ + a2·x² + a3·x + 1 in x = jωT0, for
// a driver (Fr, Qts, Vas in m³) in a box of Vb (m³) tuned to Fb with leakage
// losses QL; QL may be infinite (no leaks).
struct VentedAlignment {
  double T0 = 0;  // s, 1 / (2π √(Fr·Fb))
  double h = 0;   // Fb / Fr
  double a1 = 0, a2 = 0, a3 = 0;
};
VentedAlignment VentedAlignmentOf(float Fr, float Qts, float Vas, float Vb, float Fb, double QL);

// The polynomial at f (Hz).
Complex VentedDenominator(const VentedAlignment& a, double f);

// G(f) = x⁴ / D(x) of the vented box, and its modulus.
Complex VentedBoxTransfer(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL);
double VentedBoxMagnitude(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL);

// G(f) = y² / (y² + y/Qtc + 1), y = j f/Fc, of a closed box of resonance Fc
// and quality factor Qtc, and its modulus.
Complex ClosedBoxTransfer(double f, float Fc, float Qtc);
double ClosedBoxMagnitude(double f, float Fc, float Qtc);

// The peak cone excursion at f (Hz) in the vented box, in the unit of X0
// (the static excursion at the same power).
double VentedExcursion(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                       double X0);

// The peak air speed (m/s) in a round vent of Dv (cm) of the same box, for a
// membrane of Sd (m²) and X0 in metres.
double VentAirSpeed(double f, float Fr, float Qts, float Vas, float Vb, float Fb, double QL,
                    double Sd, double X0, float Dv);

// The peak cone excursion at f in a closed box of Vc (m³), resonance Fc and
// quality factor Qtc, in the unit of X0.
double ClosedExcursion(double f, float Vas, float Vc, float Fc, float Qtc, double X0);

}  // namespace kaldorex::acoustics
