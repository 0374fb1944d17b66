// Whatever is typed, nothing but text and the program's own escape sequences
// reaches the terminal: every byte value and malformed UTF-8 go through the
// real decoder, line entry and renderer, and the bytes written are parsed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/text_screen.h"
#include "terminal/renderer.h"
#include "terminal/terminal_device.h"

namespace kaldorex::reliability {
namespace {

std::string gWritten;

ssize_t RecordWrite(int, const void* data, std::size_t size) {
  gWritten.append(static_cast<const char*>(data), size);
  return static_cast<ssize_t>(size);
}

// The first thing in `out` that is neither printable text nor one of the
// sequences the renderer writes; empty when there is none.
std::string FirstForeignBytes(const std::string& out, bool utf8) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(out[i]); };
  auto context = [&](std::size_t i) {
    std::string shown;
    for (std::size_t k = i; k < out.size() && k < i + 12; ++k) {
      shown += "\\x" + std::to_string(at(k)) + " ";
    }
    return "at byte " + std::to_string(i) + ": " + shown;
  };
  for (std::size_t i = 0; i < out.size();) {
    const unsigned char b = at(i);
    if (b == 0x1B) {
      // CSI [?] digits and semicolons, then one final byte.
      if (i + 1 >= out.size() || out[i + 1] != '[') return context(i);
      std::size_t k = i + 2;
      const bool mode = k < out.size() && out[k] == '?';
      if (mode) ++k;
      std::string parameters;
      while (k < out.size() && ((out[k] >= '0' && out[k] <= '9') || out[k] == ';')) {
        parameters += out[k++];
      }
      if (k >= out.size()) return context(i);
      const char final = out[k];
      bool known = false;
      if (mode) {
        known = (final == 'h' || final == 'l') &&
                (parameters == "25" || parameters == "7" || parameters == "2004");
      } else if (final == 'm') {
        known = true;  // colours: numbers only
      } else if (final == 'H') {
        known = parameters.empty() || parameters.find(';') != std::string::npos;
      } else if (final == 'C' || final == 'G') {
        known = parameters.find(';') == std::string::npos;  // column moves
      } else if (final == 'J') {
        known = parameters == "2";
      } else if (final == 'b') {
        known = !parameters.empty() && parameters.find(';') == std::string::npos;  // REP
      }
      if (!known) return "an unknown sequence " + context(i);
      i = k + 1;
    } else if (b >= 0x20 && b < 0x7F) {
      ++i;
    } else if (b >= 0x80 && utf8) {
      // One whole UTF-8 character, not overlong, not a surrogate, not C1.
      const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
      if (extra < 0 || b > 0xF4 || i + static_cast<std::size_t>(extra) >= out.size()) {
        return "broken UTF-8 " + context(i);
      }
      char32_t c = b & (0x3F >> extra);
      for (int k = 1; k <= extra; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return "broken UTF-8 " + context(i);
        c = (c << 6) | (at(i + k) & 0x3F);
      }
      const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
      if (c < minimum[extra] || c < 0xA0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return "a control or malformed character " + context(i);
      }
      i += static_cast<std::size_t>(extra) + 1;
    } else {
      return "a control byte " + context(i);
    }
  }
  return {};
}

struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (::pipe(fds) == 0) read = fds[0], write = fds[1];
  }
  ~Pipe() {
    ::close(read);
    ::close(write);
  }
};

// Lines of typed bytes: each byte value alone and repeated, then malformed
// UTF-8 and cut or unknown escape sequences among plain text.
std::vector<std::string> HostileLines() {
  std::vector<std::string> lines;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    lines.push_back(std::string("a") + c + "b" + c + c + c + "z");
  }
  for (const char* bytes : {
           "caf\xC3\xA9",
           "\x80\x81\xBF",
           "\xC0\xAF",
           "\xC1\xBF",
           "\xC3",
           "\xC3(",
           "\xE0\x80\xAF",
           "\xED\xA0\x80",
           "\xED\xBF\xBF",
           "\xF4\x90\x80\x80",
           "\xF5\x80\x80\x80",
           "\xF8\x88\x80\x80\x80",
           "\xFC\x84\x80\x80\x80\x80",
           "\xFE\xFF",
           "\xC2\x80\xC2\x9F",
           "\xC2\x9B"
           "31m",
           "\xE2\x82",
           "\xF0\x9F\x98",
           "\xEF\xBB\xBF",
           "\xE2\x80\xA8",
           "\x1B[31mred",
           "\x1B[2J",
           "\x1B]0;title\x07",
           "\x1B]52;c;AAAA\x1B\\",
           "\x1BP+q\x1B\\",
           "\x1B[?1049h",
           "\x1B[6n",
           "\x1B[99999999999999999999A",
           "\x1B[1;2;3;4;5;6;7;8;9;0m",
           "\x1B[200~pasted\x1B[201~",
           "\x1B[",
           "\x1BO",
           "\x1B\x1B\x1B",
           "\x1B\x80",
           "\x1B\xC3\xA9",
           "\x9B"
           "2J",
           "\x90"
           "q\x9C",
           "\x07\x07\x08\x7F\x00\x0E\x0F",
       }) {
    lines.push_back(std::string("x") + bytes + "y");
  }
  return lines;
}

