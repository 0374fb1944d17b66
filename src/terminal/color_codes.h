// The PC colours as SGR parameters: the 16-colour palette of the terminal,
// or the PC's own values on a terminal that draws 24-bit colour.
#pragma once

#include <string>

#include "console/platform.h"

namespace kaldorex::terminal {

// SGR parameters of the PC colours: foreground 0-15, background 0-7.
int AnsiForeground(int pcColor);
int AnsiBackground(int pcColor);

// The SGR that takes the terminal from `current` (if `known`) to `wanted`:
// everything when not known, otherwise only what changes; nothing when
// nothing does. With `trueColor`, colours are given by their exact values.
void AppendAttribute(std::string& out, bool known, const console::ColorAttribute& current,
                     const console::ColorAttribute& wanted, bool trueColor = false);

}  // namespace kaldorex::terminal
