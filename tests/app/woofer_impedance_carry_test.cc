// The 2-way screen's woofer impedance brought back by Up from the driver the
// design knows: its impedance at the f0 just typed, in its chosen box, with
// the compensation network once computed for its coil.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "acoustics/stored.h"
#include "app/run_memory.h"
#include "app/screens.h"
#include "cabinet/driver_in_cabinet.h"
#include "design/number_text.h"
#include "support/headless_platform.h"
#include "support/screen_checks.h"

namespace kaldorex::app {
namespace {

using Complex = std::complex<double>;
using testing::Compose;
using testing::HeadlessConsole;
using testing::kUp;

void RunFrom(HeadlessConsole& c, ScreenId first, design::Design& design) {
  ScreenId next = first;
  EXPECT_TRUE(c.RunUntilIdle([&] {
    for (;;) next = RunScreen(c.screen, next, design);
  }));
}

// Fr 40 Hz, Qts 0.4, Vas 50 L, then on the curve pages Re 6 ohm, Qes 0.45.
constexpr float kFr = 40, kQts = 0.4f, kVas = 50, kRe = 6, kQes = 0.45f;
constexpr float kChosenLitres = 40;

// The driver screen, with a chosen volume or none, and the curve pages'
// large-signal values; then Le as the design's own once given.
void RunDriverScreen(RunMemory& memory, HeadlessConsole& c, bool chooseVolume,
                     std::optional<float> Le) {
  for (const char* line : {"HP 21", "21", "40", "0.4", "50"}) c.platform.TypeLine(line);
  if (chooseVolume) c.platform.Type("1").TypeLine("40");
  c.platform.Type("4d");
  for (const char* line : {"6", "0.45", "4", "60"}) c.platform.TypeLine(line);
  RunFrom(c, {Screen::kDriverInCabinet}, memory.Design());
  if (Le) {
    design::Driver driver = *memory.Design().CurrentDriver();
    driver.Le = *Le;
    memory.Design().SetDriver(driver);
  }
}

// The row of the woofer prompt after f0 then `keys` on the 2-way screen.
std::string WooferPromptAfter(RunMemory& memory, HeadlessConsole& before, const char* f0,
                              const std::vector<console::Key>& keys) {
  HeadlessConsole c;
  c.screen.SetRecall(before.screen.GetRecall());
  c.platform.TypeLine(f0);
  for (const console::Key& key : keys) c.platform.Key(key);
  RunFrom(c, {Screen::kTwoWayFilter}, memory.Design());
  return c.Trimmed(4);
}

std::string Prompt(const std::string& typed) {
  return Compose({{2, "Impédance à f0 du Boomer-medium (ohm)? " + typed}});
}

// The driver's impedance written from its resonance: Res over
// 1 + Qms(s/ωs + ωs/s), the vented box adding α·Qms·ωs·s/(s² + s·ωb/QL + ωb²)
// with α = Vas/Vb; the coil Re + sLe in series; the compensation across.
double IndependentImpedance(double f, std::optional<double> Vb, double Fb, double LeMilli,
                            bool compensated) {
  const double pi = std::numbers::pi;
  const Complex s(0, 2 * pi * f);
  const double ws = 2 * pi * kFr, wb = 2 * pi * Fb;
  const double Qms = double{kQes} * kQts / (double{kQes} - kQts);
  Complex denominator = 1.0 + Qms * (s / ws + ws / s);
  if (Vb) denominator += (kVas / 1000.0) / *Vb * Qms * ws * s / (s * s + s * wb / 7.0 + wb * wb);
  Complex Z = double{kRe} + s * (LeMilli / 1000) + (double{kRe} * Qms / kQes) / denominator;
  if (compensated) {
    const Complex network = 1.25 * kRe + 1.0 / (s * (LeMilli / (1562.5 * kRe * kRe)));
    Z = 1.0 / (1.0 / Z + 1.0 / network);
  }
  return std::abs(Z);
}

std::string Shortest(double ohms) {
  return design::NumberText(static_cast<float>(ohms));
}

const float kChosenFb = cabinet::RigorousTuning(acoustics::LitresToCubicMetres(kChosenLitres), kFr,
                                                acoustics::LitresToCubicMetres(kVas))
                            .Fb;

// In the chosen volume at its rigorous tuning, or in free air when none was
// chosen: below the tuning, at it and above the free-air resonance.
TEST(WooferImpedanceCarry, UpTypesTheModelsImpedanceAtF0) {
  struct Case {
    const char* name;
    bool chooseVolume;
    const char* f0;
    double f;
  };
  const Case cases[] = {
      {"the box, below its tuning", true, "25", 25},
      {"the box, at 100 Hz", true, "100", 100},
      {"free air, at 100 Hz", false, "100", 100},
      {"free air, where the coil counts", false, "3000", 3000},
  };
  for (const Case& c : cases) {
    HeadlessConsole console;
    RunMemory memory(console.screen, nullptr);
    RunDriverScreen(memory, console, c.chooseVolume, 0.8f);
    const std::optional<double> Vb =
        c.chooseVolume ? std::optional<double>(kChosenLitres / 1000.0) : std::nullopt;
    EXPECT_EQ(WooferPromptAfter(memory, console, c.f0, {kUp}),
              Prompt(Shortest(IndependentImpedance(c.f, Vb, kChosenFb, 0.8, false))))
        << c.name;
  }
}

// The compensation screen computed for the driver's Re and Le puts its
// network across the woofer; for another coil it does not.
TEST(WooferImpedanceCarry, TheCompensationForThisCoilChangesIt) {
  const double bare = IndependentImpedance(3000, std::nullopt, 0, 0.8, false);
  const double compensated = IndependentImpedance(3000, std::nullopt, 0, 0.8, true);
  ASSERT_NE(Shortest(bare), Shortest(compensated));
  struct Case {
    const char* name;
    const char* Rcc;
    const char* L;
    double expected;
  };
  const Case cases[] = {
      {"this coil", "6", "0.8", compensated},
      {"another coil", "6", "0.7", bare},
  };
  for (const Case& c : cases) {
    HeadlessConsole console;
    RunMemory memory(console.screen, nullptr);
    RunDriverScreen(memory, console, false, 0.8f);
    HeadlessConsole network;
    network.screen.SetRecall(console.screen.GetRecall());
    network.platform.TypeLine(c.Rcc).TypeLine(c.L);
    RunFrom(network, {Screen::kImpedanceCompensation}, memory.Design());
    EXPECT_EQ(WooferPromptAfter(memory, console, "3000", {kUp}), Prompt(Shortest(c.expected)))
        << c.name;
  }
}

// Without Le the model is not complete: Up recalls the last typed value, or
// nothing at all.
TEST(WooferImpedanceCarry, WithoutLeNothingIsCarried) {
  HeadlessConsole console;
  RunMemory memory(console.screen, nullptr);
  RunDriverScreen(memory, console, true, std::nullopt);
  EXPECT_EQ(WooferPromptAfter(memory, console, "100", {kUp}), Prompt(""));
  HeadlessConsole typed;
  typed.screen.SetRecall(console.screen.GetRecall());
  typed.platform.TypeLine("100").TypeLine("7.5").TypeLine("6");
  RunFrom(typed, {Screen::kTwoWayFilter}, memory.Design());
  EXPECT_EQ(WooferPromptAfter(memory, console, "100", {kUp}), Prompt("7.5"));
}

}  // namespace
}  // namespace kaldorex::app
