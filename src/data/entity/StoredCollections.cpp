/*
 * Converts the save collections between C++ vectors, MS-NRBF messages and JSON. Encoding writes a
 * root object, then an array of items or pairs, with object ids handed out in writing order;
 * decoding finds members by name and checks types, sizes and keys while it builds the records. The
 * fields of a record are handled by templates that fold over its FIELDS table, so the code here
 * deals with the shape around the records: spare list capacity, null seats and dictionary keys.
 * WithShape turns a collection type known only at run time into the C++ type that selects the
 * right conversion.
 */
#include "data/entity/StoredCollections.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "data/entity/JsonRecord.h"
#include "data/entity/NrbfRecord.h"
#include "data/nrbf/DotNetCollections.h"
#include "data/nrbf/MemberReader.h"
#include "data/nrbf/Writer.h"

namespace Vesk::SaveData::StoredCollections {

namespace {

using namespace NrbfRecord;
using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::Describe;
using nrbf::DictionaryHashSize;
using nrbf::ExpectArray;
using nrbf::ExpectClass;
using nrbf::ListCapacity;
using nrbf::MemberPath;
using nrbf::MemberReader;
using nrbf::Message;
using nrbf::PrimitiveType;
using nrbf::Quote;
using nrbf::RecordWriter;
using nrbf::Reference;
using nrbf::Refuse;
using nrbf::TypeInfo;
using nrbf::Value;
using Vesk::Json::Entity::PopLevel;

// Type arguments inside a generic class name carry their assembly, so this text becomes part of
// the stored names of lists and dictionaries.
constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1";
constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2";

// Object ids follow writing order, value-type instances negative. A list's
// root is 1 and, when it names a record class, the game library 2 (defined
// before the root's record) and the array 3. A dictionary has the root 1, the
// comparer 2, the pairs array 3, the first pair -4, the game library 5 (defined
// before that pair's record) and the first record -6.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kListLibrary = 2;
// Both library ids are built into the static class descriptions, so they must equal the ids under
// which the writers emit the library. A change in the numbering order has to be repeated here.
constexpr std::int32_t kDictionaryLibrary = 5;

// ---------------------------------------------------------------------------
// Class names and shapes

std::string Int32Argument() {
  return nrbf::QualifiedName("System.Int32", kMscorlib);
}
std::string RecordArgument(std::string_view record) {
  return nrbf::QualifiedName(record, kGameLibrary);
}

// The members are listed in the order in which ListRoot writes their values: the array reference,
// the size, the version. The list is a system class and so has no library id.
ClassInfo ListClass(const std::string& elementArgument, TypeInfo itemsType) {
  return {nrbf::GenericName(kList, {elementArgument}),
          {"_items", "_size", "_version"},
          {std::move(itemsType), Int32Type(), Int32Type()},
          std::nullopt};
}

// The classes of one dictionary shape.
struct DictionaryClasses {
  // Kept by itself because it is needed in three places: the type of the KeyValuePairs member, the
  // pair's class and the element type of the pairs array.
  std::string pairName;
  ClassInfo emptyRoot;  // a dictionary that never held an entry has no KeyValuePairs
  ClassInfo root;
  ClassInfo comparer;
  ClassInfo pair;
  ClassInfo record;
};

template <class Record>
DictionaryClasses MakeDictionaryClasses() {
  constexpr std::string_view recordName = Record::CLASS_NAME;
  DictionaryClasses classes;
  classes.pairName = nrbf::GenericName(kPair, {Int32Argument(), RecordArgument(recordName)});
  const std::string comparerName = nrbf::GenericName(kComparer, {Int32Argument()});
  classes.emptyRoot = {
      nrbf::GenericName(kDictionary, {Int32Argument(), RecordArgument(recordName)}),
      {"Version", "Comparer", "HashSize"},
      {Int32Type(), TypeInfo::SystemClassNamed(comparerName), Int32Type()},
      std::nullopt};
  // The full root is the empty one with one more member at the end, so the first three values are
  // written alike in both cases.
  classes.root = classes.emptyRoot;
  classes.root.memberNames.emplace_back("KeyValuePairs");
  classes.root.memberTypes.push_back(TypeInfo::SystemClassNamed(classes.pairName + "[]"));
  // The comparer has no members: its class definition is the whole object and no values follow it.
  classes.comparer = {comparerName, {}, {}, std::nullopt};
  classes.pair = {classes.pairName,
                  {"key", "value"},
                  {Int32Type(), GameClassType(recordName, kDictionaryLibrary)},
                  std::nullopt};
  classes.record = RecordClass<Record>(kDictionaryLibrary);
  return classes;
}

// Counts are stored as Int32. A larger one throws std::length_error instead of wrapping to a
// negative number.
std::int32_t CountValue(std::size_t count) {
  if (count > std::size_t(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("collection too large to store");
  }
  return static_cast<std::int32_t>(count);
}

// ---------------------------------------------------------------------------
// Writing messages, laid out as BinaryFormatter lays out these collections

void ListRoot(RecordWriter& out, const ClassInfo& listClass, std::int32_t itemsId,
              std::size_t count) {
  // The values must follow the definition at once and in its member order. The count is that of
  // the real elements, while the array's own length is its capacity and may be larger.
  out.ClassDefinition(kRootId, listClass);
  out.MemberReference(itemsId);
  out.Int32(CountValue(count));  // _size
  out.Int32(CountValue(count));  // _version: one change per addition
}

template <class Record>
std::vector<std::uint8_t> EncodeDictionary(
    const std::vector<std::pair<std::int32_t, Record>>& entries) {
  // Built once for each record type and then shared by all messages; what differs from message to
  // message, the ids already used, stays in local variables.
  static const DictionaryClasses classes = MakeDictionaryClasses<Record>();
  static const ClassInfo levelClass = PopLevelClass(kDictionaryLibrary);
  constexpr std::int32_t kComparerId = 2;
  constexpr std::int32_t kPairsId = 3;
  RecordWriter out;
  out.bytes().reserve(1024 + 32 * entries.size());
  out.Header(kRootId);
  // The chosen class must agree with the test on KeyValuePairs below: a class with four members
  // needs four values, the empty one just three.
  out.ClassDefinition(kRootId, entries.empty() ? classes.emptyRoot : classes.root);
  out.Int32(CountValue(entries.size()));  // Version: one change per addition
  out.MemberReference(kComparerId);
  out.Int32(DictionaryHashSize(entries.size()));
  if (!entries.empty()) out.MemberReference(kPairsId);
  out.ClassDefinition(kComparerId, classes.comparer);
  if (!entries.empty()) {
    out.BinaryArray(kPairsId, CountValue(entries.size()),
                    TypeInfo::SystemClassNamed(classes.pairName));
    // The counter is shared by reference with enums, so a level inside a record would draw from
    // the same run. Two entries without levels give pair -4, library 5, record -6, then pair -7
    // and record -8.
    std::int32_t next = kPairsId + 1;
    std::int32_t pairClass = 0;
    std::int32_t recordClass = 0;
    InlineEnums enums{next, levelClass};
    for (const auto& [key, record] : entries) {
      const std::int32_t pair = -next++;
      // The pair takes its number before the library does, which is what makes the library 5. The
      // library itself is written first, since the pair's class refers to it. pairClass is still 0
      // only on the first pass, so this must stay ahead of RecordHeader.
      if (pairClass == 0) out.Library(next++, kGameLibrary);
      RecordHeader(out, pair, classes.pair, pairClass);
      out.Int32(key);
      // The record is written in place as the pair's second member, straight after the key.
      RecordHeader(out, -next++, classes.record, recordClass);
      WriteMembers(out, record, enums);
    }
  }
  out.End();
  return out.Take();
}

// Writes a list of records: the root, the game library before it and the
// array of ListCapacity elements on construction; the caller then writes the
// elements, and Finish ends the message.
template <class Record>
class RecordListWriter {
 public:
  // The root has 1 and the library 2, so the array comes third and its elements are numbered from
  // 4.
  static constexpr std::int32_t kItemsId = 3;

  RecordListWriter(std::size_t count, std::size_t reserve) : capacity_(ListCapacity(count)) {
    static const ClassInfo listClass =
        ListClass(RecordArgument(Record::CLASS_NAME),
                  GameClassType(std::string(Record::CLASS_NAME) + "[]", kListLibrary));
    out_.bytes().reserve(reserve);
    out_.Header(kRootId);
    out_.Library(kListLibrary, kGameLibrary);
    ListRoot(out_, listClass, kItemsId, count);
    // The array header announces capacity elements, so the caller has to fill that many slots,
    // spare ones included, before anything else is written.
    out_.BinaryArray(kItemsId, CountValue(capacity_),
                     GameClassType(Record::CLASS_NAME, kListLibrary));
  }

  RecordWriter& out() { return out_; }
  std::size_t capacity() const { return capacity_; }
  // The next id in writing order (negate it for a value-type instance).
  std::int32_t NextId() { return next_++; }
  // A record under id, defining its class on first use.
  void Write(std::int32_t id, const Record& record) {
    // The description is shared between messages, but recordDefinedBy_ belongs to this writer, so
    // each message defines the class anew.
    static const ClassInfo recordClass = RecordClass<Record>(kListLibrary);
    RecordHeader(out_, id, recordClass, recordDefinedBy_);
    WriteMembers(out_, record, enums_);
  }
  std::vector<std::uint8_t> Finish() {
    out_.End();
    return out_.Take();
  }

 private:
  // InlineEnums keeps a reference to the class, so the class is a static that outlives each
  // writer.
  static const ClassInfo& LevelClass() {
    static const ClassInfo levelClass = PopLevelClass(kListLibrary);
    return levelClass;
  }

  RecordWriter out_;
  std::size_t capacity_;
  std::int32_t next_ = kItemsId + 1;
  std::int32_t recordDefinedBy_ = 0;
  // Bound to this writer's own next_, so levels and records take their ids from one run and never
  // share a number.
  InlineEnums enums_{next_, LevelClass()};
};

// ---------------------------------------------------------------------------
// Reading messages

// The first _size items of the root list.
std::span<const Value> ListItems(const Message& message) {
  const MemberPath root{nullptr, "root"};
  const ClassObject& list = ExpectClass(message, Reference{message.rootId}, kList, true, root);
  const MemberReader members(message, list, root);
  const std::int32_t size = members.Int32("_size");
  // Tested while the number is still signed; the cast to size_t below would turn -1 into a huge
  // count.
  if (size < 0) Refuse({&root, "_size"}, "negative size " + std::to_string(size));
  const Value& items = members.Get("_items");
  // A list without an array is accepted only if it claims to be empty.
  if (std::holds_alternative<nrbf::Null>(items)) {
    if (size != 0) Refuse({&root, "_items"}, "null with " + std::to_string(size) + " items");
    return {};
  }
  const ArrayObject& array = ExpectArray(message, items, {&root, "_items"});
  if (static_cast<std::size_t>(size) > array.elements.size()) {
    Refuse({&root, "_size"},
           std::to_string(size) + " exceeds the array of " + std::to_string(array.elements.size()));
  }
  // What lies past _size is spare capacity and is dropped: 8 slots with a _size of 5 give 5 items.
  // The span points into the message, which must therefore outlive it.
  return std::span<const Value>(array.elements).first(static_cast<std::size_t>(size));
}

template <class Record>
std::vector<std::pair<std::int32_t, Record>> ReadDictionary(const Message& message) {
  const MemberPath root{nullptr, "root"};
  const ClassObject& dictionary =
      ExpectClass(message, Reference{message.rootId}, kDictionary, true, root);
  const Value* pairs = MemberReader(message, dictionary, root).Find("KeyValuePairs");
  std::vector<std::pair<std::int32_t, Record>> entries;
  // A dictionary that never held an entry is written without the member.
  if (!pairs || std::holds_alternative<nrbf::Null>(*pairs)) return entries;
  const ArrayObject& array = ExpectArray(message, *pairs, {&root, "KeyValuePairs"});
  entries.reserve(array.elements.size());
  // Pairs and values are instances of different classes, so each kind has its own expectation and
  // member order, used for the whole array.
  nrbf::ClassExpectation pairClass(kPair, true), valueClass(Record::CLASS_NAME, false);
  nrbf::MemberOrder pairOrder, valueOrder;
  for (std::size_t i = 0; i < array.elements.size(); ++i) {
    const MemberPath where{nullptr, "KeyValuePairs", i};
    const ClassObject& pair = pairClass(message, array.elements[i], where);
    const MemberReader members(message, pair, where, pairOrder);
    const std::int32_t key = members.Int32("key");
    const MemberPath valuePath{&where, "value"};
    const ClassObject& value = valueClass(message, members.Get("value"), valuePath);
    entries.emplace_back(key,
                         ReadRecord<Record>(MemberReader(message, value, valuePath, valueOrder)));
  }
  // Keys in ascending order (a dictionary filled in key order) repeat none.
  const bool ascending =
      std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        // Equal neighbours count as a break in the order, so keys 1, 2, 2 go on to the full check
        // below.
        return a.first >= b.first;
      }) == entries.end();
  if (ascending) return entries;
  // Sorting (key, position) pairs puts a repeated key after its first entry.
  std::vector<std::pair<std::int32_t, std::size_t>> keys(entries.size());
  // Keys 7, 3, 7 sort to (3, 1), (7, 0), (7, 2), so the error names position 2, the later of the
  // two sevens.
  for (std::size_t i = 0; i < entries.size(); ++i) keys[i] = {entries[i].first, i};
  std::sort(keys.begin(), keys.end());
  for (std::size_t k = 1; k < keys.size(); ++k) {
    if (keys[k].first == keys[k - 1].first) {
      Refuse({nullptr, "KeyValuePairs", keys[k].second},
             "duplicate key " + std::to_string(keys[k].first));
    }
  }
  // Only the copied keys were sorted; the entries keep their stored order.
  return entries;
}

// The dictionaries are vectors too, with pairs as elements, so they are named here to keep them
// off the list branch of FromMessage and FromJson.
template <class T>
constexpr bool IsDictionary = std::is_same_v<T, GuchiDict> || std::is_same_v<T, GuestDict>;

// A list holds records, or seats that may be null.
template <class Element>
struct ListElement {
  using Record = Element;
  static constexpr bool kNullable = false;
};
template <class Seat>
struct ListElement<std::optional<Seat>> {
  using Record = Seat;
  // An optional element is unwrapped to its record type, and only such lists let null through.
  static constexpr bool kNullable = true;
};

template <class Element>
std::vector<Element> ReadRecordList(const Message& message) {
  using Record = typename ListElement<Element>::Record;
  const std::span<const Value> items = ListItems(message);
  std::vector<Element> list;
  list.reserve(items.size());
  nrbf::ClassExpectation recordClass(Record::CLASS_NAME, false);
  nrbf::MemberOrder order;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if constexpr (ListElement<Element>::kNullable) {
      // The slot is kept as an empty seat, so the seats after it do not move up. In other lists a
      // null goes on to the class check like any other value.
      if (std::holds_alternative<nrbf::Null>(items[i])) {
        list.emplace_back(std::nullopt);
        continue;
      }
    }
    const MemberPath where{nullptr, "_items", i};
    const ClassObject& record = recordClass(message, items[i], where);
    list.emplace_back(ReadRecord<Record>(MemberReader(message, record, where, order)));
  }
  return list;
}

