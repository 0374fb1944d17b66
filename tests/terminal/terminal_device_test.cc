#include "terminal/terminal_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/key.h"
#include "support/headless_platform.h"
#include "terminal/signals.h"
#include "terminal/write_all.h"

namespace kaldorex::terminal {
namespace {

using console::Frame;
using console::Key;
using console::NamedKey;
using Keys = std::vector<testing::TypedKey>;
using testing::Paste;
using namespace std::chrono_literals;

// A write(2) that records each call, takes at most `gLimit` bytes and fails
// with EINTR every third call.
std::vector<std::string> gWrites;
std::size_t gLimit = 0;
int gCalls = 0;

ssize_t RecordingWrite(int, const void* data, std::size_t size) {
  ++gCalls;
  if (gLimit && gCalls % 3 == 0) {
    errno = EINTR;
    return -1;
  }
  std::size_t taken = gLimit && size > gLimit ? gLimit : size;
  gWrites.emplace_back(static_cast<const char*>(data), taken);
  return static_cast<ssize_t>(taken);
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

class TerminalDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWrites.clear();
    gLimit = 0;
    gCalls = 0;
  }
  TerminalDevice MakeDevice() {
    DeviceOptions options;
    options.input = keyboard.read;
    options.output = -1;  // every byte goes through RecordingWrite
    options.write = RecordingWrite;
    return TerminalDevice(options);
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(keyboard.write, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  // Every key that came, waiting for the first.
  Keys WaitForKeys(TerminalDevice& device) {
    std::deque<Key> keys;
    device.CollectKeys(keys, true);
    return Keys(keys.begin(), keys.end());
  }
  // The keys of `first`, a pause, then `rest`, on a new device; none when
  // a busy machine stretched the pause to `tooLong`. The gap the device sees
  // is at most the one timed here, from before the first write to after the
  // second.
  std::optional<Keys> TypeWithAPause(const std::string& first, std::chrono::milliseconds pause,
                                     const std::string& rest, std::chrono::milliseconds tooLong) {
    TerminalDevice device = MakeDevice();
    std::chrono::steady_clock::duration gap{};
    std::thread typist([&] {
      const auto start = std::chrono::steady_clock::now();
      [[maybe_unused]] ssize_t n = ::write(keyboard.write, first.data(), first.size());
      std::this_thread::sleep_for(pause);
      n = ::write(keyboard.write, rest.data(), rest.size());
      gap = std::chrono::steady_clock::now() - start;
    });
    Keys keys = WaitForKeys(device);
    typist.join();
    std::deque<Key> more;
    device.CollectKeys(more, false);
    keys.insert(keys.end(), more.begin(), more.end());
    if (gap >= tooLong) return std::nullopt;
    return keys;
  }
  Pipe keyboard;
};

Frame MenuLikeFrame() {
  Frame frame;
  std::string text = console::ToCp437("╔═ MENU à é ═╗");
  for (std::size_t i = 0; i < text.size(); ++i) {
    frame.cells[0][9 + i].character = static_cast<std::uint8_t>(text[i]);
    frame.cells[0][9 + i].color.foreground = 8;
  }
  return frame;
}

TEST_F(TerminalDeviceTest, EachPresentIsOneWriteOfTheDifference) {
  TerminalDevice device = MakeDevice();
  Frame frame = MenuLikeFrame();
  device.Present(frame);
  ASSERT_EQ(gWrites.size(), 1u);
  Renderer expected(true);
  EXPECT_EQ(gWrites[0], expected.Render(frame));

  frame.cells[5][5].character = 'x';
  device.Present(frame);
  ASSERT_EQ(gWrites.size(), 2u);
  EXPECT_EQ(gWrites[1], expected.Render(frame));
  EXPECT_EQ(gWrites[1], "\x1b[6;6H\x1b[37mx");

  device.Present(frame);  // nothing changed: no write at all
  EXPECT_EQ(gWrites.size(), 2u);
}

TEST(WriteAll, ResumesAfterPartialWritesAndSignals) {
  gWrites.clear();
  gCalls = 0;
  gLimit = 7;
  std::string data;
  for (int i = 0; i < 1000; ++i) data += static_cast<char>('a' + i % 26);
  EXPECT_TRUE(WriteAll(-1, data, RecordingWrite));
  std::string joined;
  for (const std::string& piece : gWrites) joined += piece;
  EXPECT_EQ(joined, data);
  gLimit = 0;

  EXPECT_FALSE(WriteAll(-1, "x", ::write));  // a bad descriptor fails for good
}

ssize_t GoneWrite(int, const void*, std::size_t) {
  errno = EIO;
  return -1;
}

// A terminal that refuses output for good ends the program as a terminal
// closed under it does, rather than drawing into nothing for ever.
TEST_F(TerminalDeviceTest, AWriteThatFailsForGoodEndsTheProgram) {
  DeviceOptions options;
  options.input = keyboard.read;
  options.output = -1;
  options.write = GoneWrite;
  TerminalDevice device(options);
  EXPECT_EXIT(device.Present(MenuLikeFrame()), ::testing::ExitedWithCode(0), "");
}

TEST_F(TerminalDeviceTest, KeysTypedAheadArriveInOrder) {
  TerminalDevice device = MakeDevice();
  Type("1\x1b[A\xC3\xA9\r");
  std::deque<Key> keys;
  device.CollectKeys(keys, true);
  EXPECT_EQ(Keys(keys.begin(), keys.end()), (Keys{"1", Key::Named(NamedKey::kUp), "\x82", "\r"}));
  keys.clear();
  device.CollectKeys(keys, false);  // nothing more: no wait, no key
  EXPECT_TRUE(keys.empty());
}

// Under an ISO-8859-1 locale the keyboard sends one byte a letter: "été café"
// arrives as the code page 437 letters.
// A wait with a deadline (F2's notice) ends at it with no key, or at the
// first key, whichever comes first.
TEST_F(TerminalDeviceTest, CollectKeysUntilADeadline) {
  DeviceOptions options;
  options.input = keyboard.read;
  options.output = -1;
  options.write = RecordingWrite;
  TerminalDevice device(options);
  std::deque<Key> keys;
  const double start = device.Now();
  device.CollectKeysUntil(keys, start + 0.05);
  EXPECT_TRUE(keys.empty());
  EXPECT_GE(device.Now(), start + 0.05);
  Type("7");
  device.CollectKeysUntil(keys, device.Now() + 600);
  EXPECT_EQ(Keys(keys.begin(), keys.end()), Keys{"7"});
}

TEST_F(TerminalDeviceTest, KeysInTheLocalesEncoding) {
  DeviceOptions options;
  options.input = keyboard.read;
  options.output = -1;
  options.write = RecordingWrite;
  options.keyboard = Encoding::kLatin1;
  TerminalDevice device(options);
  Type("\xE9t\xE9 caf\xE9");
  std::string typed;
  for (const Key& key : WaitForKeys(device)) typed += key.character;
  EXPECT_EQ(typed, console::ToCp437("été café"));
}

TEST_F(TerminalDeviceTest, KeysTypedDuringASleepStayQueued) {
  TerminalDevice device = MakeDevice();
  Type("7");
  device.Sleep(0.01);
  Type("8");
  std::deque<Key> keys;
  device.CollectKeys(keys, false);
  EXPECT_EQ(Keys(keys.begin(), keys.end()), (Keys{"7", "8"}));
}

// A flood of keys during a pause fills the type-ahead queue and no more:
// the first keys are kept, the rest dropped, and later keys come through.
TEST_F(TerminalDeviceTest, TypeAheadIsBoundedDuringASleep) {
  TerminalDevice device = MakeDevice();
  Type(std::string(console::kMaxTypeAhead, '1') + std::string(2 * console::kMaxTypeAhead, '2'));
  // Pauses until the flood is read, however slowly a busy machine reads it.
  for (int unread = 1; unread > 0;) {
    device.Sleep(0.01);
    ASSERT_EQ(::ioctl(keyboard.read, FIONREAD, &unread), 0);
  }
  std::deque<Key> keys;
  device.CollectKeys(keys, false);
  EXPECT_EQ(keys.size(), console::kMaxTypeAhead);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), Key::Character('1')), console::kMaxTypeAhead);
  keys.clear();
  Type("7");
  device.CollectKeys(keys, true);
  EXPECT_EQ(Keys(keys.begin(), keys.end()), (Keys{"7"}));
}

