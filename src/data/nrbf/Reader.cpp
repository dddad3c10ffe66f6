/*
 * Decodes the bytes of a message in one forward pass. MessageReader takes records from a Cursor
 * and stores classes, libraries and objects in message_, with ReadObject, ReadMembers,
 * ReadElements and ReadSlot calling each other for nested records. References and library uses may
 * point forward, so they are noted with their offsets and checked after the end record, once the
 * objects are sorted by id. Failed checks throw FormatError with a byte offset. Run moves the
 * message out, so a reader serves one call.
 */
#include "data/nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace nrbf {

namespace {

// The names are indexed by code and must stay in the order of RecordType. Code 9 gives "record
// type 9 (MemberReference)", while a code without a name gives the number alone.
std::string RecordLabel(std::uint8_t code) {
  static constexpr const char* kNames[] = {
      "SerializedStreamHeader",
      "ClassWithId",
      "SystemClassWithMembers",
      "ClassWithMembers",
      "SystemClassWithMembersAndTypes",
      "ClassWithMembersAndTypes",
      "BinaryObjectString",
      "BinaryArray",
      "MemberPrimitiveTyped",
      "MemberReference",
      "ObjectNull",
      "MessageEnd",
      "BinaryLibrary",
      "ObjectNullMultiple256",
      "ObjectNullMultiple",
      "ArraySinglePrimitive",
      "ArraySingleObject",
      "ArraySingleString",
  };
  std::string label = "record type " + std::to_string(code);
  if (code < std::size(kNames)) {
    label += std::string(" (") + kNames[code] + ")";
  } else if (code == 21 || code == 22) {
    label += code == 21 ? " (MethodCall)" : " (MethodReturn)";
  }
  return label;
}

// Has to agree with the cases of ReadObject, since Run and ReadSlot use it to decide what to pass
// there. A code outside the enum is a valid value of its byte type and lands in the default.
bool IsObjectRecord(std::uint8_t code) {
  switch (static_cast<RecordType>(code)) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
  }
}

// Bytes a value of this type takes at least; bounds array lengths before any
// allocation.
std::size_t MinimumSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      // Covers the one-byte types, a Char of one byte, and a Decimal, whose length prefix alone
      // takes a byte.
      return 1;
  }
}

// Little-endian reads that never pass the end of the input.
class Cursor {
 public:
  // The bytes are borrowed and must outlive the cursor and the views it returns.
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  [[noreturn]] void Fail(const std::string& reason) const { throw FormatError(reason, pos_); }
  [[noreturn]] static void FailAt(std::size_t at, const std::string& reason) {
    throw FormatError(reason, at);
  }
  // Out of line: the checks on every read stay small.
  [[noreturn, gnu::noinline, gnu::cold]] void FailEnd(const char* what) const {
    Fail(std::string("input ends inside ") + what);
  }

  void Need(std::size_t count, const char* what) const {
    // Comparing with what remains, and not adding to the position, keeps a huge count from
    // wrapping around.
    if (count > remaining()) [[unlikely]]
      FailEnd(what);
  }