// ---------------------------------------------------------------------------
// JSON

std::string IndexPath(std::size_t index) {
  // Gives "[2]", to which JsonRecord adds the field, as in "[2].posX".
  return "[" + std::to_string(index) + "]";
}

// Returns its argument so that a loop condition can check and use it at once. A top level that is
// no array is refused before the first pass.
const JsonValue& JsonArray(const JsonValue& json) {
  if (!json.is_array()) Reject("(top level)", "expected an array");
  return json;
}

template <class Element>
JsonValue ListJson(const std::vector<Element>& list) {
  JsonValue json = JsonValue::array();
  for (const Element& element : list) {
    if constexpr (ListElement<Element>::kNullable) {
      // An empty seat is written as null and not left out, because its position would be lost
      // otherwise.
      json.push_back(element ? RecordJson(*element) : JsonValue(nullptr));
    } else {
      json.push_back(RecordJson(element));
    }
  }
  return json;
}

template <class Element>
std::vector<Element> ListFromJson(const JsonValue& json) {
  using Record = typename ListElement<Element>::Record;
  std::vector<Element> list;
  for (std::size_t i = 0; i < JsonArray(json).size(); ++i) {
    if constexpr (ListElement<Element>::kNullable) {
      if (json[i].is_null()) {
        list.emplace_back(std::nullopt);
        continue;
      }
    }
    list.emplace_back(RecordFromJson<Record>(json[i], IndexPath(i)));
  }
  return list;
}