// A paste whose bytes pause mid-way, as over a slow link, is still one paste:
// nothing of it is typed as keys. A pause stretched by a busy machine towards
// the paste timeout proves nothing: that try is made again.
TEST_F(TerminalDeviceTest, APasteThatPausesMidWayIsStillOnePaste) {
  const std::string first = "\x1b[200~Haut-parleur 21 cm";
  const std::string rest = ", membrane papier\r25\r40\r0.4\r50\r\x1b[201~";
  bool timed = false;
  for (int attempt = 0; attempt < 5 && !timed; ++attempt) {
    const std::optional<Keys> keys = TypeWithAPause(first, 400ms, rest, 1500ms);
    if (!keys) continue;
    timed = true;
    EXPECT_EQ(*keys, Keys{Paste("Haut-parleur 21 cm" + rest.substr(0, rest.size() - 6))});
  }
  if (!timed) GTEST_SKIP() << "too busy to pause 0.4 s in under 1.5 s";
}

// A paste that never sends its end holds the keyboard only until the paste
// timeout: what came is delivered, and its rest is dropped up to its end (a
// link that stalled longer) or another such silence (a terminal that never
// ends it); then keys are keys again.
TEST_F(TerminalDeviceTest, APasteWithoutItsEndGivesTheKeyboardBack) {
  const testing::TypedKey pasted = Paste("23");
  for (bool endComes : {true, false}) {
    SCOPED_TRACE(endComes ? "its end comes late" : "no end");
    TerminalDevice device = MakeDevice();
    Type("1\x1b[200~23");
    std::deque<Key> keys;
    while (keys.size() < 2) device.CollectKeys(keys, true);
    EXPECT_EQ(Keys(keys.begin(), keys.end()), (Keys{"1", pasted}));
    keys.clear();
    Type("\r4\r5");
    device.CollectKeys(keys, false);
    if (endComes) {
      Type("\x1b[201~");
    } else {
      std::this_thread::sleep_for(2100ms);
    }
    device.CollectKeys(keys, false);
    Type("7");
    device.CollectKeys(keys, true);
    EXPECT_EQ(Keys(keys.begin(), keys.end()), Keys{"7"});
  }
}

