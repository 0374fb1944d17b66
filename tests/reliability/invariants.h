// Rules the screen must keep after every key, whatever was typed: the cursor
// inside the grid, valid colours, no text a number mask could not produce,
// and nothing on the message line but a range message, a wait text or blanks.
#pragma once

#include <span>
#include <string>

#include "console/platform.h"
#include "console/status_line.h"

namespace kaldorex::reliability {

// The first rule the frame breaks, as a readable line; empty when it keeps
// them all. Typed text is not told apart from output, so callers keep the
// letters of "nan", "inf", exponents and "%" out of what they type.
std::string CheckFrame(const console::Frame& frame);

// The cursor inside the grid and every colour valid.
std::string CheckGrid(const console::Frame& frame);

// The rules on the texts of rows 1 to 24 alone: no "nan"/"inf", no printf
// exponent, every "E" exponent in three digits, every "%" overflow form whole.
std::string CheckNumberText(const std::string& cp437Row);

// Row 25: a range message (in its colours from its column), the prompts and
// hints of Row25Texts at their places in their colours, and blanks elsewhere.
std::string CheckMessageLine(const console::Frame& frame);

// Every text besides a range message that may stand on row 25.
std::span<const console::StatusText> Row25Texts();

}  // namespace kaldorex::reliability
