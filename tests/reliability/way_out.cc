/*
 * Picks one key per call from the frame on screen and the current screen. A visible cursor means a
 * field: a candidate value is queued key by key, and a range message afterwards moves on to the
 * next candidate. Without a cursor, a space-bar prompt is answered first, then the menu or footer
 * of the current screen. The queue, the candidate list and the submitted flag live from call to
 * call, so each call needs the frame as it stands after the previous key was handled.
 */
#include "reliability/way_out.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>

#include "console/colors.h"
#include "console/status_line.h"

namespace kaldorex::reliability {
namespace {

using console::Screen;

// Looks at one cell only, the first of the message: a background other than black there counts as
// a message, whatever the text.
bool RangeMessageShown(const console::Frame& frame) {
  return frame.cells[console::kStatusRow - 1][console::kRangeMessageColumn - 1].color.background !=
         console::kBlack;
}

// A space-bar prompt on row 25, as the curve pages of the driver screen
// show them.
bool SpaceBarAwaited(const console::Frame& frame) {
  const auto& cells = frame.cells[console::kStatusRow - 1];
  for (const console::StatusText& prompt : {console::kNextPagePrompt, console::kLastPagePrompt}) {
    bool shown = true;
    for (std::size_t k = 0; k < prompt.text.size() && shown; ++k) {
      // Cells are compared byte for byte with the prompt, which works for characters coded alike
      // in both, as ASCII is. Colour plays no part.
      shown = cells[static_cast<std::size_t>(prompt.column - 1) + k].character ==
              static_cast<unsigned char>(prompt.text[k]);
    }
    if (shown) return true;
  }
  return false;
}

// Plain decimals only: an exponent typed here would stay on screen and look
// like output the masks cannot make.
std::string Text(double value) {
  // Room for the longest finite double: a sign, 309 digits, the point and 7 decimals make 318
  // characters.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.7f", value);
  std::string text(buffer);
  // The search stops at the point at the latest, so the zeros of whole numbers stay: "20.0000000"
  // becomes "20." and then "20", while "2.5000000" becomes "2.5".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string ScreenName(Screen screen) {
  switch (screen) {
    case Screen::kQuit:
      return "quit";
    case Screen::kMainMenu:
      return "main menu";
    case Screen::kAbout:
      return "about";
    case Screen::kDriverInCabinet:
      return "driver in cabinet";
    case Screen::kCutSizes:
      return "cut sizes";
    case Screen::kVentMenu:
      return "vent menu";
    case Screen::kFilterMenu:
      return "filter menu";
    case Screen::kTwoWayFilter:
      return "2-way filter";
    case Screen::kThreeWayFilter:
      return "3-way filter";
    case Screen::kMediumFiller:
      return "medium filler";
    case Screen::kImpedanceCompensation:
      return "impedance compensation";
    case Screen::kAttenuation:
      return "attenuation";
    case Screen::kDriverMeasurement:
      return "driver measurement";
    case Screen::kFormularyMenu:
      return "formulary menu";
    case Screen::kFormularyTopic:
      return "formulary topic";
  }
  return "?";
}

std::vector<std::string> WayOut::Candidates(const console::Frame& frame) {
  std::vector<std::string> out = {"20", "2",  "1.5", "0.5", "-10", "100", "1000", "10",
                                  "5",  "40", "8",   "0.1", "-1",  "300", "15",   "50"};
  // Every number the screen shows, typed values and the range message's
  // bounds included (an edge such as f2 = 20000 may be the only answer).
  std::set<double> seen;
  for (int r = 0; r < console::kRows; ++r) {
    std::string row;
    for (const auto& cell : frame.cells[r]) row.push_back(static_cast<char>(cell.character));
    for (std::size_t i = 0; i < row.size();) {
      if (row[i] >= '0' && row[i] <= '9') {
        char* end = nullptr;
        // A minus right before the digit belongs to the number, even in a label: "F-3dB" gives -3.
        const std::size_t from = i > 0 && row[i - 1] == '-' ? i - 1 : i;
        double value = std::strtod(row.c_str() + from, &end);
        seen.insert(value);
        i = static_cast<std::size_t>(end - row.c_str());
        if (i <= from) i = from + 1;
      } else {
        ++i;
      }
    }
  }
  std::vector<double> values(seen.begin(), seen.end());
  for (std::size_t k = 0; k < values.size(); ++k) {
    const double x = values[k];
    // The number itself comes first, then values on both sides in case a bound is strict: 20 gives
    // 20, 24.1, 16.6666667, 21, 19, 40 and 10.
    for (double y : {x, x * 1.2 + 0.1, x / 1.2, x + 1, x - 1, x * 2, x / 2}) out.push_back(Text(y));
    // The set is sorted, so this is the middle of two neighbours: 100 and 200 give 150, inside a
    // range they may bound.
    if (k + 1 < values.size()) out.push_back(Text((x + values[k + 1]) / 2));
  }
  // Each value once, in the order found.
  std::vector<std::string> unique;
  std::set<std::string> taken;
  for (std::string& text : out) {
    if (taken.insert(text).second) unique.push_back(std::move(text));
  }
  return unique;
}

std::optional<console::Key> WayOut::NextKey(const console::Frame& frame, Screen current) {
  if (!pending_.empty()) {
    console::Key key = pending_.front();
    pending_.pop_front();
    return key;
  }
  if (frame.cursorVisible) {  // a field waits for its value
    // A message counts as a refusal only after a value was sent. Otherwise this is a new field,
    // and the list is rebuilt because the numbers on screen may have changed.
    if (submitted_ && RangeMessageShown(frame)) {
      ++next_;
    } else {
      candidates_ = Candidates(frame);
      next_ = 0;
    }
    if (next_ >= candidates_.size()) return std::nullopt;
    submitted_ = true;
    pending_.push_back(console::Key::Character('\x1b'));
    for (char c : candidates_[next_]) pending_.push_back(console::Key::Character(c));
    pending_.push_back(console::Key::Character('\r'));
    // The queue is filled now, so this goes one level deep and returns its first key.
    return NextKey(frame, current);
  }
  // Left set, this would make a message already showing at the next field skip that field's first
  // candidate.
  submitted_ = false;
  if (SpaceBarAwaited(frame)) return console::Key::Character(' ');  // a page of curves, say
  switch (current) {
    case Screen::kAbout:
    case Screen::kFormularyTopic:
      return console::Key::Character(' ');
    case Screen::kVentMenu:
      return console::Key::Character('5');
    case Screen::kFilterMenu:
      return console::Key::Character('6');
    case Screen::kFormularyMenu:
      return console::Key::Character('9');
    default:
      // The main menu lands here too, so the caller has to stop once it is reached.
      return console::Key::Character('2');  // a footer's "Menu principal"
  }
}

}  // namespace kaldorex::reliability
