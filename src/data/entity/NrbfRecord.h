#pragma once
// A save record as an instance of its .NET class in an MS-NRBF message, folded
// over the record's FIELDS: the class definition, the member values a writer
// emits after the record's header, and the record read back from a decoded
// instance. A PopLevel member is an inline instance of the enum's class
// "Vesk.Json.Entity.PopLevel" holding value__.
//
// Errors: reading throws nrbf::FormatError naming the member's path, for a
// missing or mistyped member, a non-finite float and a level outside 1..4.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/entity/SaveEntity.h"
#include "data/nrbf/MemberReader.h"
#include "data/nrbf/Message.h"
#include "data/nrbf/Writer.h"

namespace Vesk::SaveData::NrbfRecord {

inline constexpr std::string_view kPopLevel = "Vesk.Json.Entity.PopLevel";

inline nrbf::TypeInfo Int32Type() {
  return nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32);
}
// A class of the game library defined under the id library.
inline nrbf::TypeInfo GameClassType(std::string_view name, std::int32_t library) {
  return nrbf::TypeInfo::ClassNamed(std::string(name), library);
}

// The stored type of a record member of type T.
template <class T>
nrbf::TypeInfo MemberType(std::int32_t library) {
  if constexpr (std::is_same_v<T, std::int32_t>) return Int32Type();
  if constexpr (std::is_same_v<T, float>) return nrbf::TypeInfo::Of(nrbf::PrimitiveType::Single);
  if constexpr (std::is_same_v<T, bool>) return nrbf::TypeInfo::Of(nrbf::PrimitiveType::Boolean);
  if constexpr (std::is_same_v<T, Json::Entity::PopLevel>) return GameClassType(kPopLevel, library);
}

// The record's class, its library defined under the id library.
template <class Record>
nrbf::ClassInfo RecordClass(std::int32_t library) {
  nrbf::ClassInfo info{std::string(Record::CLASS_NAME), {}, {}, library};
  Entity::ForEachField<Record>([&](const auto& field) {
    info.memberNames.emplace_back(field.name);
    info.memberTypes.push_back(MemberType<Entity::FieldType<decltype(field)>>(library));
  });
  return info;
}

nrbf::ClassInfo PopLevelClass(std::int32_t library);

// A class instance's header: the class definition on first use (remembered in
// definedBy), a ClassWithId after.
void RecordHeader(nrbf::RecordWriter& out, std::int32_t id, const nrbf::ClassInfo& info,
                  std::int32_t& definedBy);

// Enum members are inline instances of the enum's class, numbered on from the
// message's next id (negated) and defined once per message.
struct InlineEnums {
  std::int32_t& next;
  const nrbf::ClassInfo& levelClass;
  std::int32_t levelDefinedBy = 0;
};

// The member values that follow a record's header.
template <class Record>
void WriteMembers(nrbf::RecordWriter& out, const Record& record, InlineEnums& enums) {
  Entity::ForEachField<Record>([&](const auto& field) {
    using T = Entity::FieldType<decltype(field)>;
    const T& value = record.*field.member;
    if constexpr (std::is_same_v<T, std::int32_t>) out.Int32(value);
    if constexpr (std::is_same_v<T, float>) out.Single(value);
    if constexpr (std::is_same_v<T, bool>) out.Boolean(value);
    if constexpr (std::is_same_v<T, Json::Entity::PopLevel>) {
      RecordHeader(out, -enums.next++, enums.levelClass, enums.levelDefinedBy);
      out.Int32(static_cast<std::int32_t>(value));
    }
  });
}

// A class instance as a source of fields: the members by name, a level as
// the enum's instance or a bare Int32.
class InstanceFields {
 public:
  explicit InstanceFields(const nrbf::MemberReader& reader) : reader_(reader) {}
  std::int32_t Int32(std::string_view name) const { return reader_.Int32(name); }
  float Single(std::string_view name) const { return reader_.Single(name); }
  bool Boolean(std::string_view name) const { return reader_.Boolean(name); }
  Json::Entity::PopLevel Level(std::string_view name) const;

 private:
  const nrbf::MemberReader& reader_;
};

// The record from an instance of its class, members read by name in stored
// order.
template <class Record>
Record ReadRecord(const nrbf::MemberReader& reader) {
  return Entity::ReadFields<Record>(InstanceFields(reader));
}

}  // namespace Vesk::SaveData::NrbfRecord
