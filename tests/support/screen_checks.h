// What screen tests share: scripted runs of a screen, rows composed from
// placed texts, and the checks of a refused or accepted value.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/screen_id.h"
#include "console/status_line.h"
#include "design/design.h"
#include "support/headless_platform.h"

namespace kaldorex::testing {

// A screen to run: any callable on the screen alone, or a screen function
// that works on a design, run on a design of its own with an empty memory
// each time, so that nothing is recalled.
class ScreenFunction {
 public:
  using OnDesign = console::ScreenId (*)(console::TextScreen&, design::Design&);
  template <typename Function>
  requires std::is_invocable_r_v<console::ScreenId, Function&, console::TextScreen&> ScreenFunction(
      Function function)
      : run_(std::move(function)) {}
  ScreenFunction(OnDesign function);
  console::ScreenId operator()(console::TextScreen& screen) const { return run_(screen); }

 private:
  std::function<console::ScreenId(console::TextScreen&)> run_;
};

// A design with an empty memory of its own, for a call that needs one and
// should recall nothing: it lasts until the end of the call's expression.
class FreshDesign {
 public:
  FreshDesign() : design_(memory_) {}
  operator design::Design&() { return design_; }

 private:
  design::Memory memory_;
  design::Design design_;
};

// A row built from texts placed at their columns (UTF-8, one character a
// cell), trailing blanks removed: what HeadlessConsole::Trimmed returns.
std::string Compose(const std::vector<std::pair<int, std::string>>& pieces);

// What a mask shows for the values, all pieces joined.
std::string Shown(std::string_view mask, std::initializer_list<double> values);
inline std::string Shown(std::string_view mask, double value) {
  return Shown(mask, {value});
}

// Each line followed by Enter.
void TypeLines(HeadlessPlatform& platform, const std::vector<std::string>& lines);

// Types the lines and runs the screen until it waits for a key (a failure
// when it ends instead).
void RunTyped(HeadlessConsole& c, const std::vector<std::string>& lines,
              const ScreenFunction& screen);

// One run of a screen on a scripted console. Each run starts once: the
// screen cannot be resumed after the script runs out.
class ScreenRun {
 public:
  explicit ScreenRun(ScreenFunction screen, const std::vector<std::string>& lines = {});
  ScreenRun(const ScreenRun&) = delete;
  ScreenRun& operator=(const ScreenRun&) = delete;

  ScreenRun& Lines(const std::vector<std::string>& lines);
  ScreenRun& Keys(std::string_view keys);
  // True when the screen waits for a key the script lacks; otherwise `next`
  // holds what it returned.
  bool Run();
  int Fg(int row, int column) const { return c.screen.Cell(row, column).color.foreground; }
  // Row 25, trailing blanks removed.
  std::string Message() const { return c.Trimmed(25); }

  HeadlessConsole c;
  std::optional<console::ScreenId> next;

 private:
  ScreenFunction screen_;
};

// A value typed after the lines `before`: refused with `message` on row 25,
// or accepted when `message` is empty.
struct FieldCase {
  std::vector<std::string> before;
  std::string typed;
  std::string message;
};

// Row 25 after a typed value: the field's message from column 10 when it
// was refused, blank when it was accepted (empty message).
void ExpectFieldOutcome(const HeadlessConsole& c, const std::string& message);

// Each case on a fresh console; a failing case names itself.
void ExpectFieldCases(const std::vector<FieldCase>& cases, const ScreenFunction& screen);

// The range message's colours: blinking yellow on red.
void ExpectBlinkingYellowOnRed(const HeadlessConsole& c, int row,
                               std::initializer_list<int> columns);
void ExpectBlinkingYellowOnRed(const HeadlessConsole& c, int row, int firstColumn, int lastColumn);

// The foreground a cell should have.
struct ForegroundAt {
  int row;
  int column;
  int foreground;
};

void ExpectForegrounds(const HeadlessConsole& c, const std::vector<ForegroundAt>& cells);

// A stored value near the worked example's figure, and the text its mask
// shows.
struct Component {
  const char* name;
  float stored;
  double expected;  // as the worked example writes it
  double tolerance;
  const char* mask;
  const char* shown;
};

void ExpectComponents(const std::vector<Component>& rows);

// Keys typed at a screen's footer, and the screen they lead to.
struct FooterCase {
  std::string keys;
  console::Screen next;
};

// For each case: the screen run on the lines, then the case's keys; the
// screen must end (not wait) and name the case's next screen.
void ExpectFooterCases(const ScreenFunction& screen, const std::vector<std::string>& lines,
                       const std::vector<FooterCase>& cases);

}  // namespace kaldorex::testing
