// The frequency responses of the cabinet designs as the curve pages draw
// them: levels, the -3 dB frequency and the plot's lowest frequency. The
// responses themselves are the acoustic model's. No screen here.
#pragma once

#include <functional>

#include "acoustics/box_response.h"

namespace kaldorex::cabinet {

using acoustics::ClosedBoxMagnitude;
using acoustics::kLeakageQ;
using acoustics::VentedBoxMagnitude;

// 20 log10 of a magnitude.
double LevelDb(double magnitude);

// The plot's lowest frequency: the power of ten at or below Fr / 4, and at
// least 10 Hz.
double PlotLowestFrequency(float Fr);

// The highest frequency at which the level is -3 dB or below: the first one
// met on a grid of 1000 points a decade from 100 × fmin down to 1 Hz, then
// refined by bisection to a relative 1e-9. 0 when the level stays above
// -3 dB down to 1 Hz.
float MinusThreeDbFrequency(const std::function<double(double)>& level, double fmin);

}  // namespace kaldorex::cabinet