template <class Record>
std::vector<std::pair<std::int32_t, Record>> DictionaryFromJson(const JsonValue& json) {
  if (!json.is_object()) Reject("(top level)", "expected an object");
  std::vector<std::pair<std::int32_t, Record>> entries;
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    const std::string where = "[" + Quote(key) + "]";
    std::int32_t number = 0;
    const auto parsed = std::from_chars(key.data(), key.data() + key.size(), number);
    // Three tests leave one spelling for each number: from_chars refuses "+5" and 2147483648, the
    // end pointer refuses "12x", and the comparison with to_string refuses "007" and "-0". Two
    // different keys can thus never give the same number.
    if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size() ||
        std::to_string(number) != key) {
      Reject(where, "key is not a decimal Int32");
    }
    entries.emplace_back(number, RecordFromJson<Record>(item.value(), where));
  }
  return entries;
}

template <class Record>
JsonValue DictionaryJson(const std::vector<std::pair<std::int32_t, Record>>& dict) {
  JsonValue json = JsonValue::object();
  // JSON object keys are strings, so the number is written as decimal text, the spelling that
  // DictionaryFromJson accepts. The ordered object keeps the entries in the vector's order.
  for (const auto& [key, record] : dict) json[std::to_string(key)] = RecordJson(record);
  return json;
}

