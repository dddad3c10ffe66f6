// The yatai executable run as a player or a tool would run it: exit codes,
// messages, and what it leaves on disk. Under the sanitizer build the same
// runs catch leaks and undefined behaviour in the tools.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/entity/StoredCollections.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// YATAI_BIN points the whole suite at another executable; without it the one from the test build's
// directory is run.
std::string Yatai() {
  if (const char* bin = std::getenv("YATAI_BIN")) return bin;
  return std::string(YATAI_TEST_BINARY_DIR) + "/src/app/yatai";
}

// A file that cannot be opened reads as empty, so Eventually can poll a log the game has not
// created yet.
std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The temporary stream closes at the end of the statement, so the text is in the file before a
// child started next reads it.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every regular file under dir with its bytes; the lock file is the store's own.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  // Looks at one level only. A subdirectory is recorded by a fixed text, so its coming or going
  // shows up but a change inside it does not.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != "prefs.lock")
      out[e.path().filename().string()] = e.is_regular_file() ? Slurp(e.path()) : "(not a file)";
  return out;
}

// Names the files that differ, not their bytes.
std::string Differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b) {
  std::string out;
  // The first pass finds changed and removed names, the second new ones: from {x: 1} to {x: 2, y:
  // 3} gives "x changed or went; y appeared; ". Equal snapshots give the empty string the tests
  // compare with.
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) out += name + " changed or went; ";
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) out += name + " appeared; ";
  return out;
}

// rc is in the encoding of Wait: the exit code, 128 plus the signal for a killed child, or -1.
struct Result {
  int rc = -1;
  std::string out, err;
};

// Gives each test its own root, with the data directory dir below it but not created, since some
// tests need it missing, damaged or a link. Run suits a process that ends by itself; StartGame,
// Eventually and Wait suit a game that must be signalled while it runs.
class Tools : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run side by side out of each other's
    // files.
    root = fs::temp_directory_path() /
           ("yatai-tools-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    dir = root / "data";
  }
  void TearDown() override {
    // A game may still be alive here, left by a failed ASSERT or by a test that never stops it. It
    // is killed and reaped before the directory goes, so that nothing writes there during the
    // removal.
    for (pid_t pid : running) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    fs::remove_all(root);
  }

  // Runs yatai with args (and stdin text); waits for it.
  Result Run(const std::vector<std::string>& args, const std::string& in = "") {
    // Files rather than pipes: a child that prints a lot cannot block on a full pipe while the
    // parent sits in Wait. Each Run overwrites them, so the text is copied into the Result.
    const fs::path inFile = root / "stdin", outFile = root / "stdout", errFile = root / "stderr";
    Write(inFile, in);
    const pid_t pid = Start(args, inFile, outFile, errFile);
    Result r;
    r.rc = Wait(pid);
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    return r;
  }

  pid_t Start(const std::vector<std::string>& args, const fs::path& in, const fs::path& out,
              const fs::path& err) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Redirected in the child, so the test's own streams stay as they are. _exit skips the exit
      // handlers and the buffered output copied from the parent; 127 is what a shell gives for a
      // command it cannot run.
      if (!freopen(in.c_str(), "r", stdin) || !freopen(out.c_str(), "w", stdout) ||
          !freopen(err.c_str(), "w", stderr))
        _exit(127);
      std::vector<std::string> all = {Yatai()};
      all.insert(all.end(), args.begin(), args.end());
      // The pointers lead into the strings of all, which must therefore be complete before they
      // are taken. execv needs the null at the end.
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }

  // A game that runs until told to stop.
  pid_t StartGame(const fs::path& data, const std::string& tag) {
    // Output goes to files named by tag, because a test may call Run, which rewrites its own three
    // files, while this game is still up.
    const pid_t pid = Start({"--headless", "--data-dir", data.string()}, "/dev/null",
                            root / (tag + ".out"), root / (tag + ".err"));
    // Recorded so that TearDown can end the game if the test does not.
    running.push_back(pid);
    return pid;
  }

  int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Forgotten once reaped: the system may give the number to another process, which TearDown
    // would then kill.
    std::erase(running, pid);
    // The shell's way of showing a signal: an abort, signal 6, becomes 134, and an unhandled
    // SIGTERM, signal 15, becomes 143.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Waits up to five seconds for the file to hold text once more than it does now.
  static bool Eventually(const fs::path& file, const std::string& text, size_t now) {
    // 100 polls, 50 ms apart. The caller counts before it starts the game, so lines from earlier
    // runs in the same log do not end the wait.
    for (int i = 0; i < 100; ++i) {
      if (Count(Slurp(file), text) > now) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // The stored money; -1 when the store cannot be exported.
  int Money(const fs::path& data) {
    const Result r = Run({"save", "export", "--data-dir", data.string()});
    // With exceptions off, text that is not JSON parses to a discarded value. That is no object,
    // so a failed export ends in -1 instead of a throw.
    const auto doc = ordered_json::parse(r.out, nullptr, false);
    if (r.rc != 0 || !doc.is_object() || !doc.contains("keys") ||
        !doc.at("keys").contains("PREF_KEY_MONEY"))
      return -1;
    return doc.at("keys").at("PREF_KEY_MONEY").value("value", -1);
  }

  // A store the game wrote, with some money.
  void MakeStore(const fs::path& data, int money = 4321) {
    // The game itself creates the store, and the amount goes in by export, edit and import, so the
    // tests need not know how money is stored in the database.
    ASSERT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data.string()}).rc, 0);
    auto doc = ordered_json::parse(Run({"save", "export", "--data-dir", data.string()}).out);
    doc["keys"]["PREF_KEY_MONEY"]["value"] = money;
    Write(root / "money.json", doc.dump());
    ASSERT_EQ(
        Run({"save", "import", (root / "money.json").string(), "--data-dir", data.string()}).rc, 0);
  }

  fs::path root, dir;
  // Only games from StartGame that have not been waited for; children of Run never enter it.
  std::vector<pid_t> running;
};

