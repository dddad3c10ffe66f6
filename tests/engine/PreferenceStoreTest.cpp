#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("yatai-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs fn in a child process; returns its exit code.
  template <class Fn>
  static int InChild(Fn fn) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
};

TEST_F(Prefs, TypedValuesAndDefaults) {
  PreferenceStore p(dir);
  p.SetInt("money", 1200);
  p.SetFloat("time", 10800.5f);
  p.SetString("flag", "True");
  EXPECT_EQ(p.GetInt("money"), 1200);
  EXPECT_FLOAT_EQ(p.GetFloat("time"), 10800.5f);
  EXPECT_EQ(p.GetString("flag"), "True");
  // Absent, or of another type: the default.
  EXPECT_EQ(p.GetInt("absent", 7), 7);
  EXPECT_EQ(p.GetInt("flag", -1), -1);
  EXPECT_EQ(p.GetString("money", "x"), "x");
  p.DeleteKey("money");
  EXPECT_FALSE(p.HasKey("money"));
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("time"));
}

TEST_F(Prefs, SavedValuesReachAnotherProcessUnsavedOnesDoNot) {
  ASSERT_EQ(InChild([&] {
              PreferenceStore p(dir);
              p.SetInt("saved", 5);
              p.SetString("text", "おでん 'quoted'; DROP TABLE prefs;--");
              p.Save();
              p.SetInt("unsaved", 9);
              return 0;
            }),
            0);
  {
    PreferenceStore p(dir);
    EXPECT_EQ(p.GetInt("saved"), 5);
    EXPECT_EQ(p.GetString("text"), "おでん 'quoted'; DROP TABLE prefs;--");
    EXPECT_FALSE(p.HasKey("unsaved"));
    // Deletions persist too.
    p.DeleteKey("saved");
    p.Save();
  }
  EXPECT_EQ(InChild([&] { return PreferenceStore(dir).HasKey("saved") ? 1 : 0; }), 0);
}

TEST_F(Prefs, SecondInstanceIsRefused) {
  PreferenceStore held(dir);
  const int rc = InChild([&] {
    try {
      PreferenceStore second(dir);
      return 0;
    } catch (const engine::StoreLockedError&) {
      return 3;
    }
  });
  EXPECT_EQ(rc, 3);
}

TEST_F(Prefs, FileIsReadableByItsOwnerOnly) {
  PreferenceStore p(dir);
  p.SetInt("a", 1);
  p.Save();
  struct stat st {};
  ASSERT_EQ(::stat((dir / PreferenceStore::kFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(Prefs, KillDuringSavesLeavesTheLastCompleteSave) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    PreferenceStore p(dir);
    for (int i = 1;; ++i) {
      // Every save writes a consistent pair; a torn save would split them.
      p.SetInt("a", i);
      p.SetString("b", std::string(static_cast<size_t>(i % 500), 'x') + std::to_string(i));
      p.SetInt("c", i);
      p.Save();
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);

  PreferenceStore p(dir);
  const int a = p.GetInt("a");
  EXPECT_GT(a, 0);
  EXPECT_EQ(p.GetInt("c"), a);
  EXPECT_EQ(p.GetString("b"), std::string(static_cast<size_t>(a % 500), 'x') + std::to_string(a));
  EXPECT_FALSE(p.unreadableCopy());
}

TEST_F(Prefs, UnreadableFileIsKeptAsideNotLost) {
  fs::create_directories(dir);
  {
    std::ofstream f(dir / PreferenceStore::kFileName, std::ios::binary);
    f << std::string(4096, '\x7f');
  }
  engine::LogCapture cap;
  PreferenceStore p(dir);
  ASSERT_TRUE(p.unreadableCopy());
  EXPECT_EQ(fs::file_size(*p.unreadableCopy()), 4096u);
  EXPECT_TRUE(cap.Contains("unreadable"));
  p.SetInt("a", 1);
  p.Save();
  EXPECT_EQ(p.GetInt("a"), 1);
}

TEST_F(Prefs, KeepCopyPreservesTheStoreBeforeItIsOverwritten) {
  fs::path copy;
  {
    PreferenceStore p(dir);
    p.SetString("SAVE_KEY", "not base64 !!");
    p.Save();
    copy = p.KeepCopy("SAVE_KEY");
    p.SetString("SAVE_KEY", "fresh");
    p.Save();
  }
  ASSERT_TRUE(fs::exists(copy));
  const fs::path copyDir = dir / "copy";
  fs::create_directories(copyDir);
  fs::copy_file(copy, copyDir / PreferenceStore::kFileName);
  EXPECT_EQ(PreferenceStore(copyDir).GetString("SAVE_KEY"), "not base64 !!");
  EXPECT_EQ(PreferenceStore(dir).GetString("SAVE_KEY"), "fresh");
}

}  // namespace