// Serves both directions of the name lookup. A new collection type needs a row here, with the
// array size raised, and a case in WithShape.
constexpr std::array<std::pair<CollectionType, std::string_view>, 5> kTypeNames = {{
    {CollectionType::ListInt, "list-int"},
    {CollectionType::ListBalloon, "list-balloon"},
    {CollectionType::ListSeta, "list-seta"},
    {CollectionType::DictGuchi, "dict-guchi"},
    {CollectionType::DictGuest, "dict-guest"},
}};

// Calls use(std::type_identity<Shape>{}) with the C++ shape of the type.
template <class Use>
auto WithShape(CollectionType type, Use&& use) {
  // The return type is deduced, so use must return the same type for each shape, as the two
  // callers below do with JsonValue and std::string.
  switch (type) {
    case CollectionType::ListInt:
      return use(std::type_identity<IntList>{});
    case CollectionType::ListBalloon:
      return use(std::type_identity<BalloonList>{});
    case CollectionType::ListSeta:
      return use(std::type_identity<SeatList>{});
    case CollectionType::DictGuchi:
      return use(std::type_identity<GuchiDict>{});
    case CollectionType::DictGuest:
      return use(std::type_identity<GuestDict>{});
  }
  // Reached by a value without a case above, such as a number cast to the enum.
  throw std::invalid_argument("unknown collection type");
}

}  // namespace

