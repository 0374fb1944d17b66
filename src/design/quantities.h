// The quantities a design shares between screens and runs. Every entry of
// every screen names one of these; an entry that asks the same physical
// quantity as another uses the same name, and the name is the key of the
// memory file. Values are kept in the unit their prompts ask for (beside each).
#pragma once

#include <array>
#include <string_view>

namespace kaldorex::design {

enum class Kind { kNumber, kText };

struct Quantity {
  std::string_view name;  // the key in the memory file
  Kind kind = Kind::kNumber;
  // A value of the driver itself, kept in its record as well.
  bool ofDriver = false;
};

// The driver.
inline constexpr Quantity kBrand{"marque", Kind::kText, true};
inline constexpr Quantity kMembraneDiameter{"diametre_membrane", Kind::kNumber, true};  // cm
inline constexpr Quantity kFr{"Fr", Kind::kNumber, true};                               // Hz
inline constexpr Quantity kQts{"Qts", Kind::kNumber, true};
inline constexpr Quantity kVas{"Vas", Kind::kNumber, true};  // L
// The voice coil's DC resistance, whatever a screen calls it (Rcc, Re).
inline constexpr Quantity kRe{"Re", Kind::kNumber, true};  // ohm
inline constexpr Quantity kLe{"Le", Kind::kNumber, true};  // mH
inline constexpr Quantity kQms{"Qms", Kind::kNumber, true};
inline constexpr Quantity kQes{"Qes", Kind::kNumber, true};
inline constexpr Quantity kMms{"Mms", Kind::kNumber, true};    // g
inline constexpr Quantity kBl{"Bl", Kind::kNumber, true};      // N/A
inline constexpr Quantity kXmax{"Xmax", Kind::kNumber, true};  // mm
inline constexpr Quantity kPe{"Pe", Kind::kNumber, true};      // W

// What a measurement reads off the impedance curve and the added mass.
inline constexpr Quantity kPeakImpedance{"Zmax", Kind::kNumber};            // ohm
inline constexpr Quantity kLowerReadFrequency{"F1_mesure", Kind::kNumber};  // Hz
inline constexpr Quantity kUpperReadFrequency{"F2_mesure", Kind::kNumber};  // Hz
inline constexpr Quantity kAddedMass{"masse_ajoutee", Kind::kNumber};       // g
inline constexpr Quantity kLoadedFr{"Fr2", Kind::kNumber};                  // Hz

// The box and its vent. The vent diameter of the curve pages goes with the
// driver whose box it tunes.
inline constexpr Quantity kBoxVolume{"volume_enceinte", Kind::kNumber};          // L
inline constexpr Quantity kVentDiameter{"diametre_event", Kind::kNumber, true};  // cm
inline constexpr Quantity kVentLength{"longueur_event", Kind::kNumber};          // cm
inline constexpr Quantity kVentSection{"section_event", Kind::kNumber};          // cm2
inline constexpr Quantity kTuningFrequency{"frequence_accord", Kind::kNumber};   // Hz
// The cut sizes: the hole for the driver, not its membrane.
inline constexpr Quantity kCutOutDiameter{"diametre_decoupe", Kind::kNumber};    // cm
inline constexpr Quantity kPanelThickness{"epaisseur_bois", Kind::kNumber};      // cm
inline constexpr Quantity kDriverMargin{"marge_hp", Kind::kNumber};              // cm
inline constexpr Quantity kExteriorHeight{"hauteur_exterieure", Kind::kNumber};  // cm
// The cabinet's outer width, from the cut list: the baffle's width.
inline constexpr Quantity kBaffleWidth{"largeur_baffle", Kind::kNumber};  // cm

// The crossovers: each frequency and each impedance its own.
inline constexpr Quantity kTwoWayF0{"f0_2voies", Kind::kNumber};                          // Hz
inline constexpr Quantity kTwoWayWooferImpedance{"Z_boomer_2voies", Kind::kNumber};       // ohm
inline constexpr Quantity kTwoWayTweeterImpedance{"Z_tweeter_2voies", Kind::kNumber};     // ohm
inline constexpr Quantity kThreeWayF1{"f1_3voies", Kind::kNumber};                        // Hz
inline constexpr Quantity kThreeWayF2{"f2_3voies", Kind::kNumber};                        // Hz
inline constexpr Quantity kThreeWayWooferImpedance{"Z1_boomer_3voies", Kind::kNumber};    // ohm
inline constexpr Quantity kThreeWayMidImpedance1{"Z1_medium_3voies", Kind::kNumber};      // ohm
inline constexpr Quantity kThreeWayMidImpedance2{"Z2_medium_3voies", Kind::kNumber};      // ohm
inline constexpr Quantity kThreeWayTweeterImpedance{"Z2_tweeter_3voies", Kind::kNumber};  // ohm
inline constexpr Quantity kFillerLowFrequency{"finf_filler", Kind::kNumber};              // Hz
inline constexpr Quantity kFillerHighFrequency{"fsup_filler", Kind::kNumber};             // Hz
inline constexpr Quantity kFillerLowImpedance{"Z1_filler", Kind::kNumber};                // ohm
inline constexpr Quantity kFillerHighImpedance{"Z2_filler", Kind::kNumber};               // ohm
inline constexpr Quantity kAttenuation{"attenuation", Kind::kNumber};                     // dB
inline constexpr Quantity kAttenuatedImpedance{"Z_attenue", Kind::kNumber};               // ohm
// The 2-way screen's curve pages: the box its woofer is in, kept as a pair
// under their own names so that a volume typed on another screen does not
// pair with this tuning, and the tweeter they simulate.
inline constexpr Quantity kTwoWayBoxVolume{"volume_2voies", Kind::kNumber};  // L
inline constexpr Quantity kTwoWayTuning{"accord_2voies", Kind::kNumber};     // Hz, 0 closed
inline constexpr Quantity kTweeterRe{"Re_tweeter", Kind::kNumber};           // ohm
inline constexpr Quantity kTweeterFs{"Fs_tweeter", Kind::kNumber};           // Hz
inline constexpr Quantity kTweeterQms{"Qms_tweeter", Kind::kNumber};
inline constexpr Quantity kTweeterQes{"Qes_tweeter", Kind::kNumber};
inline constexpr Quantity kTweeterLe{"Le_tweeter", Kind::kNumber};                    // mH
inline constexpr Quantity kTweeterSensitivity{"sensibilite_tweeter", Kind::kNumber};  // dB
inline constexpr Quantity kTweeterAttenuation{"attenuation_tweeter", Kind::kNumber};  // dB, 0 none
inline constexpr Quantity kTwoWayCompensation{"compensation_2voies", Kind::kNumber};  // 0 or 1

// Every quantity, in the order the memory file lists them.
inline constexpr std::array kQuantities{
    kBrand,
    kMembraneDiameter,
    kFr,
    kQts,
    kVas,
    kRe,
    kLe,
    kQms,
    kQes,
    kMms,
    kBl,
    kXmax,
    kPe,
    kPeakImpedance,
    kLowerReadFrequency,
    kUpperReadFrequency,
    kAddedMass,
    kLoadedFr,
    kBoxVolume,
    kVentDiameter,
    kVentLength,
    kVentSection,
    kTuningFrequency,
    kCutOutDiameter,
    kPanelThickness,
    kDriverMargin,
    kExteriorHeight,
    kBaffleWidth,
    kTwoWayF0,
    kTwoWayWooferImpedance,
    kTwoWayTweeterImpedance,
    kThreeWayF1,
    kThreeWayF2,
    kThreeWayWooferImpedance,
    kThreeWayMidImpedance1,
    kThreeWayMidImpedance2,
    kThreeWayTweeterImpedance,
    kFillerLowFrequency,
    kFillerHighFrequency,
    kFillerLowImpedance,
    kFillerHighImpedance,
    kAttenuation,
    kAttenuatedImpedance,
    kTwoWayBoxVolume,
    kTwoWayTuning,
    kTweeterRe,
    kTweeterFs,
    kTweeterQms,
    kTweeterQes,
    kTweeterLe,
    kTweeterSensitivity,
    kTweeterAttenuation,
    kTwoWayCompensation,
};

// The quantity of that name, or null.
constexpr const Quantity* FindQuantity(std::string_view name) {
  for (const Quantity& quantity : kQuantities) {
    if (quantity.name == name) return &quantity;
  }
  return nullptr;
}

}  // namespace kaldorex::design
