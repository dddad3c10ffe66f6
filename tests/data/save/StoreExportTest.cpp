/*
 * Checks the JSON form of the store in both directions. A filled store goes through ExportStore,
 * JSON text, ParseExport and ReplaceAll, and after a restart it has to hold the same entries.
 * ParseExport takes only the document and returns entries, which the caller then hands to
 * ReplaceAll. A document it refuses ends in std::invalid_argument with a message that says what is
 * wrong.
 */
#include <gtest/gtest.h>

#include "../DataFixture.h"
#include "data/save/SaveKey.h"
#include "data/save/StoreExport.h"

using namespace Vesk::SaveData;
using nlohmann::ordered_json;

namespace {

class StoreExportTest : public datatest::DataFixture {};

TEST_F(StoreExportTest, ExportImportRoundTripsTheWholeStore) {
  save->FirstLaunch();
  save->Money = 321;
  save->Guests[3] = {.catchedCount = 7, .isRead = true};
  save->Guchies[3][1] = {.catchedCount = 1};
  // Seat and balloon records are not written by Save(false), so they are stored directly to have
  // their types in the export too.
  save->DebugSaveGuestSeat(3);
  save->SaveBalloons(
      {{.guestId = 3, .guchiId = 1, .totalTime = 1.5f, .price = 60, .posX = -10.25f, .posY = 3}});
  save->Save(false);
  // Written after the save, which might otherwise replace it.
  eng->prefs().SetString(SaveKey::PREF_KEY_RELEASE_GUCHI_ + std::string("7"), "@@not base64@@");
  eng->prefs().Save();

  const ordered_json doc = ExportStore(eng->prefs());
  EXPECT_EQ(doc["keys"][SaveKey::PREF_KEY_SERVED_FOOD_IDS]["type"], "list-int");
  EXPECT_EQ(doc["keys"][SaveKey::PREF_KEY_SERVED_FOOD_IDS]["value"], ordered_json({1, 2, 3}));
  EXPECT_EQ(doc["keys"][SaveKey::PREF_KEY_RELEASE_GUEST]["value"]["3"]["catchedCount"], 7);
  EXPECT_TRUE(doc["keys"]["PREF_KEY_RELEASE_GUCHI_7"].contains("error"));  // kept raw, not lost

  const auto before = eng->prefs().Entries();
  auto entries = ParseExport(ordered_json::parse(doc.dump()));
  eng->prefs().ReplaceAll(entries);
  Restart();
  const auto after = eng->prefs().Entries();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].key, before[i].key);
    // Entries are compared by position, so their order has to survive as well. The restart lies in
    // between, so this also shows that loading leaves the unreadable text in place.
    EXPECT_EQ(after[i].value, before[i].value) << after[i].key;
  }
  EXPECT_EQ(save->Money, 321);
  EXPECT_EQ(save->GetSaveBalloons()[0].posX, -10.25f);

  const auto bad = CheckStore(eng->prefs());
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].key, "PREF_KEY_RELEASE_GUCHI_7");
}

TEST(StoreImport, RefusesAnyInvalidPartNamingTheKey) {
  // Wraps one item in an otherwise valid document, so that the item is the only possible reason
  // for a refusal.
  auto doc = [](const char* key, ordered_json item) {
    return ordered_json{{"format", "yatai-store"}, {"version", 1}, {"keys", {{key, item}}}};
  };
  // The text is a part of the message, not all of it. 4294967296 is 2 to the power of 32 and would
  // turn into 0 if it were cut to 32 bits. The last two documents fail on the format field, before
  // any key matters.
  const std::vector<std::pair<ordered_json, std::string>> cases = {
      {doc("PREF_KEY_MONEY", {{"type", "int"}, {"value", 1.5}}),
       "PREF_KEY_MONEY: expected a 32-bit integer"},
      {doc("PREF_KEY_MONEY", {{"type", "int"}, {"value", 4294967296LL}}), "PREF_KEY_MONEY"},
      {doc("PREF_KEY_SERVED_FOOD_IDS",
           {{"type", "list-balloon"}, {"value", ordered_json::array()}}),
       "does not hold a list-balloon"},
      {doc("PREF_KEY_BALLOONS", {{"type", "list-balloon"}, {"value", {{{"guestId", 1}}}}}),
       "PREF_KEY_BALLOONS"},
      {doc("PREF_KEY_IS_BGM", {{"type", "string"}, {"value", "maybe"}}), "not a boolean"},
      {doc("PREF_KEY_GAME_TIME", {{"type", "string"}, {"value", "12a"}}), "not a decimal stamp"},
      {doc("X", {{"type", "double"}, {"value", 1}}), "unknown type"},
      {ordered_json{{"format", "other"}}, "not a yatai-store export"},
      {ordered_json{{"format", {{"type", "float"}, {"value", 0.0}}}}, "not a yatai-store export"},
  };
  for (const auto& [d, msg] : cases) {
    try {
      ParseExport(d);
      // Reached only when ParseExport returns. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted " << d.dump();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(msg), std::string::npos) << e.what();
    }
  }
}

}  // namespace