// ---------------------------------------------------------------------------

std::vector<std::uint8_t> Encode(const IntList& list) {
  static const ClassInfo listClass =
      ListClass(Int32Argument(), TypeInfo::ArrayOf(PrimitiveType::Int32));
  // A list of plain integers names no game class, so there is no library record and the array
  // follows the root as 2, not 3.
  constexpr std::int32_t kItemsId = 2;
  RecordWriter out;
  out.bytes().reserve(256 + 4 * ListCapacity(list.size()));
  out.Header(kRootId);
  ListRoot(out, listClass, kItemsId, list.size());
  const std::size_t capacity = ListCapacity(list.size());
  out.ArraySinglePrimitive(kItemsId, CountValue(capacity), PrimitiveType::Int32);
  for (const std::int32_t value : list) out.Int32(value);
  // The array was announced with its full capacity, so the slots past the last element are written
  // as zeros; readers cut them off by _size.
  for (std::size_t i = list.size(); i < capacity; ++i) out.Int32(0);
  out.End();
  return out.Take();
}

std::vector<std::uint8_t> Encode(const BalloonList& list) {
  RecordListWriter<Entity::Balloon> writer(list.size(), 512 + 33 * ListCapacity(list.size()));
  // Balloons are value types, written inline; past _size the array holds
  // zeroed ones.
  for (std::size_t i = 0; i < writer.capacity(); ++i) {
    // Spare balloons take an id as well: with a capacity of 4 the ids run from -4 to -7, and the
    // last three refer to the class defined by the first.
    writer.Write(-writer.NextId(), i < list.size() ? list[i] : Entity::Balloon{});
  }
  return writer.Finish();
}

std::vector<std::uint8_t> Encode(const SeatList& list) {
  RecordListWriter<Entity::GuestSeta> writer(list.size(), 1024 + 60 * list.size());
  // Seats are a class: the array refers to them and they follow it, numbered
  // from the first id after the array.
  std::int32_t seatId = RecordListWriter<Entity::GuestSeta>::kItemsId + 1;
  // There is no step in the loop header because each branch moves i itself, by one for a seat or
  // by a whole run for nulls.
  for (std::size_t i = 0; i < writer.capacity();) {
    if (i < list.size() && list[i]) {
      writer.out().MemberReference(writer.NextId());
      ++i;
      continue;
    }
    // Empty seats and spare slots join in one run: one seat followed by an empty one, with a
    // capacity of 4, gives a reference and then 3 nulls.
    std::size_t nulls = 0;
    while (i < writer.capacity() && (i >= list.size() || !list[i])) ++nulls, ++i;
    writer.out().Nulls(CountValue(nulls));
  }
  // Skips nulls in the same order as the loop above, so seatId repeats the numbers given to the
  // references. For a seat, a null and a seat, the references are 4 and 5, the seats are written
  // as 4 and 5, and their levels take -6 and -7 because the counter has already passed the
  // references.
  for (const auto& seat : list) {
    if (seat) writer.Write(seatId++, *seat);
  }
  return writer.Finish();
}

