#include "terminal/input_decoder.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "console/cp437.h"
#include "console/key.h"

namespace kaldorex::terminal {
namespace {

using console::Key;
using console::NamedKey;

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxParameters = 32;
constexpr std::string_view kPasteEnd = "\x1b[201~";

// The key of a letter-final sequence (CSI or SS3): arrows, Home, End, F1-F4.
std::optional<NamedKey> LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A':
      return NamedKey::kUp;
    case 'B':
      return NamedKey::kDown;
    case 'C':
      return NamedKey::kRight;
    case 'D':
      return NamedKey::kLeft;
    case 'E':
      return NamedKey::kCenter;
    case 'H':
      return NamedKey::kHome;
    case 'F':
      return NamedKey::kEnd;
    case 'P':
      return NamedKey::kF1;
    case 'Q':
      return NamedKey::kF2;
    case 'R':
      return NamedKey::kF3;
    case 'S':
      return NamedKey::kF4;
    case 'Z':
      return NamedKey::kShiftTab;
    default:
      return std::nullopt;
  }
}

// The key of a VT220 "CSI n ~" sequence (rxvt's 7 and 8 included).
std::optional<NamedKey> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return NamedKey::kHome;
    case 2:
      return NamedKey::kInsert;
    case 3:
      return NamedKey::kDelete;
    case 4:
    case 8:
      return NamedKey::kEnd;
    case 5:
      return NamedKey::kPageUp;
    case 6:
      return NamedKey::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return console::FunctionKey(1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return console::FunctionKey(6 + (n - 17));
    case 23:
      return NamedKey::kF11;
    case 24:
      return NamedKey::kF12;
    default:
      return std::nullopt;
  }
}

// Keypad keys in application mode (SS3 j-y, M, X) type their characters.
char KeypadCharacter(std::uint8_t final) {
  if (final >= 'p' && final <= 'y') return static_cast<char>('0' + (final - 'p'));
  switch (final) {
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    case 'M':
      return '\r';
    default:
      return 0;
  }
}

bool IsParameterByte(std::uint8_t b) {
  return b >= 0x20 && b <= 0x3F;
}
bool IsFinalByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

}  // namespace

void InputDecoder::Reset() {
  state_ = State::kGround;
  parameters_.clear();
  overflow_ = false;
  continuationLeft_ = 0;
  paste_.clear();
  endMatched_ = 0;
}

bool InputDecoder::StartCharacter(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    codePoint_ = byte & 0x1F, minimum_ = 0x80, continuationLeft_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    codePoint_ = byte & 0x0F, minimum_ = 0x800, continuationLeft_ = 2;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    codePoint_ = byte & 0x07, minimum_ = 0x10000, continuationLeft_ = 3;
  } else {
    return false;  // stray continuations, C0, C1, F5-FF cannot start one
  }
  return true;
}

// Takes a continuation byte; true once the character is complete, with
// `cp437` its code page 437 byte, or 0 when it is not a character to keep.
bool InputDecoder::ContinueCharacter(std::uint8_t byte, char& cp437) {
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationLeft_ > 0) return false;
  cp437 = 0;
  if (codePoint_ < minimum_ || codePoint_ > 0x10FFFF ||
      (codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF) || codePoint_ < 0xA0) {
    return true;  // overlong, out of range, a surrogate or a C1 control
  }
  cp437 = static_cast<char>(console::UnicodeToCp437(codePoint_));
  return true;
}

char InputDecoder::LatinCharacter(std::uint8_t byte) const {
  if (byte < 0xA0) return 0;  // C1 controls
  char32_t codePoint = byte;
  if (encoding_ == Encoding::kLatin9) {
    // Where ISO-8859-15 differs from ISO-8859-1.
    switch (byte) {
      case 0xA4:
        codePoint = U'\u20AC';
        break;
      case 0xA6:
        codePoint = U'\u0160';
        break;
      case 0xA8:
        codePoint = U'\u0161';
        break;
      case 0xB4:
        codePoint = U'\u017D';
        break;
      case 0xB8:
        codePoint = U'\u017E';
        break;
      case 0xBC:
        codePoint = U'\u0152';
        break;
      case 0xBD:
        codePoint = U'\u0153';
        break;
      case 0xBE:
        codePoint = U'\u0178';
        break;
    }
  }
  return static_cast<char>(console::UnicodeToCp437(codePoint));
}

