// The curve pages of the 2-way screen: each of its four filters with the
// woofer in its box and the tweeter, as the levels of both drivers and of
// their sum, or as the impedance the amplifier sees.
#pragma once

#include <string_view>

#include "console/text_screen.h"
#include "crossover/two_way.h"
#include "design/design.h"

namespace kaldorex::crossover {

// What the 2-way screen typed and computed, as it stored them.
struct TwoWayResults {
  float f0 = 0;  // Hz
  float Zb = 0;  // ohms, the boomer-medium at f0
  float Zt = 0;  // ohms, the tweeter at f0
  TwoWayFirstOrder butterworth6;
  TwoWaySecondOrder butterworth12;
  TwoWaySecondOrder linkwitzRiley12;
  TwoWayThirdOrder butterworth18;
};

// The four filters in the screen's order.
enum class TwoWayFilter { kButterworth6, kButterworth12, kLinkwitzRiley12, kButterworth18 };

// How the filter wires the tweeter against the boomer-medium, as the 2-way
// screen writes it: "+  +" in phase, "+  -" reversed.
std::string_view PolarityText(TwoWayFilter filter);

// The four pages in turn, each until the space bar; values the design does
// not hold are asked first. The screen is left as the last page drew it.
void ShowTwoWayCurves(console::TextScreen& screen, design::Design& design,
                      const TwoWayResults& results);

}  // namespace kaldorex::crossover