TEST_F(Tools, EveryToolSucceedsWithExitZero) {
  // A round trip: what encode prints is fed unchanged to decode, and [1, 2, 3] comes back in
  // compact form as [1,2,3].
  const Result enc = Run({"save", "encode", "--type", "list-int"}, "[1, 2, 3]");
  ASSERT_EQ(enc.rc, 0) << enc.err;
  const Result dec = Run({"save", "decode", "--type", "list-int"}, enc.out);
  EXPECT_EQ(dec.rc, 0) << dec.err;
  EXPECT_EQ(dec.out, "[1,2,3]\n");
  const Result data = Run({"data", "check"});
  EXPECT_EQ(data.rc, 0) << data.out << data.err;
  MakeStore(dir);
  const Result exp = Run({"save", "export", "--data-dir", dir.string()});
  ASSERT_EQ(exp.rc, 0) << exp.err;
  // 4321 is the default amount of MakeStore. The same export is then imported again, so export has
  // to write what import accepts.
  EXPECT_EQ(ordered_json::parse(exp.out)["keys"]["PREF_KEY_MONEY"]["value"], 4321);
  Write(root / "export.json", exp.out);
  EXPECT_EQ(Run({"save", "import", (root / "export.json").string(), "--data-dir", dir.string()}).rc,
            0);
  EXPECT_EQ(Run({"save", "check", "--data-dir", dir.string()}).rc, 0);
}

TEST_F(Tools, EveryToolTakesTheDataDirectoryAfterItsName) {
  MakeStore(dir);
  const Result listed = Run({"notifications", "--data-dir", dir.string()});
  EXPECT_EQ(listed.rc, 0) << listed.err;
  EXPECT_EQ(listed.out, "no pending notifications\n");
  // The option is also tried before the tool's name, and both orders must print the same.
  EXPECT_EQ(Run({"--data-dir", dir.string(), "notifications"}).out, listed.out);
}

TEST_F(Tools, LookingAtADamagedStoreChangesNothingTheGameKeepsItAndSaysWhere) {
  fs::create_directories(dir);
  // 8192 bytes of 0x7f lack the header every SQLite file begins with, so SQLite itself answers
  // that this is not a database.
  const std::string damage(8192, '\x7f');
  Write(dir / "prefs.sqlite3", damage);
  const auto before = Snapshot(dir);
  for (const char* tool : {"check", "export"}) {
    const Result r = Run({"save", tool, "--data-dir", dir.string()});
    EXPECT_NE(r.rc, 0) << tool;
    EXPECT_NE(r.err.find("not a database"), std::string::npos) << tool << ": " << r.err;
    EXPECT_EQ(r.out.find("keys decode"), std::string::npos) << tool;
    // The tools may not repair, move or add anything, so the directory has to match byte for byte
    // after each.
    EXPECT_EQ(Differences(before, Snapshot(dir)), "") << tool;
  }

  // Where the tools fail, the game must start all the same, exit 0 and name the place of the kept
  // file.
  const Result game = Run({"--headless", "--frames", "5", "--data-dir", dir.string()});
  EXPECT_EQ(game.rc, 0) << game.err;
  EXPECT_NE(game.err.find("is kept in " + (dir / "prefs.sqlite3.unreadable-").string()),
            std::string::npos)
      << game.err;
  size_t kept = 0;
  // The kept file has to hold the damaged bytes unaltered, and there must be exactly one. The
  // search stops at "unreadable-" because the rest of the name is not fixed here.
  for (const auto& [name, bytes] : Snapshot(dir))
    if (name.find("unreadable-") != std::string::npos && bytes == damage) ++kept;
  EXPECT_EQ(kept, 1u);
}

// A header or table SQLite opens but the game cannot use is refused by the
// game and the tools alike, saying it is damaged and how to start afresh.
TEST_F(Tools, AStoreOfAnUnusableFormatOrTableSaysItIsDamagedAndHowToStartAfresh) {
  const fs::path format = root / "format", table = root / "table";
  MakeStore(format);
  MakeStore(table);
  {
    // Opened for reading and writing, since out alone would empty the file. The block closes the
    // stream, so the change is on disk before the game opens the store.
    std::fstream f(format / "prefs.sqlite3", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(44);  // the schema format number
    // A big-endian 9, where SQLite knows formats 1 to 4. The length is given because the text
    // begins with zero bytes.
    f.write("\0\0\0\x09", 4);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((table / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // The file stays a valid database here; only a query for the column value fails. This tests a
  // later step than the broken header does.
  ASSERT_EQ(
      sqlite3_exec(db, "ALTER TABLE prefs RENAME COLUMN value TO val", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  // Each store goes with the SQLite message that must appear in brackets after "is damaged".
  for (const auto& [data, says] :
       {std::pair{format, "unsupported file format"}, std::pair{table, "no such column: value"}}) {
    // Taken once before both commands and compared after them, so neither the refused game nor the
    // check may alter or add a file in the directory.
    const auto before = Snapshot(data);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "2"},
          std::vector<std::string>{"save", "check"}}) {
      auto all = args;
      all.insert(all.end(), {"--data-dir", data.string()});
      const Result r = Run(all);
      EXPECT_EQ(r.rc, 1) << args[0];
      const std::string file = (data / "prefs.sqlite3").string();
      EXPECT_NE(r.err.find("preference store " + file + " is damaged (" + says + ")"),
                std::string::npos)
          << r.err;
      // The advice has to carry the real paths, so that the commands can be used as printed.
      EXPECT_NE(r.err.find("yatai save export --data-dir " + data.string()), std::string::npos);
      EXPECT_NE(r.err.find("mv " + file + " " + file + ".damaged"), std::string::npos);
    }
    EXPECT_EQ(Differences(before, Snapshot(data)), "");
  }
}

TEST_F(Tools, ADanglingLinkAsTheDataDirectoryIsNamed) {
  // The target is never made, so the link itself exists while anything that follows it finds
  // nothing.
  fs::create_symlink(root / "gone", dir);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--frames", "1", "--data-dir", dir.string()},
        std::vector<std::string>{"save", "check", "--data-dir", dir.string()}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.rc, 1) << args[0];
    EXPECT_NE(r.err.find("the data directory " + dir.string() + " is a link to " +
                         (root / "gone").string() + ", which does not exist"),
              std::string::npos)
        << r.err;
  }
  // Neither command may create the missing target through the link.
  EXPECT_FALSE(fs::exists(root / "gone"));
}

TEST_F(Tools, ThePlayerSeesWhereTheDamagedStoreWasKept) {
  fs::create_directories(dir);
  Write(dir / "prefs.sqlite3", std::string(8192, '\x7f'));
  Write(
      root / "look.json",
      R"({"store": "keep", "steps": [{"op": "start"}, {"op": "run", "seconds": 0.1}, {"op": "dump"},
            {"op": "run", "seconds": 13}, {"op": "dump", "label": "later"}]})");
  const Result r =
      Run({"sim", "--script", (root / "look.json").string(), "--data-dir", dir.string()});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The first line is the dump after 0.1 s, which must carry the notice. The last check searches
  // from the first newline on, so it sees the dump 13 s later but not this one.
  const auto lines = r.out.substr(0, r.out.find('\n'));
  const auto first = ordered_json::parse(lines, nullptr, false);
  ASSERT_TRUE(first.is_object()) << r.out;
  ASSERT_TRUE(first.contains("notice")) << lines;
  EXPECT_NE(first["notice"].get<std::string>().find((dir / "prefs.sqlite3.unreadable-").string()),
            std::string::npos);
  EXPECT_EQ(r.out.find("\"notice\":", r.out.find('\n')), std::string::npos);  // gone by itself
}

