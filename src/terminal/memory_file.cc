#include "terminal/memory_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "design/memory_file.h"
#include "terminal/write_all.h"

namespace kaldorex::terminal {
namespace {

// An interrupted write's temporary file is removed once this old: no write
// still running takes that long.
constexpr std::time_t kStaleSeconds = 10 * 60;
// Backups tried before giving up.
constexpr int kMaxBackups = 9999;
// Symbolic links followed, as the system follows them.
constexpr int kMaxLinks = 40;
// How long another program's hold on the folder is waited out, in short
// sleeps: its write takes milliseconds, so one held longer is stuck.
constexpr auto kHoldWait = std::chrono::seconds(1);
constexpr auto kHoldRetry = std::chrono::milliseconds(5);

constexpr const char* kNoFolder = "aucun dossier utilisable";
constexpr const char* kNotAFile = "pas un fichier ordinaire";
constexpr const char* kReadOnly = "fichier en lecture seule";

bool Absolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

design::StoreOutcome Failed(int error) {
  return {false, FileErrorText(error != 0 ? error : EIO), false};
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

// The file a write replaces: the end of a chain of symbolic links, which
// may not exist yet, else the path. Empty, with errno set, when the chain
// loops.
std::string FileOf(const std::string& path) {
  std::string file = path;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    char target[PATH_MAX];
    const ssize_t n = readlink(file.c_str(), target, sizeof target);
    if (n < 0) return file;  // no link: what stands there, or nothing
    if (n == sizeof target) {
      errno = ENAMETOOLONG;
      return {};
    }
    // A relative target is read from the link's folder, as the system does.
    const std::string to(target, static_cast<std::size_t>(n));
    file = to.front() == '/' ? to : Folder(file) + "/" + to;
  }
  errno = ELOOP;
  return {};
}

// A name an interrupted write leaves beside `base`: its temporary file
// (base.XXXXXX) or an earlier program's backup on its way (base.bak.PID-N).
bool IsTemporaryName(std::string_view name, std::string_view base) {
  if (name.size() <= base.size() + 1 || name.substr(0, base.size()) != base ||
      name[base.size()] != '.') {
    return false;
  }
  const std::string_view rest = name.substr(base.size() + 1);
  constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
  constexpr std::string_view kAlnum =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  if (rest.size() == 6 && rest.find_first_not_of(kAlnum) == std::string_view::npos) {
    // Six random characters, unless they spell a word a person named a
    // copy with (memoire.txt.backup, .ANCIEN, .Ancien): a few leftovers
    // stay, no copy goes.
    constexpr auto kNone = std::string_view::npos;
    const bool capital = kUpper.find(rest[0]) != kNone || kLower.find(rest[0]) != kNone;
    const bool word = (capital && rest.substr(1).find_first_not_of(kLower) == kNone) ||
                      rest.find_first_not_of(kUpper) == kNone;
    return !word;
  }
  constexpr std::string_view kBackup = "bak.";
  if (rest.substr(0, kBackup.size()) != kBackup) return false;
  const std::string_view tag = rest.substr(kBackup.size());
  const std::size_t dash = tag.find('-');
  return dash != std::string_view::npos && dash > 0 && dash + 1 < tag.size() &&
         tag.find_first_not_of("0123456789-") == std::string_view::npos &&
         tag.find('-', dash + 1) == std::string_view::npos;
}

// Syncs a folder, so that a rename in it outlives a crash; best effort.
void SyncFolder(const std::string& folder, int (*sync)(int)) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  sync(fd);
  close(fd);
}

// The new file is the old one's: its owner where it may be (a user's file
// that root writes stays the user's), and its mode.
bool TakeOwnerAndMode(int fd, const struct stat& info) {
  if (fchown(fd, info.st_uid, info.st_gid) != 0) {
    // A user who is not in the file's group gives it their own.
  }
  return fchmod(fd, info.st_mode & 07777) == 0;
}

}  // namespace

std::string MemoryFilePath(const char* xdgStateHome, const char* home) {
  constexpr std::string_view kFile = "/kaldorex/memoire.txt";
  if (Absolute(xdgStateHome)) return std::string(xdgStateHome).append(kFile);
  if (Absolute(home)) return std::string(home).append("/.local/state").append(kFile);
  return {};
}

std::string FileErrorText(int error) {
  switch (error) {
    case EACCES:
      return "permission refusée";
    case ENOSPC:
      return "disque plein";
    case EDQUOT:
      return "quota dépassé";
    case EROFS:
      return "système de fichiers en lecture seule";
    case EEXIST:
      return "fichier déjà existant";
    default:
      return std::strerror(error);
  }
}

