// What a driver in its box can take at its rated power: the cone's peak
// excursion, the vent's peak air speed and the maximum level, as the curve
// pages draw them, from the acoustic model. No screen here.
#pragma once

#include "acoustics/air.h"
#include "acoustics/box_response.h"
#include "acoustics/driver_mechanics.h"

namespace kaldorex::cabinet {

using acoustics::ClosedExcursion;
using acoustics::ComputeDriverMechanics;
using acoustics::DriverMechanics;
using acoustics::MaximumLevel;
using acoustics::PowerAtExcursionLimit;
using acoustics::RoundArea;
using acoustics::VentAirSpeed;
using acoustics::VentedExcursion;

}  // namespace kaldorex::cabinet
