// Moving a save: the checks an export passes before it replaces a store, the
// round trip through the export's text, and the desktop's export files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "TempDir.h"
#include "data/master/MasterData.h"
#include "services/save/SaveTransfer.h"

namespace {

namespace st = Vesk::SaveTransfer;
using Store = engine::PreferenceStore;

// The file is read and parsed at the first call and kept in a static, so the tests share one copy
// and the reference stays valid between them.
const Vesk::Json::MasterData& Master() {
  static const auto master = [] {
    std::ifstream in(std::string(YATAI_TEST_ASSET_DIR) + "/data.json");
    return std::make_unique<Vesk::Json::MasterData>(Vesk::Json::MasterData::Parse(
        std::string{std::istreambuf_iterator<char>(in), {}}, "data.json"));
  }();
  return *master;
}

// Holds one value of each kind the tests use: int, list-int and string. The food ids must exist in
// the master data, since CheckImport refuses unknown ones.
const char* kGood = R"({"format": "yatai-store", "version": 1, "keys": {
  "PREF_KEY_SAVE_VERSION": {"type": "int", "value": 1},
  "PREF_KEY_MONEY": {"type": "int", "value": 120},
  "PREF_KEY_SERVED_FOOD_IDS": {"type": "list-int", "value": [1, 2, 3]},
  "PREF_KEY_IS_BGM": {"type": "string", "value": "False"}}})";

// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected text.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveTransfer, AGoodExportRoundTripsAndTheReplacedStoreKeepsIt) {
  testutil::TempDir from("yatai-transfer"), to("yatai-transfer");
  Store a(from.path());
  const auto first = st::CheckImport(kGood, Master());
  ASSERT_EQ(first.error, "");
  st::Replace(a, first.entries);
  const std::string text = st::ExportText(a);

  {
    // The store lives in its own block, so it is gone before the same folder is opened again
    // below.
    Store b(to.path());
    // The target starts with another amount and with a key the export lacks, which tells a full
    // replacement from a merge.
    b.SetInt("PREF_KEY_MONEY", 5);
    b.SetString("PREF_KEY_ONLY_HERE", "x");
    b.Save();
    const auto checked = st::CheckImport(text, Master());
    ASSERT_EQ(checked.error, "");
    st::Replace(b, checked.entries);
    // The running game's later save of its older state is not written over it.
    b.SetInt("PREF_KEY_MONEY", 7);
    b.Save();
    EXPECT_TRUE(b.sealed());
  }
  const Store reopened(to.path(), Store::Access::kReadOnly);
  // Comparing whole texts also requires that the same entries export to the same text from another
  // store.
  EXPECT_EQ(st::ExportText(reopened), text);
  // 120 comes from the export. A 5 would mean that nothing was replaced, a 7 that the sealed store
  // still wrote its later save.
  EXPECT_EQ(reopened.GetInt("PREF_KEY_MONEY"), 120);
  EXPECT_FALSE(reopened.HasKey("PREF_KEY_ONLY_HERE"));
}

TEST(SaveTransfer, ABadFileIsRefusedWithItsFaultAndNothingChanges) {
  struct Case {
    const char* what;
    std::string text;
    const char* named;  // in the error
  };
  const std::string good = kGood;
  // The too big case is one byte over the limit and all blanks, which is no JSON either, yet its
  // error must speak of what is allowed and not of JSON.
  const Case cases[] = {
      {"not JSON", "{\"format\": \"yatai-store\", ", "JSON"},
      {"empty", "", "JSON"},
      {"another format", R"({"format": "notes", "version": 1, "keys": {}})",
       "not a yatai-store export"},
      {"a later version", R"({"format": "yatai-store", "version": 2, "keys": {}})", "version"},
      {"a wrong type", R"({"format": "yatai-store", "version": 1, "keys": {
          "PREF_KEY_MONEY": {"type": "string", "value": "lots"}}})",
       "PREF_KEY_MONEY"},
      {"a food the game has not", R"({"format": "yatai-store", "version": 1, "keys": {
          "PREF_KEY_SERVED_FOOD_IDS": {"type": "list-int", "value": [1, 99999]}}})",
       "PREF_KEY_SERVED_FOOD_IDS"},
      {"too big", std::string(st::kMaxImportBytes + 1, ' '), "allowed"},
  };
  testutil::TempDir dir("yatai-transfer");
  {
    Store store(dir.path());
    store.SetInt("PREF_KEY_MONEY", 5);
    store.Save();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const auto checked = st::CheckImport(c.text, Master());
      EXPECT_NE(checked.error.find(c.named), std::string::npos) << checked.error;
      // A refused text yields no entries at all, not even those that came before the fault, so a
      // caller has nothing partial to apply.
      EXPECT_TRUE(checked.entries.empty());
    }
    // Checking alone does not seal the store; in the round trip it is sealed after Replace.
    EXPECT_FALSE(store.sealed());
  }
  EXPECT_EQ(Store(dir.path(), Store::Access::kReadOnly).GetInt("PREF_KEY_MONEY"), 5);
}

TEST(SaveTransfer, TheDesktopWritesEachExportToANewPrivateFile) {
  testutil::TempDir dir("yatai-transfer");
  ::setenv("XDG_DOCUMENTS_DIR", (dir.path() / "docs").c_str(), 1);
  // The variable is set for this one call and removed before the first assertion can leave the
  // test, so it does not reach other tests. The test itself never creates docs.
  const auto folder = st::ExportFolder();
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, dir.path() / "docs");
  const auto one = st::WriteNewExport(*folder, "one\n");
  // Written straight after the first, so a name made of the time alone could repeat; both texts
  // must survive.
  const auto two = st::WriteNewExport(*folder, "two\n");
  EXPECT_NE(one, two);
  EXPECT_EQ(ReadFile(one), "one\n");
  EXPECT_EQ(ReadFile(two), "two\n");
  EXPECT_EQ(one.filename().string().rfind("yatai-save-", 0), 0u) << one;
  struct stat s {};
  ASSERT_EQ(::stat(one.c_str(), &s), 0);
  // The mask keeps the permission bits only: the owner may read and write, nobody else may do
  // anything.
  EXPECT_EQ(s.st_mode & 0777, 0600u);
  // A folder that cannot be written names the file it tried.
  ::chmod(folder->c_str(), 0500);
  // Root may write in spite of the folder's mode, so the check is skipped there. The mode goes
  // back to 0700 afterwards so that the temporary directory can be emptied.
  if (::geteuid() != 0) {
    try {
      st::WriteNewExport(*folder, "three\n");
      ADD_FAILURE() << "written into a read-only folder";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(folder->string()), std::string::npos) << e.what();
    }
  }
  ::chmod(folder->c_str(), 0700);
}

}  // namespace
