/*
 * Builds the SGR sequence between two cell attributes using palette colours only. AppendAttribute
 * gathers the parameters in a local array, mapping colours through AnsiForeground and
 * AnsiBackground, and passes them to AppendSgr once. It keeps no state, so the caller must say
 * what the terminal currently shows.
 */
#include "terminal/colour_codes.h"

#include <array>

#include "terminal/sequences.h"

namespace kaldorex::terminal {
namespace {

// PC colour order (blue before red) against the ANSI one (red before blue).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kReset = 0, kBlinkOn = 5, kBlinkOff = 25;

}  // namespace

int AnsiForeground(int pcColor) {
  pcColor &= 15;
  return pcColor < 8 ? 30 + kAnsiOfPc[pcColor] : 90 + kAnsiOfPc[pcColor - 8];
}

int AnsiBackground(int pcColor) {
  // Only three bits count: background 12 wraps to 4 and gives 40 + 1 = 41.
  return 40 + kAnsiOfPc[pcColor & 7];
}

void AppendAttribute(std::string& out, bool known, const console::ColorAttribute& current,
                     const console::ColorAttribute& wanted) {
  // Leaving early matters because an SGR without parameters means a reset.
  if (known && wanted == current) return;
  int parameters[4];
  std::size_t count = 0;
  if (!known) {
    parameters[count++] = kReset;
    parameters[count++] = AnsiForeground(wanted.foreground);
    parameters[count++] = AnsiBackground(wanted.background);
    if (wanted.blink) parameters[count++] = kBlinkOn;
  } else {
    if (wanted.foreground != current.foreground)
      parameters[count++] = AnsiForeground(wanted.foreground);
    if (wanted.background != current.background)
      parameters[count++] = AnsiBackground(wanted.background);
    if (wanted.blink != current.blink) parameters[count++] = wanted.blink ? kBlinkOn : kBlinkOff;
  }
  sequence::AppendSgr(out, parameters, count);
}

}  // namespace kaldorex::terminal