// The Esc key and escape sequences, timed on the device: a lone Esc is the
// Esc key once nothing followed it for a tenth of a second (not sooner, not
// a fifth), and a sequence whose bytes come 60 ms apart, as over a slow link,
// is still its key. A loaded machine only makes the test late: each check
// is on the side where lateness cannot fail a device that keeps its time.
TEST_F(TerminalDeviceTest, LoneEscIsTheEscKeyAfterATenthOfASecond) {
  // Waiting: the device wakes for it by itself, and not before the time.
  {
    TerminalDevice device = MakeDevice();
    const auto typed = std::chrono::steady_clock::now();
    Type("\x1b");
    EXPECT_EQ(WaitForKeys(device), Keys{"\x1b"});
    EXPECT_GE(std::chrono::steady_clock::now() - typed, 95ms) << "the Esc came too soon";
  }
  // Not waiting: read, then looked at again 110 ms after it was read.
  {
    TerminalDevice device = MakeDevice();
    Type("\x1b");
    std::deque<Key> keys;
    device.CollectKeys(keys, false);  // reads it
    const auto read = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(read + 110ms);
    device.CollectKeys(keys, false);
    EXPECT_EQ(Keys(keys.begin(), keys.end()), Keys{"\x1b"}) << "the Esc still waits";
  }
}

TEST_F(TerminalDeviceTest, SequenceSplitBySixtyMillisecondsIsStillItsKey) {
  struct Case {
    std::string first, rest;
    testing::TypedKey key;
  };
  const Case cases[] = {
      {"\x1b", "[D", Key::Named(NamedKey::kLeft)},
      {"\x1b[", "D", Key::Named(NamedKey::kLeft)},
      {"\x1bO", "P", Key::Named(NamedKey::kF1)},
      {"\x1b[1;5", "A", Key::Named(NamedKey::kUp)},
  };
  int untimed = 0;
  for (const Case& c : cases) {
    // A gap stretched to 90 ms by a busy machine proves nothing either way:
    // that try is made again.
    bool timed = false;
    for (int attempt = 0; attempt < 10 && !timed; ++attempt) {
      const std::optional<Keys> keys = TypeWithAPause(c.first, 60ms, c.rest, 90ms);
      if (!keys) continue;
      timed = true;
      EXPECT_EQ(*keys, Keys{c.key}) << "split after " << c.first.size() << " bytes";
    }
    untimed += !timed;
  }
  if (untimed) GTEST_SKIP() << "too busy to pause 60 ms in under 90 ms, " << untimed << " cases";
}

// A write(2) that takes everything and, from its second call on, raises
// `gRaiseOnWrite` as if the signal came while the frame was on its way.
int gRaiseOnWrite = 0;
int gWriteCalls = 0;
ssize_t RaisingWrite(int, const void*, std::size_t size) {
  if (++gWriteCalls > 1 && gRaiseOnWrite) ::raise(gRaiseOnWrite);
  return static_cast<ssize_t>(size);
}

