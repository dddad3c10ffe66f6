// yatai debug from the command line: what it prints, remove-all's question,
// and what it refuses: a Release build without --debug, a store that is not there.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ChildProcess.h"
#include "engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using testutil::ChildProcess;

class DebugCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("yatai-debugcmd-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  int Yatai(std::vector<std::string> args, std::string* out = nullptr) {
    MakeStore();
    args.insert(args.begin(), {YATAI_EXECUTABLE, "--data-dir", dir.string(), "debug"});
    args.push_back("--debug");
    return ChildProcess(args).Finish(out);
  }
  // The store a game run leaves: the debug commands rewrite only an existing one.
  void MakeStore() {
    if (!fs::exists(dir / engine::PreferenceStore::kFileName)) {
      ASSERT_EQ(ChildProcess(
                    {YATAI_EXECUTABLE, "--headless", "--frames", "1", "--data-dir", dir.string()})
                    .Finish(),
                0);
    }
  }
  size_t Keys() { return engine::PreferenceStore(dir).Entries().size(); }
  fs::path dir;
};

TEST_F(DebugCommandTest, PrintsThePanelLinesOldestFirstAndSaves) {
  std::string out;
  ASSERT_EQ(Yatai({"release-character", "6"}, &out), 0);
  EXPECT_EQ(out, "== 解禁開始 ==\nFlag Updated: Yuri Sekineが相談直前\n== 解禁終了 ==\n");
  EXPECT_GT(Keys(), 0u);
  EXPECT_EQ(Yatai({"release-character", "42"}, &out), 1) << "no such character";
}

TEST_F(DebugCommandTest, RemoveAllWithoutATerminalNeedsYes) {
  ASSERT_EQ(Yatai({"dex"}), 0);
  const size_t before = Keys();
  ASSERT_GT(before, 0u);
  EXPECT_EQ(Yatai({"remove-all"}), 1);
  EXPECT_EQ(Keys(), before) << "nothing deleted without an answer";
  EXPECT_EQ(Yatai({"remove-all", "--yes"}), 0);
  EXPECT_EQ(Keys(), 0u);
}

}  // namespace

namespace {

TEST_F(DebugCommandTest, RefusesWithoutDebugInARelease_AndAStoreThatIsNotThere) {
  const std::string data = dir.string();
  std::string out;
  // A mistyped directory: refused, and nothing made there.
  EXPECT_EQ(
      ChildProcess({YATAI_EXECUTABLE, "--data-dir", data, "debug", "dex", "--debug"}).Finish(&out),
      1);
  EXPECT_FALSE(fs::exists(dir));
  MakeStore();
  const size_t before = Keys();
#ifdef NDEBUG
  EXPECT_EQ(ChildProcess({YATAI_EXECUTABLE, "--data-dir", data, "debug", "dex"}).Finish(&out), 1);
  EXPECT_EQ(Keys(), before) << "a Release build rewrites nothing without --debug";
#endif
  // --debug before or after the command.
  EXPECT_EQ(
      ChildProcess({YATAI_EXECUTABLE, "--debug", "--data-dir", data, "debug", "dex"}).Finish(), 0);
  EXPECT_GT(Keys(), before);
}

}  // namespace