TEST_F(Tools, TheDataDirectoryKeepsItsModeAndMustBeNamed) {
  fs::create_directories(dir);
  // Mode 1777, as /tmp has. It is set explicitly because the umask would trim the mode of a new
  // directory, and it is unusual enough that a mode imposed by the game would show.
  const auto shared = fs::perms::all | fs::perms::sticky_bit;
  fs::permissions(dir, shared, fs::perm_options::replace);
  MakeStore(dir);
  EXPECT_EQ(Run({"save", "check", "--data-dir", dir.string()}).rc, 0);
  EXPECT_EQ(fs::status(dir).permissions(), shared);

  // An empty value counts as wrong usage, exit 2, and not as a store that cannot be used, exit 1.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"save", "check", "--data-dir", ""},
        std::vector<std::string>{"--headless", "--frames", "1", "--data-dir", ""}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.rc, 2) << args[0];
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
  }
}

// One entry for PREF_KEY_BALLOONS. Only the two ids vary, because the import cases are about ids
// that do not fit.
ordered_json Balloon(int guest, int guchi) {
  return {{"guestId", guest}, {"guchiId", guchi}, {"totalTime", 0},
          {"price", 10},      {"posX", 0},        {"posY", 0}};
}
// One entry for PREF_KEY_SEAT_GUEST_SEATS, with plain values everywhere except the guest and the
// exit id under test.
ordered_json Seat(int guest, int exitGuchi) {
  return {{"Id", guest},
          {"Energy", 1},
          {"Pop", 0},
          {"Collection", 0},
          {"Charge", 0},
          {"WaitingTime", 0},
          {"StayTime", 0},
          {"IsFirstGuchiPop", true},
          {"ExitEventGuchiId", exitGuchi},
          {"FeelLv", 1}};
}

