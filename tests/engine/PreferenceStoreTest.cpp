/*
 * Checks that the preference store keeps typed values across processes, admits one holder at a
 * time, and neither loses nor alters data it cannot read. Tests work on a directory of their own
 * and open stores there in turn, letting one go before the next opens unless the refusal itself is
 * tested. Child processes stand in for other programs and for a crash. Raw bytes and direct SQL
 * produce files and rows that the store itself would not write.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// The directory name holds the process id and the test name, so tests running side by side do not
// meet. It is not created here; a store or the test has to make it.
class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("yatai-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs fn in a child process; returns its exit code.
  template <class Fn>
  static int InChild(Fn fn) {
    const pid_t pid = ::fork();
    // _exit ends the child without running the test program's exit handlers or flushing output
    // buffers it inherited. Locals of fn are still destroyed, since fn returns first.
    if (pid == 0) _exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit code is 0 to 255, so -1 can only mean that the child did not exit normally, for
    // example through a signal or an uncaught exception.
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
  // A type mismatch yields the caller's default; the text is not converted to a number.
  EXPECT_EQ(p.GetInt("flag", -1), -1);
  EXPECT_EQ(p.GetString("money", "x"), "x");
  p.DeleteKey("money");
  EXPECT_FALSE(p.HasKey("money"));
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("time"));
}

TEST_F(Prefs, SavedValuesReachAnotherProcessUnsavedOnesDoNot) {
  // The child's store is destroyed when the lambda returns, before the process ends. The missing
  // "unsaved" key therefore also shows that destroying a store does not save it.
  ASSERT_EQ(InChild([&] {
              PreferenceStore p(dir);
              p.SetInt("saved", 5);
              // Quotes and an SQL statement inside the value must come back as plain text, which
              // fails if values are pasted into a statement.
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
  // Stays open in the parent while the child tries the same directory. Code 3 marks the expected
  // refusal, 0 a second store that opened, and another exception ends the child abnormally and
  // gives -1.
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
  // 077 masks the group and other bits, so any access beyond the owner's fails the test.
  EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(Prefs, KillDuringSavesLeavesTheLastCompleteSave) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // This loop ends only with the kill, so no destructor gets to tidy up after the last save.
    PreferenceStore p(dir);
    for (int i = 1;; ++i) {
      // Every save writes a consistent pair; a torn save would split them.
      p.SetInt("a", i);
      // b can be worked out from i, and its length varies from save to save: 503 gives three x's
      // followed by "503". The reader rebuilds it from a and so detects a mix of two saves.
      p.SetString("b", std::string(static_cast<size_t>(i % 500), 'x') + std::to_string(i));
      p.SetInt("c", i);
      p.Save();
    }
  }
  // Leaves time for at least one complete save, which the check that a is above 0 relies on. The
  // child is then reaped before the store is opened again, so it no longer holds the directory.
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
    // 4096 equal bytes do not form an SQLite header, so the file cannot open as a database.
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
    // value() throws if no copy was made, which fails the test here.
    copy = p.KeepCopy("SAVE_KEY").value();
    p.SetString("SAVE_KEY", "fresh");
    p.Save();
  }
  ASSERT_TRUE(fs::exists(copy));
  const fs::path copyDir = dir / "copy";
  fs::create_directories(copyDir);
  // A store opens a directory and looks for its fixed file name there, so the copy needs that name
  // in a directory of its own.
  fs::copy_file(copy, copyDir / PreferenceStore::kFileName);
  EXPECT_EQ(PreferenceStore(copyDir).GetString("SAVE_KEY"), "not base64 !!");
  EXPECT_EQ(PreferenceStore(dir).GetString("SAVE_KEY"), "fresh");
}

// Every file of a directory with its bytes, to show that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Sorted by name, so two snapshots compare equal whatever order the directory is listed in.
  // Subdirectories appear as "(dir)" without their contents.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream f(e.path(), std::ios::binary);
    out[e.path().filename().string()] =
        e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(f), {}) : "(dir)";
  }
  return out;
}

// Rows as another program could have written them, bypassing the store.
void WriteRows(const fs::path& dir, const char* sql) {
  { PreferenceStore(dir).Save(); }
  sqlite3* db = nullptr;
  // The store above has made the file and is already closed. A failed ASSERT leaves only this
  // helper, not the calling test.
  ASSERT_EQ(sqlite3_open((dir / PreferenceStore::kFileName).c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

TEST_F(Prefs, RowsThatAreNoValueReadAsAbsentAndAreListed) {
  // The new table declares no column types, so SQLite keeps values as given and '5000' stays text.
  // The casts from hex build keys and texts with bytes that a plain literal could not carry.
  WriteRows(dir,
            "DROP TABLE prefs; CREATE TABLE prefs (key, type, value);"
            "INSERT INTO prefs VALUES ('ok', 0, 5), (NULL, 0, 1),"
            " (CAST(X'410042' AS TEXT), 0, 1), (CAST(X'410043' AS TEXT), 0, 2),"
            " (CAST(X'FF41' AS TEXT), 0, 3),"
            " ('int_text', 0, '5000'), ('int_real', 0, 5000.5), ('int_blob', 0, X'01'),"
            " ('int_null', 0, NULL), ('int_wide', 0, 4294967296), ('type7', 7, 1),"
            " ('float_inf', 1, 1e999), ('float_wide', 1, 1e300),"
            " ('text_bad', 2, CAST(X'C328' AS TEXT)), ('text_int', 2, 12)");
  PreferenceStore p(dir);
  ASSERT_EQ(p.Entries().size(), 1u);
  EXPECT_EQ(p.GetInt("ok"), 5);
  EXPECT_FALSE(p.HasKey("A"));  // "A\0B" and "A\0C" are not two values of "A"
  std::map<std::string, std::string> rows;
  // Bad bytes in a key are shown escaped, which keeps the two keys starting with A apart in this
  // map. A NULL key has no text and is listed by its row number.
  for (const auto& r : p.unreadableRows()) rows[r.key] = r.reason;
  const std::map<std::string, std::string> expected = {
      {"(row 2)", "the key is NULL"},
      {"A\\x00B", "the key holds a NUL byte"},
      {"A\\x00C", "the key holds a NUL byte"},
      {"\\xffA", "the key is not UTF-8 text"},
      {"int_text", "an int value stored as text"},
      {"int_real", "an int value stored as a real"},
      {"int_blob", "an int value stored as a blob"},
      {"int_null", "an int value stored as NULL"},
      {"int_wide", "int 4294967296 is outside 32 bits"},
      {"type7", "unknown type code 7"},
      {"float_inf", "float inf is not a finite Single"},
      {"float_wide", "float 1e+300 is not a finite Single"},
      {"text_bad", "the text is not UTF-8"},
      {"text_int", "a string value stored as an integer"},
  };
  EXPECT_EQ(rows, expected);
}

// Byte sequences that decode to no text: overlong, a surrogate, past U+10FFFF, cut short.
TEST_F(Prefs, TextThatIsNotWellFormedUtf8IsUnreadable) {
  // "kana" is the well-formed control; "cut" is the same sequence without its last byte.
  WriteRows(dir,
            "INSERT INTO prefs VALUES ('kana', 2, CAST(X'E3818B' AS TEXT)),"
            " ('overlong', 2, CAST(X'C0AF' AS TEXT)), ('surrogate', 2, CAST(X'EDA080' AS TEXT)),"
            " ('beyond', 2, CAST(X'F4908080' AS TEXT)), ('cut', 2, CAST(X'E381' AS TEXT))");
  PreferenceStore p(dir);
  EXPECT_EQ(p.GetString("kana"), "\xe3\x81\x8b");
  std::set<std::string> bad;
  for (const auto& r : p.unreadableRows()) bad.insert(r.key);
  EXPECT_EQ(bad, (std::set<std::string>{"overlong", "surrogate", "beyond", "cut"}));
}

TEST_F(Prefs, OnlyADamagedFileIsSetAsideAndNeverOverAnEarlierOne) {
  fs::create_directories(dir);
  // Opening the stream truncates the file, so the fill byte alone tells later which damage a copy
  // came from.
  auto damage = [&](char fill) {
    std::ofstream f(dir / PreferenceStore::kFileName, std::ios::binary);
    f << std::string(4096, fill);
  };
  damage('\x7f');
  // The stores that set the files aside are temporaries, gone before the next damage is written;
  // the path is kept beyond them.
  fs::path first;
  { first = PreferenceStore(dir).unreadableCopy().value(); }
  damage('\x6e');  // within the same second: a new name, the first copy intact
  fs::path second;
  { second = PreferenceStore(dir).unreadableCopy().value(); }
  ASSERT_NE(first, second);
  std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(4096, '\x7f'));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), std::string(4096, '\x6e'));

  // A file that cannot be opened is an error that changes nothing.
  const fs::path other = dir / "other";
  // A directory in the file's place makes opening fail even for root, without any damaged content.
  fs::create_directories(other / PreferenceStore::kFileName);
  const auto before = Snapshot(other);
  // Handlers are tried in order, so the one for damage stands before the general StoreError.
  // Otherwise a wrong verdict of damage could pass as the expected error.
  try {
    PreferenceStore p(other);
    FAIL() << "opened";
  } catch (const engine::StoreDamagedError&) {
    FAIL() << "taken for damage";
  } catch (const engine::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(PreferenceStore::kFileName), std::string::npos);
  }
  // The lock file is the one trace an attempt may leave, so it is taken out before comparing.
  fs::remove(other / "prefs.lock");
  EXPECT_EQ(Snapshot(other), before);
}

TEST_F(Prefs, AStoreThisUserMayNotReadIsNotSetAside) {
  // Permission bits do not keep root from reading, so the open below would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; run as another user to check this";
  { PreferenceStore(dir).Save(); }
  fs::permissions(dir / PreferenceStore::kFileName, fs::perms::none);
  // Missing permission is not damage: the error must come without any file being renamed or copied
  // to an "unreadable" name.
  EXPECT_THROW(PreferenceStore p(dir), engine::StoreError);
  fs::permissions(dir / PreferenceStore::kFileName, fs::perms::owner_read | fs::perms::owner_write);
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos);
}

TEST_F(Prefs, ReadOnlyChangesNothingAndReportsDamage) {
  EXPECT_THROW(PreferenceStore(dir, PreferenceStore::Access::kReadOnly), engine::StoreError);
  EXPECT_FALSE(fs::exists(dir));  // no directory made for looking
  {
    PreferenceStore p(dir);
    p.SetInt("money", 5);
    p.Save();
  }
  // With the old lock file gone, a read-only open that left one behind would show up in the
  // snapshot.
  fs::remove(dir / "prefs.lock");
  const auto before = Snapshot(dir);
  {
    PreferenceStore ro(dir, PreferenceStore::Access::kReadOnly);
    EXPECT_EQ(ro.GetInt("money"), 5);
    // Setting a value does not throw in read-only mode; the refusal comes at Save, and KeepCopy
    // returns nothing.
    ro.SetInt("money", 6);
    EXPECT_THROW(ro.Save(), engine::StoreError);
    EXPECT_FALSE(ro.KeepCopy("look"));
  }
  EXPECT_EQ(Snapshot(dir), before);

  {
    std::ofstream f(dir / PreferenceStore::kFileName, std::ios::binary);
    f << std::string(4096, '\x7f');
  }
  const auto damaged = Snapshot(dir);
  // Where a writing store would set the damaged file aside, a read-only one reports it and leaves
  // the bytes in place.
  EXPECT_THROW(PreferenceStore(dir, PreferenceStore::Access::kReadOnly), engine::StoreDamagedError);
  EXPECT_EQ(Snapshot(dir), damaged);
}

TEST_F(Prefs, AnExistingDirectoryKeepsItsModeANewOneIsPrivate) {
  fs::create_directories(dir);
  // Mode 1777, as on a shared temporary directory. A store that tightened the mode of a directory
  // it did not make would lock other users out.
  fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
  { PreferenceStore p(dir); }
  EXPECT_EQ(fs::status(dir).permissions(), fs::perms::all | fs::perms::sticky_bit);
  const fs::path fresh = dir / "fresh";
  { PreferenceStore p(fresh); }
  EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_all);
  EXPECT_THROW(PreferenceStore(""), engine::StoreError);
}

TEST_F(Prefs, EachCopyAfterASaveIsANewFile) {
  PreferenceStore p(dir);
  p.SetString("k", "one");
  p.Save();
  const auto a = p.KeepCopy("k");
  // Nothing was saved since the first copy, so the same path comes back even under another
  // argument.
  EXPECT_EQ(p.KeepCopy("again"), a);  // one copy until something is written
  p.SetString("k", "two");
  p.Save();
  const auto b = p.KeepCopy("k");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  // Three calls made two files, since the second call reused the first copy.
  EXPECT_EQ(p.keptCopies().size(), 2u);
}

}  // namespace
