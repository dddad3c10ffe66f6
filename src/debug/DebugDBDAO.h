#pragma once
// The debug tools' rewrites of the save state (SaveManager's public fields and
// the stored balloons and seats). Class-wide, on the running save state and
// master data. Nothing here saves: the commands save once at their end.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace Vesk::Debug {

// A rewrite that would add a second record for a guest: the command stops.
class DebugDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DebugDBDAO {
 public:
  // Regular level -> the lasting catch total that reaches it.
  static const std::map<std::int32_t, std::int32_t> MinimumGuchiCount;

  // Appends every master food id, in table order, already there or not.
  static void ReleaseAllFoods();
  // The guest complete up to its consultation (seated in the middle, its last
  // grumble in flight), or past it; a guest named by that last grumble's
  // pop_character_id is completed first, recursively.
  static void SetCharacterFlag(std::int32_t charaId, bool soudanFinished = false);
  // Removes the guest's record and grumble progress, where present.
  static void DeleteCharaData(std::int32_t charaId);
  // No guest records and no grumble progress at all.
  static void DeleteCharaData();
  static void DeleteFoodData();
  // No stored balloons, all three seats empty.
  static void DeleteCurrentSeatData();
  // The stored balloons are this one; the guest is the only one seated, in the middle.
  static void SetBalloon(std::int32_t guestId, std::int32_t guchiId);
  static void AddBalloon(std::int32_t guestId, std::int32_t guchiId);
  static void SetGameClear();
  // The pot holds exactly these foods, for 10800 s.
  static void SetOden(const std::vector<std::int32_t>& foodIds);
  static void SetMoney(std::int32_t money);
  // A guest part-way through its grumbles: caught up to targetGuchiId, with
  // popGuchiId in flight and seated on seatIndex (-1: neither).
  static void SetUnlimitedGuchiDebug(std::int32_t charaId, std::int32_t targetGuchiId,
                                     std::int32_t popGuchiId = -1, std::int32_t seatIndex = -1);
};

}  // namespace Vesk::Debug
