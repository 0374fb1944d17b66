// The terminal's paste key, as the line editor reads it: both ends agree on
// its form.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "console/text_screen.h"
#include "support/headless_platform.h"
#include "terminal/input_decoder.h"

namespace kaldorex::terminal {
namespace {

std::string LineFromBytes(const std::string& bytes) {
  InputDecoder decoder;
  std::deque<console::Key> keys;
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), keys);
  testing::HeadlessConsole c;
  for (const console::Key& key : keys) c.platform.Key(key);
  return c.screen.ReadLine("");
}

TEST(PastedLine, TerminalBytesToTheLineTyped) {
  EXPECT_EQ(LineFromBytes("\x1b[200~12.5\x1b[201~\r"), "12.5");
  EXPECT_EQ(LineFromBytes("3\x1b[200~\t4\xC3\xA9\r\n9\r\n\x1b[201~5\r"),
            "34\x82"
            "5");
  // Enter inside the paste is text: only the typed Enter ends the entry.
  EXPECT_EQ(LineFromBytes("\x1b[200~\r\x1b[201~8\r"), "8");
}

}  // namespace
}  // namespace kaldorex::terminal
