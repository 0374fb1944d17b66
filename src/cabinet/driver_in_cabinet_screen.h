// Main-menu entry 1: a driver in a bass-reflex cabinet and in a closed box,
// with the figures of a volume the user chooses.
#pragma once

#include <array>
#include <optional>

#include "cabinet/response_curves_screen.h"
#include "console/plot.h"
#include "console/screen_id.h"
#include "console/status_line.h"
#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::cabinet {

using console::kCurvesHint;

// A bass-reflex column of the tables.
struct VentedColumn {
  float Vb = 0;  // m³
  float F3 = 0;
  float Fb = 0;
  std::array<float, 3> ventLengths{};  // cm, for the three tube diameters
};

// A closed-box column.
struct ClosedColumn {
  float Qtc = 0;
  float Vc = 0;  // m³
  float F3 = 0;
  float Fc = 0;
  float level = 0;  // dB at Fc
  double dampedLitres = 0;
};

// The columns of a chosen volume: its coefficient S, its two bass-reflex
// columns and its closed box.
struct ChosenColumns {
  float S = 0;
  VentedColumn simplified;
  VentedColumn rigorous;
  ClosedColumn closed;
};

// Everything the screen shows of a driver, and the designs its curve pages
// draw.
struct DriverTables {
  float vbOptimal = 0;  // m³
  // S 5.7 and 8 simplified, then S 5.7 and 8 rigorous.
  std::array<VentedColumn, 4> vented;
  // Qtc 0.7071 and 1; none where the driver's Qts reaches that Qtc.
  std::array<std::optional<ClosedColumn>, 2> closed;
  std::optional<ChosenColumns> chosen;
  ResponseDesigns curves;
};

// The tables of a driver, with the columns of a chosen volume (L) if one is
// given.
DriverTables TabulateDriver(const design::Driver& driver, std::optional<float> chosenLitres);

// Asks the driver, makes it the design's, shows both tables and runs the
// footer; returns the main menu or quit. A driver handed over by the
// measurement is typed in first, as if by hand.
console::ScreenId DriverInCabinetScreen(console::TextScreen& screen, design::Design& design);

}  // namespace kaldorex::cabinet
