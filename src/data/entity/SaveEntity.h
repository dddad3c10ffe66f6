#pragma once
// The records of the save state, in the field order they are stored in. Each
// record's FIELDS table is its one description: the stored class name and the
// members in stored order. The stored form, the save tools' JSON and the
// simulator all fold over it (ForEachField), so a field is added in two
// places: the member and its row.

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "data/GameDef.h"
#include "data/entity/PopLevel.h"

namespace Vesk::SaveData::Entity {

// One stored member: its name in the stored class and in JSON, and where it
// lives in the record. The member's type decides its stored type (Int32,
// Single, Boolean; a PopLevel is the enum class holding 1..4).
template <class Record, class T>
struct Field {
  using Type = T;
  std::string_view name;
  T Record::*member;
};

// Progress of one grumble.
struct Guchi {
  std::int32_t catchedCount = 0;
  bool isRead = false;
  bool isReadOnDiary = false;

  bool operator==(const Guchi&) const = default;

  static constexpr std::string_view CLASS_NAME = "Vesk.SaveData.Entity.Guchi";
  static constexpr std::tuple FIELDS = {
      Field<Guchi, std::int32_t>{"catchedCount", &Guchi::catchedCount},
      Field<Guchi, bool>{"isRead", &Guchi::isRead},
      Field<Guchi, bool>{"isReadOnDiary", &Guchi::isReadOnDiary},
  };
};

// Progress of one guest.
struct Guest {
  std::int32_t catchedCount = 0;  // weighted by grumble type
  bool isRead = false;
  bool isCompleted = false;
  bool isEventShown = false;

  // The weighted catch counts at which the regular level rises: reaching
  // REGULAR_LEVEL_THRESHOLDS[i] makes it LV(i + 2).
  static constexpr std::array<std::int32_t, 3> REGULAR_LEVEL_THRESHOLDS = {50, 150, 300};

  // The lasting level from catchedCount, LV1..LV4.
  Json::Entity::PopLevel GetRegularLevel() const {
    std::int32_t level = 1;
    for (const std::int32_t threshold : REGULAR_LEVEL_THRESHOLDS) {
      if (catchedCount >= threshold) ++level;
    }
    return static_cast<Json::Entity::PopLevel>(level);
  }

  bool operator==(const Guest&) const = default;

  static constexpr std::string_view CLASS_NAME = "Vesk.SaveData.Entity.Guest";
  static constexpr std::tuple FIELDS = {
      Field<Guest, std::int32_t>{"catchedCount", &Guest::catchedCount},
      Field<Guest, bool>{"isRead", &Guest::isRead},
      Field<Guest, bool>{"isCompleted", &Guest::isCompleted},
      Field<Guest, bool>{"isEventShown", &Guest::isEventShown},
  };
};

// The visit of the guest on one seat. A class in the stored form: a seat list
// entry may be null.
struct GuestSeta {
  std::int32_t Id = -1;
  std::int32_t Energy = 0;
  std::int32_t Pop = 0;
  std::int32_t Collection = 0;
  std::int32_t Charge = 0;
  float WaitingTime = 0;
  float StayTime = 0;
  bool IsFirstGuchiPop = true;
  std::int32_t ExitEventGuchiId = -1;
  Json::Entity::PopLevel FeelLv = Json::Entity::PopLevel::LV1;

  bool operator==(const GuestSeta&) const = default;

  static constexpr std::string_view CLASS_NAME = "Vesk.SaveData.Entity.GuestSeta";
  static constexpr std::tuple FIELDS = {
      Field<GuestSeta, std::int32_t>{"Id", &GuestSeta::Id},
      Field<GuestSeta, std::int32_t>{"Energy", &GuestSeta::Energy},
      Field<GuestSeta, std::int32_t>{"Pop", &GuestSeta::Pop},
      Field<GuestSeta, std::int32_t>{"Collection", &GuestSeta::Collection},
      Field<GuestSeta, std::int32_t>{"Charge", &GuestSeta::Charge},
      Field<GuestSeta, float>{"WaitingTime", &GuestSeta::WaitingTime},
      Field<GuestSeta, float>{"StayTime", &GuestSeta::StayTime},
      Field<GuestSeta, bool>{"IsFirstGuchiPop", &GuestSeta::IsFirstGuchiPop},
      Field<GuestSeta, std::int32_t>{"ExitEventGuchiId", &GuestSeta::ExitEventGuchiId},
      Field<GuestSeta, Json::Entity::PopLevel>{"FeelLv", &GuestSeta::FeelLv},
  };
};

// One balloon in flight.
struct Balloon {
  std::int32_t guestId = 0;
  std::int32_t guchiId = 0;
  float totalTime = 0;  // age in seconds
  std::int32_t price = 0;
  float posX = 0;
  float posY = 0;

  bool operator==(const Balloon&) const = default;

  static constexpr std::string_view CLASS_NAME = "Vesk.SaveData.Entity.Balloon";
  static constexpr std::tuple FIELDS = {
      Field<Balloon, std::int32_t>{"guestId", &Balloon::guestId},
      Field<Balloon, std::int32_t>{"guchiId", &Balloon::guchiId},
      Field<Balloon, float>{"totalTime", &Balloon::totalTime},
      Field<Balloon, std::int32_t>{"price", &Balloon::price},
      Field<Balloon, float>{"posX", &Balloon::posX},
      Field<Balloon, float>{"posY", &Balloon::posY},
  };
};

// The settings switches, each recording a disabled feature. Stored as three
// separate keys, never as a collection.
struct SystemMenu {
  bool isBgmDisabled = false;
  bool isSeDisabled = false;
  bool isNotificationDisabled = false;

  bool operator==(const SystemMenu&) const = default;
};

// The member type of a row, from the row's own (possibly const&) type.
template <class F>
using FieldType = typename std::remove_cvref_t<F>::Type;

// Calls visit(field) for each row of Record::FIELDS, in stored order.
template <class Record, class Visit>
constexpr void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, Record::FIELDS);
}

// A record read field by field from a source that has Int32, Single, Boolean
// and Level, each taking the field's name.
template <class Record, class Source>
Record ReadFields(const Source& source) {
  Record record;
  ForEachField<Record>([&](const auto& field) {
    using T = FieldType<decltype(field)>;
    T& value = record.*field.member;
    if constexpr (std::is_same_v<T, std::int32_t>) value = source.Int32(field.name);
    if constexpr (std::is_same_v<T, float>) value = source.Single(field.name);
    if constexpr (std::is_same_v<T, bool>) value = source.Boolean(field.name);
    if constexpr (std::is_same_v<T, Json::Entity::PopLevel>) value = source.Level(field.name);
  });
  return record;
}

// The members' names in stored order.
template <class Record>
constexpr auto FieldNames() {
  return std::apply(
      [](const auto&... field) {
        return std::array<std::string_view, sizeof...(field)>{field.name...};
      },
      Record::FIELDS);
}

}  // namespace Vesk::SaveData::Entity
