// How a value is asked: its prompt, the values it accepts and the message a
// refused one shows. The woofer's coil values are asked alike by the driver
// screen's curve pages and by the 2-way screen's, so they are declared here
// once; each screen places its fields.
#pragma once

#include <string_view>

#include "design/quantities.h"

namespace kaldorex::design {

struct ValueField {
  const Quantity* quantity;
  std::string_view prompt;  // UTF-8, before the "? "
  // Both bounds accept their own value.
  double low;
  double high;
  std::string_view message;
  bool zeroToo = false;   // 0 accepted as well, where it means none
  bool aboveQts = false;  // a Qes, which must pass the driver's Qts

  bool Accepts(float value, float Qts) const {
    const double v = value;  // NaN is refused
    if (zeroToo && v == 0) return true;
    return v >= low && v <= high && (!aboveQts || value > Qts);
  }
};

inline constexpr ValueField kReField{.quantity = &kRe,
                                     .prompt = "Résistance bobine Re (ohms) ",
                                     .low = 0.1,
                                     .high = 32,
                                     .message = "0,1 < Re < 32"};
inline constexpr ValueField kQesField{.quantity = &kQes,
                                      .prompt = "Surtension électrique Qes ",
                                      .low = 0.05,
                                      .high = 5,
                                      .message = "0,05 < Qes < 5 et Qes > Qts",
                                      .aboveQts = true};
inline constexpr ValueField kLeField{.quantity = &kLe,
                                     .prompt = "Inductance bobine Le (mH) ",
                                     .low = 0,
                                     .high = 20,
                                     .message = "0 < Le < 20 mH"};

}  // namespace kaldorex::design
