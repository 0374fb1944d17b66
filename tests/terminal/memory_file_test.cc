// The memory's file on the terminal: where it lives, written whole in the
// folders it makes, what it refuses to write over, its backups, a link.
#include "terminal/memory_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "design/kept_memory.h"
#include "design/memory.h"
#include "design/memory_file.h"

namespace kaldorex::terminal {
namespace {

// A fresh folder of its own under the temporary folder.
struct TemporaryFolder {
  std::string path;
  TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kaldorex-memory-XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path); }
};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MemoryFilePath, StateHomeThenHomeAbsoluteOnly) {
  const struct {
    const char* state;
    const char* home;
    std::string path;
  } cases[] = {
      {"/s", "/h", "/s/kaldorex/memoire.txt"},
      {nullptr, "/h", "/h/.local/state/kaldorex/memoire.txt"},
      {"", "/h", "/h/.local/state/kaldorex/memoire.txt"},
      {"relative/s", "/h", "/h/.local/state/kaldorex/memoire.txt"},
      {nullptr, nullptr, ""},
      {nullptr, "h", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoryFilePath(c.state, c.home), c.path) << c.path;
}

TEST(FileStore, WritesWholeFilesInFoldersItMakes) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/state/kaldorex/memoire.txt";
  FileStore store(path);
  EXPECT_EQ(store.Read().text, "");  // none yet
  EXPECT_EQ(store.Read().refusal, "");
  ASSERT_TRUE(store.Write("kaldorex memoire 1\nFr = 40\n").done);
  EXPECT_EQ(store.Read().text, "kaldorex memoire 1\nFr = 40\n");
  struct stat info {};
  ASSERT_EQ(stat((folder.path + "/state").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_TRUE(store.KeepBackup().done);
  ASSERT_TRUE(store.Write("kaldorex memoire 1\n").done);
  EXPECT_EQ(FileText(path + ".bak"), "kaldorex memoire 1\nFr = 40\n");
  // Only the two files: no temporary one left behind.
  const std::filesystem::directory_iterator files(folder.path + "/state/kaldorex");
  EXPECT_EQ(std::distance(begin(files), end(files)), 2);
  // The limit exactly: a file of that size is read whole; a larger one only
  // as far as tells it is too large.
  ASSERT_TRUE(store.Write(std::string(design::kMaxMemoryText, 'x')).done);
  EXPECT_EQ(store.Read().text.size(), design::kMaxMemoryText);
  ASSERT_TRUE(store.Write(std::string(design::kMaxMemoryText + 100, 'x')).done);
  EXPECT_EQ(store.Read().text.size(), design::kMaxMemoryText + 1);
}

ssize_t FailingRead(int, void*, std::size_t) {
  errno = EIO;
  return -1;
}

// What stands at the file's place and must never be written over: the
// reason is said, only a read-only file is read, and nothing is ever waited on (the alarm
// ends a test that would wait for ever).
TEST(FileStore, WhatMustNotBeWrittenOverIsRefused) {
  const struct {
    const char* name;
    void (*make)(const std::string& path);
    std::string refusal;
    FileCalls calls;
    std::string text = "";  // what is still read
  } cases[] = {
      {"a pipe",
       [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "pas un fichier ordinaire",
       {}},
      {"a link to an endless device",
       [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
       "pas un fichier ordinaire",
       {}},
      {"a folder",
       [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
       "pas un fichier ordinaire",
       {}},
      {"a read-only file",
       [](const std::string& path) {
         std::ofstream(path) << "kaldorex memoire 1\n";
         ASSERT_EQ(chmod(path.c_str(), 0444), 0);
       },
       "fichier en lecture seule",
       {},
       "kaldorex memoire 1\n"},
      {"a read error",
       [](const std::string& path) { std::ofstream(path) << "kaldorex memoire 1\n"; },
       std::strerror(EIO), FileCalls{FailingRead}},
      {"a file in the folder's place",
       [](const std::string& path) { std::ofstream(path.substr(0, path.rfind('/'))) << "x"; },
       "aucun dossier utilisable",
       {}},
  };
  for (const auto& c : cases) {
    TemporaryFolder folder;
    const bool inFolder = c.refusal == "aucun dossier utilisable";
    const std::string path = folder.path + (inFolder ? "/kaldorex/memoire.txt" : "/memoire.txt");
    c.make(path);
    FileStore store(path, c.calls);
    alarm(10);
    const design::StoredText stored = store.Read();
    alarm(0);
    EXPECT_EQ(stored.refusal, c.refusal) << c.name;
    EXPECT_EQ(stored.text, c.text) << c.name;
  }
  EXPECT_EQ(FileStore("").Read().refusal, "aucun dossier utilisable");
  EXPECT_EQ(FileStore("").Write("kaldorex memoire 1\n").reason, "aucun dossier utilisable");
}

int ReadOnlyFileSystem(const char*, int) {
  errno = EROFS;
  return -1;
}

// A file system mounted read-only, even for a while, refuses nothing at
// the file's place: the file is read, and each write is tried.
TEST(FileStore, AReadOnlyFileSystemIsNoReadOnlyFile) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/memoire.txt";
  std::ofstream(path) << "kaldorex memoire 1\n";
  FileCalls calls;
  calls.access = ReadOnlyFileSystem;
  const design::StoredText stored = FileStore(path, calls).Read();
  EXPECT_EQ(stored.refusal, "");
  EXPECT_EQ(stored.text, "kaldorex memoire 1\n");
  EXPECT_EQ(FileErrorText(EROFS), "système de fichiers en lecture seule");
}

TEST(FileStore, AReplacedFileKeepsItsMode) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/memoire.txt";
  std::ofstream(path) << "kaldorex memoire 1\n";
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_TRUE(FileStore(path).Write("kaldorex memoire 1\nFr = 40\n").done);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(FileText(path), "kaldorex memoire 1\nFr = 40\n");
  // Written by root, a user's file stays the user's, who can read it again.
  if (geteuid() != 0) GTEST_SKIP() << "an owner is kept only where root writes";
  constexpr uid_t kUser = 65534;
  constexpr gid_t kGroup = 65534;
  ASSERT_EQ(chown(path.c_str(), kUser, kGroup), 0);
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(FileStore(path).Write("kaldorex memoire 1\nFr = 50\n").done);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kUser);
  EXPECT_EQ(info.st_gid, kGroup);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// However large the file, its backup is the same file under a second name,
// made at once; it never replaces an earlier backup.
TEST(FileStore, BackupsAreSecondNamesBesideEarlierOnes) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/memoire.txt";
  constexpr off_t kLarge = off_t{1} << 30;  // sparse: no block written
  std::ofstream(path) << "kaldorex memoire 1\n";
  ASSERT_EQ(truncate(path.c_str(), kLarge), 0);
  FileStore store(path);
  ASSERT_TRUE(store.KeepBackup().done);
  struct stat file {
  }, backup{};
  ASSERT_EQ(stat(path.c_str(), &file), 0);
  ASSERT_EQ(stat((path + ".bak").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_ino, file.st_ino);
  EXPECT_EQ(backup.st_size, kLarge);
  ASSERT_TRUE(store.Write("kaldorex memoire 1\nFr = 40\n").done);
  ASSERT_TRUE(store.KeepBackup().done);
  ASSERT_TRUE(store.Write("kaldorex memoire 1\nFr = 50\n").done);
  ASSERT_TRUE(store.KeepBackup().done);
  ASSERT_EQ(stat((path + ".bak").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_size, kLarge);
  EXPECT_EQ(FileText(path + ".bak.2"), "kaldorex memoire 1\nFr = 40\n");
  EXPECT_EQ(FileText(path + ".bak.3"), "kaldorex memoire 1\nFr = 50\n");
}

int RefusedLink(const char*, const char*) {
  errno = EPERM;
  return -1;
}

// Through a symbolic link the target is the file: replaced in its own
// folder, with its backups beside it, second names and never copies; the
// link stays. Where no second name can be made, there is no backup.
TEST(FileStore, ALinkedFileIsWrittenThroughTheLink) {
  TemporaryFolder folder, other;
  const std::string target = other.path + "/mine.txt";
  std::ofstream(target) << "kaldorex memoire 1\nQts = 0.4\n";
  const std::string path = folder.path + "/memoire.txt";
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  FileStore store(path);
  EXPECT_EQ(store.Read().text, "kaldorex memoire 1\nQts = 0.4\n");
  struct stat before {};
  ASSERT_EQ(stat(target.c_str(), &before), 0);
  ASSERT_TRUE(store.KeepBackup().done);
  ASSERT_TRUE(store.Write("kaldorex memoire 1\n").done);
  struct stat info {};
  ASSERT_EQ(lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(FileText(target), "kaldorex memoire 1\n");
  ASSERT_EQ(stat((target + ".bak").c_str(), &info), 0);
  EXPECT_EQ(info.st_ino, before.st_ino);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
  // The next write still reaches the target.
  ASSERT_TRUE(store.Write("kaldorex memoire 1\nFr = 40\n").done);
  EXPECT_EQ(FileText(target), "kaldorex memoire 1\nFr = 40\n");

  FileCalls noLinks;
  noLinks.link = RefusedLink;
  const design::StoreOutcome refused = FileStore(path, noLinks).KeepBackup();
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.reason, std::strerror(EPERM));
  EXPECT_FALSE(std::filesystem::exists(target + ".bak.2"));
}

// A link to nothing yet is nothing there: its target is made at the first
// write, through a chain of relative links, but only in a folder that is.
TEST(FileStore, ALinkToNothingYetMakesItsTarget) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/kaldorex/memoire.txt";
  ASSERT_EQ(mkdir((folder.path + "/kaldorex").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((folder.path + "/other").c_str(), 0700), 0);
  ASSERT_EQ(symlink("../other/next", path.c_str()), 0);
  ASSERT_EQ(symlink("mine.txt", (folder.path + "/other/next").c_str()), 0);
  FileStore store(path);
  const design::StoredText stored = store.Read();
  EXPECT_EQ(stored.refusal, "");
  EXPECT_EQ(stored.text, "");
  ASSERT_TRUE(store.Write("kaldorex memoire 1\n").done);
  EXPECT_EQ(FileText(folder.path + "/other/mine.txt"), "kaldorex memoire 1\n");
  struct stat info {};
  ASSERT_EQ(lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));

  ASSERT_EQ(unlink((folder.path + "/other/next").c_str()), 0);
  ASSERT_EQ(symlink("../gone/mine.txt", (folder.path + "/other/next").c_str()), 0);
  EXPECT_EQ(FileStore(path).Read().refusal, "aucun dossier utilisable");
  EXPECT_FALSE(FileStore(path).Write("kaldorex memoire 1\n").done);
  EXPECT_FALSE(std::filesystem::exists(folder.path + "/gone"));

  ASSERT_EQ(unlink((folder.path + "/other/next").c_str()), 0);
  ASSERT_EQ(symlink("../kaldorex/memoire.txt", (folder.path + "/other/next").c_str()), 0);
  EXPECT_EQ(FileStore(path).Read().refusal, std::strerror(ELOOP));
}

// What interrupted writes left is removed at start once ten minutes old;
// backups, however old, copies named by hand, and a write still under way
// are not.
TEST(FileStore, StaleTemporaryFilesGoAtStart) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/memoire.txt";
  const std::time_t now = std::time(nullptr);
  const struct {
    std::string name;
    std::time_t age;
    bool stays;
  } files[] = {
      {"memoire.txt.Ab12Cd", 11 * 60, false},
      {"memoire.txt.bak.4242-0", 11 * 60, false},
      {"memoire.txt.Xy34Zw", 60, true},
      {"memoire.txt.bak", 3600, true},
      {"memoire.txt.bak.2", 3600, true},
      {"memoire.txt.bak.23", 3600, true},
      {"memoire.txt.old", 3600, true},
      {"autre.txt.Ab12Cd", 3600, true},
      // Copies a person named are no temporary files.
      {"memoire.txt.backup", 3600, true},
      {"memoire.txt.ANCIEN", 3600, true},
      {"memoire.txt.Ancien", 3600, true},
      {"memoire.txt.aNcien", 3600, false},
      {"memoire.txt.9ancie", 3600, false},
  };
  for (const auto& f : files) {
    const std::string file = folder.path + "/" + f.name;
    std::ofstream(file) << "x";
    const timeval times[2] = {{now - f.age, 0}, {now - f.age, 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0);
  }
  FileStore store(path);
  store.Read();
  for (const auto& f : files) {
    EXPECT_EQ(std::filesystem::exists(folder.path + "/" + f.name), f.stays) << f.name;
  }
}

// The calls of a write, in order, and the one made to fail.
std::vector<std::string> calls;
std::string failing;

ssize_t RecordedWrite(int fd, const void* data, std::size_t size) {
  calls.push_back("write");
  if (failing == "write") {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}
int RecordedFsync(int fd) {
  calls.push_back("fsync");
  if (failing == "fsync") {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}
int RecordedRename(const char* from, const char* to) {
  calls.push_back("rename");
  return ::rename(from, to);
}

// The new text reaches the disk before it takes the file's name, and a
// write that fails leaves the file as it was, no temporary file, and the
// reason in French.
TEST(FileStore, SyncedBeforeTheRenameAndUntouchedOnFailure) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/memoire.txt";
  std::ofstream(path) << "kaldorex memoire 1\n";
  FileCalls recorded;
  recorded.write = RecordedWrite;
  recorded.fsync = RecordedFsync;
  recorded.rename = RecordedRename;
  FileStore store(path, recorded);
  calls.clear();
  failing.clear();
  ASSERT_TRUE(store.Write("kaldorex memoire 1\nFr = 40\n").done);
  EXPECT_EQ(calls, (std::vector<std::string>{"write", "fsync", "rename", "fsync"}));
  for (const char* call : {"write", "fsync"}) {
    failing = call;
    const design::StoreOutcome outcome = store.Write("kaldorex memoire 1\nFr = 50\n");
    EXPECT_FALSE(outcome.done) << call;
    EXPECT_EQ(outcome.reason, failing == "write" ? "disque plein" : std::strerror(EIO));
    EXPECT_EQ(FileText(path), "kaldorex memoire 1\nFr = 40\n") << call;
    const std::filesystem::directory_iterator files(folder.path);
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << call;
  }
  EXPECT_EQ(FileErrorText(EROFS), "système de fichiers en lecture seule");
  EXPECT_EQ(FileErrorText(EDQUOT), "quota dépassé");
}

// Another program on the memory: a child that locks `folder` as a write's
// hold does, tells so, runs `whileHeld` and lets go as it ends, or as the
// test does.
pid_t HoldInChild(const std::string& folder, void (*whileHeld)(const std::string& file),
                  const std::string& file) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    // Never left holding after a test the alarm ended.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() == 1) _exit(1);
    close(ready[0]);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    whileHeld(file);
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  const bool held = pid > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  return held ? pid : -1;
}

constexpr char kChildsText[] =
    "kaldorex memoire 1\nFr = 30\n\n[haut-parleur]\nmarque = \"HP enfant\"\nFr = 30\n";

// A change made while another program holds the memory waits for its write
// and merges it: both stay. Through a link, the target's folder is held,
// where the file is replaced, and nothing is added to it.
TEST(FileStore, AWriteWaitsForAnotherProgramsHoldAndMergesItsWrite) {
  for (bool linked : {false, true}) {
    TemporaryFolder folder, other;
    const std::string path = folder.path + "/memoire.txt";
    const std::string file = linked ? other.path + "/mine.txt" : path;
    if (linked) {
      ASSERT_EQ(symlink(file.c_str(), path.c_str()), 0);
    }
    std::ofstream(file) << "kaldorex memoire 1\nFr = 30\n";
    design::Memory memory;
    FileStore store(path);
    design::KeptMemory kept(memory, &store);
    const pid_t child = HoldInChild(
        file.substr(0, file.rfind('/')),
        [](const std::string& file) {
          usleep(200 * 1000);
          FileStore(file).Write(kChildsText);
        },
        file);
    ASSERT_GT(child, 0) << linked;
    alarm(10);
    memory.Remember("Qts", 0.4f);
    alarm(0);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileText(file),
              "kaldorex memoire 1\nFr = 30\nQts = 0.4\n"
              "\n[haut-parleur]\nmarque = \"HP enfant\"\nFr = 30\n")
        << linked;
    ASSERT_EQ(memory.Drivers().size(), 1u) << linked;
    EXPECT_EQ(memory.Drivers()[0].brand, "HP enfant");
    const std::filesystem::directory_iterator files(file.substr(0, file.rfind('/')));
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << linked;
    // Let go once written: another hold is had at once.
    EXPECT_TRUE(store.Hold().Held()) << linked;
  }
}

// A hold another program keeps for ever is waited out for a second at
// most: the change is written all the same, never the program frozen (the
// alarm ends a test that would wait for ever).
TEST(FileStore, AHoldKeptForEverIsWaitedOut) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/kaldorex/memoire.txt";
  FileStore store(path);
  // The folders a first write makes are made to be held.
  EXPECT_TRUE(store.Hold().Held());
  design::Memory memory;
  design::KeptMemory kept(memory, &store);
  const pid_t child = HoldInChild(
      folder.path + "/kaldorex",
      [](const std::string&) {
        for (;;) pause();
      },
      path);
  ASSERT_GT(child, 0);
  alarm(5);
  memory.Remember("Qts", 0.4f);
  alarm(0);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(FileText(path), "kaldorex memoire 1\nQts = 0.4\n");
  EXPECT_TRUE(kept.Kept());
  EXPECT_TRUE(store.Hold().Held());
}

}  // namespace
}  // namespace kaldorex::terminal
