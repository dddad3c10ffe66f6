/*
 * Cross-checks the tables of a parsed master data file and gathers one message per problem, so a
 * single run shows as many faults as it can. The tables are walked in turn, and the ids in each
 * record are looked up in the table they point to. Price totals, enum ranges, page order and
 * required text keys are tested along the way. The data is read and left unchanged, and the
 * messages come out in the order of the checks.
 */
#include "data/master/MasterDataCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace Vesk::Json {

using namespace Entity;

std::vector<std::string> CheckMasterData(const MasterData& d) {
  std::vector<std::string> out;
  // Reporting does not stop a check, so the code after each call must still cope with the bad
  // value.
  auto problem = [&](std::string msg) { out.push_back(std::move(msg)); };

  for (const auto& [id, c] : d.Characters) {
    for (int f : c.favorite_food_ids)
      if (!d.Foods.ContainsKey(f))
        problem(fmt::format("character {}: favorite food {} does not exist", id, f));
    for (int g : c.ng_character_ids)
      if (!d.Characters.ContainsKey(g))
        problem(fmt::format("character {}: ng_chara_ids names unknown guest {}", id, g));
    for (int g : c.ending_flag_character_id)
      if (!d.Characters.ContainsKey(g))
        problem(
            fmt::format("character {}: ending_flag_character_id names unknown guest {}", id, g));
    if (!d.Endings.ContainsKey(c.ending_id))
      problem(fmt::format("character {}: ending {} does not exist", id, c.ending_id));
    // Guchies is keyed by guest id, so the character's own id is the lookup key. The opposite
    // direction, a group without a character, is tested in the guchi loop below.
    if (!d.Guchies.ContainsKey(id)) problem(fmt::format("character {}: has no grumble group", id));
  }
  // A pot holds each food once at most; its price must stay a 32-bit int.
  std::int64_t potPrice = 0;
  for (const auto& [id, f] : d.Foods) {
    if (f.sell_price < 0)
      problem(fmt::format("food {}: sell_price {} is negative", id, f.sell_price));
    // A negative price, already reported, counts as 0 so that it cannot lower the sum and hide an
    // excess. The 64-bit total does not wrap where an int would: prices of 2000000000 and
    // 200000000 give 2200000000, which is over INT32_MAX (2147483647).
    potPrice += std::max(0, f.sell_price);
  }
  if (potPrice > INT32_MAX)
    problem(
        fmt::format("food table: the sell_price of all foods sums to {}, more than a pot's "
                    "price can hold ({})",
                    potPrice, INT32_MAX));
  // An enum with a fixed underlying type can hold any 32-bit value, so the type alone does not
  // keep bgm_id to its two names.
  for (const auto& [id, e] : d.Endings)
    if (e.bgm_id != EndingBGM::NORMAL && e.bgm_id != EndingBGM::BADEND)
      problem(
          fmt::format("ending {}: bgm_id {} is neither 1 nor 2", id, static_cast<int>(e.bgm_id)));

  for (const auto& [guestId, group] : d.Guchies) {
    if (!d.Characters.ContainsKey(guestId))
      problem(fmt::format("guchi group {}: no such character", guestId));
    for (const auto& [gid, g] : group) {
      const std::string where = fmt::format("guchi {} of guest {}", gid, guestId);
      // With id 100, guest 3 would get the key 3*100+100 = 400, which splits back into guest 4 and
      // grumble 0.
      if (gid <= 0 || gid >= 100)
        problem(where + ": ids must be 1 to 99 (parting-word keys are guest*100+id)");
      if (static_cast<int>(g.balloon_type) < 0 || static_cast<int>(g.balloon_type) > 6)
        problem(fmt::format("{}: balloon_type {} is not 0..6", where,
                            static_cast<int>(g.balloon_type)));
      if (static_cast<int>(g.guchi_type) < 0 || static_cast<int>(g.guchi_type) > 2)
        problem(
            fmt::format("{}: guchi_type {} is not 0..2", where, static_cast<int>(g.guchi_type)));
      bool any = false;
      // A level can be present with the value false, so the values are tested and not just the
      // presence of entries. GetMaxPopLevel throws for a grumble that fails this.
      for (const auto& [lv, on] : g.pop_flag) any = any || on;
      if (!any) problem(where + ": no pop_lv flag is set");
      // Zero or a negative number means that there is no prerequisite.
      if (g.need_guchi_id > 0) {
        // A pop_character_id of -1 means the prerequisite belongs to the same guest; another value
        // names the guest whose group is searched.
        const int owner = g.pop_character_id == -1 ? guestId : g.pop_character_id;
        const auto* og = d.Guchies.Find(owner);
        if (!og || !og->ContainsKey(g.need_guchi_id))
          problem(fmt::format("{}: prerequisite grumble {} of guest {} does not exist", where,
                              g.need_guchi_id, owner));
        else if (owner == guestId && g.need_guchi_id == gid)
          problem(where + ": is its own prerequisite");
      }
    }
    // A fresh game has nothing caught, and while parting words are pending
    // grumbles with parting words are skipped: each level needs one grumble
    // with neither a prerequisite nor parting words.
    for (PopLevel lv : {PopLevel::LV1, PopLevel::LV2, PopLevel::LV3, PopLevel::LV4}) {
      bool drawable = false;
      for (const auto& [gid, g] : group) {
        const bool* on = g.pop_flag.Find(lv);
        // A level missing from pop_flag counts as not set. For guest 3 and grumble 7 the
        // parting-word key is 3*100+7 = 307; if ExitEvents has it, this grumble does not count for
        // the level.
        if (on && *on && g.need_guchi_id <= 0 && !d.ExitEvents.ContainsKey(guestId * 100 + gid))
          drawable = true;
      }
      if (!drawable)
        problem(fmt::format(
            "guest {}: no grumble can always be drawn at level LV{} (needs the level's flag, no "
            "prerequisite and no parting words)",
            guestId, static_cast<int>(lv)));
    }
  }

  for (const auto& [key, pages] : d.ExitEvents) {
    // Undoes guest*100+id: key 307 gives guest 3 and grumble 7. This works because grumble ids are
    // held to 1 to 99 above.
    const int guestId = key / 100, gid = key % 100;
    const auto* group = d.Guchies.Find(guestId);
    if (!group || !group->ContainsKey(gid))
      problem(fmt::format("exit_event {}: no grumble {} of guest {}", key, gid, guestId));
    int expect = 0;
    for (const auto& [page, line] : pages) {
      // Stops at the first page out of step, since one gap would put the following pages out of
      // step too. Pages 0, 2, 3 give a single message: found 2 where 1 was due. The checks on the
      // remaining lines are then left out.
      if (page != expect) {
        problem(fmt::format(
            "exit_event {}: pages must run 0, 1, 2... in order; found {} where {} was due", key,
            page, expect));
        break;
      }
      ++expect;
      if (!PopLevelFrom(line.feel_lv))
        problem(
            fmt::format("exit_event {} page {}: feel_lv {} is not 1..4", key, page, line.feel_lv));
      if (line.talk_type != TalkType::Guest && line.talk_type != TalkType::Oyaji)
        problem(fmt::format("exit_event {} page {}: talk_type {} is not 0 or 1", key, page,
                            static_cast<int>(line.talk_type)));
    }
    // The page loop has nothing to run on here, so an empty entry needs its own test.
    if (pages.empty()) problem(fmt::format("exit_event {}: has no pages", key));
  }

  for (const char* key :
       {"AD_ADMOB_BANNER_ID_ANDROID", "AD_ADMOB_INTERSTITIAL_ID_ANDROID",
        "AD_ADMOB_VIDEO_ID_ANDROID", "AD_ADMOB_BANNER_HOUSE_ID_ANDROID",
        "APPS_FLYER_APP_ID_ANDROID", "STORE_URL_ANDROID", "TOLVA_STORE_URL_ANDROID"})
    if (!d.Ids.ContainsKey(key)) problem(fmt::format("id table: key {} is missing", key));
  std::vector<std::string> systemKeys = {
      "WELCOM_TEXT", "CHECK_PRE_TEXT", "GUEST_LEVEL_UP_DETAIL", "RETURN_TITLE_TEXT",
      "EXIT_TITLE_TEXT", "OPENING_TEXT", "OYAJI_TAB_OP_TEXT", "GUCHI_LIST_GUEST_LOCK",
      "REVIEW_TEXT1", "REVIEW_TEXT2", "REWARD_MESSAGE_TEXT", "REWARD_MONEY_TEXT",
      "REWARD_FEVER_TEXT", "SNS_INDEX_TEXT", "SNS_MESSAGE",
      // the welcome-back card
      "WELCOME_BACK_TITLE", "WELCOME_BACK_AWAY", "WELCOME_BACK_HOURS", "WELCOME_BACK_MINUTES",
      "WELCOME_BACK_GUESTS", "WELCOME_BACK_NO_GUESTS", "WELCOME_BACK_NAME_SEPARATOR",
      "WELCOME_BACK_BALLOONS", "WELCOME_BACK_ONE_BALLOON", "WELCOME_BACK_NO_BALLOONS",
      "WELCOME_BACK_POT_EMPTY", "WELCOME_BACK_POT_WAS_EMPTY", "WELCOME_BACK_POT_WARM",
      "WELCOME_BACK_RESTOCK"};
  // An ending with a main_end other than 0 needs a text of its own: main_end 2 asks for
  // OYAJI_TAB_ED2_TEXT. Endings that share a number add the key again, so a missing text is then
  // reported once for each of them.
  for (const auto& [id, e] : d.Endings)
    if (e.main_end != 0) systemKeys.push_back(fmt::format("OYAJI_TAB_ED{}_TEXT", e.main_end));
  for (const auto& key : systemKeys)
    if (!d.System.ContainsKey(key)) problem(fmt::format("system table: key {} is missing", key));
  // These texts must contain a literal {0}. A missing key makes Find return null and is passed
  // over, because each key here is also in systemKeys and was reported above. The doubled braces
  // in the message are fmt's escape for single ones.
  for (const char* key : {"CHECK_PRE_TEXT", "REWARD_MONEY_TEXT", "WELCOME_BACK_AWAY",
                          "WELCOME_BACK_HOURS", "WELCOME_BACK_MINUTES", "WELCOME_BACK_GUESTS",
                          "WELCOME_BACK_BALLOONS", "WELCOME_BACK_POT_EMPTY"})
    if (const auto* s = d.System.Find(key); s && s->find("{0}") == std::string::npos)
      problem(fmt::format("system table: {} needs the placeholder {{0}}", key));
  if (d.Notifications.empty())
    problem("notification table: no text for the empty-pot notification");
  return out;
}

}  // namespace Vesk::Json
