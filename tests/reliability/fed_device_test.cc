// The headless device in fed mode, as the key storm and the fuzz targets use
// it: scripted keys first, then the source, one key per poll, with the
// observer before each and a break raised from it counting before that key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "support/headless_platform.h"

namespace kaldorex::testing {
namespace {

TEST(FedDeviceTest, OneKeyPerPollScriptFirstObserverBeforeEach) {
  std::vector<console::Key> source = {console::Key::Character('c'), console::Key::Character('d')};
  std::size_t next = 0;
  HeadlessPlatform platform([&]() -> std::optional<console::Key> {
    if (next == source.size()) return std::nullopt;
    return source[next++];
  });
  console::TextScreen screen(platform);
  platform.Type("ab");
  std::string seen;  // the keys taken when the observer looked
  platform.SetObserver([&] { seen += std::to_string(platform.KeysDelivered()); });
  std::string typed;
  EXPECT_THROW(
      {
        for (;;) {
          screen.WaitForKey();
          typed += screen.PollKey()->character;
        }
      },
      ScriptExhausted);
  EXPECT_EQ(typed, "abcd");
  EXPECT_EQ(seen, "01234");
  EXPECT_EQ(platform.KeysDelivered(), 4u);
}

TEST(FedDeviceTest, ABreakFromTheObserverCountsBeforeTheNextKey) {
  HeadlessPlatform platform(
      []() -> std::optional<console::Key> { return console::Key::Character('1'); });
  console::TextScreen screen(platform);
  bool once = true;
  platform.SetObserver([&] {
    if (platform.KeysDelivered() == 2 && once) {
      once = false;
      platform.Break();
    }
  });
  screen.WaitForKey();
  screen.PollKey();
  screen.PrintText("after the first key");
  screen.WaitForKey();
  screen.PollKey();
  screen.PrintText("after the second key");
  EXPECT_FALSE(platform.BreakRequested());
  screen.WaitForKey();
  EXPECT_THROW(screen.PrintText("after the third key"), ProgramExit);
}

}  // namespace
}  // namespace kaldorex::testing