TEST_F(Tools, WithoutHomeThereIsNoDefaultDataDirectoryAndARelativeXdgValueIsIgnored) {
  // set tells a variable that was missing from one that was empty, so that restoring can unset the
  // first and keep the second.
  struct Env {
    std::string name, value;
    bool set;
  };
  std::vector<Env> saved;
  for (const char* n : {"HOME", "XDG_DATA_HOME"}) {
    const char* v = std::getenv(n);
    saved.push_back({n, v ? v : "", v != nullptr});
  }
  // Children inherit the working directory and the environment, but both belong to the whole test
  // process. All runs are made first and the checks wait until everything is restored, so a
  // failing check cannot leave later tests in the wrong place.
  const fs::path cwd = fs::current_path();
  fs::create_directories(root / "cwd");
  fs::current_path(root / "cwd");
  ::unsetenv("HOME");
  ::setenv("XDG_DATA_HOME", "data", 1);  // relative: ignored
  std::vector<Result> refused;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--frames", "1"},
        std::vector<std::string>{"save", "check"}, std::vector<std::string>{"notifications"}})
    refused.push_back(Run(args));
  // HOME is still unset here: a directory given by hand must be enough.
  const Result given = Run({"--headless", "--frames", "1", "--data-dir", (root / "d").string()});
  ::setenv("HOME", (root / "home").c_str(), 1);
  // XDG_DATA_HOME is still the relative "data", so the store has to land under HOME in
  // .local/share/yatai and not in the working directory.
  const Result home = Run({"--headless", "--frames", "1"});
  fs::current_path(cwd);
  for (const Env& e : saved)
    if (e.set)
      ::setenv(e.name.c_str(), e.value.c_str(), 1);
    else
      ::unsetenv(e.name.c_str());

  for (const Result& r : refused) {
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_NE(r.err.find("HOME is not set"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_empty(root / "cwd")) << "nothing made in the working directory";
  EXPECT_EQ(given.rc, 0) << given.err;
  EXPECT_EQ(home.rc, 0) << home.err;
  EXPECT_TRUE(fs::exists(root / "home" / ".local" / "share" / "yatai" / "prefs.sqlite3"));
}

TEST_F(Tools, ImportRefusesWhatTheGameCannotUseNamingKeyAndValue) {
  MakeStore(dir);
  // Each bad document is this good export with one key replaced, so nothing else in it can cause
  // the refusal.
  const std::string good = Run({"save", "export", "--data-dir", dir.string()}).out;
  const auto before = Snapshot(dir);
  struct Case {
    const char* key;
    ordered_json item;
    const char* says;
  };
  // The values sit at or past a limit. 18446744073709551615 is the largest unsigned 64-bit number
  // and must be reported as written, not wrapped to -1. 1e300 is far above the largest float,
  // about 3.4e38. Two seat ids are one short of three. -9223372036854775808 still fits a signed
  // 64-bit integer, so it is the calendar that has to reject it.
  const std::vector<Case> cases = {
      {"PREF_KEY_MONEY",
       {{"type", "int"}, {"value", 18446744073709551615ull}},
       "18446744073709551615"},
      {"PREF_KEY_MONEY",
       {{"type", "string"}, {"value", "5000"}},
       "stored as \"int\", not \"string\""},
      {"PREF_KEY_SERVED_FOODS_AVAILABLE_TIME", {{"type", "float"}, {"value", 1e300}}, "1e+300"},
      {"PREF_KEY_SEAT_GUEST_IDS",
       {{"type", "list-int"}, {"value", {-1, -1}}},
       "expected 3 entries"},
      {"PREF_KEY_SERVED_FOOD_IDS", {{"type", "list-int"}, {"value", {1, 999}}}, "food 999"},
      {"PREF_KEY_SEAT_GUEST_IDS", {{"type", "list-int"}, {"value", {-1, 998, -1}}}, "guest 998"},
      {"PREF_KEY_RELEASE_GUCHI_997",
       {{"type", "dict-guchi"}, {"value", ordered_json::object()}},
       "guest 997"},
      {"PREF_KEY_GAME_TIME", {{"type", "string"}, {"value", "-9223372036854775808"}}, "calendar"},
      // Balloons the counter would abort on: named by their index.
      {"PREF_KEY_BALLOONS",
       {{"type", "list-balloon"}, {"value", {Balloon(0, 1), Balloon(0, 999)}}},
       "PREF_KEY_BALLOONS entry 0: guest 0 is not seated"},
      {"PREF_KEY_SEAT_GUEST_SEATS",
       {{"type", "list-seta"}, {"value", {nullptr, Seat(0, 999), nullptr}}},
       "PREF_KEY_SEAT_GUEST_SEATS entry 1: ExitEventGuchiId 999 of guest 0"},
  };
  for (const auto& c : cases) {
    // Parsed afresh for every case, so that the edits do not add up.
    auto doc = ordered_json::parse(good);
    doc["keys"][c.key] = c.item;
    Write(root / "bad.json", doc.dump());
    const Result r =
        Run({"save", "import", (root / "bad.json").string(), "--data-dir", dir.string()});
    EXPECT_EQ(r.rc, 1) << c.key << " " << c.item.dump();
    EXPECT_NE(r.err.find(c.key), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(Differences(before, Snapshot(dir)), "") << c.key;
  }

  // One key twice is ambiguous, not "the last one wins".
  std::string twice = good;
  // Done on the text because a parsed object holds each key once. The extra entry goes right
  // before the real one, giving the amounts 1 and 4321 under one name.
  twice.insert(twice.find("\"PREF_KEY_MONEY\""),
               "\"PREF_KEY_MONEY\": {\"type\": \"int\", \"value\": 1},");
  Write(root / "twice.json", twice);
  const Result r =
      Run({"save", "import", (root / "twice.json").string(), "--data-dir", dir.string()});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("appears twice"), std::string::npos) << r.err;

  // Far more than any store: refused before it is read.
  { std::ofstream(root / "huge.json"); }
  // Grows the empty file to 1 GiB without writing data, which on common Linux file systems takes
  // almost no space.
  fs::resize_file(root / "huge.json", 1ull << 30);
  EXPECT_EQ(Run({"save", "import", (root / "huge.json").string(), "--data-dir", dir.string()}).rc,
            1);
  // Covers both the doubled key and the huge file: neither may have touched the store.
  EXPECT_EQ(Differences(before, Snapshot(dir)), "");
}

// The rescue tools on a stored collection whose class name is not UTF-8:
// reported escaped, the rest exported, exit 1.
TEST_F(Tools, AStoredNameThatIsNotTextIsReportedEscapedAndTheRestExported) {
  MakeStore(dir, 246);
  // The bytes of a list with one balloon, made by the game's own encoder, so that the byte changed
  // below is the only thing wrong.
  auto bytes = Vesk::SaveData::StoredCollections::Encode(Vesk::SaveData::BalloonList(1));
  // The record's own class, after the list's type argument.
  const std::string name = "Vesk.SaveData.Entity.Balloon";
  const auto at = std::find_end(bytes.begin(), bytes.end(), name.begin(), name.end());
  ASSERT_NE(at, bytes.end());
  // Index 4 is the dot after "Vesk". 0xff never occurs in UTF-8, and replacing one byte keeps the
  // name's length, so the rest of the record still lines up.
  at[4] = 0xff;
  auto doc = ordered_json::parse(Run({"save", "export", "--data-dir", dir.string()}).out);
  // An entry with an error is imported as the raw copy it is.
  doc["keys"]["PREF_KEY_BALLOONS"] = {
      {"type", "string"}, {"value", nrbf::EncodeBase64(bytes)}, {"error", "unreadable"}};
  Write(root / "odd.json", doc.dump());
  ASSERT_EQ(Run({"save", "import", (root / "odd.json").string(), "--data-dir", dir.string()}).rc,
            0);

  const Result exp = Run({"save", "export", "--data-dir", dir.string()});
  // One unreadable entry makes the exit code 1, yet the output must still be whole JSON with the
  // readable keys in it.
  EXPECT_EQ(exp.rc, 1) << exp.err;
  const auto out = ordered_json::parse(exp.out, nullptr, false);
  ASSERT_FALSE(out.is_discarded()) << exp.out;
  EXPECT_EQ(out["keys"]["PREF_KEY_MONEY"]["value"], 246);
  // The four characters backslash, x, f, f are wanted here, not the byte itself.
  EXPECT_NE(out["keys"]["PREF_KEY_BALLOONS"]["error"].get<std::string>().find("\\xff"),
            std::string::npos)
      << out["keys"]["PREF_KEY_BALLOONS"];
  EXPECT_NE(exp.err.find("PREF_KEY_BALLOONS"), std::string::npos) << exp.err;
  const Result check = Run({"save", "check", "--data-dir", dir.string()});
  EXPECT_EQ(check.rc, 1);
  EXPECT_NE(check.out.find("PREF_KEY_BALLOONS: "), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find('\xff'), std::string::npos) << "raw bytes reached the terminal";
  EXPECT_EQ(exp.err.find('\xff'), std::string::npos);
}

TEST_F(Tools, DataCheckWantsARegularFileOfSaneSize) {
  fs::create_directories(dir);
  // /dev/zero never ends, so a check that began by reading it would not return. The type has to be
  // looked at first.
  for (const std::string& path : {dir.string(), std::string("/dev/zero")}) {
    const Result r = Run({"data", "check", path});
    EXPECT_EQ(r.rc, 1) << path;
    EXPECT_NE(r.err.find(path + " is not a regular file"), std::string::npos) << r.err;
  }
}

// An author who writes a text too long for its box hears of it from the
// data check, with where it is and the box, before any test runs.
TEST_F(Tools, DataCheckFailsOnATextThatDoesNotFitItsBox) {
  // Starts from the real data, so the altered text is the only change that can make the check
  // fail.
  std::ifstream in(fs::path(YATAI_TEST_ASSET_DIR) / "data.json");
  auto data = ordered_json::parse(in);
  data["character"][0]["check_text"] = std::string(400, 'x') + " " + std::string(400, 'y');
  Write(root / "long.json", data.dump());
  const Result r = Run({"data", "check", (root / "long.json").string()});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.out.find("does not fit: character 0 check_text (farewell)"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("1 of "), std::string::npos) << r.out;
}

TEST_F(Tools, ALogThatCannotBeWrittenLeavesTheGameOnTheConsole) {
  // A directory under the log's name cannot be opened for writing. The second half reaches the
  // same fallback through a link into a missing directory.
  fs::create_directories(dir / "yatai.log");
  Result r = Run({"--headless", "--frames", "5", "--data-dir", dir.string()});
  EXPECT_EQ(r.rc, 0) << r.err;
  // Exactly one warning, however many lines the game goes on to log.
  EXPECT_EQ(Count(r.err, "logging to the console only"), 1u) << r.err;

  const fs::path other = root / "other";
  fs::create_directories(other);
  fs::create_symlink(root / "missing" / "yatai.log", other / "yatai.log");
  r = Run({"--headless", "--frames", "5", "--data-dir", other.string()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(Count(r.err, "logging to the console only"), 1u) << r.err;
}

// A log on a full disk (here /dev/full) failed its next flush and aborted the
// game: the game goes on, says so once, and quits with its save.
TEST_F(Tools, ALogOnAFullDiskNeverStopsTheGame) {
  MakeStore(dir, 4242);
  // The runs of MakeStore may have left a log, and the link needs its name to be free.
  fs::remove(dir / "yatai.log");
  // /dev/full opens normally and fails on writing, so the error comes only once buffered lines are
  // flushed, with the game already running.
  fs::create_symlink("/dev/full", dir / "yatai.log");
  const pid_t pid = StartGame(dir, "full");
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));  // past the next flush
  ::kill(pid, SIGTERM);
  const int rc = Wait(pid);
  const std::string err = Slurp(root / "full.err");
  EXPECT_EQ(rc, 0) << err;
  EXPECT_EQ(Count(err, "logging to the console only"), 1u) << err;
  EXPECT_EQ(Money(dir), 4242);
}

TEST_F(Tools, TheLogIsKeptAcrossRunsAndOnlyTheRunningGameWritesIt) {
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(Run({"--headless", "--frames", "3", "--data-dir", dir.string()}).rc, 0);
  const fs::path log = dir / "yatai.log";
  // One line from each run: the second appended to the log instead of starting it anew.
  EXPECT_EQ(Count(Slurp(log), "quit after"), 2u);

  const size_t stamps = Count(Slurp(log), "save.Time=");
  StartGame(dir, "first");
  // Lines reach the file while the game runs, not only when it ends.
  ASSERT_TRUE(Eventually(log, "save.Time=", stamps));
  const std::string whileRunning = Slurp(log);
  const Result second = Run({"--headless", "--frames", "3", "--data-dir", dir.string()});
  EXPECT_EQ(second.rc, 1);
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
  // The running game may have added lines meanwhile, so only the earlier part is compared. It must
  // still be there unchanged, which it would not be had the refused game emptied the file.
  EXPECT_EQ(Slurp(log).compare(0, whileRunning.size(), whileRunning), 0);
}

TEST_F(Tools, EveryQuitSignalSavesFirst) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    const fs::path data = root / ("sig" + std::to_string(sig));
    // Every signal has its own store and amount: 115 for SIGTERM (15), 101 for SIGHUP (1), 102 for
    // SIGINT (2).
    MakeStore(data, 100 + sig);
    const fs::path log = data / "yatai.log";
    const size_t quits = Count(Slurp(log), "SaveManager::OnApplicationQuit");
    const size_t stamps = Count(Slurp(log), "save.Time=");
    const pid_t pid = StartGame(data, "sig");
    // Waits for a new stamp, so that the signal meets a running game and not one still starting.
    ASSERT_TRUE(Eventually(log, "save.Time=", stamps));
    ::kill(pid, sig);
    // 0 shows that the game handled the signal and quit by itself; killed by SIGTERM, it would
    // give 143.
    EXPECT_EQ(Wait(pid), 0);
    EXPECT_EQ(Count(Slurp(log), "SaveManager::OnApplicationQuit"), quits + 1);
    EXPECT_EQ(Money(data), 100 + sig);
  }
}

