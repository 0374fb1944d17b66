// The design the screens work on: the current driver, its box and the
// results the screens last computed, built on the memory, which keeps what
// lasts between runs. No screen and no file here.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "design/memory.h"
#include "design/quantities.h"

namespace kaldorex::design {

// A driver as its values were typed or measured, in the units its prompts
// ask for. What follows from them is worked out again, never kept.
struct Driver {
  std::string brand;           // UTF-8
  float membraneDiameter = 0;  // cm
  float Fr = 0;                // Hz
  float Qts = 0;
  float Vas = 0;  // L
  // The large-signal values, once a screen has asked them.
  std::optional<float> Re{};  // ohm
  std::optional<float> Qes{};
  std::optional<float> Le{};    // mH
  std::optional<float> Xmax{};  // mm
  std::optional<float> Pe{};    // W

  // Vas in m³, as the formulas take it.
  float VasCubicMetres() const;
  // The values it holds, by quantity, for the memory's record.
  std::vector<NamedValue> Values() const;

  friend bool operator==(const Driver&, const Driver&) = default;
};

// The values the curve pages ask of a driver.
struct LargeSignal {
  float Re = 0;    // ohm
  float Qes = 0;   //
  float Xmax = 0;  // mm
  float Pe = 0;    // W
};

// What follows from a driver: membrane area (m²), compliance (m/N), moving
// mass (kg), force factor (T·m), mechanical Q and reference efficiency.
struct DriverDerived {
  double Sd = 0;
  double Cms = 0;
  double Mms = 0;
  double Bl = 0;
  double Qms = 0;
  double eta0 = 0;
};
// From the acoustic model, once the driver holds Re and a Qes above its Qts.
std::optional<DriverDerived> Derived(const Driver& driver);

enum class BoxKind { kClosed, kVented };

struct Box {
  BoxKind kind = BoxKind::kClosed;
  float volume = 0;                     // L
  std::optional<float> tuning{};        // Hz, vented only
  std::optional<float> ventDiameter{};  // cm, vented only
  friend bool operator==(const Box&, const Box&) = default;
};

// The cut list last shown (cm).
struct CutSizes {
  float outerHeight = 0;
  float outerWidth = 0;
  float innerHeight = 0;
  float innerDepth = 0;
  friend bool operator==(const CutSizes&, const CutSizes&) = default;
};

// The round vent a vent calculation gives: its section (cm²) and diameter
// (cm).
struct Vent {
  float section = 0;
  float diameter = 0;
  friend bool operator==(const Vent&, const Vent&) = default;
};

// The impedance compensation last computed: for a coil of Re (ohm) and Le
// (mH), the resistor R (ohm) and the capacitor C (F).
struct Compensation {
  float Re = 0;
  float Le = 0;
  float R = 0;
  float C = 0;
  friend bool operator==(const Compensation&, const Compensation&) = default;
};

// The section (cm²) of a round vent of diameter D (cm), π(D/2)², and the
// diameter (cm) of a round vent of section S (cm²), 2√(S/π), with the
// model's double π.
float RoundSection(float D);
float RoundDiameter(float S);

class Design {
 public:
  // Starts with the memory's last values and no current driver.
  explicit Design(design::Memory& memory) : memory_(memory) {}
  Design(const Design&) = delete;
  Design& operator=(const Design&) = delete;

  design::Memory& Memory() { return memory_; }
  const design::Memory& Memory() const { return memory_; }

  // What an entry of `quantity` recalls: a result carried to it since it was
  // last typed, otherwise what the memory recalls (the current record's
  // value first for a driver's quantity).
  std::optional<float> Number(std::string_view quantity) const;
  // A value an entry accepted: the last value of its quantity.
  void Typed(std::string_view quantity, float value);
  // A result that counts as the last value of `quantity`, as if typed there.
  void Carry(const Quantity& quantity, float value);

  // The driver the screens last accepted, or none.
  const std::optional<Driver>& CurrentDriver() const { return driver_; }
  // Makes it the current driver and keeps it whole in the memory.
  void SetDriver(Driver driver);
  // What the curve pages asked: the large-signal values, the vent diameter
  // and the coil's inductance Le (mH), each where given. They join the
  // current driver (the diameter its box) and its record, and the
  // diameter's section goes on to the vent screen's section.
  void SetCurveValues(const std::optional<LargeSignal>& values, std::optional<float> Dv,
                      std::optional<float> Le = std::nullopt);
  // The woofer's coil values the 2-way screen's curve pages asked: Re (ohm),
  // Qes and Le (mH). They join the current driver and the record the memory
  // recalls a driver's values from, as the driver screen's curve pages keep
  // theirs.
  void SetCoilValues(float Re, float Qes, float Le);
  // A measured driver handed to the driver screen, which types it in: the
  // current driver until that screen takes it.
  void HandOverDriver(Driver driver);
  std::optional<Driver> TakeHandedDriver();

  // The box last chosen, or none (free air).
  const std::optional<Box>& CurrentBox() const { return box_; }
  // A vented box of the chosen volume and its tuning, which goes on to the
  // vent screen's tuning.
  void ChooseVentedBox(float volume, float tuning);

  const std::optional<CutSizes>& LastCutSizes() const { return cutSizes_; }
  // Its outer width goes on to the baffle's width.
  void SetCutSizes(const CutSizes& sizes);
  const std::optional<Vent>& LastVent() const { return vent_; }
  // Its diameter goes on to the curve pages' vent diameter.
  void SetVent(const Vent& vent);
  const std::optional<Compensation>& LastCompensation() const { return compensation_; }
  void SetCompensation(const Compensation& compensation) { compensation_ = compensation; }

 private:
  void DropBoxUnlessSame(const Driver& driver);

  design::Memory& memory_;
  std::optional<Driver> driver_;
  bool driverHanded_ = false;
  std::optional<Box> box_;
  std::optional<CutSizes> cutSizes_;
  std::optional<Vent> vent_;
  std::optional<Compensation> compensation_;
  // Quantities whose last value is a carried result, not yet typed again.
  std::set<std::string, std::less<>> carried_;
};

}  // namespace kaldorex::design
