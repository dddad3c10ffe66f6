#pragma once
// Writes MS-NRBF messages. Write() lays out a Message the way the .NET
// BinaryFormatter does; RecordWriter emits single records for anyone who needs
// another layout (tests build unusual but valid messages with it).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/nrbf/Message.h"

namespace nrbf {

// The BinaryFormatter layout: the root first; an object of a reference type
// (positive id) as a MemberReference where used and its record after the
// current one, in the order first used; a value-type instance (negative id)
// inline where used; a string inline where first used; each library just before
// the first record that names it; each class definition once, later instances
// as ClassWithId; runs of nulls in arrays merged. Ids are renumbered in writing
// order (value types negative), so the model's ids only need to be distinct.
// Objects unreachable from the root are left out. Throws std::invalid_argument
// when the model refers to an undefined object, class or library, or a member
// value does not match its declared primitive type.
std::vector<std::uint8_t> Write(const Message& message);

class RecordWriter {
 public:
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  void Header(std::int32_t rootId, std::int32_t headerId = -1);
  void Library(std::int32_t id, std::string_view name);
  // SystemClassWithMembersAndTypes, or ClassWithMembersAndTypes when the class
  // has a library. The members' values follow.
  void ClassDefinition(std::int32_t objectId, const ClassInfo& info);
  void ClassWithId(std::int32_t objectId, std::int32_t metadataId);
  void String(std::int32_t objectId, std::string_view value);
  // Array records; the elements follow (raw values for primitive arrays).
  void ArraySinglePrimitive(std::int32_t objectId, std::int32_t length, PrimitiveType type);
  void ArraySingleObject(std::int32_t objectId, std::int32_t length);
  void ArraySingleString(std::int32_t objectId, std::int32_t length);
  void BinaryArray(std::int32_t objectId, std::int32_t length, const TypeInfo& element);
  void MemberReference(std::int32_t id);
  void MemberPrimitiveTyped(const Value& value);
  void ObjectNull();
  // ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple, by count.
  void Nulls(std::int32_t count);
  void End();

  // The raw encodings.
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Int32(std::int32_t value);
  void Single(float value);
  void Boolean(bool value) { Byte(value ? 1 : 0); }
  void Unsigned(std::uint64_t value, int size);
  void LengthPrefixedString(std::string_view value);
  // A primitive value without a record header; throws std::invalid_argument
  // for Null and Reference.
  void Primitive(const Value& value);
  void TypeDetails(const TypeInfo& type);
  void Raw(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }

 private:
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf
