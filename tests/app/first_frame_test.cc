// The start: the main menu shown before the memory file is read, and the
// memory in place before the menu's first key acts.
#include "app/first_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "app/run_memory.h"
#include "app/screens.h"
#include "console/text_screen.h"
#include "support/fake_store.h"
#include "support/headless_platform.h"

namespace kaldorex::app {
namespace {

using testing::kEnter;
using testing::kUp;

// Notes what the device had shown when the memory was first read (it is
// read again before each write, to merge what another run wrote).
struct WatchedStore : testing::FakeStore {
  explicit WatchedStore(testing::HeadlessPlatform& device) : device(device) {}
  design::StoredText Read() override {
    if (reads++ == 0) presentsBeforeRead = device.PresentCount();
    return FakeStore::Read();
  }
  testing::HeadlessPlatform& device;
  int reads = 0;
  int presentsBeforeRead = -1;
};

constexpr char kKeptDriver[] =
    "kaldorex memoire 1\n\n[haut-parleur]\nmarque = \"HP 21, papier\"\nFr = 40\n";

TEST(AfterFirstFrame, TheMenuShowsBeforeTheMemoryIsReadAndItsFirstKeyRecallsIt) {
  testing::HeadlessPlatform platform;
  WatchedStore store(platform);
  store.text = kKeptDriver;
  RunMemory* memory = nullptr;
  AfterFirstFrame device(platform, [&] { memory->Read(&store); });
  console::TextScreen screen(device);
  RunMemory runMemory(screen, nullptr);
  memory = &runMemory;
  // Typed ahead: every key is there at the first look, yet none acts on an
  // unread memory.
  platform.Type("1").Key(kUp).Key(kEnter);
  try {
    RunScreens(screen, runMemory.Design());
  } catch (const testing::ScriptExhausted&) {
  }
  EXPECT_GE(store.reads, 1);
  EXPECT_EQ(store.presentsBeforeRead, 1);
  EXPECT_NE(screen.RowText(2).find("HP marque/ref : ? \"HP 21, papier\""), std::string::npos)
      << screen.RowText(2);
}

// A memory that cannot be kept says so on row 25 once the menu shows, for
// the notice's 2 seconds, not until the first key.
TEST(AfterFirstFrame, AMemoryNoticeAtStartEndsOnTime) {
  testing::HeadlessPlatform platform;
  testing::FakeStore store;
  store.refusal = "permission refusée";
  RunMemory* memory = nullptr;
  AfterFirstFrame device(platform, [&] { memory->Read(&store); });
  console::TextScreen screen(device);
  RunMemory runMemory(screen, nullptr);
  memory = &runMemory;
  std::string shown;
  try {
    RunScreens(screen, runMemory.Design());
  } catch (const testing::ScriptExhausted&) {
  }
  EXPECT_GE(platform.Clock(), 2.0);
  for (const auto& cell : platform.LastPresented().cells[console::kStatusRow - 1]) {
    shown.push_back(static_cast<char>(cell.character));
  }
  EXPECT_EQ(shown.find_first_not_of(' '), std::string::npos) << shown;
}

// Nothing shown, nothing run: a look for keys before any frame (the menu
// looks for a pending key first) finds none, and the task waits.
TEST(AfterFirstFrame, TheTaskWaitsForAFrameAndRunsOnce) {
  testing::HeadlessPlatform platform;
  int runs = 0;
  AfterFirstFrame device(platform, [&] { ++runs; });
  std::deque<console::Key> keys;
  platform.Type("ab");
  device.CollectKeys(keys, false);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(keys.empty());  // held in the device until the task has run
  device.Present(console::Frame{});
  device.Sleep(0.1);
  device.CollectKeys(keys, false);
  device.Present(console::Frame{});
  device.CollectKeys(keys, false);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(keys.size(), 2u);
}

}  // namespace
}  // namespace kaldorex::app
