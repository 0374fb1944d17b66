// The two curve pages of the driver-in-cabinet screen: the bass-reflex
// designs of its tables on the first, the closed boxes on the second, each
// as its response, its cone excursion, its vent's air speed (bass reflex
// only), its maximum level or the driver's impedance in it.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <optional>

#include "console/text_screen.h"
#include "design/design.h"

namespace kaldorex::cabinet {

// A bass-reflex column as its table stored it.
struct VentedDesign {
  float Vb = 0;  // m³
  float Fb = 0;
};

// A closed-box column as its table stored it.
struct ClosedDesign {
  float Vc = 0;  // m³
  float Fc = 0;
  float Qtc = 0;
};

// The items of the two legends, in their order; an item is absent while its
// column is empty in the tables.
inline constexpr int kVentedItems = 6;  // simplified 5.7, 8, rigorous 5.7, 8, chosen ×2
inline constexpr int kClosedItems = 3;  // Qtc 0.7071, Qtc 1, chosen

struct ResponseDesigns {
  design::Driver driver;
  std::array<std::optional<VentedDesign>, kVentedItems> vented;
  std::array<std::optional<ClosedDesign>, kClosedItems> closed;
};

// The large-signal values asked on the curve pages, as typed. The driver
// screen keeps them for one visit: they are asked at the first need after
// its driver was accepted, and again on request.
struct LargeSignalEntries {
  float Re = 0;  // ohms
  float Qes = 0;
  float Xmax = 0;                // mm
  float Pe = 0;                  // W
  float Dv = 0;                  // cm
  bool driverAsked = false;      // Re, Qes, Xmax and Pe hold values
  bool ventAsked = false;        // Dv holds one
  float Le = 0;                  // mH
  bool inductanceAsked = false;  // Le holds one
};

enum class ResponsePage { kBassReflex, kClosedBox };
enum class CurveQuantity { kResponse, kExcursion, kVentSpeed, kMaximumLevel, kImpedance };

// What a page shows: its designs, which quantity, and the legend items whose
// curves are hidden.
struct CurveView {
  ResponsePage page = ResponsePage::kBassReflex;
  CurveQuantity quantity = CurveQuantity::kResponse;
  std::bitset<kVentedItems> hidden{};
};

// Draws rows 1-24 of a page from a cleared screen; waits for nothing. The
// large-signal quantities need their entries asked.
void DrawResponsePage(console::TextScreen& screen, const ResponseDesigns& designs,
                      const LargeSignalEntries& entries, const CurveView& view);
// The response with every curve shown.
void DrawResponsePage(console::TextScreen& screen, const ResponseDesigns& designs,
                      ResponsePage page);

// Both pages in turn, each until the space bar, with the keys that change
// quantity, hide curves and ask the large-signal values; `asked` is told
// each time those asked have all been accepted. The screen is left as the
// second page drew it.
void ShowResponseCurves(console::TextScreen& screen, const ResponseDesigns& designs,
                        LargeSignalEntries& entries,
                        const std::function<void(const LargeSignalEntries&)>& asked = {});

}  // namespace kaldorex::cabinet
