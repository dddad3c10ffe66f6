/*
 * Tests the ids in a set of stored entries against the master data, lists a problem for each
 * record that fails, and re-encodes the collections that had to change. A Checker serves one call:
 * its constructor keeps the collection texts that can be read, and Run sends them through one pass
 * per kind, all adding to the same result. Seats has to run before Balloons, which accepts a
 * balloon only when its guest was found on a seat. The store itself is not touched here.
 */
#include "data/save/StateCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/GameDef.h"
#include "data/entity/StoredCollections.h"
#include "data/master/MasterData.h"
#include "data/save/SaveFields.h"
#include "data/save/SaveKey.h"

namespace Vesk::SaveData {
namespace {

using K = SaveKey;
using Entry = engine::PreferenceStore::Entry;

class Checker {
 public:
  // Keys that are no save field, and fields that are not collections, are left out, so the passes
  // can decode without testing again. When a key comes twice, the later text wins.
  Checker(const std::vector<Entry>& entries, const Json::MasterData& m) : m_(m) {
    for (const auto& e : entries) {
      const auto* text = std::get_if<std::string>(&e.value);
      const SaveField* f = FindSaveField(e.key);
      // Unreadable values are the readers' to report; they load as absent.
      if (f && f->type == StoredType::kCollection && text && ValueProblem(*f, e.value).empty())
        texts_[e.key] = *text;
    }
  }

  CheckedState Run() {
    Foods(K::PREF_KEY_RELEASE_FOOD_IDS);
    Foods(K::PREF_KEY_SERVED_FOOD_IDS);
    SeatIds();
    Seats();
    Balloons();
    Guests();
    // FindSaveField cannot return null here, since the constructor kept only keys it knows. The
    // guest table is skipped because Guests has handled it.
    for (const auto& [key, text] : texts_)
      if (key != K::PREF_KEY_RELEASE_GUEST && FindSaveField(key)->scope == SaveScope::kPerGuest)
        Grumbles(key, text);
    return std::move(out_);
  }

 private:
  void Problem(const std::string& key, std::string where, std::string reason) {
    out_.problems.push_back({key, std::move(where), std::move(reason)});
  }
  static std::string At(std::size_t i) { return "entry " + std::to_string(i); }
  bool IsGuest(std::int32_t id) const { return m_.Characters.ContainsKey(id); }
  bool IsGrumble(std::int32_t guest, std::int32_t guchi) const {
    const auto* g = m_.Guchies.Find(guest);
    return g && g->ContainsKey(guchi);
  }
  std::string GrumbleProblem(std::int32_t guest, std::int32_t guchi) const {
    if (!IsGuest(guest)) return "guest " + std::to_string(guest) + " is not in the master data";
    if (!IsGrumble(guest, guchi))
      return "grumble " + std::to_string(guchi) + " of guest " + std::to_string(guest) +
             " is not in the master data";
    return {};
  }
  // Null when the key is absent or its text was not readable; value then stays as it was and the
  // calling pass ends without a problem.
  template <class T>
  const std::string* Text(const std::string& key, T& value) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return nullptr;
    value = StoredCollections::Deserialize<T>(it->second);
    return &it->second;
  }
  template <class T>
  void Repair(const std::string& key, const T& value) {
    out_.repaired.emplace_back(key, StoredCollections::Serialize(value));
  }

  void Foods(const char* key) {
    IntList ids, kept;
    if (!Text(key, ids)) return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (m_.Foods.ContainsKey(ids[i]))
        kept.push_back(ids[i]);
      else
        Problem(key, At(i), "food " + std::to_string(ids[i]) + " is not in the master data");
    }
    // Foods are only taken out, so a shorter list is the sole sign of change. With only 99
    // unknown, {1, 99, 3} reports entry 1 and is stored as {1, 3}; repeated ids stay.
    if (kept.size() != ids.size()) Repair(key, kept);
  }

