/*
 * Turns an in-memory message into a byte stream in two layers: a layout pass decides which records
 * appear, in what order and under which ids, and RecordWriter appends each record to one byte
 * buffer. Layout starts at the root object, places some targets inside the record that refers to
 * them and queues the others until the current object is complete. Ids are handed out in the order
 * objects and libraries are first met, so model ids never reach the output unchanged by design. A
 * model that cannot be expressed raises std::invalid_argument, and no bytes are returned.
 */
#include "data/nrbf/Writer.h"

#include <bit>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace nrbf {

namespace {

// Value-type instances deeper than this are written as references instead of
// inline, which keeps the recursion bounded for any model.
constexpr int kMaxInlineDepth = 32;

// Marked noreturn because callers test a pointer, iterator or optional, call this, and then
// dereference it without an else branch.
[[noreturn]] void Invalid(const std::string& reason) {
  throw std::invalid_argument(reason);
}

// Holds the state of one write. Objects are reached only by following references from the root, so
// an object that nothing reachable points to is left out.
class LayoutWriter {
 public:
  explicit LayoutWriter(const Message& message) : message_(message) {}

  std::vector<std::uint8_t> Run() {
    // The header comes first and names the root, so the root's id is assigned before its record
    // exists. It is the first id given out: 1, or -1 for a negative model id.
    out_.Header(Assign(message_.rootId));
    WriteObject(message_.rootId, 0);
    while (!queue_.empty()) {
      const std::int32_t id = queue_.front();
      queue_.pop_front();
      // A queued object may have been written inline before its turn came, so it is checked again
      // here; otherwise it would appear twice under one id. Depth restarts at 0 for each queued
      // object.
      if (!written_.contains(id)) WriteObject(id, 0);
    }
    out_.End();
    return out_.Take();
  }

 private:
  // Written ids follow writing order; value types keep a negative sign.
  std::int32_t Assign(std::int32_t modelId) {
    // Repeated calls return the same id, which lets a reference be written before its target. If
    // model id -7 is the third id requested, it becomes -3 and stays -3.
    auto [it, isNew] = ids_.try_emplace(modelId, 0);
    if (isNew) {
      const std::int32_t next = nextId_++;
      it->second = modelId < 0 ? -next : next;
    }
    return it->second;
  }

  // Emits the library record on first use, so this must run before the record that mentions the id
  // is started, or the two would be interleaved.
  std::int32_t Library(std::int32_t modelId) {
    if (const auto it = libraries_.find(modelId); it != libraries_.end()) return it->second;
    const auto name = message_.libraries.find(modelId);
    if (name == message_.libraries.end()) Invalid("undefined library " + std::to_string(modelId));
    // Libraries draw from the same counter as objects, so their ids never share a number.
    const std::int32_t id = nextId_++;
    libraries_.emplace(modelId, id);
    out_.Library(id, name->second);
    return id;
  }

  const Object& Get(std::int32_t id) const {
    const Object* object = message_.Find(id);
    if (!object) Invalid("reference to undefined object " + std::to_string(id));
    return *object;
  }

  void WriteObject(std::int32_t modelId, int depth) {
    // Marked before the contents are written, so an object that refers back to itself, directly or
    // through others, yields a MemberReference instead of endless recursion.
    written_.insert(modelId);
    const std::int32_t id = Assign(modelId);
    const Object& object = Get(modelId);
    if (const auto* instance = std::get_if<ClassObject>(&object)) {
      WriteClass(id, *instance, depth);
    } else if (const auto* array = std::get_if<ArrayObject>(&object)) {
      WriteArray(id, *array, depth);
    } else {
      out_.String(id, std::get<StringObject>(object).value);
    }
  }

