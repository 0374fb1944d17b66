/*
 * Calls write(2) until the view is empty, dropping from its front what each call took, so a retry
 * starts at the first unwritten byte.
 */
#include "terminal/write_all.h"

#include <poll.h>

#include <cerrno>

namespace kaldorex::terminal {

bool WriteAll(int fd, std::string_view data, WriteFunction write, WriteGuard guard) {
  while (!data.empty()) {
    if (guard) guard(fd);
    ssize_t n = write(fd, data.data(), data.size());
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      // The guard runs again before the retry and can act on the signal.
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the descriptor non-blocking: wait until it drains.
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace kaldorex::terminal
