// The PC colours as SGR parameters of a 16-colour terminal.
#pragma once

#include <string>

#include "console/platform.h"

namespace kaldorex::terminal {

// SGR parameters of the PC colours: foreground 0-15, background 0-7.
int AnsiForeground(int pcColor);
int AnsiBackground(int pcColor);

// The SGR that takes the terminal from `current` (if `known`) to `wanted`:
// everything when not known, otherwise only what changes; nothing when
// nothing does.
void AppendAttribute(std::string& out, bool known, const console::ColorAttribute& current,
                     const console::ColorAttribute& wanted);

}  // namespace kaldorex::terminal
