#pragma once
// Runtime records of the master data. A record does not carry its own id:
// that is its key in the table.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/GameDef.h"
#include "data/OrderedMap.h"
#include "data/entity/PopLevel.h"

namespace Vesk::Json::Entity {

// Topic of a grumble; picks the balloon picture.
enum class BalloonType : std::int32_t {
  LIGHT = 0,
  LOVE = 1,
  WORK = 2,
  HOME = 3,
  WORLD = 4,
  MYSELF = 5,
  IMPORTANT = 6
};
// Speaker of one line of parting words.
enum class TalkType : std::int32_t { Guest = 0, Oyaji = 1 };
// Music of an ending.
enum class EndingBGM : std::int32_t { NORMAL = 1, BADEND = 2 };

struct Character {
  std::string name, profile, appear_text, check_text, advise_text, advise_oyaji_text;
  std::vector<std::int32_t> favorite_food_ids, ng_character_ids, ending_flag_character_id;
  std::int32_t list_order_no = 0;
  std::int32_t ending_id = 0;
  bool advise_revisit_flag = false;
};

struct Ending {
  std::string text_1, text_2;
  EndingBGM bgm_id = EndingBGM::NORMAL;
  std::int32_t main_end = 0;
};

struct Food {
  std::string name, detail;
  std::int32_t cost_price = 0, sell_price = 0, release_conditions = 0;
};

struct Guchi {
  std::string balloon_text, guchi_title;
  BalloonType balloon_type = BalloonType::LIGHT;
  GameDef::GuchiType guchi_type = GameDef::GuchiType::LIGHT;
  bool diary_flag = false;
  std::string guchi_detail, diary_comment;
  std::int32_t need_guchi_id = 0;
  std::int32_t pop_character_id = -1;
  OrderedMap<PopLevel, bool> pop_flag;

  // The highest level whose flag is set; an error when none is.
  PopLevel GetMaxPopLevel() const {
    for (PopLevel lv : {PopLevel::LV4, PopLevel::LV3, PopLevel::LV2, PopLevel::LV1})
      if (const bool* f = pop_flag.Find(lv); f && *f) return lv;
    throw std::logic_error("grumble has no level flag set");
  }
};

struct ExitEvent {
  std::int32_t feel_lv = 1;
  TalkType talk_type = TalkType::Guest;
  std::string talk;
};

}  // namespace Vesk::Json::Entity
