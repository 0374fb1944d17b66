/*
 * Runs a program in a pseudo-terminal made by forkpty, sends it keys and collects its output, both
 * as raw bytes and as a screen model. Start comes first; the sending and reading methods then work
 * on the master side, while the child's /proc files tell whether it has taken its keys and is
 * blocked. With tracing on, a second thread forks the child, stays its tracer until the child ends
 * and shares the recorded events under traceMutex_. Stop, also run by the destructor, kills the
 * child.
 */
#include "bench/pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace kaldorex::bench {
namespace {

// A file that cannot be opened gives an empty string, which StatusField turns into -1 and
// WaitingForKey into false.
std::string ReadProcFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// strtol skips the blanks after the field name and stops at the unit, so "VmHWM:    1234 kB" gives
// 1234.
long StatusField(const std::string& status, const char* field) {
  std::size_t at = status.find(field);
  if (at == std::string::npos) return -1;
  return std::strtol(status.c_str() + at + std::strlen(field), nullptr, 10);
}

// System calls in which a program waits for the terminal or the clock.
bool IsWait(const user_regs_struct& regs) {
  // On x86-64 the call number is read from orig_rax, because rax carries the result once the call
  // returns.
  switch (regs.orig_rax) {
    case 7:  // poll: a zero timeout is a mere look
      return static_cast<int>(regs.rdx) != 0;
    case 0:  // read of the terminal
      return regs.rdi == 0;
    case 23:
    case 35:
    case 230:
    case 232:
    case 270:
    case 271:
    case 281:
    case 441:
      return true;  // select, nanosleep, clock_nanosleep, epoll, pselect, ppoll
    default:
      return false;
  }
}

// A folder of the bench run's own, made before the first child and removed
// when the bench ends.
const std::string& BenchFolder() {
  // Built once, on the first call. mkdtemp writes the real name over the XXXXXX in place. When it
  // fails, the path returned does not exist, so that the chdir in ExecChild fails and the child
  // ends with 126.
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kaldorex-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return std::string("/nonexistent");
    std::atexit([] { std::filesystem::remove_all(BenchFolder()); });
    return pattern;
  }();
  return folder;
}

}  // namespace

PtyChild::~PtyChild() {
  Stop();
}

void PtyChild::ExecChild(const std::string& path, bool trace, const std::string& colorterm) {
  // The program's memory file and working folder: the bench's own, never
  // the user's.
  ::setenv("XDG_STATE_HOME", BenchFolder().c_str(), 1);
  // _exit, not exit: the forked child must not run the bench's atexit handlers or flush its copied
  // stdio buffers.
  if (::chdir(BenchFolder().c_str()) != 0) ::_exit(126);
  ::setenv("TERM", "xterm-256color", 1);
  ::setenv("LANG", "C.UTF-8", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  if (colorterm.empty()) {
    ::unsetenv("COLORTERM");
  } else {
    ::setenv("COLORTERM", colorterm.c_str(), 1);
  }
  // This makes the exec below stop the child with a SIGTRAP, the stop that Start waits for.
  if (trace) ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  // Reached only when the exec failed; stderr is the pseudo-terminal here, so the message arrives
  // as the child's output.
  std::perror(path.c_str());
  ::_exit(127);
}

// True means that the fork worked, not that the program could be run: a failed exec shows only in
// the output and the child's end.
bool PtyChild::Start(const std::string& path, bool trace, const std::string& colorterm) {
  BenchFolder();  // made here, not in a forked child
  if (!trace) {
    winsize size{25, 80, 0, 0};
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) return false;
    if (pid_ == 0) ExecChild(path, false, colorterm);
    return true;
  }
  // Start blocks on this promise until the thread has forked, so pid_ and master_ are set before
  // the caller uses them, and the captured reference to it stays valid for as long as the thread
  // needs it.
  std::promise<bool> started;
  auto ready = started.get_future();
  tracer_ = std::thread([this, path, colorterm, &started] {
    winsize size{25, 80, 0, 0};
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
      started.set_value(false);
      return;
    }
    if (pid_ == 0) ExecChild(path, true, colorterm);
    // The exec stop must be taken before the options can be set. TRACESYSGOOD adds 0x80 to the
    // signal of a system call stop, so TraceLoop can tell it from a real SIGTRAP; EXITKILL ends
    // the child if the tracer goes away.
    int status = 0;
    ::waitpid(pid_, &status, 0);  // stopped at exec
    ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    started.set_value(true);
    TraceLoop(path);
  });
  return ready.get();
}

// Each PTRACE_SYSCALL lets the child run to the next entry to or return from a system call, so
// these stops alternate and inSyscall tells which one is next. A write of 300 bytes to descriptor
// 1 passes the entry unrecorded and adds {kWrite, 300} on return.
void PtyChild::TraceLoop(const std::string&) {
  bool inSyscall = false;
  int signal = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, pid_, nullptr,
                 reinterpret_cast<void*>(static_cast<long>(signal))) < 0) {
      break;
    }
    signal = 0;
    int status = 0;
    if (::waitpid(pid_, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // a real signal: pass it on
      continue;
    }
    user_regs_struct regs{};
    ::ptrace(PTRACE_GETREGS, pid_, nullptr, &regs);
    // Waits are noted on entry, before the program blocks; writes on return, when rax holds the
    // bytes really taken, or a negative error that is left out.
    std::lock_guard lock(traceMutex_);
    if (!inSyscall) {
      if (IsWait(regs)) trace_.push_back({TraceEvent::kWait, 0});
    } else if ((regs.orig_rax == 1 || regs.orig_rax == 20) && regs.rdi == 1 &&
               static_cast<long>(regs.rax) > 0) {
      trace_.push_back({TraceEvent::kWrite, static_cast<std::size_t>(regs.rax)});
    }
    inSyscall = !inSyscall;
  }
  std::lock_guard lock(traceMutex_);
  exited_ = true;
}

