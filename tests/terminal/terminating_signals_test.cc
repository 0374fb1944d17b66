// Every signal whose default action ends the process gives the terminal
// back first: modes, cursor, autowrap and paste mode, whichever signal it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <string>

#include "device_on_terminal.h"
#include "terminal/signals.h"

namespace kaldorex::terminal {
namespace {

using namespace std::chrono_literals;

// The program at a menu: one frame drawn, then waiting for keys for ever.
[[noreturn]] void WaitForKeysForEver(const char* slaveName) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  TerminalDevice device = DeviceOnTerminal(::open(slaveName, O_RDWR | O_NOCTTY));
  console::Frame frame;
  frame.cells[0][0].character = 'K';
  device.Present(frame);
  std::deque<console::Key> keys;
  for (;;) device.CollectKeys(keys, true);
}

// Appends what the terminal has to read within `timeout`, stopping early
// once `until` has come.
void ReadFor(int master, std::string& stream, std::chrono::milliseconds timeout,
             const std::string& until = {}) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!until.empty() && stream.find(until) != std::string::npos) return;
    pollfd in{master, POLLIN, 0};
    if (::poll(&in, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) return;
    stream.append(buffer, static_cast<std::size_t>(n));
  }
}

TEST(TerminatingSignals, EachGivesTheTerminalBack) {
  const int signals[] = {
      SIGTERM,   SIGALRM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGXCPU,      SIGXFSZ,  SIGVTALRM,
      SIGPROF,   SIGSYS,  SIGTRAP, SIGIO,   SIGPIPE, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX,
#ifdef SIGPWR
      SIGPWR,
#endif
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
  };
  for (int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slaveName = ::ptsname(master);
    // Held open to read the modes the program leaves.
    const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WaitForKeysForEver(slaveName.c_str());
    std::string stream;
    ReadFor(master, stream, 5s, "K");  // the frame: raw mode is on
    ASSERT_NE(stream.find('K'), std::string::npos) << "nothing drawn";
    ::kill(child, sig);
    int status = 0;
    if (!WaitForEnd(child, status)) {
      ADD_FAILURE() << "did not end";
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    }
    ReadFor(master, stream, 1s, kRestore);
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "modes not given back";
    EXPECT_EQ(after.c_iflag, before.c_iflag) << "modes not given back";
    ASSERT_GE(stream.size(), kRestore.size());
    EXPECT_EQ(stream.substr(stream.size() - kRestore.size()), kRestore);
    ::close(slave);
    ::close(master);
  }
}

volatile sig_atomic_t gTheirsRan = 0;

// A signal that the program's host (a profiler, a test runner) answers
// already keeps its handler: the program only takes the signals left at
// their default.
TEST(TerminatingSignals, AHandlerSomeoneElseInstalledStays) {
  EXPECT_EXIT(
      {
        struct sigaction theirs {};
        theirs.sa_handler = [](int) { gTheirsRan = 1; };
        sigemptyset(&theirs.sa_mask);
        ::sigaction(SIGUSR1, &theirs, nullptr);
        if (InstallSignalHandlers() < 0) ::_exit(20);
        ::raise(SIGUSR1);
        ::_exit(gTheirsRan == 1 && !TakeTerminate() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kaldorex::terminal
