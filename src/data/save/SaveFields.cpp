/*
 * Describes the stored save keys in one constant table and decides whether a stored value is
 * readable. FindSaveField maps a store key to its entry and FindSaveFieldNamed maps a state
 * field's name; both scan the table in order and return pointers into it, which stay valid for the
 * whole run. ValueProblem checks a value against its entry and answers with a reason, or with
 * empty text when it fits, so a caller can test a value before unpacking it.
 */
#include "data/save/SaveFields.h"

#include <charconv>
#include <cmath>

#include "data/GameDef.h"
#include "data/save/SaveKey.h"
#include "data/save/SaveManager.h"
#include "data/save/StoredValues.h"

namespace Vesk::SaveData {
namespace {

using K = SaveKey;
using T = StoredType;
using S = SaveScope;
using C = CollectionType;
using Value = engine::PreferenceStore::Value;
// Both seat lists must hold exactly this many entries; ValueProblem reports any other length.
constexpr std::size_t kSeats = GameDef::SEAT_NUM;

// An entry's place here is its place in the write order. Each member lambda captures nothing and
// spells out its reference return type: it converts to a plain function pointer, and the return
// type picks the variant alternative by which LoadField and StoreField choose their conversion.
// Entries without a member keep monostate, which both methods skip; their scope decides how they
// are handled. Initializers must follow the declaration order of SaveField.
const SaveField kFields[] = {
    {.key = K::PREF_KEY_SAVE_VERSION, .scope = S::kVersion, .type = T::kInt},
    {.key = K::PREF_KEY_IS_SAVE_INITED,
     .scope = S::kState,
     .type = T::kBool,
     .field = "IsSaveInited",
     .member = [](SaveManager& s) -> bool& { return s.IsSaveInited; }},
    {.key = K::PREF_KEY_RELEASE_FOOD_IDS,
     .scope = S::kState,
     .type = T::kCollection,
     .collection = C::ListInt,
     .ids = StoredIds::kFoods,
     .field = "ReleasedFoodIds",
     .member = [](SaveManager& s) -> IntList& { return s.ReleasedFoodIds; }},
    {.key = K::PREF_KEY_RELEASE_GUCHI_,
     .scope = S::kPerGuest,
     .type = T::kCollection,
     .collection = C::DictGuchi},
    {.key = K::PREF_KEY_RELEASE_GUEST,
     .scope = S::kState,
     .type = T::kCollection,
     .collection = C::DictGuest,
     .field = "Guests",
     .member = [](SaveManager& s) -> OrderedMap<std::int32_t, Entity::Guest>& { return s.Guests; }},
    {.key = K::PREF_KEY_IS_BGM,
     .scope = S::kState,
     .type = T::kBool,
     .field = "SystemMenu.isBgmDisabled",
     .member = [](SaveManager& s) -> bool& { return s.SystemMenu.isBgmDisabled; }},
    {.key = K::PREF_KEY_IS_SE,
     .scope = S::kState,
     .type = T::kBool,
     .field = "SystemMenu.isSeDisabled",
     .member = [](SaveManager& s) -> bool& { return s.SystemMenu.isSeDisabled; }},
    {.key = K::PREF_KEY_IS_NOTIFICATION,
     .scope = S::kState,
     .type = T::kBool,
     .field = "SystemMenu.isNotificationDisabled",
     .member = [](SaveManager& s) -> bool& { return s.SystemMenu.isNotificationDisabled; }},
    {.key = K::PREF_KEY_MONEY,
     .scope = S::kState,
     .type = T::kInt,
     .field = "Money",
     .member = [](SaveManager& s) -> std::int32_t& { return s.Money; }},
    {.key = K::PREF_KEY_SEAT_GUEST_IDS,
     .scope = S::kState,
     .type = T::kCollection,
     .collection = C::ListInt,
     .length = kSeats,
     .ids = StoredIds::kSeatGuests,
     .field = "SeatGuestIds",
     .member = [](SaveManager& s) -> IntList& { return s.SeatGuestIds; }},
    {.key = K::PREF_KEY_SEAT_GUEST_SEATS,
     .scope = S::kScene,
     .type = T::kCollection,
     .collection = C::ListSeta,
     .length = kSeats},
    {.key = K::PREF_KEY_BALLOONS,
     .scope = S::kScene,
     .type = T::kCollection,
     .collection = C::ListBalloon},
    {.key = K::PREF_KEY_SERVED_FOOD_IDS,
     .scope = S::kState,
     .type = T::kCollection,
     .collection = C::ListInt,
     .ids = StoredIds::kFoods,
     .field = "ServedFoodIds",
     .member = [](SaveManager& s) -> IntList& { return s.ServedFoodIds; }},
    {.key = K::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME,
     .scope = S::kState,
     .type = T::kFloat,
     .field = "ServedFoodsAvailableTime",
     .member = [](SaveManager& s) -> float& { return s.ServedFoodsAvailableTime; }},
    {.key = K::PREF_KEY_GUEST_APPER_COUNTUP,
     .scope = S::kState,
     .type = T::kFloat,
     .field = "GuestApperCountup",
     .member = [](SaveManager& s) -> float& { return s.GuestApperCountup; }},
    {.key = K::PREF_KEY_GAME_TIME,
     .scope = S::kState,
     .type = T::kStamp,
     .field = "Time",
     .member = [](SaveManager& s) -> std::int64_t& { return s.Time; }},
    {.key = K::PREF_KEY_IS_GAME_CLEAR,
     .scope = S::kState,
     .type = T::kBool,
     .field = "IsGameClear",
     .member = [](SaveManager& s) -> bool& { return s.IsGameClear; }},
    {.key = K::PREF_KEY_IS_REVEW,
     .scope = S::kState,
     .type = T::kBool,
     .absentBool = true,
     .field = "IsReview",
     .member = [](SaveManager& s) -> bool& { return s.IsReview; }},
    {.key = K::PREF_KEY_REVIEW_COUNT,
     .scope = S::kState,
     .type = T::kInt,
     .field = "ReviewCount",
     .member = [](SaveManager& s) -> std::int32_t& { return s.ReviewCount; }},
};

// The guest id after a grumble key's prefix, when it is canonical decimal.
std::optional<std::int32_t> GuestOfGrumbleKey(std::string_view key) {
  const std::string_view prefix = K::PREF_KEY_RELEASE_GUCHI_;
  // The bare prefix without an id is not a stored key, hence <= rather than <.
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = key.substr(prefix.size());
  std::int32_t id = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // Converting the number back rejects spellings that from_chars accepts but to_string never
  // produces: "7" passes, while "007" parses to 7 and "7" differs from "007". "7x" fails on end,
  // and a number beyond 32 bits fails on ec.
  if (ec != std::errc() || end != digits.data() + digits.size() || std::to_string(id) != digits)
    return std::nullopt;
  return id;
}

// Counts by decoding the whole text, so it throws on text that does not decode; ValueProblem calls
// it inside its try block. Dictionaries fall to the default and count 0, so a required length on
// one would reject every value until it gets a case here.
std::size_t Length(CollectionType type, const std::string& text) {
  switch (type) {
    case C::ListInt:
      return StoredCollections::Deserialize<IntList>(text).size();
    case C::ListSeta:
      return StoredCollections::Deserialize<SeatList>(text).size();
    case C::ListBalloon:
      return StoredCollections::Deserialize<BalloonList>(text).size();
    default:
      return 0;
  }
}

}  // namespace

std::span<const SaveField> SaveFields() {
  return kFields;
}

const SaveField* FindSaveFieldNamed(std::string_view field) {
  // Entries without a state field have a null name, which must be skipped first: comparing a
  // string_view with a null pointer is undefined.
  for (const auto& f : kFields)
    if (f.field && field == f.field) return &f;
  return nullptr;
}

const SaveField* FindSaveField(std::string_view key) {
  for (const auto& f : kFields) {
    // A per-guest entry matches by prefix and id, the others by the whole key:
    // "PREF_KEY_RELEASE_GUCHI_12" finds the grumble entry, the prefix alone finds nothing.
    if (f.scope == S::kPerGuest ? GuestOfGrumbleKey(key).has_value() : key == f.key) return &f;
  }
  return nullptr;
}

std::string ValueProblem(const SaveField& f, const Value& v) {
  // Null when the value is not text; the text-based cases test this before dereferencing.
  const auto* s = std::get_if<std::string>(&v);
  switch (f.type) {
    case T::kInt:
      return std::holds_alternative<int>(v) ? "" : "expected an int";
    case T::kFloat:
      if (const auto* x = std::get_if<float>(&v)) return std::isfinite(*x) ? "" : "not finite";
      return "expected a float";
    case T::kBool:
      if (!s) return "expected the text True or False";
      return ParseStoredBool(*s) ? "" : "not a boolean: \"" + *s + "\"";
    case T::kStamp:
      if (!s) return "expected a decimal stamp";
      return ParseStoredStamp(*s) ? "" : "not a decimal stamp within the calendar: \"" + *s + "\"";
    case T::kCollection:
      if (!s) return "expected Base64 text of a collection";
      try {
        // Decoding is itself the test, so the JSON is discarded. A length of 0 in the entry skips
        // the count.
        StoredCollections::DecodeToJson(f.collection, *s);
        if (f.length && Length(f.collection, *s) != f.length)
          return "expected " + std::to_string(f.length) + " entries, found " +
                 std::to_string(Length(f.collection, *s));
      } catch (const std::exception& e) {
        // The reason may quote stored bytes (a class name): never raw to a terminal.
        return EscapedText(e.what());
      }
      return {};
  }
  return {};
}

std::string ValueProblem(std::string_view key, const Value& v) {
  const SaveField* f = FindSaveField(key);
  return f ? ValueProblem(*f, v) : std::string();
}

}  // namespace Vesk::SaveData
