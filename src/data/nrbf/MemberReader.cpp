/*
 * Finds class instances, arrays and members in a decoded message, and words the error when a value
 * is not what the caller expects. A caller first turns a value into an object with ExpectClass,
 * ClassExpectation or ExpectArray, then reads its members through MemberReader. The fast paths
 * remember a class index or member positions between calls, so they depend on which message they
 * last served.
 */
#include "data/nrbf/MemberReader.h"

#include <cmath>

namespace nrbf {

std::string MemberPath::Text() const {
  // The parent's text comes first, so a path reads from the outside in: "_items" with index 2,
  // then "posX", gives "_items[2].posX".
  std::string text = parent ? parent->Text() : std::string();
  if (!name.empty()) {
    if (!text.empty()) text += '.';
    text += name;
  }
  if (index != std::string::npos) text += "[" + std::to_string(index) + "]";
  return text;
}

void Refuse(const MemberPath& where, const std::string& reason) {
  throw FormatError(where.Text() + ": " + reason);
}

std::string Quote(std::string_view text) {
  constexpr std::size_t kLimit = 100;
  // The limit counts bytes: 100 pass whole, 101 become the first 100 and three dots.
  if (text.size() <= kLimit) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kLimit)) + "...\"";
}

std::string Describe(const Value& value) {
  if (std::holds_alternative<Null>(value)) return "null";
  if (std::holds_alternative<Reference>(value)) return "an object";
  // Null and Reference are the two kinds without a primitive type and have returned above, so the
  // optional holds a value here.
  const PrimitiveType type = *PrimitiveTypeOf(value);
  switch (type) {
    case PrimitiveType::Boolean:
      return "a Boolean";
    case PrimitiveType::Int32:
      return "an Int32";
    case PrimitiveType::Single:
      return "a Single";
    default:
      return "a primitive of type " + std::to_string(static_cast<int>(type));
  }
}

namespace {

bool NameMatches(std::string_view actual, std::string_view expected, bool generic) {
  if (!generic) return actual == expected;
  // The bracket must follow directly, so "List`1" accepts "List`1[...]" but not "List`10[...]".
  // The strict size test keeps the index in range.
  return actual.size() > expected.size() && actual.starts_with(expected) &&
         actual[expected.size()] == '[';
}

}  // namespace

const ClassObject& ExpectClass(const Message& message, const Value& value,
                               std::string_view className, bool generic, const MemberPath& where) {
  const auto* reference = std::get_if<Reference>(&value);
  if (!reference)
    Refuse(where, "expected " + std::string(className) + ", found " + Describe(value));
  const auto* object = std::get_if<ClassObject>(&message.Get(reference->id));
  if (!object) Refuse(where, "expected " + std::string(className) + ", found an array or string");
  const std::string& actual = message.ClassOf(*object).name;
  if (!NameMatches(actual, className, generic)) {
    Refuse(where, "expected " + std::string(className) + ", found " + Quote(actual));
  }
  return *object;
}

const ClassObject& ClassExpectation::operator()(const Message& message, const Value& value,
                                                const MemberPath& where) {
  // A class index means something within one message only, so the message is compared too.
  // Anything that fails here falls through to ExpectClass, which words the error.
  if (message_ == &message)
    if (const auto* reference = std::get_if<Reference>(&value))
      if (const Object* found = message.Find(reference->id))
        if (const auto* object = std::get_if<ClassObject>(found);
            object && object->classIndex == accepted_)
          return *object;
  const ClassObject& object = ExpectClass(message, value, className_, generic_, where);
  // Reached after ExpectClass has accepted the object; a refused class is not remembered.
  message_ = &message;
  accepted_ = object.classIndex;
  return object;
}

const ArrayObject& ExpectArray(const Message& message, const Value& value,
                               const MemberPath& where) {
  const auto* reference = std::get_if<Reference>(&value);
  if (!reference) Refuse(where, "expected an array, found " + Describe(value));
  const auto* array = std::get_if<ArrayObject>(&message.Get(reference->id));
  if (!array) Refuse(where, "expected an array, found a class instance or string");
  return *array;
}

int MemberOrder::Resolve(const Message& message, std::size_t classIndex, std::size_t position,
                         std::string_view name) {
  // Resetting kept_ is enough to forget the old class, since IndexOf reads asked_ below kept_
  // only.
  if (message_ != &message || classIndex_ != classIndex) {
    message_ = &message;
    classIndex_ = classIndex;
    kept_ = 0;
  }
  const int index = message.classes.at(classIndex).MemberIndex(name);
  // Names are kept in asking order without gaps, and an index of -1 is kept too, so a member the
  // class lacks is not searched for again.
  if (position == kept_ && kept_ < kKept) asked_[kept_++] = {name, index};
  return index;
}

const Value* MemberReader::FindByName(std::string_view name) const {
  const ClassInfo& info = message_.ClassOf(object_);
  const std::vector<std::string>& names = info.memberNames;
  // Finding member 4 leaves next_ at 5, where a caller reading in declaration order asks next. A
  // name that is not found leaves next_ alone.
  if (next_ < names.size() && names[next_] == name) return &object_.members[next_++];
  const int index = info.MemberIndex(name);
  if (index < 0) return nullptr;
  next_ = static_cast<std::size_t>(index) + 1;
  return &object_.members[static_cast<std::size_t>(index)];
}

// The refusals of the typed reads, out of line: the reads of every member stay small.
[[gnu::noinline, gnu::cold]] void MemberReader::RefuseMissing(std::string_view name) const {
  Refuse(where_, "missing member " + std::string(name));
}

[[gnu::noinline, gnu::cold]] void MemberReader::RefuseType(std::string_view name,
                                                           const char* expected,
                                                           const Value& value) const {
  Refuse({&where_, name}, std::string("expected ") + expected + ", found " + Describe(value));
}

[[gnu::noinline, gnu::cold]] void MemberReader::RefuseNonFinite(std::string_view name) const {
  Refuse({&where_, name}, "not a finite number");
}

}  // namespace nrbf
