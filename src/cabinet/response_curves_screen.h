// The two curve pages of the driver-in-cabinet screen: the bass-reflex
// designs of its tables on the first, the closed boxes on the second.
#pragma once

#include <array>
#include <optional>

#include "console/text_screen.h"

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
  float Fr = 0;
  float Qts = 0;
  float Vas = 0;  // m³
  std::array<std::optional<VentedDesign>, kVentedItems> vented;
  std::array<std::optional<ClosedDesign>, kClosedItems> closed;
};

enum class ResponsePage { kBassReflex, kClosedBox };

// Draws a page from a cleared screen; waits for nothing.
void DrawResponsePage(console::TextScreen& screen, const ResponseDesigns& designs,
                      ResponsePage page);

// Both pages in turn, each until the space bar. The screen is left as the
// second page drew it.
void ShowResponseCurves(console::TextScreen& screen, const ResponseDesigns& designs);

}  // namespace kaldorex::cabinet