  void SeatIds() {
    IntList ids;
    if (!Text(K::PREF_KEY_SEAT_GUEST_IDS, ids)) return;
    bool changed = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == GameDef::SEAT_EXIT || IsGuest(ids[i])) continue;
      Problem(K::PREF_KEY_SEAT_GUEST_IDS, At(i),
              "guest " + std::to_string(ids[i]) + " is not in the master data");
      // Overwritten instead of erased so the entries behind it keep their index: with only 77
      // unknown, {4, 77, 5} becomes {4, SEAT_EXIT, 5}. The length stays the same, hence the
      // changed flag.
      ids[i] = GameDef::SEAT_EXIT;
      changed = true;
    }
    if (changed) Repair(K::PREF_KEY_SEAT_GUEST_IDS, ids);
  }

  // A bad visit empties its seat; a parting-words grumble without words is none.
  void Seats() {
    SeatList seats;
    if (!Text(K::PREF_KEY_SEAT_GUEST_SEATS, seats)) return;
    bool changed = false;
    for (std::size_t i = 0; i < seats.size(); ++i) {
      auto& seat = seats[i];
      if (!seat || seat->Id == -1) continue;
      if (!IsGuest(seat->Id)) {
        Problem(K::PREF_KEY_SEAT_GUEST_SEATS, At(i),
                "seated guest " + std::to_string(seat->Id) + " is not in the master data");
        seat.reset();
        changed = true;
        continue;
      }
      // Only known guests get this far, so seated_ holds just those whose visit is kept. The first
      // seat of a guest wins and a later one is emptied.
      if (!seated_.insert(seat->Id).second) {
        Problem(K::PREF_KEY_SEAT_GUEST_SEATS, At(i),
                "guest " + std::to_string(seat->Id) + " sits on two seats");
        seat.reset();
        changed = true;
        continue;
      }
      const std::int32_t exit = seat->ExitEventGuchiId;
      // -1 means no parting grumble is set. IsGrumble comes first so that GetExitEvent gets only
      // pairs the master data has; on failure the visit stays and only this field is cleared.
      if (exit != -1 && !(IsGrumble(seat->Id, exit) &&
                          m_.ExitEvents.ContainsKey(GameDef::GetExitEvent(seat->Id, exit)))) {
        Problem(K::PREF_KEY_SEAT_GUEST_SEATS, At(i),
                "ExitEventGuchiId " + std::to_string(exit) + " of guest " +
                    std::to_string(seat->Id) + " names no parting words of the master data");
        seat->ExitEventGuchiId = -1;
        changed = true;
      }
    }
    if (changed) Repair(K::PREF_KEY_SEAT_GUEST_SEATS, seats);
  }

  // Balloons of seated guests with known grumbles, no more than a fever fills the counter with.
  void Balloons() {
    BalloonList balloons, kept;
    if (!Text(K::PREF_KEY_BALLOONS, balloons)) return;
    constexpr std::size_t kMax = GameDef::GUCHI_FEVER_COUNT_MAX;
    for (std::size_t i = 0; i < balloons.size(); ++i) {
      const auto& b = balloons[i];
      std::string problem = GrumbleProblem(b.guestId, b.guchiId);
      // seated_ is empty when the seats entry is absent or unreadable, and then no balloon is
      // kept.
      if (problem.empty() && !seated_.count(b.guestId))
        problem = "guest " + std::to_string(b.guestId) + " is not seated";
      if (problem.empty()) {
        // Counts the balloons kept so far, so one dropped for its ids takes no place: of kMax + 2
        // sound ones the last two are dropped.
        if (kept.size() < kMax) {
          kept.push_back(b);
          continue;
        }
        problem = "the counter holds at most " + std::to_string(kMax) + " balloons";
      }
      Problem(K::PREF_KEY_BALLOONS, At(i), problem);
    }
    if (kept.size() != balloons.size()) Repair(K::PREF_KEY_BALLOONS, kept);
  }

  void Guests() {
    GuestDict guests, kept;
    if (!Text(K::PREF_KEY_RELEASE_GUEST, guests)) return;
    for (const auto& [id, rec] : guests) {
      if (IsGuest(id))
        kept.emplace_back(id, rec);
      else
        Problem(K::PREF_KEY_RELEASE_GUEST, "key " + std::to_string(id),
                "guest " + std::to_string(id) + " is not in the master data");
    }
    if (kept.size() != guests.size()) Repair(K::PREF_KEY_RELEASE_GUEST, kept);
  }

  // A key ending in 12 after the prefix belongs to guest 12; std::stoi throws when no number
  // follows.
  void Grumbles(const std::string& key, const std::string& text) {
    const std::string digits = key.substr(std::string_view(K::PREF_KEY_RELEASE_GUCHI_).size());
    const std::int32_t guest = std::stoi(digits);
    if (!IsGuest(guest)) {
      Problem(key, "", "guest " + digits + " is not in the master data");
      // No record can be kept without its guest, so the key itself is removed; the other passes
      // store a shortened collection, even an empty one.
      out_.repaired.emplace_back(key, std::nullopt);
      return;
    }
    const auto dict = StoredCollections::Deserialize<GuchiDict>(text);
    GuchiDict kept;
    for (const auto& [id, rec] : dict) {
      if (IsGrumble(guest, id))
        kept.emplace_back(id, rec);
      else
        Problem(key, "key " + std::to_string(id), GrumbleProblem(guest, id));
    }
    if (kept.size() != dict.size()) Repair(key, kept);
  }

  const Json::MasterData& m_;
  std::map<std::string, std::string> texts_;
  std::set<std::int32_t> seated_;
  CheckedState out_;
};

}  // namespace

CheckedState CheckState(const std::vector<engine::PreferenceStore::Entry>& entries,
                        const Json::MasterData& master) {
  return Checker(entries, master).Run();
}

}  // namespace Vesk::SaveData
