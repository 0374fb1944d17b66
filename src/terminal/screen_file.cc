#include "terminal/screen_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/screen_text.h"
#include "terminal/memory_file.h"
#include "terminal/write_all.h"

namespace kaldorex::terminal {
namespace {

// Copies of one second's name tried before giving up.
constexpr int kMaxCopies = 999;

console::ScreenSave NotSaved(int error) {
  return {false, {}, SaveFailureReason(error != 0 ? error : EIO)};
}

}  // namespace

std::string SaveFailureReason(int error) {
  // Where a new file is refused, EPERM reads as a refused permission.
  return error == EPERM ? FileErrorText(EACCES) : FileErrorText(error);
}

console::ScreenSave WriteScreenFile(std::string_view text, std::time_t now,
                                    const std::string& folder) {
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return NotSaved(errno);
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    const std::string name = console::ScreenFileName(local, copy);
    const std::string path = folder.empty() ? name : folder + "/" + name;
    int fd;
    do {
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return NotSaved(errno);
    // Cleared so that a failed write that sets no errno is reported by NotSaved as EIO, not as
    // some earlier error.
    errno = 0;
    bool written = WriteAll(fd, text, ::write);
    // Kept now, since close and unlink may change errno.
    int error = errno;
    // A full disk may only tell at close.
    if (::close(fd) != 0 && written) {
      written = false;
      error = errno;
    }
    if (!written) {
      ::unlink(path.c_str());
      return NotSaved(error);
    }
    return {true, name, {}};
  }
  return NotSaved(EEXIST);
}

}  // namespace kaldorex::terminal