class OutputSafetyTest : public ::testing::TestWithParam<bool> {};

TEST_P(OutputSafetyTest, TypedBytesNeverReachTheTerminalRaw) {
  const bool utf8 = GetParam();
  gWritten.clear();
  Pipe keyboard;
  terminal::DeviceOptions options;
  options.input = keyboard.read;
  options.output = -1;
  options.write = RecordWrite;
  options.utf8 = utf8;
  terminal::TerminalDevice device(options);
  console::TextScreen screen(device);
  screen.ClearScreen();

  int row = 1;
  for (const std::string& line : HostileLines()) {
    // The Enters at the end finish whatever the bytes began.
    const std::string typed = line + "\r\r";
    ASSERT_EQ(::write(keyboard.write, typed.data(), typed.size()),
              static_cast<ssize_t>(typed.size()));
    screen.MoveCursor(row, 1);
    screen.ReadLine("Texte ");
    screen.MoveCursor(row, 1);
    screen.ReadLine("");
    screen.Pause(0);  // shown before the next line is typed
    row = row % 23 + 1;
    // Cleared and shown blank, so that the next line is drawn whole.
    screen.ClearScreen();
    screen.Pause(0);
  }
  const std::string foreign = FirstForeignBytes(gWritten, utf8);
  EXPECT_EQ(foreign, "") << (utf8 ? "UTF-8" : "ASCII") << " terminal";
  // The typed text itself did reach the screen.
  EXPECT_NE(gWritten.find("aAbAAAz"), std::string::npos);
  EXPECT_NE(gWritten.find(utf8 ? "xcaf\xc3\xa9y" : "xcafey"), std::string::npos);
}

// Every code page 437 byte a cell can hold, in every colour, drawn in full
// and as a difference.
TEST_P(OutputSafetyTest, EveryCellCharacterIsDrawnAsText) {
  const bool utf8 = GetParam();
  terminal::Renderer renderer(utf8);
  console::Frame frame;
  std::string out = renderer.Render(frame);
  for (int i = 0; i < 256 * 2; ++i) {
    auto& cell = frame.cells[(i / 80) % 25][i % 80];
    cell.character = static_cast<std::uint8_t>(i);
    cell.color = {static_cast<std::uint8_t>(i % 16), static_cast<std::uint8_t>(i / 16 % 8),
                  i % 3 == 0};
  }
  frame.cursorVisible = true;
  out += renderer.Render(frame);
  renderer.Invalidate();
  out += renderer.Render(frame);
  out += renderer.RenderFinal(frame);
  EXPECT_EQ(FirstForeignBytes(out, utf8), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, OutputSafetyTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Utf8" : "Ascii";
                         });

// The parser itself refuses what must never be written.
TEST(OutputSafetyParserTest, RefusesControlsAndForeignSequences) {
  EXPECT_EQ(FirstForeignBytes("\x1b[0;37;40mabc\x1b[12;5H\x1b[?25l\xc3\xa9", true), "");
  for (const char* bad : {"a\x07", "\x1b]0;x\x07", "\x1b[6n", "\x1b[?1000h", "\xc3", "\xc2\x9b",
                          "\xed\xa0\x80", "\xc0\xaf", "\x1b[31", "\x0d\x0a"}) {
    EXPECT_NE(FirstForeignBytes(bad, true), "") << bad;
  }
  EXPECT_NE(FirstForeignBytes("\xc3\xa9", false), "");
}

}  // namespace
}  // namespace kaldorex::reliability
