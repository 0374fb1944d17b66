/*
 * Holds the design in progress and passes results from one step to the next. Accepted values go
 * both into the current driver or box and into the memory, as driver records or last numbers.
 * carried_ marks last numbers that came from a result: Number prefers those to the driver's record
 * until the quantity is typed again. Changing to a different driver drops the box.
 */
#include "design/design.h"

#include <utility>

#include "acoustics/air.h"
#include "acoustics/driver_mechanics.h"
#include "acoustics/impedance.h"
#include "acoustics/stored.h"

namespace kaldorex::design {

float Driver::VasCubicMetres() const {
  return acoustics::LitresToCubicMetres(Vas);
}

std::vector<NamedValue> Driver::Values() const {
  std::vector<NamedValue> values{{kMembraneDiameter.name, membraneDiameter},
                                 {kFr.name, Fr},
                                 {kQts.name, Qts},
                                 {kVas.name, Vas}};
  // Only values the driver holds are listed, so a missing one leaves what its record already knows
  // untouched.
  const std::pair<const Quantity&, const std::optional<float>&> large[] = {
      {kRe, Re}, {kQes, Qes}, {kLe, Le}, {kXmax, Xmax}, {kPe, Pe}};
  for (const auto& [quantity, value] : large) {
    if (value) values.emplace_back(quantity.name, *value);
  }
  return values;
}

std::optional<DriverDerived> Derived(const Driver& driver) {
  // From 1/Qts = 1/Qes + 1/Qms, Qms is Qes·Qts/(Qes − Qts): 0.4 and 0.35 give 0.14/0.05 = 2.8.
  // Equal values would divide by zero and a smaller Qes would give a negative Q.
  if (!driver.Re || !driver.Qes || !(*driver.Qes > driver.Qts)) return std::nullopt;
  const acoustics::DriverMechanics m = acoustics::ComputeDriverMechanics(
      driver.Fr, driver.VasCubicMetres(), driver.membraneDiameter, *driver.Re, *driver.Qes, 0);
  return DriverDerived{m.Sd,  m.Cms, m.Mms, m.Bl, acoustics::MechanicalQ(*driver.Qes, driver.Qts),
                       m.eta0};
}

float RoundSection(float D) {
  return acoustics::ToStored(acoustics::CircleArea(D));
}

float RoundDiameter(float S) {
  return acoustics::ToStored(acoustics::CircleDiameter(S));
}

// A carried quantity is read from the last numbers directly, because the memory would answer with
// the current record's value first. With 7 cm in the record and 10 cm carried, this gives 10.
std::optional<float> Design::Number(std::string_view quantity) const {
  if (carried_.contains(quantity)) {
    const Numbers& last = memory_.LastNumbers();
    if (auto it = last.find(quantity); it != last.end()) return it->second;
  }
  return memory_.Number(quantity);
}

void Design::Typed(std::string_view quantity, float value) {
  if (auto it = carried_.find(quantity); it != carried_.end()) carried_.erase(it);
  memory_.Remember(quantity, value);
}

void Design::Carry(const Quantity& quantity, float value) {
  // The memory keeps no value that is not finite, and neither is it carried.
  if (!std::isfinite(value)) return;
  memory_.Remember(quantity.name, value);
  carried_.emplace(quantity.name);
}

void Design::SetDriver(Driver driver) {
  driverHanded_ = false;
  memory_.KeepDriver(driver.brand, driver.Values());
  // Its record may know more than the five entries: what the curve pages or
  // a measurement gave of it before, in this run or an earlier one.
  if (const DriverRecord* record = memory_.CurrentDriver()) {
    // Only gaps are filled: an Re that came with the driver stays, while a missing Le is taken
    // from the record.
    for (auto [quantity, value] :
         {std::pair{&kRe, &driver.Re}, std::pair{&kQes, &driver.Qes}, std::pair{&kLe, &driver.Le},
          std::pair{&kXmax, &driver.Xmax}, std::pair{&kPe, &driver.Pe}}) {
      const auto known = record->values.find(quantity->name);
      if (!*value && known != record->values.end()) *value = known->second;
    }
  }
  // Must come before the move, as it compares the new driver with the one driver_ still holds.
  DropBoxUnlessSame(driver);
  driver_ = std::move(driver);
}

// Another driver has no chosen volume yet: the last one's box was chosen for
// that driver alone.
void Design::DropBoxUnlessSame(const Driver& driver) {
  // The large-signal values are left out of the comparison, so learning Re or Le of the same
  // driver keeps its box.
  const bool same = driver_ && driver_->brand == driver.brand &&
                    driver_->membraneDiameter == driver.membraneDiameter &&
                    driver_->Fr == driver.Fr && driver_->Qts == driver.Qts &&
                    driver_->Vas == driver.Vas;
  if (!same) box_.reset();
}

void Design::SetCurveValues(const std::optional<LargeSignal>& values, std::optional<float> Dv,
                            std::optional<float> Le) {
  std::vector<NamedValue> kept;
  if (values) {
    kept = {{kRe.name, values->Re},
            {kQes.name, values->Qes},
            {kXmax.name, values->Xmax},
            {kPe.name, values->Pe}};
    if (driver_) {
      driver_->Re = values->Re;
      driver_->Qes = values->Qes;
      driver_->Xmax = values->Xmax;
      driver_->Pe = values->Pe;
    }
  }
  if (Le) {
    kept.emplace_back(kLe.name, *Le);
    if (driver_) driver_->Le = *Le;
  }
  if (Dv) {
    kept.emplace_back(kVentDiameter.name, *Dv);
    if (box_) box_->ventDiameter = *Dv;
    // Typed again, the diameter is the last value once more.
    if (auto it = carried_.find(kVentDiameter.name); it != carried_.end()) carried_.erase(it);
  }
  // The values reach the record in a single call, which also makes it the newest. Without a
  // current driver they are not recorded.
  if (driver_) memory_.KeepDriver(driver_->brand, kept);
  // Only the section is carried, not the diameter: 10 cm gives π·5² ≈ 78.5 cm².
  if (Dv) Carry(kVentSection, RoundSection(*Dv));
}

void Design::SetCoilValues(float Re, float Qes, float Le) {
  // The current driver and the memory's current record can differ, since remembering a known brand
  // selects its record without setting a driver here. Each is therefore updated on its own.
  if (driver_) {
    driver_->Re = Re;
    driver_->Qes = Qes;
    driver_->Le = Le;
  }
  // Copied: keeping the values moves the record.
  if (const DriverRecord* record = memory_.CurrentDriver()) {
    const std::string brand = record->brand;
    memory_.KeepDriver(brand, {{kRe.name, Re}, {kQes.name, Qes}, {kLe.name, Le}});
  }
}

// Nothing is written to the memory here; that happens when the driver comes back through
// SetDriver, which also ends the hand-over.
void Design::HandOverDriver(Driver driver) {
  DropBoxUnlessSame(driver);
  driver_ = std::move(driver);
  driverHanded_ = true;
}

// Gives the driver once per hand-over; it stays the current driver afterwards.
std::optional<Driver> Design::TakeHandedDriver() {
  if (!driverHanded_) return std::nullopt;
  driverHanded_ = false;
  return driver_;
}

void Design::ChooseVentedBox(float volume, float tuning) {
  // The whole box is replaced, so an earlier vent diameter is forgotten until SetCurveValues gives
  // one again.
  box_ = Box{.kind = BoxKind::kVented, .volume = volume, .tuning = tuning, .ventDiameter = {}};
  Carry(kTuningFrequency, tuning);
}

void Design::SetCutSizes(const CutSizes& sizes) {
  cutSizes_ = sizes;
  Carry(kBaffleWidth, sizes.outerWidth);
}

void Design::SetVent(const Vent& vent) {
  vent_ = vent;
  Carry(kVentDiameter, vent.diameter);
}

}  // namespace kaldorex::design
