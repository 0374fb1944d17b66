// Main-menu entry 1: a driver in a bass-reflex cabinet and in a closed box,
// with the figures of a volume the user chooses.
#pragma once

#include <string>

#include "app/screen_id.h"
#include "cabinet/response_curves_screen.h"
#include "console/text_screen.h"

namespace kaldorex::cabinet {

// The values of one visit. The column routines store the figures of the
// column they print, and the vent cells read them back.
struct DriverInCabinetState {
  std::string brandRef;
  float membraneDiameter = 0;  // cm, checked but used by no formula
  float Fr = 0;
  float Qts = 0;
  float Vas = 0;  // m³
  float vbOptimal = 0;
  // Set once a chosen volume is shown: its volume cells turn light blue and
  // closed-box columns are computed from a volume instead of a Qtc.
  bool chosenVolumeMode = false;
  float S = 0;
  float Vb = 0;
  float F3 = 0;
  float Fb = 0;
  float Qtc = 0;
  float Vc = 0;
  float Fc = 0;
  float a = 0;
  float level = 0;
  float chosenVolume = 0;  // L
  // What each column of the tables stored, for the curve pages.
  ResponseDesigns curves;
};

// Asks the driver, shows both tables and runs the footer; returns the main
// menu or quit.
app::ScreenId DriverInCabinetScreen(console::TextScreen& screen);

// The six cells (rows 8-13) of a bass-reflex column of volume Vb (m³).
void ShowSimplifiedColumn(console::TextScreen& screen, DriverInCabinetState& state, float Vb,
                          int column);
void ShowRigorousColumn(console::TextScreen& screen, DriverInCabinetState& state, float Vb,
                        int column);
// One vent cell for the Vb and Fb the column routine has just stored.
void ShowVentLength(console::TextScreen& screen, const DriverInCabinetState& state,
                    float tubeDiameter, int row, int column);

// The closed-box block and its two standard columns (Qtc 0.7071 and 1).
void ShowClosedBoxTable(console::TextScreen& screen, DriverInCabinetState& state);
// `value` is Qtc, or Vc in m³ once chosenVolumeMode is set.
void ShowClosedBoxColumn(console::TextScreen& screen, DriverInCabinetState& state, float value,
                         int column);

// The footer loop: another volume as often as asked, then main menu or quit.
app::ScreenId DriverInCabinetFooter(console::TextScreen& screen, DriverInCabinetState& state);
// The framed entry of the chosen volume, asked until it lies in 1-1000 L.
void ReadChosenVolume(console::TextScreen& screen, DriverInCabinetState& state);
// The bass-reflex and closed-box columns of the chosen volume.
void ShowChosenVolume(console::TextScreen& screen, DriverInCabinetState& state);

}  // namespace kaldorex::cabinet
