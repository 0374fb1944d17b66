// Micro-benchmarks of the pieces every keystroke or result goes through.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>

#include "app/screens.h"
#include "console/masks.h"
#include "console/numbers.h"
#include "console/text_screen.h"
#include "terminal/renderer.h"

namespace {

using kaldorex::console::Frame;
using kaldorex::console::ScreenCell;

void BM_FormatUsing(benchmark::State& state) {
  double value = 1234.5678;
  for (auto _ : state) {
    auto pieces = kaldorex::console::FormatUsing("   ####.##  |  ###.#  ", {value, value / 7});
    benchmark::DoNotOptimize(pieces);
  }
}
BENCHMARK(BM_FormatUsing);

void BM_ParseNumber(benchmark::State& state) {
  for (auto _ : state) {
    double v = kaldorex::console::ParseNumber("  -123.456e-2 ");
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ParseNumber);

Frame RandomFrame(unsigned seed) {
  std::mt19937 random(seed);
  Frame frame;
  for (auto& row : frame.cells) {
    for (ScreenCell& cell : row) {
      cell.character = static_cast<std::uint8_t>(32 + random() % 224);
      cell.color = {static_cast<std::uint8_t>(random() % 16),
                    static_cast<std::uint8_t>(random() % 8), false};
    }
  }
  return frame;
}

// A device that keeps the frame shown before the first wait, then stops the
// screen function.
class FrameCatcher : public kaldorex::console::Platform {
 public:
  struct Done {};
  void Present(const Frame& frame) override { frame_ = frame; }
  void CollectKeys(std::deque<kaldorex::console::Key>&, bool wait) override {
    if (wait) throw Done{};
  }
  void CollectKeysUntil(std::deque<kaldorex::console::Key>&, double) override { throw Done{}; }
  void Sleep(double) override {}
  double Now() override { return 0; }
  bool BreakRequested() override { return false; }
  [[noreturn]] void Exit(const Frame&, int) override { throw Done{}; }
  Frame frame_;
};

template <typename ScreenFunction>
Frame ShownBy(ScreenFunction screenFunction) {
  FrameCatcher catcher;
  kaldorex::console::TextScreen screen(catcher);
  try {
    screenFunction(screen);
  } catch (const FrameCatcher::Done&) {
  }
  return catcher.frame_;
}

// The real screen change of the main menu to About and back.
void BM_RendererMenuAboutMenu(benchmark::State& state) {
  const Frame frames[2] = {ShownBy(kaldorex::app::MainMenuScreen),
                           ShownBy(kaldorex::app::AboutScreen)};
  kaldorex::terminal::Renderer renderer(true);
  renderer.Render(frames[0]);
  int i = 1;
  for (auto _ : state) {
    std::string out = renderer.Render(frames[i]);
    benchmark::DoNotOptimize(out);
    i ^= 1;
  }
}
BENCHMARK(BM_RendererMenuAboutMenu);

// Every cell changes, each in its own colours: the worst the renderer can be
// asked for (about 30 KB of output).
void BM_RendererFullScreenDiff(benchmark::State& state) {
  kaldorex::terminal::Renderer renderer(true);
  const Frame frames[2] = {RandomFrame(1), RandomFrame(2)};
  renderer.Render(frames[0]);
  std::size_t bytes = 0;
  int i = 1;
  for (auto _ : state) {
    std::string out = renderer.Render(frames[i]);
    bytes += out.size();
    i ^= 1;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_RendererFullScreenDiff);

// Nothing changes: what each wait costs before the program blocks.
void BM_RendererUnchangedScreen(benchmark::State& state) {
  kaldorex::terminal::Renderer renderer(true);
  const Frame frame = RandomFrame(1);
  renderer.Render(frame);
  for (auto _ : state) {
    std::string out = renderer.Render(frame);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RendererUnchangedScreen);

}  // namespace

BENCHMARK_MAIN();