void InputDecoder::Feed(std::uint8_t byte, std::deque<Key>& keys) {
  switch (state_) {
    case State::kGround:
      Ground(byte, keys);
      return;
    case State::kUtf8:
      if ((byte & 0xC0) != 0x80) {
        // A broken character: dropped, and the byte starts afresh.
        Reset();
        Ground(byte, keys);
        return;
      }
      if (char c; ContinueCharacter(byte, c)) {
        Reset();
        if (c) keys.push_back(Key::Character(c));
      }
      return;
    case State::kEscape:
      Escape(byte, keys);
      return;
    case State::kCsi:
      Csi(byte, keys);
      return;
    case State::kCsiBracket:
      // The Linux console's F1-F5: ESC [ [ A to E.
      Reset();
      if (byte >= 'A' && byte <= 'E') {
        keys.push_back(Key::Named(console::FunctionKey(1 + (byte - 'A'))));
      } else if (!IsFinalByte(byte) && !IsParameterByte(byte)) {
        Ground(byte, keys);
      }
      return;
    case State::kSs3:
      Ss3(byte, keys);
      return;
    case State::kPaste:
    case State::kPasteRest:
      Paste(byte, keys);
      return;
  }
}

void InputDecoder::Ground(std::uint8_t byte, std::deque<Key>& keys) {
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == 0) {
    keys.push_back(Key::Named(NamedKey::kCtrlAt));
  } else if (byte == 8 || byte == 127) {
    keys.push_back(Key::Character('\b'));
  } else if (byte == '\r' || byte == '\n') {
    keys.push_back(Key::Character('\r'));
  } else if (byte < 0x80) {
    keys.push_back(Key::Character(static_cast<char>(byte)));
  } else if (SingleByte()) {
    if (char c = LatinCharacter(byte)) keys.push_back(Key::Character(c));
  } else if (StartCharacter(byte)) {
    state_ = State::kUtf8;
  }
}

void InputDecoder::Escape(std::uint8_t byte, std::deque<Key>& keys) {
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else {
    // Alt+key and Esc then the key send the same bytes, and Alt brings
    // nothing here: the Esc key, then the byte as typed.
    Reset();
    keys.push_back(Key::Character('\x1b'));
    Ground(byte, keys);
  }
}

void InputDecoder::Csi(std::uint8_t byte, std::deque<Key>& keys) {
  if (byte == '[' && parameters_.empty() && !overflow_) {
    state_ = State::kCsiBracket;
  } else if (IsParameterByte(byte)) {
    if (parameters_.size() < kMaxParameters) {
      parameters_.push_back(static_cast<char>(byte));
    } else {
      overflow_ = true;
    }
  } else if (IsFinalByte(byte)) {
    FinishCsi(byte, keys);
  } else {
    // A sequence cut short: swallowed; an Esc starts a new one, any other
    // byte is taken as typed.
    Reset();
    Ground(byte, keys);
  }
}