  std::uint8_t U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }

  // On a little-endian machine the bytes are the value: one load.
  template <std::size_t Size>
  std::uint64_t Unsigned(const char* what) {
    Need(Size, what);
    // Starts at zero because a read of fewer than 8 bytes fills just the low ones: 01 02 gives
    // 513.
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, bytes_.data() + pos_, Size);
    } else {
      for (std::size_t i = 0; i < Size; ++i) {
        value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
      }
    }
    pos_ += Size;
    return value;
  }

  std::int32_t I32(const char* what) {
    // The bits are kept and read as signed, so FF FF FF FF gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned<4>(what)));
  }

  // A length-prefixed UTF-8 string: the byte count in 7-bit groups, at most
  // five of them, then the bytes.
  std::string String(const char* what) { return std::string(StringView(what)); }

  // Returns a view into the input without copying. Each prefix byte adds seven bits, lowest first,
  // and its top bit says that another follows: AC 02 gives 44 + 2 * 128 = 300.
  std::string_view StringView(const char* what) {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0; i < 5; ++i) {
      const std::uint8_t byte = U8(what);
      // The fifth byte may add three bits at most, which keeps the length within a positive Int32.
      // The mask also covers the continuation bit, so no sixth byte can be asked for.
      if (i == 4 && (byte & 0xF8) != 0) FailAt(start, std::string("bad length prefix of ") + what);
      length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    Need(length, what);
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  bool AllZeroFromHere(std::size_t& firstNonZero) const {
    for (std::size_t i = pos_; i < bytes_.size(); ++i) {
      if (bytes_[i] != 0) {
        firstNonZero = i;
        return false;
      }
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// State of one decode. The offsets kept beside ids let the checks made after the pass still name
// the place in the input where the fault lies.
class MessageReader {
 public:
  MessageReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : in_(bytes), limits_(limits), elementBudget_(limits.maxArrayElements) {
    // Values take about twice their encoded size in memory; a first buffer of
    // that size usually holds them all.
    message_.storage =
        std::make_shared<std::pmr::monotonic_buffer_resource>(2 * bytes.size() + 256);
    // Objects take ten bytes or more as a rule; reserving spares regrowing.
    message_.objects.reserve(std::min<std::size_t>(bytes.size() / 10, 1 << 16));
    // Grows in step with the objects, one offset for each, and so gets the same room: 1000 bytes
    // of input reserve about 100 places in both.
    offsets_.reserve(message_.objects.capacity());
    // A message holds a few classes, libraries and references as a rule.
    message_.classes.reserve(8);
    // Each entry pairs an id with the offset of the reference record, for the check in Resolve.
    references_.reserve(16);
    libraryUses_.reserve(8);
  }

  Message Run() {
    // Told apart here, since otherwise the header read would report input that ends inside the
    // header.
    if (in_.remaining() == 0) in_.Fail("empty message");
    ReadHeader();
    for (;;) {
      const std::size_t start = in_.offset();
      // The label completes the cursor's error, which then reads "input ends inside the message
      // (no end record)".
      const std::uint8_t code = in_.U8("the message (no end record)");
      if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
        ReadLibrary();
      } else if (IsObjectRecord(code)) {
        // The returned id is not needed at top level: Define has already stored the object.
        ReadObject(code, start);
      } else {
        Cursor::FailAt(start, "unexpected " + RecordLabel(code) + " at top level");
      }
    }
    // Zero bytes after the end record are accepted; the first other byte is reported at its own
    // offset.
    std::size_t nonZero = 0;
    if (!in_.AllZeroFromHere(nonZero)) Cursor::FailAt(nonZero, "data after the end record");
    // Resolve looks objects up through Message::Find, which needs them sorted, so the order of
    // these two calls matters.
    SortObjects();
    Resolve();
    return std::move(message_);
  }

 private:
  // Tells ReadSlot where the value goes: a run of nulls is valid among array elements but not for
  // a member, and the error texts differ.
  enum class Slot { Member, Element };

  // Counts one level of nesting for the lifetime of a ReadObject call, whichever return or
  // exception ends it. A copy would count down twice, so copying is deleted.
  struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
  };

  void ReadHeader() {
    // The header is one byte and four Int32 values, 17 bytes in all. The root id starts at byte 1
    // and the major version at byte 9, the fixed offsets used in the errors here and in Resolve.
    if (in_.U8("the stream header") != 0) Cursor::FailAt(0, "missing stream header");
    message_.rootId = in_.I32("the stream header");
    in_.I32("the stream header");  // header id: only meaningful for remoting
    const std::int32_t major = in_.I32("the stream header");
    const std::int32_t minor = in_.I32("the stream header");
    if (major != 1 || minor != 0) {
      Cursor::FailAt(
          9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
  }

  void ReadLibrary() {
    const std::size_t start = in_.offset();
    const std::int32_t id = in_.I32("a library record");
    std::string name = in_.String("a library name");
    // emplace leaves the first definition in place when the id is taken and reports it through the
    // flag.
    if (!message_.libraries.emplace(id, std::move(name)).second) {
      Cursor::FailAt(start, "library " + std::to_string(id) + " is defined twice");
    }
  }

  std::int32_t ReadLibraryUse() {
    const std::size_t at = in_.offset();
    const std::int32_t id = in_.I32("a library id");
    // The library record may come later in the input, so the id is checked in Resolve and not
    // here.
    libraryUses_.emplace_back(id, at);
    return id;
  }

  std::int32_t ReadObjectId() {
    const std::size_t start = in_.offset();
    const std::int32_t id = in_.I32("an object id");
    // Negative ids pass, as they mark value-type instances.
    if (id == 0) Cursor::FailAt(start, "object id 0 is not valid");
    return id;
  }

  // Objects are stored in reading order (an inline object before its
  // container) and sorted by id at the end, where duplicates are refused.
  // Built in place from its kind: moving an Object costs as much as reading
  // a small record's members.
  template <class Kind>
  std::int32_t Define(std::int32_t id, Kind&& object, std::size_t start) {
    message_.objects.emplace_back(std::piecewise_construct, std::forward_as_tuple(id),
                                  std::forward_as_tuple(std::forward<Kind>(object)));
    // Appended together with the object, so offsets_[i] belongs to objects[i] until SortObjects
    // reorders the objects.
    offsets_.push_back(start);
    return id;
  }

  // The class that the record of objectId defined. Registered when that
  // record's header is read, so a member may reuse its container's class.
  std::size_t ClassOf(std::int32_t objectId, std::size_t at) const {
    // The lookup sees only classes whose records have been read so far, so unlike an object
    // reference, a class reference cannot point forward.
    const auto it = definitions_.find(objectId);
    if (it == definitions_.end()) {
      Cursor::FailAt(
          at, "class of object " + std::to_string(objectId) + " is not defined before its reuse");
    }
    return it->second;
  }

  void SortObjects() {
    auto& objects = message_.objects;
    // When PlaceInRange gives up it has not moved any object yet, so the sort below starts from
    // the full list in reading order.
    if (PlaceInRange()) return;
    // Sorting (id, position) pairs orders equal ids by position, so the later
    // record of a duplicate is the one named.
    std::vector<std::pair<std::int32_t, std::uint32_t>> order(objects.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = {objects[i].first, i};
    std::sort(order.begin(), order.end());
    // After sorting, equal ids are neighbours, so comparing each entry with the one before finds
    // every duplicate.
    for (std::size_t k = 1; k < order.size(); ++k) {
      if (order[k].first == order[k - 1].first) {
        Cursor::FailAt(offsets_[order[k].second],
                       "object " + std::to_string(order[k].first) + " is defined twice");
      }
    }
    std::vector<std::pair<std::int32_t, Object>> sorted;
    sorted.reserve(objects.size());
    // Just the small pairs were sorted; each object is moved once, straight to its final place.
    for (const auto& [id, i] : order) sorted.push_back(std::move(objects[i]));
    objects = std::move(sorted);
  }

  // Writers number objects densely (BinaryFormatter counts value types down
  // from -1 and the rest up from 1): ids within a range about the size of the
  // message go straight to their places. False leaves anything else,
  // duplicates included, to the sort.
  bool PlaceInRange() {
    auto& objects = message_.objects;
    const std::size_t n = objects.size();
    if (n == 0) return true;
    const auto [lo, hi] =
        std::minmax_element(objects.begin(), objects.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
    // Computed in 64 bits, as the lowest and highest Int32 ids lie further apart than an Int32 can
    // hold. Ids from -2 to 5 give a span of 8.
    const std::int64_t first = lo->first, span = std::int64_t{hi->first} - first + 1;
    // Ties the table's size to the number of objects: ten objects allow a span of 36, while two
    // objects with ids 1 and 2000000000 go to the sort and no table is allocated.
    if (span > static_cast<std::int64_t>(2 * n + 16)) return false;
    // Maps id minus first to a position in objects, with UINT32_MAX marking an id that no object
    // has.
    std::vector<std::uint32_t> place(static_cast<std::size_t>(span), UINT32_MAX);
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t& slot = place[static_cast<std::size_t>(objects[i].first - first)];
      // A taken slot means a duplicate id. The sort finds it again and can name the later record.
      if (slot != UINT32_MAX) return false;
      slot = i;
    }
    std::vector<std::pair<std::int32_t, Object>> sorted;
    sorted.reserve(n);
    // Walking the table visits ids in ascending order. Objects read with ids 3, 1, -1 fill slots
    // 4, 2 and 0, and come out as -1, 1, 3 with the empty slots skipped.
    for (const std::uint32_t i : place)
      if (i != UINT32_MAX) sorted.push_back(std::move(objects[i]));
    objects = std::move(sorted);
    return true;
  }

  std::int32_t ReadLength(const char* what) {
    const std::size_t start = in_.offset();
    const std::int32_t length = in_.I32(what);
    // With negatives refused, callers can cast the length to size_t without changing its value.
    if (length < 0) Cursor::FailAt(start, "negative " + std::string(what));
    return length;
  }

  PrimitiveType ReadPrimitiveType() {
    const std::size_t start = in_.offset();
    const auto type = static_cast<PrimitiveType>(in_.U8("a primitive type"));
    // Checked as the type is read, so ReadPrimitive is not handed an invalid code from the input
    // later, when the offset of the type byte is gone.
    if (!IsValuePrimitive(type)) {
      Cursor::FailAt(start, "invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
    return type;
  }

  void ReadTypeDetails(TypeInfo& type) {
    // Each kind must take exactly its own details from the input, or the records after it would be
    // read from the wrong byte. The kinds in the default have none.
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = ReadPrimitiveType();
        break;
      case BinaryType::SystemClass:
        type.className = in_.String("a class name");
        break;
      case BinaryType::Class:
        type.className = in_.String("a class name");
        type.libraryId = ReadLibraryUse();
        break;
      default:
        break;
    }
  }

  BinaryType ReadBinaryType() {
    const std::size_t start = in_.offset();
    const std::uint8_t code = in_.U8("a member type");
    // PrimitiveArray has the highest code of the enum, so one comparison covers all invalid
    // values.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      Cursor::FailAt(start, "invalid member type " + std::to_string(code));
    }
    return static_cast<BinaryType>(code);
  }

  // Inlined into its callers' loops: most members are one primitive each.
  [[gnu::always_inline]] Value ReadPrimitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean:
        // Any byte other than zero counts as true.
        return in_.U8("a Boolean") != 0;
      case PrimitiveType::Byte:
        return in_.U8("a Byte");
      case PrimitiveType::SByte:
        return static_cast<std::int8_t>(in_.U8("an SByte"));
      case PrimitiveType::Char:
        return ReadChar();
      case PrimitiveType::Decimal: {
        // Kept so that malformed text is reported where its length prefix starts and not after its
        // end.
        const std::size_t start = in_.offset();
        const auto decimal = Decimal::FromText(in_.StringView("a Decimal"));
        if (!decimal) Cursor::FailAt(start, "malformed Decimal text");
        return *decimal;
      }
      case PrimitiveType::Double:
        // Takes the bit pattern as it is, NaN and infinities included. Refusing those is left to
        // whoever reads the value, as MemberReader::Single does.
        return std::bit_cast<double>(in_.Unsigned<8>("a Double"));
      case PrimitiveType::Int16:
        return static_cast<std::int16_t>(in_.Unsigned<2>("an Int16"));
      case PrimitiveType::UInt16:
        return static_cast<std::uint16_t>(in_.Unsigned<2>("a UInt16"));
      case PrimitiveType::Int32:
        return in_.I32("an Int32");
      case PrimitiveType::UInt32:
        return static_cast<std::uint32_t>(in_.Unsigned<4>("a UInt32"));
      case PrimitiveType::Int64:
        return static_cast<std::int64_t>(in_.Unsigned<8>("an Int64"));
      case PrimitiveType::UInt64:
        return in_.Unsigned<8>("a UInt64");
      case PrimitiveType::Single:
        return std::bit_cast<float>(static_cast<std::uint32_t>(in_.Unsigned<4>("a Single")));
      case PrimitiveType::TimeSpan:
        return TimeSpan{static_cast<std::int64_t>(in_.Unsigned<8>("a TimeSpan"))};
      case PrimitiveType::DateTime:
        return DateTime{in_.Unsigned<8>("a DateTime")};
      default:
        // Fail does not return, so this path needs no value.
        in_.Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
  }

  // One UTF-8 encoded character.
  Char ReadChar() {
    const std::size_t start = in_.offset();
    const std::uint8_t lead = in_.U8("a Char");
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) return Char{lead};
    // Leads 80 to BF are continuation bytes, and C0 and C1 could encode only values that fit in
    // one byte, so none of them starts a character.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      code = lead & 0x1F;
      minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      code = lead & 0x0F;
      minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      code = lead & 0x07;
      minimum = 0x10000;
    } else {
      Cursor::FailAt(start, "invalid UTF-8 in a Char");
    }
    for (int i = 0; i < extra; ++i) {
      const std::uint8_t next = in_.U8("a Char");
      if ((next & 0xC0) != 0x80) Cursor::FailAt(start, "invalid UTF-8 in a Char");
      // Each further byte adds six bits: C3 A9 gives 3 * 64 + 41 = 233.
      code = (code << 6) | (next & 0x3F);
    }
    // The minimum refuses characters written longer than needed: E0 80 80 decodes to 0, below
    // 0x800. The upper bound is still needed after the lead check, since F4 90 80 80 gives
    // 0x110000.
    if (code < minimum || code > 0x10FFFF) Cursor::FailAt(start, "invalid UTF-8 in a Char");
    return Char{code};
  }

  // A pmr vector keeps the resource it was built with, so vectors for the message start here and
  // not from a default-built Values.
  Values NewValues() { return Values(message_.storage.get()); }

  Values ReadPrimitives(PrimitiveType type, std::int32_t length) {
    // The 64-bit product cannot overflow: the largest length times 8 stays below 2^34. An array of
    // 1000 Int32 values needs 4000 bytes to be left in the input before anything is reserved.
    const std::uint64_t needed = std::uint64_t(length) * MinimumSize(type);
    if (needed > in_.remaining()) {
      in_.Fail("array of " + std::to_string(length) + " elements overruns the input");
    }
    Values values = NewValues();
    values.reserve(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) values.push_back(ReadPrimitive(type));
    return values;
  }

  Values ReadElements(const TypeInfo& elementType, std::int32_t length) {
    if (elementType.binary == BinaryType::Primitive) {
      // Primitive arrays do not draw on the element budget, because each element takes up input of
      // its own and the length is checked against that.
      return ReadPrimitives(elementType.primitive, length);
    }
    const auto count = static_cast<std::size_t>(length);
    // A short record can stand for a long run of nulls, so the input's size does not bound these
    // arrays. The budget is shared by the whole message: with a limit of 100, an array of 60
    // leaves 40, and a following one of 50 is refused.
    if (count > elementBudget_) {
      in_.Fail("arrays hold more than " + std::to_string(limits_.maxArrayElements) + " elements");
    }
    elementBudget_ -= count;
    Values elements = NewValues();
    // The claimed count may be far larger than the input could fill with single records, so no
    // more places are reserved than bytes remain. A run of nulls grows the vector when it is
    // really there.
    elements.reserve(std::min(count, in_.remaining()));
    // Counts elements and not records, as one record may fill many places.
    while (elements.size() < count) {
      const std::size_t start = in_.offset();
      // Cleared for each record: ReadSlot sets it for a run of nulls only, and zero means that the
      // returned value counts.
      std::int32_t nullRun = 0;
      Value value = ReadSlot(Slot::Element, nullRun);
      if (nullRun > 0) {
        // The size is below count inside the loop, so the subtraction cannot wrap. With 10
        // elements declared and 7 read, a run of 3 fits and a run of 4 is refused.
        if (static_cast<std::size_t>(nullRun) > count - elements.size()) {
          Cursor::FailAt(start, "run of " + std::to_string(nullRun) + " nulls overruns the array");
        }
        // The Null that ReadSlot returned is part of the run and is not added separately.
        elements.insert(elements.end(), static_cast<std::size_t>(nullRun), Null{});
      } else {
        elements.push_back(std::move(value));
      }
    }
    return elements;
  }

  // A record standing for a member or an array element.
  Value ReadSlot(Slot slot, std::int32_t& nullRun) {
    // Goes round again only after a library record, which may stand before the record that fills
    // the slot but is no value itself.
    for (;;) {
      const std::size_t start = in_.offset();
      const std::uint8_t code = in_.U8(slot == Slot::Member ? "a member" : "an array element");
      switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          return Null{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (slot != Slot::Element) Cursor::FailAt(start, "run of nulls outside an array");
          nullRun = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                        ? in_.U8("a null count")
                        : in_.I32("a null count");
          // A count of zero would look to ReadElements like a single value, and a negative one
          // would become a huge size after the cast.
          if (nullRun <= 0) Cursor::FailAt(start, "run of " + std::to_string(nullRun) + " nulls");
          return Null{};
        }
        case RecordType::MemberReference: {
          const std::int32_t id = in_.I32("a reference");
          if (id == 0) Cursor::FailAt(start, "reference to object id 0");
          // The object may be defined further on, so the reference is accepted now and checked by
          // Resolve.
          references_.emplace_back(id, start);
          return Reference{id};
        }
        case RecordType::MemberPrimitiveTyped:
          // The type byte comes before the value; as the argument, it is read before ReadPrimitive
          // starts.
          return ReadPrimitive(ReadPrimitiveType());
        default:
          // A nested object is stored in the message like any other, and the slot gets a reference
          // to it. Once read, it looks the same as an object referred to by id.
          if (IsObjectRecord(code)) return Reference{ReadObject(code, start)};
          Cursor::FailAt(start,
                         "unexpected " + RecordLabel(code) +
                             (slot == Slot::Member ? " as a member" : " as an array element"));
      }
    }
  }

  // A class, array or string record; returns its object id.
  std::int32_t ReadObject(std::uint8_t code, std::size_t start) {
    // Taken before the check, so the limit counts this object as well: with maxDepth 1, a
    // top-level object passes and one nested in it is refused.
    DepthGuard guard(depth_);
    if (depth_ > limits_.maxDepth) {
      Cursor::FailAt(start, "objects nested deeper than " + std::to_string(limits_.maxDepth));
    }
    const auto type = static_cast<RecordType>(code);
    switch (type) {
      case RecordType::ClassWithId: {
        const std::int32_t id = ReadObjectId();
        const std::size_t metadataAt = in_.offset();
        // Names an earlier object whose record carried the class definition; member values follow
        // directly, without names or types.
        const std::size_t classIndex = ClassOf(in_.I32("a class reference"), metadataAt);
        // The members are read before Define runs, so nested objects enter the list ahead of this
        // one.
        return Define(id, ReadMembers(classIndex), start);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const bool withTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                               type == RecordType::ClassWithMembersAndTypes;
        const bool withLibrary =
            type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
        const std::int32_t id = ReadObjectId();
        ClassInfo info;
        info.name = in_.String("a class name");
        // Compared with the remaining bytes before anything is sized by it, so a false count
        // cannot cause a large allocation.
        const std::int32_t count = ReadLength("member count");
        // Every member name takes at least one byte.
        if (static_cast<std::size_t>(count) > in_.remaining()) {
          in_.Fail("member count " + std::to_string(count) + " overruns the input");
        }
        info.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
          info.memberNames.push_back(in_.String("a member name"));
        }
        // Records without types keep the default of Object for each member, which makes
        // ReadMembers expect a full record for every value.
        info.memberTypes.resize(static_cast<std::size_t>(count));
        if (withTypes) {
          in_.Need(static_cast<std::size_t>(count), "member types");
          // All type codes come first and then all details, so the two loops cannot be merged. For
          // an Int32 member and a class member the bytes are 0, 4, then 8, then the class name and
          // library id.
          for (TypeInfo& member : info.memberTypes) member.binary = ReadBinaryType();
          for (TypeInfo& member : info.memberTypes) ReadTypeDetails(member);
        }
        if (withLibrary) info.libraryId = ReadLibraryUse();
        const std::size_t classIndex = message_.AddClass(std::move(info));
        // Must come before ReadMembers, where a nested record may already reuse this class by id.
        // For a repeated id the first entry stays, and SortObjects refuses the duplicate.
        definitions_.emplace(id, classIndex);
        return Define(id, ReadMembers(classIndex), start);
      }
      case RecordType::BinaryObjectString: {
        const std::int32_t id = ReadObjectId();
        return Define(id, StringObject{in_.String("a string")}, start);
      }
      case RecordType::ArraySinglePrimitive: {
        const std::int32_t id = ReadObjectId();
        const std::int32_t length = ReadLength("array length");
        // Both vectors use the message's storage, so the assignment below takes over the buffer
        // and does not move the elements one by one.
        ArrayObject array{TypeInfo::Of(ReadPrimitiveType()), NewValues()};
        array.elements = ReadPrimitives(array.elementType.primitive, length);
        return Define(id, std::move(array), start);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const std::int32_t id = ReadObjectId();
        const std::int32_t length = ReadLength("array length");
        ArrayObject array{{}, NewValues()};
        // Null, reference and nested object records are accepted for both kinds; the type is kept
        // for the caller and strings are not enforced here.
        array.elementType.binary =
            type == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
        array.elements = ReadElements(array.elementType, length);
        return Define(id, std::move(array), start);
      }
      case RecordType::BinaryArray: {
        const std::int32_t id = ReadObjectId();
        const std::size_t layoutAt = in_.offset();
        const std::uint8_t layout = in_.U8("an array layout");
        // Single (0) and jagged (1) arrays; multi-dimensional and offset
        // arrays never hold these collections.
        if (layout > 1) {
          Cursor::FailAt(layoutAt, "unsupported array layout " + std::to_string(layout));
        }
        const std::size_t rankAt = in_.offset();
        const std::int32_t rank = in_.I32("an array rank");
        // A rank of 1 means that a single length follows, which the next read relies on.
        if (rank != 1) Cursor::FailAt(rankAt, "unsupported array rank " + std::to_string(rank));
        const std::int32_t length = ReadLength("array length");
        ArrayObject array{{}, NewValues()};
        // The element type follows the length here, whereas an ArraySingleObject or
        // ArraySingleString record implies it.
        array.elementType.binary = ReadBinaryType();
        ReadTypeDetails(array.elementType);
        array.elements = ReadElements(array.elementType, length);
        return Define(id, std::move(array), start);
      }
      default:
        Cursor::FailAt(start, "unexpected " + RecordLabel(code));
    }
  }

  ClassObject ReadMembers(std::size_t classIndex) {
    // Copied out now, since a reference into the class list may not survive the nested records
    // read below.
    const std::size_t count = message_.classes[classIndex].memberTypes.size();
    ClassObject object{classIndex, NewValues()};
    object.members.reserve(count);
    // Nested class records append to message_.classes, so the types are
    // looked up again after each member that is a record.
    const TypeInfo* types = message_.classes[classIndex].memberTypes.data();
    for (std::size_t i = 0; i < count; ++i) {
      // A member declared primitive is stored as its bare value; any other starts with a record
      // code and goes through ReadSlot.
      if (types[i].binary == BinaryType::Primitive) {
        object.members.push_back(ReadPrimitive(types[i].primitive));
      } else {
        // Needed for the call only: ReadSlot refuses runs of nulls for members, so it stays zero.
        std::int32_t nullRun = 0;
        object.members.push_back(ReadSlot(Slot::Member, nullRun));
        types = message_.classes[classIndex].memberTypes.data();
      }
    }
    return object;
  }

  void Resolve() {
    if (!message_.Find(message_.rootId)) {
      Cursor::FailAt(1, "root object " + std::to_string(message_.rootId) + " is not defined");
    }
    // Entries are in reading order, so the first bad reference in the input is the one reported.
    for (const auto& [id, at] : references_) {
      if (!message_.Find(id)) {
        Cursor::FailAt(at, "reference to undefined object " + std::to_string(id));
      }
    }
    // Covers the libraries of classes as well as those named by member and element types.
    for (const auto& [id, at] : libraryUses_) {
      if (!message_.libraries.contains(id)) {
        Cursor::FailAt(at, "undefined library " + std::to_string(id));
      }
    }
  }

  Cursor in_;
  ReadLimits limits_;
  Message message_;
  std::vector<std::size_t> offsets_;                           // where each object's record starts
  std::unordered_map<std::int32_t, std::size_t> definitions_;  // object id -> class index
  std::vector<std::pair<std::int32_t, std::size_t>> references_;   // id, offset
  std::vector<std::pair<std::int32_t, std::size_t>> libraryUses_;  // id, offset
  // What is left of maxArrayElements for all arrays of non-primitive elements still to come.
  std::size_t elementBudget_;
  int depth_ = 0;
};

}  // namespace

// The bytes are needed only during the call: names and strings are copied into the message, so no
// view into the input remains in the result.
Message Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
  return MessageReader(bytes, limits).Run();
}

}  // namespace nrbf
