// The long key storm: a million random keys or more (KEYS=n), the screen
// rules after every key, and the screens reached.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "reliability/checked_run.h"

// Takes the number of keys and then the seed, both optional, and hands them to RunStorm. The exit
// status is 1 when the report carries a failure, so a calling script can tell.
int main(int argc, char** argv) {
  const std::size_t keys = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  // Without a second argument the seed comes from the clock and differs between runs. It is
  // printed in the report, so passing it back with the same key count gives RunStorm the same
  // arguments.
  const std::uint64_t seed =
      argc > 2
          ? std::strtoull(argv[2], nullptr, 10)
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto start = std::chrono::steady_clock::now();
  const kaldorex::reliability::StormReport report = kaldorex::reliability::RunStorm(seed, keys);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "key storm, seed %llu: %zu random keys and %zu on the way back in %zu runs "
      "(%zu quit), %.1f s; most device calls for one key: %zu\nscreens run:\n%s",
      static_cast<unsigned long long>(seed), report.randomKeys, report.wayOutKeys, report.runs,
      report.quits, seconds, report.mostCallsPerKey,
      kaldorex::reliability::DescribeScreens(report).c_str());
  if (!report.failure.empty()) {
    std::printf("FAILED: %s\n", report.failure.c_str());
    return 1;
  }
  return 0;
}