  // The first instance of a class carries the full definition; later ones only name the object
  // that carried it. Member values follow in declaration order with no count or names, so the
  // sizes are checked first.
  void WriteClass(std::int32_t id, const ClassObject& object, int depth) {
    if (object.classIndex >= message_.classes.size()) {
      Invalid("undefined class " + std::to_string(object.classIndex));
    }
    const ClassInfo& info = message_.classes[object.classIndex];
    if (info.memberTypes.size() != info.memberNames.size() ||
        object.members.size() != info.memberNames.size()) {
      Invalid("members of an instance of " + info.name + " do not match its class");
    }
    if (const auto it = classIds_.find(object.classIndex); it != classIds_.end()) {
      out_.ClassWithId(id, it->second);
    } else {
      // Works on a copy because the message is const and its library ids must be replaced with
      // written ones. All library records are out before the definition begins.
      ClassInfo renumbered = info;
      if (info.libraryId) renumbered.libraryId = Library(*info.libraryId);
      for (TypeInfo& type : renumbered.memberTypes) {
        if (type.binary == BinaryType::Class) type.libraryId = Library(type.libraryId);
      }
      out_.ClassDefinition(id, renumbered);
      // Registered before the members are written, so a nested instance of the same class already
      // finds the definition.
      classIds_.emplace(object.classIndex, id);
    }
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      const TypeInfo& type = info.memberTypes[i];
      // Members declared primitive are bare values, since the class definition gives their type.
      // Other members need a record of their own, even when null.
      if (type.binary == BinaryType::Primitive) {
        WritePrimitive(type.primitive, object.members[i], info.memberNames[i]);
      } else {
        WriteSlot(object.members[i], depth);
      }
    }
  }

  void WriteArray(std::int32_t id, const ArrayObject& array, int depth) {
    // Lengths are signed 32-bit in the format. This bound also makes the cast of a null run below
    // lossless.
    if (array.elements.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
      Invalid("array too long");
    }
    const auto length = static_cast<std::int32_t>(array.elements.size());
    const TypeInfo& type = array.elementType;
    switch (type.binary) {
      case BinaryType::Primitive:
        out_.ArraySinglePrimitive(id, length, type.primitive);
        // Primitive elements are packed back to back without records, so the null-run loop below
        // does not apply to them.
        for (const Value& element : array.elements) WritePrimitive(type.primitive, element, "[]");
        return;
      case BinaryType::Object:
        out_.ArraySingleObject(id, length);
        break;
      case BinaryType::String:
        out_.ArraySingleString(id, length);
        break;
      default: {
        TypeInfo renumbered = type;
        if (type.binary == BinaryType::Class) renumbered.libraryId = Library(type.libraryId);
        out_.BinaryArray(id, length, renumbered);
      }
    }
    // Consecutive nulls collapse into one record. For null, null, null, reference, the first pass
    // writes Nulls(3) and moves i to 3, and the second writes the reference.
    for (std::size_t i = 0; i < array.elements.size();) {
      std::size_t run = 0;
      while (i + run < array.elements.size() &&
             std::holds_alternative<Null>(array.elements[i + run])) {
        ++run;
      }
      if (run > 0) {
        out_.Nulls(static_cast<std::int32_t>(run));
        i += run;
      } else {
        WriteSlot(array.elements[i++], depth);
      }
    }
  }

  // The value's own type must equal the declared one, because its width is all a reader has to
  // find the next value. The member name is used only in the error text.
  void WritePrimitive(PrimitiveType type, const Value& value, const std::string& member) {
    if (PrimitiveTypeOf(value) != type) {
      Invalid("value of " + member + " does not match its primitive type " +
              std::to_string(static_cast<int>(type)));
    }
    out_.Primitive(value);
  }

  void WriteSlot(const Value& value, int depth) {
    if (std::holds_alternative<Null>(value)) {
      out_.ObjectNull();
    } else if (const auto* reference = std::get_if<Reference>(&value)) {
      WriteReference(reference->id, depth);
    } else {
      out_.MemberPrimitiveTyped(value);
    }
  }

  // Chooses between a reference to something already written, an inline object and a forward
  // reference. The target is looked up first, so an undefined id is refused before it gets a
  // number.
  void WriteReference(std::int32_t id, int depth) {
    const Object& target = Get(id);
    if (written_.contains(id)) {
      out_.MemberReference(ids_.at(id));
    } else if (std::holds_alternative<StringObject>(target) ||
               (id < 0 && depth < kMaxInlineDepth)) {
      WriteObject(id, depth + 1);
    } else {
      out_.MemberReference(Assign(id));
      // Several references may precede the target, but it is queued once.
      if (queued_.insert(id).second) queue_.push_back(id);
    }
  }

