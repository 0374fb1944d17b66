// Terminal bytes to key texts: UTF-8 to code page 437 characters, and the
// escape sequences of special keys to code 0 plus a PC scan code. No I/O.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "console/platform.h"

namespace kaldorex::terminal {

// How long a lone Esc waits for the rest of a sequence before it counts as
// the Esc key.
inline constexpr int kEscapeTimeoutMs = 25;

class InputDecoder {
 public:
  // Takes one byte; any key it completes is appended to `keys`.
  void Feed(std::uint8_t byte, std::deque<console::KeyText>& keys);
  // Nothing more arrived within the timeout: a pending Esc becomes the Esc
  // key, a partial sequence or character is dropped.
  void Timeout(std::deque<console::KeyText>& keys);
  // True while bytes are held back, waiting for more or for the timeout.
  bool Pending() const { return state_ != State::kGround; }

 private:
  enum class State { kGround, kUtf8, kEscape, kCsi, kCsiBracket, kSs3 };

  void Ground(std::uint8_t byte, std::deque<console::KeyText>& keys);
  void Escape(std::uint8_t byte, std::deque<console::KeyText>& keys);
  void Csi(std::uint8_t byte, std::deque<console::KeyText>& keys);
  void Ss3(std::uint8_t byte, std::deque<console::KeyText>& keys);
  void FinishCsi(std::uint8_t final, std::deque<console::KeyText>& keys);
  void Reset();

  State state_ = State::kGround;
  char32_t codePoint_ = 0;
  char32_t minimum_ = 0;  // the smallest code point the sequence may encode
  int continuationLeft_ = 0;
  std::string parameters_;  // parameter and intermediate bytes of a CSI/SS3
  bool overflow_ = false;   // a sequence too long to be a key: swallowed
};

}  // namespace kaldorex::terminal
