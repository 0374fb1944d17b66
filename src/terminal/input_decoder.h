// Terminal bytes to keys: UTF-8 or Latin-1/9 to code page 437 characters, the
// escape sequences of special keys to named keys, and a bracketed paste to
// one paste key. No I/O.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "console/platform.h"
#include "terminal/locale_encoding.h"

namespace kaldorex::terminal {

// How long a lone Esc waits for the rest of a sequence before it counts as
// the Esc key, and how far apart the bytes of a sequence may arrive (a slow
// remote link spreads them).
inline constexpr int kEscapeTimeoutMs = 100;

// A paste (ESC [200~ ... ESC [201~) is one key: the pasted characters as code
// page 437, control characters and line ends included.
// A paste lasts until its end, however its bytes are spread (a slow remote
// link pauses mid-way), as long as no pause reaches this. One that does is
// over: what came is delivered, and the rest, until its end or the next such
// pause, is dropped; none of it is ever typed as keys.
inline constexpr int kPasteTimeoutMs = 2000;
using console::kMaxPasteCharacters;

class InputDecoder {
 public:
  // Characters come in `encoding`: ISO-8859-1 or -15 one byte each,
  // anything else as UTF-8 (which plain ASCII is part of).
  explicit InputDecoder(Encoding encoding = Encoding::kUtf8) : encoding_(encoding) {}

  // Takes one byte; any key it completes is appended to `keys`.
  void Feed(std::uint8_t byte, std::deque<console::Key>& keys);
  // Nothing more arrived within TimeoutMs: a pending Esc becomes the Esc
  // key, a partial sequence or character is dropped, an unfinished paste is
  // delivered as it stands (and what follows it dropped until its end or the
  // next timeout).
  void Timeout(std::deque<console::Key>& keys);
  // True while bytes are held back, waiting for more or for the timeout.
  bool Pending() const { return state_ != State::kGround; }
  // How long to wait for the next byte before calling Timeout.
  int TimeoutMs() const {
    return state_ == State::kPaste || state_ == State::kPasteRest ? kPasteTimeoutMs
                                                                  : kEscapeTimeoutMs;
  }

 private:
  // kPasteRest: a paste delivered at its timeout, whose rest is dropped.
  enum class State { kGround, kUtf8, kEscape, kCsi, kCsiBracket, kSs3, kPaste, kPasteRest };

  void Ground(std::uint8_t byte, std::deque<console::Key>& keys);
  void Escape(std::uint8_t byte, std::deque<console::Key>& keys);
  void Csi(std::uint8_t byte, std::deque<console::Key>& keys);
  void Ss3(std::uint8_t byte, std::deque<console::Key>& keys);
  void FinishCsi(std::uint8_t final, std::deque<console::Key>& keys);
  bool StartCharacter(std::uint8_t byte);
  bool ContinueCharacter(std::uint8_t byte, char& cp437);
  void Paste(std::uint8_t byte, std::deque<console::Key>& keys);
  void PasteByte(std::uint8_t byte);
  void EndPaste(std::deque<console::Key>& keys);
  void Reset();

  // The code page 437 byte of a Latin-1/9 byte; 0 for a C1 control.
  char LatinCharacter(std::uint8_t byte) const;
  bool SingleByte() const {
    return encoding_ == Encoding::kLatin1 || encoding_ == Encoding::kLatin9;
  }

  Encoding encoding_;
  State state_ = State::kGround;
  char32_t codePoint_ = 0;
  char32_t minimum_ = 0;  // the smallest code point the sequence may encode
  int continuationLeft_ = 0;
  std::string parameters_;      // parameter and intermediate bytes of a CSI/SS3
  bool overflow_ = false;       // a sequence too long to be a key: swallowed
  std::string paste_;           // the pasted characters so far
  std::size_t endMatched_ = 0;  // bytes of the paste's end sequence seen so far
};

}  // namespace kaldorex::terminal
