// The quantities a design shares between screens and runs. Every entry of
// every screen names one of these; an entry that asks the same physical
// quantity as another uses the same name, and the name is the key of the
// memory file. Values are kept in the unit their prompts ask for.
#pragma once

#include <array>
#include <string_view>

namespace kaldorex::design {

enum class Kind { kNumber, kText };

struct Quantity {
  std::string_view name;  // the key in the memory file
  Kind kind = Kind::kNumber;
  std::string_view unit;  // as the prompts ask it
};

// The driver.
inline constexpr Quantity kBrand{"marque", Kind::kText, ""};
inline constexpr Quantity kMembraneDiameter{"diametre_membrane", Kind::kNumber, "cm"};
inline constexpr Quantity kFr{"Fr", Kind::kNumber, "Hz"};
inline constexpr Quantity kQts{"Qts", Kind::kNumber, ""};
inline constexpr Quantity kVas{"Vas", Kind::kNumber, "L"};
inline constexpr Quantity kRe{"Re", Kind::kNumber, "ohm"};
inline constexpr Quantity kQms{"Qms", Kind::kNumber, ""};
inline constexpr Quantity kQes{"Qes", Kind::kNumber, ""};
inline constexpr Quantity kMms{"Mms", Kind::kNumber, "g"};
inline constexpr Quantity kBl{"Bl", Kind::kNumber, "N/A"};
inline constexpr Quantity kXmax{"Xmax", Kind::kNumber, "mm"};
inline constexpr Quantity kPe{"Pe", Kind::kNumber, "W"};

// The box and its vent.
inline constexpr Quantity kBoxVolume{"volume_enceinte", Kind::kNumber, "L"};
inline constexpr Quantity kVentDiameter{"diametre_event", Kind::kNumber, "cm"};

}  // namespace kaldorex::design
