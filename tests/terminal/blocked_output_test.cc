// A terminal that stops reading (Ctrl+S, a frozen window): the program,
// blocked in a write, must still end on the signals that end it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "device_on_terminal.h"

namespace kaldorex::terminal {
namespace {

using namespace std::chrono_literals;

// Draws screen after screen into a terminal nobody reads, until a write
// blocks; with `breakFirst`, after the break key.
[[noreturn]] void DrawForEver(const char* slaveName, bool breakFirst) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  TerminalDevice device = DeviceOnTerminal(::open(slaveName, O_RDWR | O_NOCTTY));
  if (breakFirst) ::raise(SIGINT);
  console::Frame frame;
  for (int n = 0;; ++n) {
    for (auto& row : frame.cells) {
      for (auto& cell : row) cell.character = static_cast<std::uint8_t>('A' + n % 26);
    }
    device.Present(frame);
  }
}

// Waits until `child` sleeps in the kernel: blocked in its write, the only
// call of DrawForEver that waits. False if that takes more than 5 s.
bool WaitUntilAsleep(pid_t child) {
  const std::string path = "/proc/" + std::to_string(child) + "/stat";
  for (int i = 0; i < 500; ++i) {
    std::ifstream stat(path);
    std::string line;
    std::getline(stat, line);
    // The state follows the command name, which ends with the last ')'.
    const std::size_t name = line.rfind(')');
    if (name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S') return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

struct BlockedRun {
  bool ended = false;
  int status = 0;
  std::chrono::steady_clock::duration took{};  // from the signal to the end
  std::string stream;                          // all the terminal had to read
};

// The program draws into a pseudo-terminal nobody reads; `sent` comes once
// it is blocked in its write, or (0) the break key came first and the
// terminal stops reading in the middle of a write that follows it. Then
// everything it wrote is read, as a terminal that reads again would.
BlockedRun RunBlocked(int sent) {
  BlockedRun run;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) < 0 || ::unlockpt(master) < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  const std::string slaveName = ::ptsname(master);
  // Held open, so that what is written stays readable after the child ends.
  const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "no fork";
    return run;
  }
  if (child == 0) DrawForEver(slaveName.c_str(), sent == 0);
  if (sent) {
    EXPECT_TRUE(WaitUntilAsleep(child)) << strsignal(sent) << ": the output never blocked";
    ::kill(child, sent);
  }
  const auto signalled = std::chrono::steady_clock::now();
  run.ended = WaitForEnd(child, run.status);
  run.took = std::chrono::steady_clock::now() - signalled;
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) run.stream.append(buffer, n);
  ::close(slave);
  ::close(master);
  return run;
}

// The program still ends with the signal's status, and the terminal still
// gets the restore, last: what was queued for it is thrown away rather than
// left to arrive after the restore, or in its place.
TEST(BlockedOutput, TerminatingSignalsStillEndTheProgramAndRestoreTheTerminal) {
  for (int sent : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, 0}) {
    const int sig = sent ? sent : SIGINT;
    SCOPED_TRACE(std::string(strsignal(sig)) + (sent ? "" : " first"));
    const BlockedRun run = RunBlocked(sent);
    if (!run.ended) {
      ADD_FAILURE() << "still blocked in its write";
      continue;
    }
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == sig) << "status " << run.status;
    ASSERT_GE(run.stream.size(), kRestore.size());
    EXPECT_EQ(run.stream.substr(run.stream.size() - kRestore.size()), kRestore);
  }
}

// Blocked in its write, the program ends within half a second of SIGTERM.
// A busy machine may delay any one run: the bound must hold for one of a
// few, which a program that waits too long by design never does.
TEST(BlockedOutput, SigtermEndsTheProgramWithinHalfASecond) {
  std::chrono::steady_clock::duration fastest = 1h;
  for (int attempt = 0; attempt < 4 && fastest > 500ms; ++attempt) {
    const BlockedRun run = RunBlocked(SIGTERM);
    ASSERT_TRUE(run.ended) << "still blocked in its write";
    fastest = std::min(fastest, run.took);
  }
  EXPECT_LE(fastest, 500ms)
      << std::chrono::duration_cast<std::chrono::milliseconds>(fastest).count() << " ms at best";
}

}  // namespace
}  // namespace kaldorex::terminal
