// The memory's file on the terminal: where it lives, written whole in the
// folders it makes, its backup, and a folder that cannot be made.
#include "terminal/memory_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST(FileStore, AFolderThatCannotBeMadeStoresNothing) {
  TemporaryFolder folder;
  std::ofstream(folder.path + "/file") << "x";
  FileStore store(folder.path + "/file/kaldorex/memoire.txt");
  EXPECT_FALSE(store.Write("kaldorex memoire 1\n"));
  EXPECT_FALSE(FileStore("").Write("kaldorex memoire 1\n"));
}

}  // namespace
}  // namespace kaldorex::terminal
