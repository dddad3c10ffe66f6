/*
 * Writes the class headers of stored records and reads a level back from either of its two stored
 * forms, both of which end in the same range check.
 */
#include "data/entity/NrbfRecord.h"

namespace Vesk::SaveData::NrbfRecord {

using Json::Entity::PopLevel;

nrbf::ClassInfo PopLevelClass(std::int32_t library) {
  return {std::string(kPopLevel), {"value__"}, {Int32Type()}, library};
}

void RecordHeader(nrbf::RecordWriter& out, std::int32_t id, const nrbf::ClassInfo& info,
                  std::int32_t& definedBy) {
  // Zero stands for "not defined yet", so no instance may have id 0. With ids -6 and -8, the first
  // writes the whole class and the second only points back to -6.
  if (definedBy == 0) {
    out.ClassDefinition(id, info);
    definedBy = id;
  } else {
    out.ClassWithId(id, definedBy);
  }
}

namespace {

PopLevel LevelFrom(std::int32_t level, const nrbf::MemberPath& where) {
  const std::optional<PopLevel> known = Json::Entity::PopLevelFrom(level);
  if (!known) nrbf::Refuse(where, "level " + std::to_string(level) + " is not 1 to 4");
  return *known;
}

}  // namespace

PopLevel InstanceFields::Level(std::string_view name) const {
  const nrbf::MemberReader& r = reader_;
  const nrbf::Value& level = r.Get(name);
  const nrbf::MemberPath where{&r.where(), name};
  if (const auto* number = std::get_if<std::int32_t>(&level)) return LevelFrom(*number, where);
  const nrbf::ClassObject& boxed = nrbf::ExpectClass(r.message(), level, kPopLevel, false, where);
  return LevelFrom(nrbf::MemberReader(r.message(), boxed, where).Int32("value__"), where);
}

}  // namespace Vesk::SaveData::NrbfRecord