void FileStore::RemoveStaleFiles(const std::string& file) {
  DIR* folder = opendir(Folder(file).c_str());
  if (folder == nullptr) return;
  const std::string base = BaseName(file);
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(folder)) {
    if (!IsTemporaryName(entry->d_name, base)) continue;
    struct stat info {};
    if (fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && now - info.st_mtime > kStaleSeconds) {
      unlinkat(dirfd(folder), entry->d_name, 0);
    }
  }
  closedir(folder);
}

design::StoreHold FileStore::Hold() {
  if (path_.empty()) return {};
  const std::string file = FileOf(path_);
  if (file.empty()) return {};
  // The folder, not the file, is locked: the file is replaced by a rename,
  // and a lock on the folder leaves no file of its own in it.
  const std::string folder = Folder(file);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && file == path_ && MakeFolders(folder)) {
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (fd < 0) return {};
  const auto until = std::chrono::steady_clock::now() + kHoldWait;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    // A file system without locks is written unheld, as is a stuck hold.
    if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= until) {
      close(fd);
      return {};
    }
    if (error == EWOULDBLOCK) std::this_thread::sleep_for(kHoldRetry);
  }
  // Closing the folder lets the lock go.
  return design::StoreHold([fd] { close(fd); });
}

design::StoredText FileStore::Read() {
  if (path_.empty()) return {{}, kNoFolder};
  const std::string file = FileOf(path_);
  if (file.empty()) return {{}, FileErrorText(errno)};
  if (!tidied_) {
    tidied_ = true;
    RemoveStaleFiles(path_);
    if (file != path_) RemoveStaleFiles(file);
  }
  // Never waited on: a pipe or a device there holds no memory.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Nothing there yet; a link's target is made only in a folder that is.
    if (errno == ENOENT && (file == path_ || access(Folder(file).c_str(), F_OK) == 0)) return {};
    if (errno == ENOENT || errno == ENOTDIR) return {{}, kNoFolder};
    return {{}, FileErrorText(errno)};
  }
  struct stat info {};
  design::StoredText stored;
  if (fstat(fd, &info) != 0) {
    stored.refusal = FileErrorText(errno);
  } else if (!S_ISREG(info.st_mode)) {
    stored.refusal = kNotAFile;
  } else {
    // Read all the same: it is recalled, never written over. A file system
    // mounted read-only is no such file: its writes fail, and are tried
    // again once it may be written.
    if ((info.st_uid == geteuid() && (info.st_mode & S_IWUSR) == 0) ||
        (calls_.access(file.c_str(), W_OK) != 0 && errno != EROFS)) {
      stored.refusal = kReadOnly;
    }
    char buffer[65536];
    const std::size_t limit = design::kMaxMemoryText + 1;
    while (stored.text.size() < limit) {
      const ssize_t n =
          calls_.read(fd, buffer, std::min(sizeof buffer, limit - stored.text.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        stored.refusal = FileErrorText(errno);
        stored.text.clear();
      }
      if (n <= 0) break;
      stored.text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return stored;
}

design::StoreOutcome FileStore::Write(std::string_view text) {
  if (path_.empty()) return {false, kNoFolder, false};
  const std::string file = FileOf(path_);
  if (file.empty()) return Failed(errno);
  const std::string folder = Folder(file);
  if (file == path_ && !MakeFolders(folder))
    return errno == ENOTDIR ? design::StoreOutcome{false, kNoFolder, false} : Failed(errno);
  struct stat info {};
  const bool replaces = stat(file.c_str(), &info) == 0;
  std::string temporary = file + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Failed(errno);
  errno = 0;
  bool done = (!replaces || TakeOwnerAndMode(fd, info)) && WriteAll(fd, text, calls_.write) &&
              calls_.fsync(fd) == 0;
  int error = errno;
  // A full disk may only tell at close.
  if (close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done && calls_.rename(temporary.c_str(), file.c_str()) != 0) {
    done = false;
    error = errno;
  }
  if (!done) {
    unlink(temporary.c_str());
    return Failed(error);
  }
  SyncFolder(folder, calls_.fsync);
  return {};
}

design::StoreOutcome FileStore::KeepBackup() {
  if (path_.empty()) return {false, kNoFolder, false};
  const std::string file = FileOf(path_);
  if (file.empty()) return Failed(errno);
  // link() never replaces a name: the first free one is taken, at once.
  for (int n = 1; n <= kMaxBackups; ++n) {
    std::string backup = file + ".bak";
    if (n > 1) backup.append(".").append(std::to_string(n));
    if (calls_.link(file.c_str(), backup.c_str()) == 0) return {};
    if (errno == ENOENT) return {};  // nothing there to keep
    if (errno != EEXIST) return Failed(errno);
  }
  return Failed(EEXIST);
}

}  // namespace kaldorex::terminal
