#pragma once
// Reads class instances of a decoded message by member name, for callers that
// map a message onto their own records. Every refusal throws FormatError whose
// text starts with the path of the offending value ("_items[2].posX: ...").

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/nrbf/Message.h"

namespace nrbf {

// Where a value sits in the message, as a chain of names and indices that
// lives on the caller's stack; turned into text only for an error.
struct MemberPath {
  const MemberPath* parent = nullptr;
  std::string_view name;
  std::size_t index = std::string::npos;

  std::string Text() const;
};

[[noreturn]] void Refuse(const MemberPath& where, const std::string& reason);

// The text in double quotes, cut after 100 characters.
std::string Quote(std::string_view text);

// "null", "an object", "an Int32"...: what a value is, for an error.
std::string Describe(const Value& value);

// The class instance a value refers to. With generic, the class name must be
// className followed by its type arguments ("List`1[...]"); otherwise exactly
// className. Library names are never compared.
const ClassObject& ExpectClass(const Message& message, const Value& value,
                               std::string_view className, bool generic, const MemberPath& where);

// ExpectClass over many values of one message: a class accepted once is not
// compared by name again.
class ClassExpectation {
 public:
  ClassExpectation(std::string_view className, bool generic)
      : className_(className), generic_(generic) {}
  // As ExpectClass(message, value, className, generic, where).
  const ClassObject& operator()(const Message& message, const Value& value,
                                const MemberPath& where);

 private:
  std::string_view className_;
  bool generic_;
  const Message* message_ = nullptr;
  std::size_t accepted_ = 0;  // a class index of message_
};

// The array a value refers to.
const ArrayObject& ExpectArray(const Message& message, const Value& value, const MemberPath& where);

// Where the names a caller asks for sit in one class, in asking order, for a
// caller that reads many instances by the same names: instances of one class
// share its definition, so each name is compared once per class, not once per
// instance. Serves the readers of one message; the names asked must outlive it.
class MemberOrder {
 public:
  // Index of the member named name, asked position-th of an instance of
  // classIndex, or -1 when the class has no such member.
  int IndexOf(const Message& message, std::size_t classIndex, std::size_t position,
              std::string_view name);

 private:
  struct Asked {
    std::string_view name;
    int index;
  };
  int Resolve(const Message& message, std::size_t classIndex, std::size_t position,
              std::string_view name);

  // Records have a dozen members at most; names asked past these are
  // searched for each time.
  static constexpr std::size_t kKept = 16;

  const Message* message_ = nullptr;
  std::size_t classIndex_ = 0;
  std::array<Asked, kKept> asked_{};  // by position, for classIndex_ of message_
  std::size_t kept_ = 0;
};

// The members of one class instance, looked up by name. Holds references to
// the message, the object, the path and the order: all must outlive it.
class MemberReader {
 public:
  MemberReader(const Message& message, const ClassObject& object, const MemberPath& where)
      : message_(message), object_(object), where_(where) {}
  // As above, names found through order, shared by the readers of many
  // instances.
  MemberReader(const Message& message, const ClassObject& object, const MemberPath& where,
               MemberOrder& order)
      : message_(message), object_(object), where_(where), order_(&order) {}

  const Message& message() const { return message_; }
  const MemberPath& where() const { return where_; }

  // The member's value, or nullptr when the class has no such member. Members
  // read in declaration order are found without a search.
  const Value* Find(std::string_view name) const;
  // As Find, refusing a missing member.
  const Value& Get(std::string_view name) const;
  // Typed members; refuse another type, and Single a non-finite value.
  std::int32_t Int32(std::string_view name) const;
  bool Boolean(std::string_view name) const;
  float Single(std::string_view name) const;

 private:
  const Value* FindByName(std::string_view name) const;
  [[noreturn]] void RefuseMissing(std::string_view name) const;
  [[noreturn]] void RefuseType(std::string_view name, const char* expected,
                               const Value& value) const;
  [[noreturn]] void RefuseNonFinite(std::string_view name) const;

  const Message& message_;
  const ClassObject& object_;
  const MemberPath& where_;
  MemberOrder* order_ = nullptr;
  mutable std::size_t next_ = 0;  // the next member, or with order_ the next name's position
};

// Inline below: they run once for every member of every record read.

inline int MemberOrder::IndexOf(const Message& message, std::size_t classIndex,
                                std::size_t position, std::string_view name) {
  // The same name as before when it is the same text in the same place: no
  // compare of the characters.
  if (message_ == &message && classIndex_ == classIndex && position < kept_ &&
      asked_[position].name.data() == name.data() && asked_[position].name.size() == name.size())
    return asked_[position].index;
  return Resolve(message, classIndex, position, name);
}

inline const Value* MemberReader::Find(std::string_view name) const {
  if (!order_) return FindByName(name);
  const int index = order_->IndexOf(message_, object_.classIndex, next_++, name);
  return index < 0 ? nullptr : &object_.members[static_cast<std::size_t>(index)];
}

inline const Value& MemberReader::Get(std::string_view name) const {
  const Value* value = Find(name);
  if (!value) [[unlikely]]
    RefuseMissing(name);
  return *value;
}

inline std::int32_t MemberReader::Int32(std::string_view name) const {
  const Value& value = Get(name);
  if (const auto* number = std::get_if<std::int32_t>(&value)) [[likely]]
    return *number;
  RefuseType(name, "an Int32", value);
}

inline bool MemberReader::Boolean(std::string_view name) const {
  const Value& value = Get(name);
  if (const auto* flag = std::get_if<bool>(&value)) [[likely]]
    return *flag;
  RefuseType(name, "a Boolean", value);
}

inline float MemberReader::Single(std::string_view name) const {
  const Value& value = Get(name);
  const auto* number = std::get_if<float>(&value);
  if (!number) [[unlikely]]
    RefuseType(name, "a Single", value);
  if (!std::isfinite(*number)) [[unlikely]]
    RefuseNonFinite(name);
  return *number;
}

}  // namespace nrbf
