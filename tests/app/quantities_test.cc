// Every entry of every screen names its quantity, and entries that ask the
// same physical quantity name the same one.
#include "design/quantities.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/screens.h"
#include "console/recall.h"
#include "design/memory.h"
#include "support/headless_platform.h"

namespace kaldorex::app {
namespace {

using namespace design;

// Notes the quantity of every line entry, with the row it is asked on.
struct RecordingRecall : console::Recall {
  // Borrowed from the console under test and set before the run, since Recalled reads the cursor's
  // row through it.
  const console::TextScreen* screen = nullptr;
  std::vector<std::string> quantities;
  // Runs parallel to quantities: prompts[i] is the screen row on which quantities[i] was asked,
  // kept for the failure messages.
  std::vector<std::string> prompts;
  // The empty Recallable returned offers no earlier value, so the entries live on the scripted
  // keys. A repeat is folded when it directly follows the same quantity; one asked again after a
  // different quantity is recorded a second time, which VentEntries counts on.
  console::Recallable Recalled(std::string_view quantity) override {
    // A refused value asks the same entry again.
    if (quantities.empty() || quantities.back() != quantity) {
      quantities.emplace_back(quantity);
      // The row is copied now, because the screen may have been redrawn by the time a check fails.
      prompts.push_back(screen->RowText(screen->CursorRow()));
    }
    return {};
  }
  void Accepted(std::string_view, float) override {}
  void AcceptedText(std::string_view, std::string_view) override {}
};

struct Case {
  ScreenId screen;
  std::string keys;  // typed before the lines (a menu's digit)
  // There can be more lines than quantities, since some answer a choice or a refused entry: the
  // first case types seven lines for six quantities, its "1" being a choice.
  std::vector<std::string> lines;
  std::vector<Quantity> asked;
};

TEST(Quantities, EveryEntryNamesItsQuantity) {
  const Case cases[] = {
      {{Screen::kDriverInCabinet},
       "",
       {"HP", "20", "40", "0.4", "50", "1", "40"},
       {kBrand, kMembraneDiameter, kFr, kQts, kVas, kBoxVolume}},
      // The curve pages' large-signal values, from V (the Enter after "v"
      // is an empty Re, refused and asked again).
      {{Screen::kDriverInCabinet},
       "",
       {"HP", "21", "40", "0.4", "50", "4", "v", "6", "0.45", "5", "100", "9.4"},
       {kBrand, kMembraneDiameter, kFr, kQts, kVas, kRe, kQes, kXmax, kPe, kVentDiameter}},
      {{Screen::kCutSizes},
       "",
       {"20", "40", "2.2", "2", "30"},
       {kCutOutDiameter, kBoxVolume, kPanelThickness, kDriverMargin, kExteriorHeight}},
      {{Screen::kTwoWayFilter},
       "",
       {"2200", "8", "6"},
       {kTwoWayF0, kTwoWayWooferImpedance, kTwoWayTweeterImpedance}},
      {{Screen::kThreeWayFilter},
       "",
       {"500", "5000", "8", "6", "7", "6"},
       {kThreeWayF1, kThreeWayF2, kThreeWayWooferImpedance, kThreeWayMidImpedance1,
        kThreeWayMidImpedance2, kThreeWayTweeterImpedance}},
      {{Screen::kMediumFiller},
       "",
       {"500", "5000", "8", "6"},
       {kFillerLowFrequency, kFillerHighFrequency, kFillerLowImpedance, kFillerHighImpedance}},
      {{Screen::kImpedanceCompensation}, "", {"6", "0.5"}, {kRe, kLe}},
      {{Screen::kAttenuation}, "", {"-6", "8"}, {kAttenuation, kAttenuatedImpedance}},
      {{Screen::kDriverMeasurement},
       "",
       {"HP", "6", "40", "30", "53", "50", "30", "17"},
       {kBrand, kRe, kPeakImpedance, kLowerReadFrequency, kUpperReadFrequency, kAddedMass,
        kLoadedFr, kMembraneDiameter}},
  };
  for (const Case& c : cases) {
    testing::HeadlessConsole console;
    RecordingRecall recall;
    recall.screen = &console.screen;
    console.screen.SetRecall(&recall);
    // The whole script is queued before the screen runs, because RunUntilIdle stops at the first
    // key the script can't supply.
    console.platform.Type(c.keys);
    for (const std::string& line : c.lines) console.platform.TypeLine(line);
    Memory memory;
    design::Design design(memory);
    console.RunUntilIdle([&] {
      // A screen may return its own id to start over, so it is run again until it names another
      // one or the script runs dry. The topic plays no part in the comparison.
      ScreenId next = c.screen;
      while (next.screen == c.screen.screen) next = RunScreen(console.screen, next, design);
    });
    std::vector<std::string> expected;
    for (const Quantity& q : c.asked) expected.emplace_back(q.name);
    EXPECT_EQ(recall.quantities, expected) << static_cast<int>(c.screen.screen);
    // Matching the expected list is not enough: each name must also be found by FindQuantity, and
    // the prompt's row tells which entry failed.
    for (std::size_t i = 0; i < recall.quantities.size(); ++i) {
      EXPECT_NE(FindQuantity(recall.quantities[i]), nullptr) << recall.prompts[i];
    }
  }
}

// The 2-way screen's curve pages, after a driver: each value its own.
TEST(Quantities, TwoWayCurveEntries) {
  testing::HeadlessConsole console;
  RecordingRecall recall;
  recall.screen = &console.screen;
  console.screen.SetRecall(&recall);
  // Three filter entries, the key 4 for the curve pages, then fourteen values: the seventeen lines
  // match the seventeen expected quantities one to one, so an extra question or a refused value
  // would upset the list.
  for (const char* line : {"2200", "8", "6"}) console.platform.TypeLine(line);
  console.platform.Type("4");
  for (const char* line :
       {"6", "0.45", "0.8", "40", "0", "5.6", "800", "1.5", "1.2", "0.05", "90", "-2", "0", "30"})
    console.platform.TypeLine(line);
  Memory memory;
  // Fr, Qts and Vas are already in memory, so the curve pages don't ask for them and the expected
  // list leaves them out.
  memory.Remember(kFr.name, 40);
  memory.Remember(kQts.name, 0.4f);
  memory.Remember(kVas.name, 50);
  design::Design design(memory);
  console.RunUntilIdle([&] { RunScreen(console.screen, {Screen::kTwoWayFilter}, design); });
  std::vector<std::string> expected;
  for (const Quantity& q :
       {kTwoWayF0, kTwoWayWooferImpedance, kTwoWayTweeterImpedance, kRe, kQes, kLe,
        kTwoWayBoxVolume, kTwoWayTuning, kTweeterRe, kTweeterFs, kTweeterQms, kTweeterQes,
        kTweeterLe, kTweeterSensitivity, kTweeterAttenuation, kTwoWayCompensation, kBaffleWidth})
    expected.emplace_back(q.name);
  EXPECT_EQ(recall.quantities, expected);
}

// The vent calculations each ask three of the four vent quantities.
TEST(Quantities, VentEntries) {
  testing::HeadlessConsole console;
  RecordingRecall recall;
  recall.screen = &console.screen;
  console.screen.SetRecall(&recall);
  // Each round is a menu key and three values. Key 1 leaves out the length, 2 the section, 3 the
  // tuning and 4 the volume, which gives the twelve names expected below.
  for (const char* key : {"1", "2", "3", "4"}) {
    console.platform.Type(key);
    for (const char* line : {"15", "50", "50"}) console.platform.TypeLine(line);
  }
  Memory memory;
  design::Design design(memory);
  console.RunUntilIdle([&] { RunScreen(console.screen, {Screen::kVentMenu}, design); });
  const std::string_view L = kVentLength.name, S = kVentSection.name, f = kTuningFrequency.name,
                         V = kBoxVolume.name;
  EXPECT_EQ(
      recall.quantities,
      (std::vector<std::string>{std::string(S), std::string(f), std::string(V), std::string(L),
                                std::string(f), std::string(V), std::string(L), std::string(S),
                                std::string(V), std::string(L), std::string(S), std::string(f)}));
}

// Names are unique, and the shared ones are the same quantity.
TEST(Quantities, TableNamesEachOnce) {
  // The recorder tells quantities apart by name alone, so two table entries sharing a name would
  // look the same to the tests above. Starting j at i + 1 compares each pair once and no entry
  // with itself.
  for (std::size_t i = 0; i < kQuantities.size(); ++i) {
    for (std::size_t j = i + 1; j < kQuantities.size(); ++j) {
      EXPECT_NE(kQuantities[i].name, kQuantities[j].name);
    }
  }
}

}  // namespace
}  // namespace kaldorex::app