TEST_F(Tools, AWaitingStampIsLoggedOnceNotEveryFrame) {
  ASSERT_EQ(Run({"--headless", "--frames", "1", "--data-dir", dir.string()}).rc, 0);
  // Started again at once: the stamp is under 5 s old and waits every frame.
  ASSERT_EQ(Run({"--headless", "--frames", "120", "--data-dir", dir.string()}).rc, 0);
  // The log is kept between the runs, so this counts both: a single line in all, not one for each
  // of the 120 frames.
  EXPECT_EQ(Count(Slurp(dir / "yatai.log"), "save.Time="), 1u);
}

// A small tmpfs that can be filled up; skipped where nothing can be mounted.
class FullDisk : public Tools {
 protected:
  // The base SetUp comes first because the mount point lies under root. Only dir moves onto the
  // small disk; the output files of Run stay outside, so messages can still be captured when it is
  // full.
  void SetUp() override {
    Tools::SetUp();
    mount = root / "disk";
    fs::create_directories(mount);
    const std::string cmd =
        "mount -t tmpfs -o size=300k tmpfs '" + mount.string() + "' 2>/dev/null";
    // Without root the mount command is not even tried. A skip leaves mounted false, and TearDown,
    // which still runs, then does not unmount.
    if (::geteuid() != 0 || std::system(cmd.c_str()) != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here (needs root); the full-disk runs are skipped";
    mounted = true;
    dir = mount / "data";
  }
  void TearDown() override {
    if (mounted) {
      // A live game with files open there would keep the disk busy and make umount fail. The list
      // is cleared so that the base TearDown does not signal reaped pids, and the unmount precedes
      // it because a mount point cannot be removed.
      for (pid_t pid : running) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
      running.clear();
      const std::string cmd = "umount '" + mount.string() + "'";
      EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    Tools::TearDown();
  }
  // Takes every free block.
  void Fill() {
    std::ofstream f(mount / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Goes on in 4 KiB blocks until a write fails, which turns the stream false and ends the loop.
    while (f.write(block.data(), block.size())) {
    }
  }
  // Fill has closed its stream by the time it returns, so removing the file gives the blocks back
  // at once.
  void Free() { fs::remove(mount / "filler"); }

  fs::path mount;
  bool mounted = false;
};

TEST_F(FullDisk, NothingThatRunsOnAFullDiskLosesTheSave) {
  MakeStore(dir, 777);
  Fill();
  const auto before = Snapshot(dir);
  ASSERT_TRUE(before.count("prefs.sqlite3"));

  // Compares the database alone, because the log beside it may change.
  auto storeKept = [&] {
    const auto now = Snapshot(dir);
    return now.count("prefs.sqlite3") && now.at("prefs.sqlite3") == before.at("prefs.sqlite3");
  };
  for (const char* tool : {"export", "check"}) {
    const Result r = Run({"save", tool, "--data-dir", dir.string()});
    // 134 is 128 plus SIGABRT: a tool may fail here, but not by aborting. If it does fail, it has
    // to name the full disk.
    EXPECT_NE(r.rc, 134) << tool << r.err;
    if (r.rc != 0) {
      EXPECT_NE(r.err.find("the disk is full"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(storeKept()) << tool;
  }
  const Result game = Run({"--headless", "--frames", "30", "--data-dir", dir.string()});
  // The game may run through or refuse to start, as long as a refusal gives the cause.
  EXPECT_TRUE(game.rc == 0 || game.rc == 1) << game.rc << game.err;
  if (game.rc == 1) {
    EXPECT_NE(game.err.find("the disk is full"), std::string::npos) << game.err;
  }
  EXPECT_TRUE(storeKept());
  // A full disk must not be mistaken for a damaged store, which the game would set aside under
  // such a name.
  for (const auto& [name, bytes] : Snapshot(dir))
    EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;

  Free();
  EXPECT_EQ(Money(dir), 777);
}

TEST_F(FullDisk, AQuitSaveThatCannotBeWrittenEndsTheGameCleanly) {
  MakeStore(dir, 555);
  const size_t stamps = Count(Slurp(dir / "yatai.log"), "save.Time=");
  const pid_t pid = StartGame(dir, "game");
  ASSERT_TRUE(Eventually(dir / "yatai.log", "save.Time=", stamps));
  // Filled only after the game has started and logged a stamp, so it is the save on quitting that
  // finds no room.
  Fill();
  ::kill(pid, SIGTERM);
  EXPECT_EQ(Wait(pid), 0) << Slurp(root / "game.err");
  Free();
  // The save that failed must leave the earlier one readable.
  EXPECT_EQ(Money(dir), 555);
}

TEST_F(FullDisk, OnAReadOnlyDiskToolsStillReadAndTheGameStopsWithAMessage) {
  MakeStore(dir, 321);
  const auto before = Snapshot(dir);
  const std::string ro = "mount -o remount,ro '" + mount.string() + "'";
  // No game is running at this point; a file open for writing would make the remount fail.
  ASSERT_EQ(std::system(ro.c_str()), 0);
  EXPECT_EQ(Money(dir), 321);
  EXPECT_EQ(Run({"save", "check", "--data-dir", dir.string()}).rc, 0);
  const Result game = Run({"--headless", "--frames", "3", "--data-dir", dir.string()});
  // Unlike the two tools above, the game has to write to its directory, so it stops and passes on
  // the system's reason.
  EXPECT_EQ(game.rc, 1);
  EXPECT_NE(game.err.find("Read-only file system"), std::string::npos) << game.err;
  EXPECT_EQ(Differences(before, Snapshot(dir)), "");
  const std::string rw = "mount -o remount,rw '" + mount.string() + "'";
  EXPECT_EQ(std::system(rw.c_str()), 0);
}

}  // namespace