  const Message& message_;
  RecordWriter out_;
  // Next unused number for objects and libraries alike; 0 is never given out.
  std::int32_t nextId_ = 1;
  std::unordered_map<std::int32_t, std::int32_t> ids_;        // model id -> written id
  std::unordered_map<std::int32_t, std::int32_t> libraries_;  // model id -> written id
  std::unordered_map<std::size_t, std::int32_t> classIds_;    // class index -> defining object
  std::unordered_set<std::int32_t> written_;
  std::unordered_set<std::int32_t> queued_;
  std::deque<std::int32_t> queue_;
};

// Visitor with one overload per alternative of Value. It writes only the payload, without a type
// tag, so callers must have fixed the type beforehand.
struct PrimitiveEncoder {
  RecordWriter& out;
  void operator()(const Null&) const { Invalid("null is not a primitive value"); }
  void operator()(const Reference&) const { Invalid("a reference is not a primitive value"); }
  void operator()(bool value) const { out.Byte(value ? 1 : 0); }
  void operator()(std::uint8_t value) const { out.Byte(value); }
  void operator()(std::int8_t value) const { out.Byte(static_cast<std::uint8_t>(value)); }
  void operator()(std::int16_t value) const { out.Unsigned(static_cast<std::uint16_t>(value), 2); }
  void operator()(std::uint16_t value) const { out.Unsigned(value, 2); }
  void operator()(std::int32_t value) const { out.Int32(value); }
  void operator()(std::uint32_t value) const { out.Unsigned(value, 4); }
  void operator()(std::int64_t value) const { out.Unsigned(static_cast<std::uint64_t>(value), 8); }
  void operator()(std::uint64_t value) const { out.Unsigned(value, 8); }
  void operator()(float value) const { out.Unsigned(std::bit_cast<std::uint32_t>(value), 4); }
  void operator()(double value) const { out.Unsigned(std::bit_cast<std::uint64_t>(value), 8); }
  void operator()(const Decimal& value) const { out.LengthPrefixedString(value.Text()); }
  void operator()(const TimeSpan& value) const {
    out.Unsigned(static_cast<std::uint64_t>(value.ticks), 8);
  }
  void operator()(const DateTime& value) const { out.Unsigned(value.value, 8); }
  // Encodes the code point as UTF-8 in one to four bytes with no length prefix. For example,
  // U+20AC takes the three-byte branch and becomes E2 82 AC.
  void operator()(const Char& value) const {
    const char32_t c = value.codePoint;
    if (c < 0x80) {
      out.Byte(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
      out.Byte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
      out.Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.Byte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
      out.Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      out.Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
      out.Byte(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
      out.Byte(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
      out.Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      out.Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else {
      Invalid("Char out of range");
    }
  }
};

}  // namespace

// Each call uses a fresh writer, so numbering restarts and nothing carries over between messages.
std::vector<std::uint8_t> Write(const Message& message) {
  return LayoutWriter(message).Run();
}

void RecordWriter::Int32(std::int32_t value) {
  Unsigned(static_cast<std::uint32_t>(value), 4);
}

void RecordWriter::Single(float value) {
  Unsigned(std::bit_cast<std::uint32_t>(value), 4);
}

// Appends the low size bytes, least significant first, whatever the host's byte order. With size
// 2, 0x1234 becomes 34 12. The size must not exceed 8, the length of the local buffer.
void RecordWriter::Unsigned(std::uint64_t value, int size) {
  std::uint8_t little[8];
  for (int i = 0; i < size; ++i) little[i] = static_cast<std::uint8_t>(value >> (8 * i));
  bytes_.insert(bytes_.end(), little, little + size);
}

void RecordWriter::LengthPrefixedString(std::string_view value) {
  if (value.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
    Invalid("string too long");
  }
  auto length = static_cast<std::uint32_t>(value.size());
  // The length counts bytes, not characters, and is split into 7-bit groups, lowest first, with
  // the high bit set while more follow. A length of 300 gives AC 02. The do-while ensures an empty
  // string still writes one zero byte.
  do {
    const auto group = static_cast<std::uint8_t>(length & 0x7F);
    length >>= 7;
    Byte(length != 0 ? (group | 0x80) : group);
  } while (length != 0);
  bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void RecordWriter::Primitive(const Value& value) {
  std::visit(PrimitiveEncoder{*this}, value);
}

// Appends the extra data that some kinds of type need after their kind byte; kinds that fall to
// the default add nothing.
void RecordWriter::TypeDetails(const TypeInfo& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      Byte(static_cast<std::uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      LengthPrefixedString(type.className);
      break;
    case BinaryType::Class:
      LengthPrefixedString(type.className);
      Int32(type.libraryId);
      break;
    default:
      break;
  }
}

void RecordWriter::Header(std::int32_t rootId, std::int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(headerId);
  Int32(1);
  Int32(0);
}

void RecordWriter::Library(std::int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(id);
  LengthPrefixedString(name);
}

void RecordWriter::ClassDefinition(std::int32_t objectId, const ClassInfo& info) {
  // The presence of a library id selects the record type and also decides whether the id is
  // written at the end, so both tests must agree.
  Record(info.libraryId ? RecordType::ClassWithMembersAndTypes
                        : RecordType::SystemClassWithMembersAndTypes);
  Int32(objectId);
  LengthPrefixedString(info.name);
  Int32(static_cast<std::int32_t>(info.memberNames.size()));
  for (const std::string& name : info.memberNames) LengthPrefixedString(name);
  // All kind bytes come before any details, hence two passes over the same list. The one count
  // written covers names and types, so both lists must be equally long.
  for (const TypeInfo& type : info.memberTypes) Byte(static_cast<std::uint8_t>(type.binary));
  for (const TypeInfo& type : info.memberTypes) TypeDetails(type);
  if (info.libraryId) Int32(*info.libraryId);
}

void RecordWriter::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
  Record(RecordType::ClassWithId);
  Int32(objectId);
  Int32(metadataId);
}

void RecordWriter::String(std::int32_t objectId, std::string_view value) {
  Record(RecordType::BinaryObjectString);
  Int32(objectId);
  LengthPrefixedString(value);
}

void RecordWriter::ArraySinglePrimitive(std::int32_t objectId, std::int32_t length,
                                        PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(objectId);
  Int32(length);
  Byte(static_cast<std::uint8_t>(type));
}

void RecordWriter::ArraySingleObject(std::int32_t objectId, std::int32_t length) {
  Record(RecordType::ArraySingleObject);
  Int32(objectId);
  Int32(length);
}

void RecordWriter::ArraySingleString(std::int32_t objectId, std::int32_t length) {
  Record(RecordType::ArraySingleString);
  Int32(objectId);
  Int32(length);
}

void RecordWriter::BinaryArray(std::int32_t objectId, std::int32_t length,
                               const TypeInfo& element) {
  Record(RecordType::BinaryArray);
  Int32(objectId);
  Byte(0);  // single-dimensional
  // One dimension, so exactly one length follows.
  Int32(1);
  Int32(length);
  Byte(static_cast<std::uint8_t>(element.binary));
  TypeDetails(element);
}

void RecordWriter::MemberReference(std::int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

void RecordWriter::MemberPrimitiveTyped(const Value& value) {
  const auto type = PrimitiveTypeOf(value);
  // Checked before the record starts, so a null or reference leaves no partial record behind.
  // Unlike WritePrimitive's output, this form carries its type, since the slot's declaration does
  // not supply one.
  if (!type) Invalid("MemberPrimitiveTyped needs a primitive value");
  Record(RecordType::MemberPrimitiveTyped);
  Byte(static_cast<std::uint8_t>(*type));
  Primitive(value);
}

void RecordWriter::ObjectNull() {
  Record(RecordType::ObjectNull);
}

// Picks the shortest form: 1 uses ObjectNull, 2 to 255 fit a one-byte count, and 256 or more take
// a 32-bit count. Zero or less writes nothing.
void RecordWriter::Nulls(std::int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    ObjectNull();
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void RecordWriter::End() {
  Record(RecordType::MessageEnd);
}

}  // namespace nrbf
