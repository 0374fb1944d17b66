#include "terminal/memory_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "design/memory_file.h"
#include "terminal/write_all.h"

namespace kaldorex::terminal {
namespace {

bool Absolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

std::string Folder(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

// Creates the folder and those above it that are missing, private to the
// user as state folders are.
bool MakeFolders(const std::string& folder) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Reads at most `limit` bytes of an open file.
std::string ReadUpTo(int fd, std::size_t limit) {
  std::string text;
  char buffer[65536];
  while (text.size() < limit) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Opens `path` for reading when it is (or links to) a regular file: a pipe,
// a device or a folder there holds no memory, and is never waited on.
int OpenRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = ENOENT;
    return -1;
  }
  return fd;
}

// Gives the file at `path` the name `backup` too, in place of any file
// there, without copying it, however large it is.
bool LinkAsBackup(const std::string& path, const std::string& backup) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary =
        backup + "." + std::to_string(getpid()) + "-" + std::to_string(attempt);
    if (link(path.c_str(), temporary.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (rename(temporary.c_str(), backup.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
  }
  return false;
}

// `write` fills a new file beside `path`, which then replaces `path` whole.
template <typename Fill>
bool ReplaceFile(const std::string& path, Fill fill) {
  const std::string folder = Folder(path);
  if (!MakeFolders(folder)) return false;
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool written = fill(fd) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (written && closed && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace

std::string MemoryFilePath(const char* xdgStateHome, const char* home) {
  constexpr std::string_view kFile = "/kaldorex/memoire.txt";
  if (Absolute(xdgStateHome)) return std::string(xdgStateHome).append(kFile);
  if (Absolute(home)) return std::string(home).append("/.local/state").append(kFile);
  return {};
}

std::string FileStore::Read() {
  if (path_.empty()) return {};
  const int fd = OpenRegularFile(path_);
  if (fd < 0) return {};
  std::string text = ReadUpTo(fd, design::kMaxMemoryText + 1);
  close(fd);
  return text;
}

bool FileStore::Write(std::string_view text) {
  if (path_.empty()) return false;
  return ReplaceFile(path_, [&](int fd) { return WriteAll(fd, text, ::write); });
}

bool FileStore::KeepBackup() {
  if (path_.empty()) return false;
  const std::string backup = path_ + ".bak";
  struct stat info {};
  if (lstat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && LinkAsBackup(path_, backup))
    return true;
  // A link to a file elsewhere, or a file system without links: a copy.
  const int from = OpenRegularFile(path_);
  if (from < 0) return errno == ENOENT;  // nothing there to keep
  const bool kept = ReplaceFile(backup, [&](int to) {
    // The whole file, however large.
    for (;;) {
      const std::string chunk = ReadUpTo(from, 1 << 20);
      if (chunk.empty()) return true;
      if (!WriteAll(to, chunk, ::write)) return false;
    }
  });
  close(from);
  return kept;
}

}  // namespace kaldorex::terminal
