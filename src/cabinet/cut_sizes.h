// Panel cut sizes of a rectangular cabinet of known interior volume. Every
// result is stored as a 32-bit float, each formula being evaluated in double
// from the stored values in the order the formulas are written.
#pragma once

namespace kaldorex::cabinet {

// The interior width the driver needs and the range of exterior heights the
// screen proposes: Hmax at the shallow depth P1, Hmin at the deep one P2.
struct CutSizeRange {
  float W = 0;   // cm
  float P1 = 0;  // cm
  float P2 = 0;  // cm
  float H1 = 0;  // cm, interior height at depth P1
  float Hmax = 0;
  float H2 = 0;  // cm, interior height at depth P2
  float Hmin = 0;
};

// The upper bounds of the interior volume (L) and of the margin (cm) for a
// cut-out diameter D (cm), unstored, as the fields compare them.
double LargestVolume(float D);
double LargestMargin(float D);

// D cut-out diameter (cm), Vint interior volume (L), e wood thickness (cm),
// d interior margin each side of the driver (cm).
CutSizeRange ComputeCutSizeRange(float D, float Vint, float e, float d);

// Even at the shallow depth the cabinet would be deeper than high.
bool VolumeTooSmall(const CutSizeRange& range);

// The suggested minimum volume (L) for an interior width W (cm).
float MinimumVolume(float W);

// The chosen height H lies in the proposed range, both ends accepted.
bool HeightInRange(float H, const CutSizeRange& range);

struct CutList {
  float Hint = 0;  // cm
  float Pint = 0;  // cm
  float Wext = 0;  // cm
};

// The interior height and depth and the exterior width for the chosen
// exterior height H.
CutList ComputeCutList(float H, float e, float W, float Vint);

}  // namespace kaldorex::cabinet