// A signal that arrives while a repaint is written is acted on at once, not
// at the next key. The child waits for a key that never comes; a watchdog
// ends it if the signal waits.
TEST(TerminalDeviceSignals, ASignalDuringARepaintDoesNotWaitForAKey) {
  Pipe keyboard;
  EXPECT_EXIT(
      {
        DeviceOptions options;
        options.input = keyboard.read;
        options.output = -1;
        options.write = RaisingWrite;
        options.signalPipe = InstallSignalHandlers();
        TerminalDevice device(options);
        device.Present(MenuLikeFrame());
        gRaiseOnWrite = SIGTERM;
        ::raise(SIGWINCH);  // the repaint
        std::thread([] {
          std::this_thread::sleep_for(3s);
          ::_exit(99);
        }).detach();
        std::deque<Key> keys;
        device.CollectKeys(keys, true);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

// A write(2) to a terminal that stopped reading (a full pipe), just after
// `gRaiseOnWrite` arrived: after the device's last look at the signals, too
// late to interrupt the write.
int gFullPipe = -1;
ssize_t SignalThenBlockedWrite(int, const void* data, std::size_t size) {
  if (int sig = std::exchange(gRaiseOnWrite, 0)) ::raise(sig);
  return ::write(gFullPipe, data, size);
}

// The signal still ends the program, within a second or so; a watchdog
// that no signal reaches ends the child if it waits.
TEST(TerminalDeviceSignals, ASignalJustBeforeABlockedWriteStillEnds) {
  Pipe keyboard, output;
  EXPECT_EXIT(
      {
        ::fcntl(output.write, F_SETFL, O_NONBLOCK);
        const std::string filler(4096, 'x');
        while (::write(output.write, filler.data(), filler.size()) > 0) {
        }
        ::fcntl(output.write, F_SETFL, 0);
        gFullPipe = output.write;
        std::thread([] {
          sigset_t all;
          sigfillset(&all);
          ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
          std::this_thread::sleep_for(5s);
          ::_exit(99);
        }).detach();
        DeviceOptions options;
        options.input = keyboard.read;
        options.output = output.write;
        options.write = SignalThenBlockedWrite;
        options.signalPipe = InstallSignalHandlers();
        TerminalDevice device(options);
        gRaiseOnWrite = SIGTERM;
        device.Present(MenuLikeFrame());
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

// A pseudo-terminal whose size the test sets; what the program writes to it
// is left unread (a few notices fit in its buffer).
struct PseudoTerminal {
  int master = -1, slave = -1;
  PseudoTerminal(int columns, int rows) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) < 0 || ::unlockpt(master) < 0) return;
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    Resize(columns, rows);
  }
  ~PseudoTerminal() {
    ::close(slave);
    ::close(master);
  }
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master, TIOCSWINSZ, &size);
  }
};

// A device drawing on `pty`, reading keys from `input`.
TerminalDevice DeviceOn(const PseudoTerminal& pty, int input) {
  DeviceOptions options;
  options.input = input;
  options.output = pty.slave;
  options.signalPipe = InstallSignalHandlers();
  return TerminalDevice(options);
}

// While the size notice shows, keys are dropped: they would act on a screen
// nobody sees, and so would those read during a pause, even once the window
// is large enough again before anyone asks for keys. Then keys count again.
TEST_F(TerminalDeviceTest, KeysAtTheSizeNoticeAreDropped) {
  for (bool inAPause : {false, true}) {
    SCOPED_TRACE(inAPause ? "typed during a pause" : "typed while keys are asked for");
    PseudoTerminal pty(40, 10);
    ASSERT_GE(pty.slave, 0);
    TerminalDevice device = DeviceOn(pty, keyboard.read);
    device.Present(MenuLikeFrame());
    Type("18");
    std::deque<Key> keys;
    if (inAPause) {
      device.Sleep(0.05);
    } else {
      device.CollectKeys(keys, false);
      EXPECT_TRUE(keys.empty());
    }
    pty.Resize(80, 25);
    ::raise(SIGWINCH);
    if (inAPause) device.Sleep(0.01);
    device.CollectKeys(keys, false);
    EXPECT_TRUE(keys.empty());
    Type("7");
    EXPECT_EQ(WaitForKeys(device), Keys{"7"});
  }
}

// The size notice is the device's own, and no output of the program comes
// while it shows: Ctrl+C there ends the program at once, as the break does.
// A watchdog ends the child if the break waits.
TEST(TerminalDeviceSignals, BreakAtTheSizeNoticeEndsTheProgramAtOnce) {
  for (bool waitingForKeys : {true, false}) {
    SCOPED_TRACE(waitingForKeys ? "waiting for a key" : "in a pause");
    Pipe keyboard;
    PseudoTerminal pty(80, 24);
    ASSERT_GE(pty.slave, 0);
    EXPECT_EXIT(
        {
          TerminalDevice device = DeviceOn(pty, keyboard.read);
          device.Present(MenuLikeFrame());
          std::thread([] {
            std::this_thread::sleep_for(3s);
            ::_exit(99);
          }).detach();
          std::thread([] {
            std::this_thread::sleep_for(50ms);
            ::kill(::getpid(), SIGINT);
          }).detach();
          std::deque<Key> keys;
          if (waitingForKeys) {
            device.CollectKeys(keys, true);
          } else {
            device.Sleep(10);
          }
          ::_exit(98);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The break key, then keys typed before the program ends.
[[noreturn]] void BreakTypeAndExit(const PseudoTerminal& pty, const termios& original) {
  DeviceOptions options;
  options.input = pty.slave;
  options.output = pty.slave;
  options.original = original;
  options.signalPipe = InstallSignalHandlers();
  TerminalDevice device(options);
  device.Present(MenuLikeFrame());
  ::raise(SIGINT);
  [[maybe_unused]] ssize_t n = ::write(pty.master, "78\r", 3);
  pollfd typed{pty.slave, POLLIN, 0};
  ::poll(&typed, 1, 2000);  // the keys wait in the input queue
  device.Exit(MenuLikeFrame(), 0);
}

// After a break, keys typed before the program ended are not the shell's:
// the input queue goes. Raw mode keeps Ctrl+C from flushing the output
// (NOFLSH), so that the last frame still reaches the screen.
TEST(TerminalDeviceExit, KeysTypedAfterABreakNeverReachTheShell) {
  PseudoTerminal pty(80, 25);
  ASSERT_GE(pty.slave, 0);
  termios original{};
  ASSERT_EQ(::tcgetattr(pty.slave, &original), 0);
  ASSERT_TRUE(EnterRawMode(pty.slave, original));
  termios raw{};
  ASSERT_EQ(::tcgetattr(pty.slave, &raw), 0);
  EXPECT_TRUE(raw.c_lflag & NOFLSH);
  EXPECT_TRUE(raw.c_lflag & ISIG);
  EXPECT_EXIT(BreakTypeAndExit(pty, original), ::testing::ExitedWithCode(0), "");
  int waiting = -1;
  ASSERT_EQ(::ioctl(pty.slave, FIONREAD, &waiting), 0);
  EXPECT_EQ(waiting, 0);
}

// What the device writes on its way out after the break key, read back
// from a pipe: the screen as the break left it, then the cursor at column 1
// of row 25 and a line end, so that the shell's prompt starts on a line of
// its own below the screen. A quit (a cleared screen) ends at the top.
std::string BytesOfAnExit(const Frame& frame, bool breakPressed) {
  Pipe keyboard, output;
  EXPECT_EXIT(
      {
        DeviceOptions options;
        options.input = keyboard.read;
        options.output = output.write;
        options.signalPipe = InstallSignalHandlers();
        TerminalDevice device(options);
        device.Present(frame);
        if (breakPressed) ::raise(SIGINT);
        device.Exit(frame, 0);
      },
      ::testing::ExitedWithCode(0), "");
  ::close(output.write);
  output.write = -1;
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(output.read, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

TEST(TerminalDeviceExit, AfterABreakThePromptStartsBelowTheScreen) {
  Frame frame = MenuLikeFrame();
  frame.cursorRow = 12;
  frame.cursorColumn = 40;
  const std::string afterBreak = BytesOfAnExit(frame, true);
  const std::string tail = "\x1b[25;1H\r\n";
  ASSERT_GE(afterBreak.size(), tail.size());
  EXPECT_EQ(afterBreak.substr(afterBreak.size() - tail.size()), tail);
  EXPECT_NE(afterBreak.find("MENU"), std::string::npos);  // the screen was drawn, not cleared

  Frame cleared;
  for (auto& row : cleared.cells) row.fill(console::ScreenCell{});
  const std::string afterQuit = BytesOfAnExit(cleared, true);
  EXPECT_EQ(afterQuit.find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kaldorex::terminal
