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

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "terminal/restore.h"
#include "terminal/signals.h"
#include "terminal/terminal_device.h"

namespace kaldorex::terminal {
namespace {

using namespace std::chrono_literals;

// Draws screen after screen into a terminal nobody reads, until a write
// blocks; with `breakFirst`, after the break key.
[[noreturn]] void DrawForEver(const char* slaveName, bool breakFirst) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  const int slave = ::open(slaveName, O_RDWR | O_NOCTTY);
  termios original{};
  if (slave < 0 || ::tcgetattr(slave, &original) < 0) ::_exit(20);
  ArmRestore(slave, slave, original);
  DeviceOptions options;
  options.input = slave;
  options.output = slave;
  options.original = original;
  options.signalPipe = InstallSignalHandlers();
  if (options.signalPipe < 0 || !EnterRawMode(slave, original)) ::_exit(21);
  TerminalDevice device(options);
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

// The signal comes while the program is blocked in its write, or (0) the
// break key came first and the terminal stops reading in the middle of a
// write that follows it.
TEST(BlockedOutput, TerminatingSignalsStillEndTheProgram) {
  for (int sent : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, 0}) {
    const int sig = sent ? sent : SIGINT;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slaveName = ::ptsname(master);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) DrawForEver(slaveName.c_str(), sent == 0);
    if (sent) {
      EXPECT_TRUE(WaitUntilAsleep(child)) << strsignal(sig) << ": the output never blocked";
      ::kill(child, sent);
    }
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 60 && ended == 0; ++i) {
      std::this_thread::sleep_for(50ms);
      ended = ::waitpid(child, &status, WNOHANG);
    }
    if (ended == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << strsignal(sig) << (sent ? "" : " first") << ": still blocked in its write";
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig)
          << strsignal(sig) << (sent ? "" : " first") << ": status " << status;
    }
    ::close(master);
  }
}

}  // namespace
}  // namespace kaldorex::terminal
