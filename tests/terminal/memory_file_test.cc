// The memory's file on the terminal: where it lives, written whole in the
// folders it makes, its backup, and a folder that cannot be made.
#include "terminal/memory_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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
  EXPECT_EQ(store.Read(), "");  // none yet
  ASSERT_TRUE(store.Write("kaldorex memoire 1\nFr = 40\n"));
  EXPECT_EQ(store.Read(), "kaldorex memoire 1\nFr = 40\n");
  struct stat info {};
  ASSERT_EQ(stat((folder.path + "/state").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_TRUE(store.KeepBackup());
  ASSERT_TRUE(store.Write("kaldorex memoire 1\n"));
  EXPECT_EQ(FileText(path + ".bak"), "kaldorex memoire 1\nFr = 40\n");
  // Only the two files: no temporary one left behind.
  const std::filesystem::directory_iterator files(folder.path + "/state/kaldorex");
  EXPECT_EQ(std::distance(begin(files), end(files)), 2);
  // A larger file is read only as far as tells it is too large.
  ASSERT_TRUE(store.Write(std::string(design::kMaxMemoryText + 100, 'x')));
  EXPECT_EQ(store.Read().size(), design::kMaxMemoryText + 1);
}

// A pipe, a device or a folder where the file should be holds no memory:
// nothing is read from it nor kept of it, and it is never waited on (the
// alarm ends a test that would wait for ever).
TEST(FileStore, OnlyARegularFileIsReadOrKept) {
  const struct {
    const char* name;
    void (*make)(const std::string& path);
  } cases[] = {
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to an endless device",
       [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
      {"a folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }},
  };
  for (const auto& c : cases) {
    TemporaryFolder folder;
    const std::string path = folder.path + "/memoire.txt";
    c.make(path);
    FileStore store(path);
    alarm(10);
    EXPECT_EQ(store.Read(), "") << c.name;
    EXPECT_TRUE(store.KeepBackup()) << c.name;
    alarm(0);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << c.name;
  }
}

// However large the file, its backup is the same file under a second name,
// made at once; a link to a file elsewhere is kept as a copy.
TEST(FileStore, TheBackupIsASecondNameForTheFile) {
  TemporaryFolder folder;
  const std::string path = folder.path + "/memoire.txt";
  constexpr off_t kLarge = off_t{1} << 30;  // sparse: no block written
  std::ofstream(path) << "kaldorex memoire 1\n";
  ASSERT_EQ(truncate(path.c_str(), kLarge), 0);
  FileStore store(path);
  ASSERT_TRUE(store.KeepBackup());
  struct stat file {
  }, backup{};
  ASSERT_EQ(stat(path.c_str(), &file), 0);
  ASSERT_EQ(stat((path + ".bak").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_ino, file.st_ino);
  EXPECT_EQ(backup.st_size, kLarge);
  ASSERT_TRUE(store.Write("kaldorex memoire 1\nFr = 40\n"));
  ASSERT_EQ(stat((path + ".bak").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_size, kLarge);
  EXPECT_EQ(FileText(path), "kaldorex memoire 1\nFr = 40\n");

  TemporaryFolder other;
  const std::string elsewhere = other.path + "/mine.txt";
  std::ofstream(elsewhere) << "kaldorex memoire 1\nQts = 0.4\n";
  const std::string linked = folder.path + "/linked.txt";
  ASSERT_EQ(symlink(elsewhere.c_str(), linked.c_str()), 0);
  FileStore through(linked);
  ASSERT_TRUE(through.KeepBackup());
  ASSERT_TRUE(through.Write("kaldorex memoire 1\n"));
  EXPECT_EQ(FileText(linked + ".bak"), "kaldorex memoire 1\nQts = 0.4\n");
  EXPECT_EQ(FileText(elsewhere), "kaldorex memoire 1\nQts = 0.4\n");  // left as it was
}

TEST(FileStore, AFolderThatCannotBeMadeStoresNothing) {
  TemporaryFolder folder;
  std::ofstream(folder.path + "/file") << "x";
  FileStore store(folder.path + "/file/kaldorex/memoire.txt");
  EXPECT_FALSE(store.Write("kaldorex memoire 1\n"));
  EXPECT_FALSE(FileStore("").Write("kaldorex memoire 1\n"));
}

}  // namespace
}  // namespace kaldorex::terminal