std::vector<std::uint8_t> Encode(const GuchiDict& dict) {
  return EncodeDictionary(dict);
}
std::vector<std::uint8_t> Encode(const GuestDict& dict) {
  return EncodeDictionary(dict);
}

template <class T>
T FromMessage(const Message& message) {
  if constexpr (std::is_same_v<T, IntList>) {
    const std::span<const Value> items = ListItems(message);
    IntList list;
    list.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto* value = std::get_if<std::int32_t>(&items[i]);
      // An item of another type, null included, ends the read with its index in the error; nothing
      // is converted.
      if (!value) Refuse({nullptr, "_items", i}, "expected an Int32, found " + Describe(items[i]));
      list.push_back(*value);
    }
    return list;
  } else if constexpr (IsDictionary<T>) {
    // The dictionary's element is a pair of key and record, so second_type is the record type to
    // read.
    return ReadDictionary<typename T::value_type::second_type>(message);
  } else {
    return ReadRecordList<typename T::value_type>(message);
  }
}

JsonValue ToJson(const IntList& list) {
  // The JSON library turns a vector of integers into an array by itself; the record lists need the
  // walk over their fields.
  return JsonValue(list);
}

JsonValue ToJson(const BalloonList& list) {
  return ListJson(list);
}
JsonValue ToJson(const SeatList& list) {
  return ListJson(list);
}
JsonValue ToJson(const GuchiDict& dict) {
  return DictionaryJson(dict);
}
JsonValue ToJson(const GuestDict& dict) {
  return DictionaryJson(dict);
}

template <class T>
T FromJson(const JsonValue& json) {
  if constexpr (std::is_same_v<T, IntList>) {
    IntList list;
    for (std::size_t i = 0; i < JsonArray(json).size(); ++i) {
      // Each number is checked for the Int32 range, and an error carries its index as the path.
      list.push_back(JsonInt32(json[i], IndexPath(i)));
    }
    return list;
  } else if constexpr (IsDictionary<T>) {
    return DictionaryFromJson<typename T::value_type::second_type>(json);
  } else {
    return ListFromJson<typename T::value_type>(json);
  }
}

// The template bodies live in this source file, so other sources can link only to the types listed
// here. A new collection type needs a line in both groups.
template IntList FromMessage<IntList>(const Message&);
template BalloonList FromMessage<BalloonList>(const Message&);
template SeatList FromMessage<SeatList>(const Message&);
template GuchiDict FromMessage<GuchiDict>(const Message&);
template GuestDict FromMessage<GuestDict>(const Message&);
template IntList FromJson<IntList>(const JsonValue&);
template BalloonList FromJson<BalloonList>(const JsonValue&);
template SeatList FromJson<SeatList>(const JsonValue&);
template GuchiDict FromJson<GuchiDict>(const JsonValue&);
template GuestDict FromJson<GuestDict>(const JsonValue&);

std::optional<CollectionType> ParseCollectionType(std::string_view name) {
  // The match is exact, including case.
  for (const auto& [type, typeName] : kTypeNames) {
    if (typeName == name) return type;
  }
  return std::nullopt;
}

std::string_view CollectionTypeName(CollectionType type) {
  for (const auto& [known, typeName] : kTypeNames) {
    if (known == type) return typeName;
  }
  // A fallback for display; ParseCollectionType does not accept it as a name.
  return "unknown";
}

JsonValue DecodeToJson(CollectionType type, std::string_view base64) {
  // The lambda is compiled once for each shape, and Shape picks both the Deserialize instance and
  // the ToJson overload.
  return WithShape(type, [&]<class Shape>(std::type_identity<Shape>) {
    return ToJson(Deserialize<Shape>(base64));
  });
}

std::string EncodeFromJson(CollectionType type, const JsonValue& json) {
  return WithShape(type, [&]<class Shape>(std::type_identity<Shape>) {
    // The whole JSON is turned into the C++ shape before anything is serialized, so a bad value
    // throws with its path and no partial text comes out.
    return Serialize(FromJson<Shape>(json));
  });
}

}  // namespace Vesk::SaveData::StoredCollections
