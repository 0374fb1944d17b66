/*
 * Turns a change of PC cell colours into one SGR sequence appended to a string. AppendAttribute
 * compares the wanted attribute with the current one, collects the parameters in a buffer on the
 * stack and hands them to AppendSgr in a single call. Colours go in either as ANSI palette numbers
 * or as direct RGB values from the console palette.
 */
#include "terminal/color_codes.h"

#include <array>

#include "console/palette.h"
#include "terminal/sequences.h"

namespace kaldorex::terminal {
namespace {

// PC colour order (blue before red) against the ANSI one (red before blue).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kReset = 0, kBlinkOn = 5, kBlinkOff = 25;
constexpr int kDirectForeground = 38, kDirectBackground = 48, kDirectRgb = 2;

// Room for a reset, two direct colours and the blink.
struct Parameters {
  // Twelve is the worst case, 1 + 5 + 5 + 1 with direct colours; another parameter needs a larger
  // array.
  int values[12];
  std::size_t count = 0;
  void Add(int p) { values[count++] = p; }
  void AddColor(bool trueColor, int pcColor, bool background) {
    if (!trueColor) {
      Add(background ? AnsiBackground(pcColor) : AnsiForeground(pcColor));
      return;
    }
    const console::Rgb& rgb = console::kPalette[pcColor & (background ? 7 : 15)];
    Add(background ? kDirectBackground : kDirectForeground);
    Add(kDirectRgb);
    Add(rgb.red);
    Add(rgb.green);
    Add(rgb.blue);
  }
};

}  // namespace

int AnsiForeground(int pcColor) {
  pcColor &= 15;
  // Colour 9 becomes 90 + 4 = 94, the bright form of colour 1's 34.
  return pcColor < 8 ? 30 + kAnsiOfPc[pcColor] : 90 + kAnsiOfPc[pcColor - 8];
}

int AnsiBackground(int pcColor) {
  return 40 + kAnsiOfPc[pcColor & 7];
}

void AppendAttribute(std::string& out, bool known, const console::ColorAttribute& current,
                     const console::ColorAttribute& wanted, bool trueColor) {
  if (known && wanted == current) return;
  Parameters p;
  if (!known) {
    // The reset also ends any blink, so a steady attribute needs no blink-off here.
    p.Add(kReset);
    p.AddColor(trueColor, wanted.foreground, false);
    p.AddColor(trueColor, wanted.background, true);
    if (wanted.blink) p.Add(kBlinkOn);
  } else {
    if (wanted.foreground != current.foreground) p.AddColor(trueColor, wanted.foreground, false);
    if (wanted.background != current.background) p.AddColor(trueColor, wanted.background, true);
    if (wanted.blink != current.blink) p.Add(wanted.blink ? kBlinkOn : kBlinkOff);
  }
  sequence::AppendSgr(out, p.values, p.count);
}

}  // namespace kaldorex::terminal
