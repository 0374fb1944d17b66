// F2's file on the terminal: a new file each time, never one overwritten,
// and the reason when none can be written.
#include "terminal/screen_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kaldorex::terminal {
namespace {

namespace fs = std::filesystem;

// 2026-01-02 03:04:05 in a time zone of UTC.
constexpr std::time_t kNow = 1767323045;

class ScreenFile : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    tzset();
    char pattern[] = "/tmp/kaldorex-screen-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

TEST_F(ScreenFile, EachSaveANewFileNamedAfterTheLocalTime) {
  const std::string first = "╔══╗ Diamètre µ²\n\nFr=? 40\n";
  const console::ScreenSave a = WriteScreenFile(first, kNow, folder_);
  ASSERT_TRUE(a.saved) << a.reason;
  EXPECT_EQ(a.name, "kaldorex-20260102-030405.txt");
  EXPECT_EQ(Read(a.name), first);

  const console::ScreenSave b = WriteScreenFile("second\n", kNow, folder_);
  const console::ScreenSave c = WriteScreenFile("third\n", kNow, folder_);
  EXPECT_EQ(b.name, "kaldorex-20260102-030405-2.txt");
  EXPECT_EQ(c.name, "kaldorex-20260102-030405-3.txt");
  EXPECT_EQ(Read(a.name), first) << "never overwritten";
  EXPECT_EQ(Read(b.name), "second\n");
  EXPECT_EQ(Read(c.name), "third\n");
}

TEST_F(ScreenFile, ANameTakenByAnythingIsSkipped) {
  // A dangling link would lead a plain open to create its target.
  fs::create_symlink(folder_ / "elsewhere", folder_ / "kaldorex-20260102-030405.txt");
  fs::create_directory(folder_ / "kaldorex-20260102-030405-2.txt");
  const console::ScreenSave saved = WriteScreenFile("x\n", kNow, folder_);
  EXPECT_EQ(saved.name, "kaldorex-20260102-030405-3.txt");
  EXPECT_FALSE(fs::exists(folder_ / "elsewhere"));
}

// A folder that cannot hold the file, even for root: a plain file in its
// place, or a working folder that was removed.
TEST_F(ScreenFile, NoFolderGivesTheSystemsReason) {
  const fs::path notAFolder = folder_ / "plain";
  std::ofstream(notAFolder) << "x";
  const console::ScreenSave blocked = WriteScreenFile("x\n", kNow, notAFolder);
  EXPECT_FALSE(blocked.saved);
  EXPECT_EQ(blocked.reason, std::strerror(ENOTDIR));

  const fs::path here = fs::current_path();
  const fs::path gone = folder_ / "gone";
  fs::create_directory(gone);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  fs::remove(gone);
  const console::ScreenSave removed = WriteScreenFile("x\n", kNow);
  ASSERT_EQ(chdir(here.c_str()), 0);
  EXPECT_FALSE(removed.saved);
  EXPECT_EQ(removed.reason, std::strerror(ENOENT));
}

TEST(ScreenFileReason, FrenchForTheErrorsAUserMeets) {
  const std::pair<int, const char*> cases[] = {
      {EACCES, "permission refusée"},
      {EPERM, "permission refusée"},
      {ENOSPC, "disque plein"},
      {EDQUOT, "quota dépassé"},
      {EROFS, "système de fichiers en lecture seule"},
      {EEXIST, "fichier déjà existant"},
  };
  for (const auto& [error, reason] : cases) EXPECT_EQ(SaveFailureReason(error), reason) << error;
  EXPECT_EQ(SaveFailureReason(ENOTDIR), std::strerror(ENOTDIR));
}

// A write cut short (here by a file size limit, as a full disk would) leaves
// no file behind, and says why.
TEST_F(ScreenFile, AFailedWriteLeavesNoFile) {
  const auto saveOverTheLimit = [this] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(20);
    const console::ScreenSave outcome = WriteScreenFile(std::string(5000, 'x'), kNow, folder_);
    const bool empty = fs::is_empty(folder_);
    ::_exit(!outcome.saved && outcome.reason == std::strerror(EFBIG) && empty ? 0 : 1);
  };
  EXPECT_EXIT(saveOverTheLimit(), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace kaldorex::terminal
