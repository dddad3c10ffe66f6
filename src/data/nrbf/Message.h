#pragma once
// A decoded MS-NRBF message: the classes, objects and libraries it defines,
// with every object reachable by its id. Objects refer to each other through
// ids only, so the model holds cycles and forward references without owning
// pointers.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

// A message that cannot be read, or a stored shape that does not match what
// was asked for. offset() is the byte position where reading stopped, when the
// fault was found in the bytes themselves.
class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& reason, std::optional<std::size_t> offset = std::nullopt);
  const std::string& reason() const { return reason_; }
  std::optional<std::size_t> offset() const { return offset_; }

 private:
  std::string reason_;
  std::optional<std::size_t> offset_;
};

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// True for the primitive types a value can be written as (not Null, String or
// the unused code 4).
bool IsValuePrimitive(PrimitiveType type);

// The declared type of a member or of an array's elements.
struct TypeInfo {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::int32_t libraryId = 0;                     // Class

  static TypeInfo Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
  static TypeInfo ArrayOf(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, 0}; }
  static TypeInfo SystemClassNamed(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), 0};
  }
  static TypeInfo ClassNamed(std::string name, std::int32_t libraryId) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), libraryId};
  }
  bool operator==(const TypeInfo&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};
// A member or element that is an object: a class instance, an array or a
// string, found in Message::objects under this id.
struct Reference {
  std::int32_t id = 0;
  bool operator==(const Reference&) const = default;
};
struct Char {
  char32_t codePoint = 0;
  bool operator==(const Char&) const = default;
};
// A .NET decimal: a 96-bit magnitude scaled down by a power of ten, kept as
// numbers so that Value stays small and trivially copyable. The message holds
// it as invariant text ("-12.50"); Text() gives that text back exactly.
struct Decimal {
  std::uint64_t low = 0;
  std::uint32_t high = 0;
  std::uint8_t scale = 0;  // digits after the point, at most 28
  bool negative = false;

  // Refuses anything but an optional "-", up to 29 digits with an optional
  // fraction, and magnitudes past 96 bits.
  static std::optional<Decimal> FromText(std::string_view text);
  std::string Text() const;
  bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
  std::int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};
struct DateTime {
  std::uint64_t value = 0;  // ticks in the low 62 bits, the kind in the top two
  bool operator==(const DateTime&) const = default;
};

using Value = std::variant<Null, Reference, bool, std::uint8_t, std::int8_t, std::int16_t,
                           std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                           float, double, Char, Decimal, TimeSpan, DateTime>;

// The primitive type a value is written as, or nullopt for Null and Reference.
std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value);

// One class definition. Later instances in the same message reuse it by id.
struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;      // one per member; Object when the record had no types
  std::optional<std::int32_t> libraryId;  // absent for the runtime's own classes

  // Index of the member with this name, or -1.
  int MemberIndex(std::string_view memberName) const;
  bool operator==(const ClassInfo&) const = default;
};

// Members and elements live in the message's storage when read.
using Values = std::pmr::vector<Value>;

struct ClassObject {
  std::size_t classIndex = 0;  // into Message::classes
  Values members;              // in the order of the class's member names
};

struct ArrayObject {
  TypeInfo elementType;
  Values elements;
};

struct StringObject {
  std::string value;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Message {
  // Backs the member and element vectors of the objects read, which are many
  // and small. Declared first so that it outlives the objects; the
  // assignments below drop the old objects before the old storage.
  std::shared_ptr<std::pmr::memory_resource> storage =
      std::make_shared<std::pmr::monotonic_buffer_resource>();

  std::int32_t rootId = 1;
  std::map<std::int32_t, std::string> libraries;
  std::vector<ClassInfo> classes;
  // Sorted by id, each id once. A negative id marks a value-type instance; the
  // writer lays those out inline where they are used, as .NET does.
  std::vector<std::pair<std::int32_t, Object>> objects;

  const Object* Find(std::int32_t id) const;
  Object* Find(std::int32_t id);
  // The object with this id; FormatError when there is none.
  const Object& Get(std::int32_t id) const;
  Object& Get(std::int32_t id);
  // Adds an object in id order; false when the id is taken.
  bool Add(std::int32_t id, Object object);
  const Object& Root() const { return Get(rootId); }
  const ClassInfo& ClassOf(const ClassObject& object) const {
    return classes.at(object.classIndex);
  }

  // Adds a class definition and returns its index.
  std::size_t AddClass(ClassInfo info);

  Message() = default;
  Message(const Message&) = default;
  Message(Message&&) noexcept = default;
  Message& operator=(const Message& other);
  Message& operator=(Message&& other) noexcept;
  ~Message() = default;
};

}  // namespace nrbf
