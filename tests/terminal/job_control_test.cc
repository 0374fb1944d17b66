// The device as a job of a shell: stopped, put in the background, then
// killed the way `kill %1` does it. Run in a session of its own on a
// pseudo-terminal, with a process that plays the shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <deque>

#include "device_on_terminal.h"

namespace kaldorex::terminal {
namespace {

// The job: the device on the terminal, waiting for keys for ever.
[[noreturn]] void RunJob(int slave) {
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  TerminalDevice device = DeviceOnTerminal(STDIN_FILENO);
  console::Frame frame;
  frame.cells[0][0].character = 'K';
  device.Present(frame);
  std::deque<console::Key> keys;
  for (;;) device.CollectKeys(keys, true);
}

// The shell: starts the job in the foreground, stops it (Ctrl+Z), takes the
// terminal back, then sends SIGTERM and SIGCONT. Exits 0 when the job died
// of SIGTERM, 1 when it stopped again, 2 otherwise.
[[noreturn]] void RunShell(const char* slaveName, int master) {
  ::setsid();
  const int slave = ::open(slaveName, O_RDWR);  // our controlling terminal
  if (slave < 0) ::_exit(10);
  ::signal(SIGTTOU, SIG_IGN);
  int go[2];
  if (::pipe(go) < 0) ::_exit(11);
  const pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);
    char c;
    if (::read(go[0], &c, 1) != 1) ::_exit(12);
    ::signal(SIGTTOU, SIG_DFL);
    RunJob(slave);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(slave, job);
  if (::write(go[1], "x", 1) != 1) ::_exit(13);
  char drawn[64];
  if (::read(master, drawn, sizeof drawn) <= 0) ::_exit(14);  // the job is up
  ::alarm(5);
  int status = 0;
  ::kill(job, SIGTSTP);
  if (::waitpid(job, &status, WUNTRACED) != job || !WIFSTOPPED(status)) ::_exit(15);
  ::tcsetpgrp(slave, ::getpgrp());  // the job is now in the background
  ::kill(job, SIGTERM);
  ::kill(job, SIGCONT);
  if (::waitpid(job, &status, WUNTRACED) != job) ::_exit(16);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) ::_exit(0);
  ::kill(job, SIGKILL);
  ::_exit(WIFSTOPPED(status) ? 1 : 2);
}

TEST(JobControl, TerminateThenContinueEndsASuspendedProgram) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const pid_t shell = ::fork();
  ASSERT_GE(shell, 0);
  if (shell == 0) RunShell(::ptsname(master), master);
  int status = 0;
  ASSERT_EQ(::waitpid(shell, &status, 0), shell);
  ::close(master);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the job stopped again instead of ending";
}

}  // namespace
}  // namespace kaldorex::terminal
