/*
 * Works out the impedance magnitude of the design's woofer at one frequency. The current box
 * becomes an acoustic load, which together with the driver's values gives a complex impedance; the
 * last compensation network is counted in when it fits, and the magnitude is returned as a float.
 * Nothing is kept between calls, so each result follows the design as it stands.
 */
#include "crossover/woofer_impedance.h"

#include <complex>

#include "acoustics/crossover_network.h"
#include "acoustics/impedance.h"
#include "acoustics/stored.h"

namespace kaldorex::crossover {

namespace {

acoustics::BoxLoad LoadOf(const std::optional<design::Box>& box) {
  if (!box) return acoustics::BoxLoad::FreeAir();
  const double volume = acoustics::LitresToCubicMetres(box->volume);
  if (box->kind == design::BoxKind::kClosed) return acoustics::BoxLoad::Closed(volume);
  // A vented box is only recorded with its tuning.
  if (!box->tuning) return acoustics::BoxLoad::FreeAir();
  return acoustics::BoxLoad::Vented(volume, *box->tuning);
}

}  // namespace

std::optional<float> WooferImpedanceAt(const design::Design& design, float f) {
  const std::optional<design::Driver>& driver = design.CurrentDriver();
  // The negated comparison also refuses a NaN Qes, which a plain <= would let through.
  if (!driver || !driver->Re || !driver->Le || !driver->Qes || !(*driver->Qes > driver->Qts))
    return std::nullopt;
  const float Re = *driver->Re, Le = *driver->Le;
  const acoustics::ImpedanceDriver model{.Re = Re,
                                         .Le = acoustics::MillihenriesAsHenries(Le),
                                         .Fr = driver->Fr,
                                         .Qes = *driver->Qes,
                                         .Qts = driver->Qts,
                                         .Vas = driver->VasCubicMetres()};
  const std::complex<double> Zw = acoustics::DriverImpedance(model, LoadOf(design.CurrentBox()), f);
  // A network computed for another coil is not across this one.
  const std::optional<design::Compensation>& network = design.LastCompensation();
  // Compared exactly: with a network computed for 0.5 mH, a driver now at 0.6 mH counts as
  // uncompensated.
  const bool compensated = network && network->Re == Re && network->Le == Le;
  return acoustics::ToStored(std::abs(acoustics::WooferLoad(f, Zw, Re, Le, compensated)));
}

}  // namespace kaldorex::crossover