void InputDecoder::FinishCsi(std::uint8_t final, std::deque<Key>& keys) {
  std::string parameters = std::move(parameters_);
  bool overflow = overflow_;
  Reset();
  if (overflow) return;
  if (final == '~' && parameters == "200") {
    state_ = State::kPaste;
    return;
  }
  // Only plain numeric parameters ("1;5"): private and intermediate bytes
  // belong to reports and modes, never to keys.
  for (char c : parameters) {
    if (!(c >= '0' && c <= '9') && c != ';') return;
  }
  int first = 0;
  bool hasFirst = false;
  if (!parameters.empty() && parameters[0] != ';') {
    auto [end, error] =
        std::from_chars(parameters.data(), parameters.data() + parameters.size(), first);
    if (error != std::errc()) return;
    hasFirst = end != parameters.data();
  }
  std::optional<NamedKey> name;
  if (final == '~') {
    if (hasFirst) name = TildeKey(first);
  } else if (!hasFirst || first == 1) {
    // "CSI A" or, with modifiers, "CSI 1;5A".
    name = LetterKey(final);
  }
  if (name) keys.push_back(Key::Named(*name));
}

void InputDecoder::Ss3(std::uint8_t byte, std::deque<Key>& keys) {
  if (IsParameterByte(byte)) {
    // Some terminals put a modifier here ("ESC O 5 P").
    if (parameters_.size() < kMaxParameters) {
      parameters_.push_back(static_cast<char>(byte));
    } else {
      overflow_ = true;
    }
    return;
  }
  if (!IsFinalByte(byte)) {
    Reset();
    Ground(byte, keys);
    return;
  }
  bool overflow = overflow_;
  Reset();
  if (overflow) return;
  if (std::optional<NamedKey> name = LetterKey(byte); name && byte != 'Z') {
    keys.push_back(Key::Named(*name));
  } else if (char c = KeypadCharacter(byte)) {
    keys.push_back(Key::Character(c));
  }
}

void InputDecoder::Paste(std::uint8_t byte, std::deque<Key>& keys) {
  if (endMatched_ > 0) {
    if (byte == static_cast<std::uint8_t>(kPasteEnd[endMatched_])) {
      if (++endMatched_ == kPasteEnd.size()) EndPaste(keys);
      return;
    }
    // Not the end after all: the bytes held back were pasted.
    const std::size_t held = endMatched_;
    endMatched_ = 0;
    for (std::size_t i = 0; i < held; ++i) PasteByte(static_cast<std::uint8_t>(kPasteEnd[i]));
  }
  if (byte == kEsc) {
    endMatched_ = 1;
  } else {
    PasteByte(byte);
  }
}

// Pasted bytes become code page 437 as typed ones do, but ASCII controls and
// line ends stay as they are: the line editor decides what to keep.
void InputDecoder::PasteByte(std::uint8_t byte) {
  if (state_ == State::kPasteRest) return;
  char c = 0;
  if (continuationLeft_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      if (!ContinueCharacter(byte, c) || !c) return;
    } else {
      continuationLeft_ = 0;  // a broken character is dropped
    }
  }
  if (!c) {
    if (byte >= 0x80 && SingleByte()) {
      c = LatinCharacter(byte);
      if (!c) return;
    } else if (byte >= 0x80) {
      StartCharacter(byte);
      return;
    } else {
      c = static_cast<char>(byte);
    }
  }
  if (paste_.size() < kMaxPasteCharacters) paste_.push_back(c);
}

void InputDecoder::EndPaste(std::deque<Key>& keys) {
  if (!paste_.empty()) keys.push_back(Key::Paste(std::move(paste_)));
  Reset();
}

void InputDecoder::Timeout(std::deque<Key>& keys) {
  if (state_ == State::kPaste) {
    EndPaste(keys);
    state_ = State::kPasteRest;
    return;
  }
  if (state_ == State::kPasteRest) {
    // Its end never came: the keyboard is given back.
    Reset();
    return;
  }
  bool bare = parameters_.empty() && !overflow_;
  State state = state_;
  Reset();
  if (state == State::kEscape) {
    keys.push_back(Key::Character('\x1b'));
  } else if ((state == State::kSs3 || state == State::kCsi) && bare) {
    // Esc, then "O" or "[" typed: no sequence came after them.
    keys.push_back(Key::Character('\x1b'));
    keys.push_back(Key::Character(state == State::kSs3 ? 'O' : '['));
  }
}

}  // namespace kaldorex::terminal