// Returns a copy, since the tracer thread may still be appending.
std::vector<TraceEvent> PtyChild::Trace() {
  std::lock_guard lock(traceMutex_);
  return trace_;
}

long PtyChild::BytesRead() const {
  return StatusField(ReadProcFile(pid_, "io"), "rchar:");
}

bool PtyChild::KeysRead() const {
  const long read = BytesRead();
  // An unreadable count is taken as read, or Settle could never succeed without it.
  return read < 0 || read >= keysRead_;
}

void PtyChild::Send(std::string_view keys) {
  // The count is taken before writing, since the child may read the keys at once: with 5000 bytes
  // read so far and 3 keys, KeysRead waits for 5003.
  const long read = BytesRead();
  if (read >= 0) keysRead_ = read + static_cast<long>(keys.size());
  while (!keys.empty()) {
    ssize_t n = ::write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyChild::Read(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  // A timeout is not the end of output, so it returns true; callers keep their own deadline.
  if (::poll(&fd, 1, timeoutMs) <= 0) return true;
  char buffer[65536];
  ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return n < 0 && errno == EINTR;
  output_.append(buffer, static_cast<std::size_t>(n));
  screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  return true;
}

// The screen is compared before the first read and after each later one, so a target that appears
// and is replaced within a single read goes unseen.
bool PtyChild::ReadUntil(const VtScreen& target, Clock::time_point deadline) {
  while (!screen_.SameAs(target)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (!Read(static_cast<int>(left.count()))) return false;
  }
  return true;
}

bool PtyChild::WaitingForKey() const {
  std::string state = ReadProcFile(pid_, "stat");
  // The command name stands in parentheses and may itself hold blanks or a ')', so the search is
  // for the last one. In "12 (a b) S 1" the state letter is two places further; S is an
  // interruptible sleep.
  std::size_t close = state.rfind(')');
  if (close == std::string::npos || close + 2 >= state.size() || state[close + 2] != 'S') {
    return false;
  }
  std::istringstream call(ReadProcFile(pid_, "syscall"));
  long number = -1;
  unsigned long long args[6] = {};
  call >> number;
  for (auto& a : args) call >> std::hex >> a;
  switch (number) {
    case 7:
      // The timeout is a 32-bit int in a 64-bit register: 0xffffffff must be cut to int to read as
      // -1.
      return static_cast<int>(args[2]) < 0;  // poll without a timeout
    case 0:
      return args[0] == 0;  // read of the terminal
    case 271:
      return args[2] == 0;  // ppoll without a timeout
    case 23:
    case 270:
      return args[4] == 0;  // select without a timeout
    case 232:
    case 281:
      return static_cast<int>(args[3]) < 0;
    default:
      return false;
  }
}

// Each round reads at most once, waiting up to a millisecond. Fresh output, unread keys or a
// running program set the count back to zero. False means the output ended or the time ran out.
bool PtyChild::Settle(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int quiet = 0;
  while (Clock::now() < deadline) {
    const std::size_t before = output_.size();
    if (!Read(1)) return false;
    // Three times in a row waiting, the keys read and nothing new: they have been answered.
    quiet = output_.size() == before && KeysRead() && WaitingForKey() ? quiet + 1 : 0;
    if (quiet >= 3) return true;
  }
  return false;
}

ProcessCost PtyChild::Cost() const {
  ProcessCost cost;
  std::string stat = ReadProcFile(pid_, "stat");
  std::size_t close = stat.rfind(')');
  if (close != std::string::npos) {
    // The text after ") " begins with field 3, hence the loop's first index.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    // The times are in clock ticks: 25 ticks at 100 a second are 0.25 s.
    cost.cpuSeconds =
        static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  std::istringstream(ReadProcFile(pid_, "schedstat")) >> cost.cpuNs;
  std::string status = ReadProcFile(pid_, "status");
  // This name is also the tail of "nonvoluntary_ctxt_switches:"; the search takes the first match,
  // and the kernel lists the voluntary line first.
  cost.voluntarySwitches = StatusField(status, "voluntary_ctxt_switches:");
  cost.involuntarySwitches = StatusField(status, "nonvoluntary_ctxt_switches:");
  return cost;
}

long PtyChild::PeakMemoryKb() const {
  return StatusField(ReadProcFile(pid_, "status"), "VmHWM:");
}

void PtyChild::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    // TraceLoop does its own waitpid on the child, so a traced child is left to that thread. pid_
    // is reset only after the join, because the loop still uses it.
    if (tracer_.joinable()) {
      tracer_.join();
    } else {
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

}  // namespace kaldorex::bench
