// A program run in an 80x25 pseudo-terminal: keys in, output read and
// followed by a VtScreen, its state and costs read from /proc. With tracing
// on, its writes and waits are recorded (ptrace), so that the output can be
// cut into the frames the program meant.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/vt_screen.h"

namespace kaldorex::bench {

using Clock = std::chrono::steady_clock;

struct ProcessCost {
  double cpuSeconds = 0;    // utime + stime
  std::uint64_t cpuNs = 0;  // time on a CPU, from schedstat
  long voluntarySwitches = 0;
  long involuntarySwitches = 0;
};

// One output event of a traced run: a write of `bytes` to the terminal, or
// the program starting to wait (for a key or a sleep).
struct TraceEvent {
  enum Kind { kWrite, kWait } kind;
  std::size_t bytes = 0;
};

class PtyChild {
 public:
  PtyChild() = default;
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;
  ~PtyChild();

  // Starts `path` with TERM=xterm-256color, a UTF-8 locale and COLORTERM set
  // to `colorterm`, or unset when it is empty (whatever the harness was given).
  bool Start(const std::string& path, bool trace = false, const std::string& colorterm = "");
  void Send(std::string_view keys);
  // Reads what has arrived, waiting up to `timeoutMs`; false at end of output.
  bool Read(int timeoutMs);
  // Reads until the screen looks like `target`; false on a timeout.
  bool ReadUntil(const VtScreen& target, Clock::time_point deadline);
  // Reads until the program, having read every key sent, waits for a key
  // with nothing more to show.
  bool Settle(int timeoutMs = 5000);
  bool WaitingForKey() const;
  void Stop();

  const VtScreen& Screen() const { return screen_; }
  const std::string& Output() const { return output_; }
  pid_t Pid() const { return pid_; }
  ProcessCost Cost() const;
  long PeakMemoryKb() const;  // VmHWM
  std::vector<TraceEvent> Trace();

 private:
  void TraceLoop(const std::string& path);
  void ExecChild(const std::string& path, bool trace, const std::string& colorterm);
  // The bytes the program has read (rchar), -1 when /proc does not say.
  long BytesRead() const;
  bool KeysRead() const;  // every key sent, as far as /proc says

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  // BytesRead() once the program has read every key sent: on a loaded machine
  // it may still sleep in its wait for a while after the keys were written.
  long keysRead_ = 0;
  std::string output_;
  VtScreen screen_;
  // Tracing: the thread that forked is the only one that may trace.
  std::thread tracer_;
  std::mutex traceMutex_;
  std::vector<TraceEvent> trace_;
};

}  // namespace kaldorex::bench
