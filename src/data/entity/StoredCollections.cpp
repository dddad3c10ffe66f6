#include "data/entity/StoredCollections.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "data/nrbf/Writer.h"

namespace Vesk::SaveData::StoredCollections {

namespace {

using nrbf::ArrayObject;
using nrbf::ClassInfo;
using nrbf::ClassObject;
using nrbf::Message;
using nrbf::PrimitiveType;
using nrbf::RecordWriter;
using nrbf::Reference;
using nrbf::TypeInfo;
using nrbf::Value;
using JsonValue = nlohmann::ordered_json;
using Vesk::Json::Entity::PopLevel;

constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1";
constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view kBalloon = "Vesk.SaveData.Entity.Balloon";
constexpr std::string_view kGuestSeta = "Vesk.SaveData.Entity.GuestSeta";
constexpr std::string_view kGuchi = "Vesk.SaveData.Entity.Guchi";
constexpr std::string_view kGuest = "Vesk.SaveData.Entity.Guest";
constexpr std::string_view kPopLevel = "Vesk.Json.Entity.PopLevel";

// Object ids follow writing order, value-type instances negative. A list's
// root is 1 and, when it names a record class, the game library 2 (defined
// before the root's record) and the array 3. A dictionary has the root 1, the
// comparer 2, the pairs array 3, the first pair -4, the game library 5 (defined
// before that pair's record) and the first record -6.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kListLibrary = 2;
constexpr std::int32_t kDictionaryLibrary = 5;

// ---------------------------------------------------------------------------
// Class names and shapes

std::string Qualified(std::string_view type, std::string_view library) {
  return "[" + std::string(type) + ", " + std::string(library) + "]";
}
std::string Int32Argument() {
  return Qualified("System.Int32", kMscorlib);
}
std::string RecordArgument(std::string_view record) {
  return Qualified(record, kGameLibrary);
}

std::string Generic(std::string_view type, std::initializer_list<std::string> arguments) {
  std::string name(type);
  name += '[';
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) name += ',';
    name += argument;
    first = false;
  }
  name += ']';
  return name;
}

TypeInfo Int32Type() {
  return TypeInfo::Of(PrimitiveType::Int32);
}
TypeInfo SingleType() {
  return TypeInfo::Of(PrimitiveType::Single);
}
TypeInfo BooleanType() {
  return TypeInfo::Of(PrimitiveType::Boolean);
}
TypeInfo GameClassType(std::string_view name, std::int32_t library) {
  return TypeInfo::ClassNamed(std::string(name), library);
}

ClassInfo ListClass(const std::string& elementArgument, TypeInfo itemsType) {
  return {Generic(kList, {elementArgument}),
          {"_items", "_size", "_version"},
          {std::move(itemsType), Int32Type(), Int32Type()},
          std::nullopt};
}

ClassInfo BalloonClass(std::int32_t library) {
  return {std::string(kBalloon),
          {"guestId", "guchiId", "totalTime", "price", "posX", "posY"},
          {Int32Type(), Int32Type(), SingleType(), Int32Type(), SingleType(), SingleType()},
          library};
}

ClassInfo GuestSetaClass(std::int32_t library) {
  return {std::string(kGuestSeta),
          {"Id", "Energy", "Pop", "Collection", "Charge", "WaitingTime", "StayTime",
           "IsFirstGuchiPop", "ExitEventGuchiId", "FeelLv"},
          {Int32Type(), Int32Type(), Int32Type(), Int32Type(), Int32Type(), SingleType(),
           SingleType(), BooleanType(), Int32Type(), GameClassType(kPopLevel, library)},
          library};
}

ClassInfo PopLevelClass(std::int32_t library) {
  return {std::string(kPopLevel), {"value__"}, {Int32Type()}, library};
}

ClassInfo GuchiClass(std::int32_t library) {
  return {std::string(kGuchi),
          {"catchedCount", "isRead", "isReadOnDiary"},
          {Int32Type(), BooleanType(), BooleanType()},
          library};
}

ClassInfo GuestClass(std::int32_t library) {
  return {std::string(kGuest),
          {"catchedCount", "isRead", "isCompleted", "isEventShown"},
          {Int32Type(), BooleanType(), BooleanType(), BooleanType()},
          library};
}

// The classes of one dictionary shape.
struct DictionaryClasses {
  std::string pairName;
  ClassInfo emptyRoot;  // a dictionary that never held an entry has no KeyValuePairs
  ClassInfo root;
  ClassInfo comparer;
  ClassInfo pair;
  ClassInfo record;
};

DictionaryClasses MakeDictionaryClasses(std::string_view recordName, ClassInfo record) {
  DictionaryClasses classes;
  classes.pairName = Generic(kPair, {Int32Argument(), RecordArgument(recordName)});
  const std::string comparerName = Generic(kComparer, {Int32Argument()});
  classes.emptyRoot = {Generic(kDictionary, {Int32Argument(), RecordArgument(recordName)}),
                       {"Version", "Comparer", "HashSize"},
                       {Int32Type(), TypeInfo::SystemClassNamed(comparerName), Int32Type()},
                       std::nullopt};
  classes.root = classes.emptyRoot;
  classes.root.memberNames.emplace_back("KeyValuePairs");
  classes.root.memberTypes.push_back(TypeInfo::SystemClassNamed(classes.pairName + "[]"));
  classes.comparer = {comparerName, {}, {}, std::nullopt};
  classes.pair = {classes.pairName,
                  {"key", "value"},
                  {Int32Type(), GameClassType(recordName, kDictionaryLibrary)},
                  std::nullopt};
  classes.record = std::move(record);
  return classes;
}

// List`1 grows its array to 4 on the first addition, then doubles it.
std::size_t ListCapacity(std::size_t count) {
  return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count));
}

bool IsPrime(std::int64_t candidate) {
  if (candidate < 2) return false;
  for (std::int64_t divisor = 2; divisor * divisor <= candidate; ++divisor) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

// The bucket counts Dictionary`2 picks: the smallest prime of its table at or
// above the request, past the table the next prime not of the form 101k + 1.
std::int64_t DictionaryPrime(std::int64_t minimum) {
  static constexpr std::array<std::int64_t, 72> kPrimes = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,
      71,      89,      107,     131,     163,     197,     239,     293,     353,
      431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
      2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
      62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
      324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
      1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (const std::int64_t prime : kPrimes) {
    if (prime >= minimum) return prime;
  }
  for (std::int64_t candidate = minimum | 1; candidate < std::numeric_limits<std::int32_t>::max();
       candidate += 2) {
    if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
  }
  return minimum;
}

// Buckets after adding count entries to a new dictionary: none until the first
// addition, then 3, and twice the entry count (rounded up to a prime) whenever
// the entries fill it.
std::int32_t DictionaryHashSize(std::size_t count) {
  if (count == 0) return 0;
  std::int64_t size = 3;
  while (size < static_cast<std::int64_t>(count)) size = DictionaryPrime(2 * size);
  return static_cast<std::int32_t>(size);
}

std::int32_t CountValue(std::size_t count) {
  if (count > std::size_t(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("collection too large to store");
  }
  return static_cast<std::int32_t>(count);
}

// ---------------------------------------------------------------------------
// Writing messages, laid out as BinaryFormatter lays out these collections

void WriteMembers(RecordWriter& out, const Entity::Balloon& b) {
  out.Int32(b.guestId);
  out.Int32(b.guchiId);
  out.Single(b.totalTime);
  out.Int32(b.price);
  out.Single(b.posX);
  out.Single(b.posY);
}

void WriteMembers(RecordWriter& out, const Entity::Guchi& g) {
  out.Int32(g.catchedCount);
  out.Boolean(g.isRead);
  out.Boolean(g.isReadOnDiary);
}

void WriteMembers(RecordWriter& out, const Entity::Guest& g) {
  out.Int32(g.catchedCount);
  out.Boolean(g.isRead);
  out.Boolean(g.isCompleted);
  out.Boolean(g.isEventShown);
}

// Writes a record, defining its class on first use.
void RecordHeader(RecordWriter& out, std::int32_t id, const ClassInfo& info,
                  std::int32_t& definedBy) {
  if (definedBy == 0) {
    out.ClassDefinition(id, info);
    definedBy = id;
  } else {
    out.ClassWithId(id, definedBy);
  }
}

void ListRoot(RecordWriter& out, const ClassInfo& listClass, std::int32_t itemsId,
              std::size_t count) {
  out.ClassDefinition(kRootId, listClass);
  out.MemberReference(itemsId);
  out.Int32(CountValue(count));  // _size
  out.Int32(CountValue(count));  // _version: one change per addition
}

template <class Record>
std::vector<std::uint8_t> EncodeDictionary(
    const std::vector<std::pair<std::int32_t, Record>>& entries, const DictionaryClasses& classes) {
  constexpr std::int32_t kComparerId = 2;
  constexpr std::int32_t kPairsId = 3;
  RecordWriter out;
  out.bytes().reserve(1024 + 32 * entries.size());
  out.Header(kRootId);
  out.ClassDefinition(kRootId, entries.empty() ? classes.emptyRoot : classes.root);
  out.Int32(CountValue(entries.size()));  // Version: one change per addition
  out.MemberReference(kComparerId);
  out.Int32(DictionaryHashSize(entries.size()));
  if (!entries.empty()) out.MemberReference(kPairsId);
  out.ClassDefinition(kComparerId, classes.comparer);
  if (!entries.empty()) {
    out.BinaryArray(kPairsId, CountValue(entries.size()),
                    TypeInfo::SystemClassNamed(classes.pairName));
    std::int32_t next = kPairsId + 1;
    std::int32_t pairClass = 0;
    std::int32_t recordClass = 0;
    for (const auto& [key, record] : entries) {
      const std::int32_t pair = -next++;
      if (pairClass == 0) out.Library(next++, kGameLibrary);
      RecordHeader(out, pair, classes.pair, pairClass);
      out.Int32(key);
      RecordHeader(out, -next++, classes.record, recordClass);
      WriteMembers(out, record);
    }
  }
  out.End();
  return out.Take();
}

const DictionaryClasses& GuchiDictionaryClasses() {
  static const DictionaryClasses classes =
      MakeDictionaryClasses(kGuchi, GuchiClass(kDictionaryLibrary));
  return classes;
}

const DictionaryClasses& GuestDictionaryClasses() {
  static const DictionaryClasses classes =
      MakeDictionaryClasses(kGuest, GuestClass(kDictionaryLibrary));
  return classes;
}

// ---------------------------------------------------------------------------
// Reading messages

// Where a value sits in the message; turned into text only for an error.
struct Path {
  const Path* parent = nullptr;
  std::string_view name;
  std::size_t index = std::string::npos;

  std::string Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (!name.empty()) {
      if (!text.empty()) text += '.';
      text += name;
    }
    if (index != std::string::npos) text += "[" + std::to_string(index) + "]";
    return text;
  }
};

[[noreturn]] void Refuse(const Path& where, const std::string& reason) {
  throw nrbf::FormatError(where.Text() + ": " + reason);
}

std::string Quote(std::string_view text) {
  constexpr std::size_t kLimit = 100;
  if (text.size() <= kLimit) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kLimit)) + "...\"";
}

std::string Describe(const Value& value) {
  if (std::holds_alternative<nrbf::Null>(value)) return "null";
  if (std::holds_alternative<Reference>(value)) return "an object";
  const PrimitiveType type = *nrbf::PrimitiveTypeOf(value);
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

// A class name matches a generic type when it is the type followed by its
// arguments; records match exactly. Library names are never compared.
bool NameMatches(std::string_view actual, std::string_view expected, bool generic) {
  if (!generic) return actual == expected;
  return actual.size() > expected.size() && actual.starts_with(expected) &&
         actual[expected.size()] == '[';
}

const ClassObject& ExpectClass(const Message& message, const Value& value,
                               std::string_view className, bool generic, const Path& where) {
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

const ArrayObject& ExpectArray(const Message& message, const Value& value, const Path& where) {
  const auto* reference = std::get_if<Reference>(&value);
  if (!reference) Refuse(where, "expected an array, found " + Describe(value));
  const auto* array = std::get_if<ArrayObject>(&message.Get(reference->id));
  if (!array) Refuse(where, "expected an array, found a class instance or string");
  return *array;
}

// The members of one class instance, looked up by name.
class Members {
 public:
  Members(const Message& message, const ClassObject& object, const Path& where)
      : message_(message), object_(object), where_(where) {}

  const Message& message() const { return message_; }
  const Path& where() const { return where_; }

  // Records are read in declaration order, so the member after the last one
  // found is tried first.
  const Value* Find(std::string_view name) const {
    const std::vector<std::string>& names = message_.ClassOf(object_).memberNames;
    if (next_ < names.size() && names[next_] == name) return &object_.members[next_++];
    const int index = message_.ClassOf(object_).MemberIndex(name);
    if (index < 0) return nullptr;
    next_ = static_cast<std::size_t>(index) + 1;
    return &object_.members[static_cast<std::size_t>(index)];
  }
  const Value& Get(std::string_view name) const {
    const Value* value = Find(name);
    if (!value) Refuse(where_, "missing member " + std::string(name));
    return *value;
  }
  std::int32_t Int32(std::string_view name) const {
    const Value& value = Get(name);
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    Refuse({&where_, name}, "expected an Int32, found " + Describe(value));
  }
  bool Boolean(std::string_view name) const {
    const Value& value = Get(name);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    Refuse({&where_, name}, "expected a Boolean, found " + Describe(value));
  }
  float Single(std::string_view name) const {
    const Value& value = Get(name);
    const auto* number = std::get_if<float>(&value);
    if (!number) Refuse({&where_, name}, "expected a Single, found " + Describe(value));
    if (!std::isfinite(*number)) Refuse({&where_, name}, "not a finite number");
    return *number;
  }

 private:
  const Message& message_;
  const ClassObject& object_;
  const Path& where_;
  mutable std::size_t next_ = 0;
};

PopLevel LevelFrom(std::int32_t level, const Path& where) {
  if (level < 1 || level > 4) Refuse(where, "level " + std::to_string(level) + " is not 1 to 4");
  return static_cast<PopLevel>(level);
}

Entity::Balloon ReadBalloon(const Members& r) {
  Entity::Balloon balloon;
  balloon.guestId = r.Int32("guestId");
  balloon.guchiId = r.Int32("guchiId");
  balloon.totalTime = r.Single("totalTime");
  balloon.price = r.Int32("price");
  balloon.posX = r.Single("posX");
  balloon.posY = r.Single("posY");
  return balloon;
}

Entity::GuestSeta ReadGuestSeta(const Members& r) {
  Entity::GuestSeta seta;
  seta.Id = r.Int32("Id");
  seta.Energy = r.Int32("Energy");
  seta.Pop = r.Int32("Pop");
  seta.Collection = r.Int32("Collection");
  seta.Charge = r.Int32("Charge");
  seta.WaitingTime = r.Single("WaitingTime");
  seta.StayTime = r.Single("StayTime");
  seta.IsFirstGuchiPop = r.Boolean("IsFirstGuchiPop");
  seta.ExitEventGuchiId = r.Int32("ExitEventGuchiId");
  // An enum member is an instance of the enum's class holding value__; a bare
  // Int32 is taken as well.
  const Value& level = r.Get("FeelLv");
  const Path where{&r.where(), "FeelLv"};
  if (const auto* number = std::get_if<std::int32_t>(&level)) {
    seta.FeelLv = LevelFrom(*number, where);
  } else {
    const ClassObject& boxed = ExpectClass(r.message(), level, kPopLevel, false, where);
    seta.FeelLv = LevelFrom(Members(r.message(), boxed, where).Int32("value__"), where);
  }
  return seta;
}

Entity::Guchi ReadGuchi(const Members& r) {
  Entity::Guchi guchi;
  guchi.catchedCount = r.Int32("catchedCount");
  guchi.isRead = r.Boolean("isRead");
  guchi.isReadOnDiary = r.Boolean("isReadOnDiary");
  return guchi;
}

Entity::Guest ReadGuest(const Members& r) {
  Entity::Guest guest;
  guest.catchedCount = r.Int32("catchedCount");
  guest.isRead = r.Boolean("isRead");
  guest.isCompleted = r.Boolean("isCompleted");
  guest.isEventShown = r.Boolean("isEventShown");
  return guest;
}

// The first _size items of the root list.
std::span<const Value> ListItems(const Message& message) {
  const Path root{nullptr, "root"};
  const ClassObject& list = ExpectClass(message, Reference{message.rootId}, kList, true, root);
  const Members members(message, list, root);
  const std::int32_t size = members.Int32("_size");
  if (size < 0) Refuse({&root, "_size"}, "negative size " + std::to_string(size));
  const Value& items = members.Get("_items");
  if (std::holds_alternative<nrbf::Null>(items)) {
    if (size != 0) Refuse({&root, "_items"}, "null with " + std::to_string(size) + " items");
    return {};
  }
  const ArrayObject& array = ExpectArray(message, items, {&root, "_items"});
  if (static_cast<std::size_t>(size) > array.elements.size()) {
    Refuse({&root, "_size"},
           std::to_string(size) + " exceeds the array of " + std::to_string(array.elements.size()));
  }
  return std::span<const Value>(array.elements).first(static_cast<std::size_t>(size));
}

template <class Record>
std::vector<std::pair<std::int32_t, Record>> ReadDictionary(const Message& message,
                                                            std::string_view recordName,
                                                            Record (*read)(const Members&)) {
  const Path root{nullptr, "root"};
  const ClassObject& dictionary =
      ExpectClass(message, Reference{message.rootId}, kDictionary, true, root);
  const Value* pairs = Members(message, dictionary, root).Find("KeyValuePairs");
  std::vector<std::pair<std::int32_t, Record>> entries;
  // A dictionary that never held an entry is written without the member.
  if (!pairs || std::holds_alternative<nrbf::Null>(*pairs)) return entries;
  const ArrayObject& array = ExpectArray(message, *pairs, {&root, "KeyValuePairs"});
  entries.reserve(array.elements.size());
  for (std::size_t i = 0; i < array.elements.size(); ++i) {
    const Path where{nullptr, "KeyValuePairs", i};
    const ClassObject& pair = ExpectClass(message, array.elements[i], kPair, true, where);
    const Members members(message, pair, where);
    const std::int32_t key = members.Int32("key");
    const Path valuePath{&where, "value"};
    const ClassObject& value =
        ExpectClass(message, members.Get("value"), recordName, false, valuePath);
    entries.emplace_back(key, read(Members(message, value, valuePath)));
  }
  // Sorting (key, position) pairs puts a repeated key after its first entry.
  std::vector<std::pair<std::int32_t, std::size_t>> keys(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) keys[i] = {entries[i].first, i};
  std::sort(keys.begin(), keys.end());
  for (std::size_t k = 1; k < keys.size(); ++k) {
    if (keys[k].first == keys[k - 1].first) {
      Refuse({nullptr, "KeyValuePairs", keys[k].second},
             "duplicate key " + std::to_string(keys[k].first));
    }
  }
  return entries;
}

template <class Record>
std::vector<Record> ReadRecordList(const Message& message, std::string_view recordName,
                                   Record (*read)(const Members&)) {
  const std::span<const Value> items = ListItems(message);
  std::vector<Record> list;
  list.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Path where{nullptr, "_items", i};
    const ClassObject& record = ExpectClass(message, items[i], recordName, false, where);
    list.push_back(read(Members(message, record, where)));
  }
  return list;
}

// ---------------------------------------------------------------------------
// JSON

[[noreturn]] void Reject(const std::string& where, const std::string& reason) {
  throw std::invalid_argument(where + ": " + reason);
}

// The shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
double JsonFloat(float value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  double result = 0;
  std::from_chars(text.data(), written.ptr, result);
  return result;
}

std::int32_t JsonInt32(const JsonValue& json, const std::string& where) {
  if (!json.is_number_integer()) Reject(where, "expected an integer");
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
      Reject(where, "out of Int32 range");
    }
    return static_cast<std::int32_t>(value);
  }
  const auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    Reject(where, "out of Int32 range");
  }
  return static_cast<std::int32_t>(value);
}

float JsonSingle(const JsonValue& json, const std::string& where) {
  if (!json.is_number()) Reject(where, "expected a number");
  const auto value = json.get<double>();
  // Up to half a step past the largest float still rounds to it (the shortest
  // text of FLT_MAX reads back a little above it).
  constexpr double kLimit = 0x1.ffffffp127;
  if (!std::isfinite(value) || std::fabs(value) >= kLimit) Reject(where, "out of Single range");
  return static_cast<float>(value);
}

bool JsonBoolean(const JsonValue& json, const std::string& where) {
  if (!json.is_boolean()) Reject(where, "expected true or false");
  return json.get<bool>();
}

// An object with exactly the given fields.
class JsonRecord {
 public:
  JsonRecord(const JsonValue& json, std::string where,
             std::initializer_list<std::string_view> fields)
      : json_(json), where_(std::move(where)) {
    if (!json.is_object()) Reject(where_, "expected an object");
    for (const auto& item : json.items()) {
      bool known = false;
      for (const std::string_view field : fields) known = known || item.key() == field;
      if (!known) Reject(where_, "unknown field " + Quote(item.key()));
    }
    for (const std::string_view field : fields) {
      if (!json.contains(std::string(field))) Reject(where_, "missing field " + std::string(field));
    }
  }
  std::string Path(std::string_view field) const { return where_ + "." + std::string(field); }
  std::int32_t Int32(std::string_view field) const {
    return JsonInt32(json_.at(std::string(field)), Path(field));
  }
  float Single(std::string_view field) const {
    return JsonSingle(json_.at(std::string(field)), Path(field));
  }
  bool Boolean(std::string_view field) const {
    return JsonBoolean(json_.at(std::string(field)), Path(field));
  }

 private:
  const JsonValue& json_;
  std::string where_;
};

JsonValue BalloonJson(const Entity::Balloon& b) {
  JsonValue json = JsonValue::object();
  json["guestId"] = b.guestId;
  json["guchiId"] = b.guchiId;
  json["totalTime"] = JsonFloat(b.totalTime);
  json["price"] = b.price;
  json["posX"] = JsonFloat(b.posX);
  json["posY"] = JsonFloat(b.posY);
  return json;
}

JsonValue GuestSetaJson(const Entity::GuestSeta& s) {
  JsonValue json = JsonValue::object();
  json["Id"] = s.Id;
  json["Energy"] = s.Energy;
  json["Pop"] = s.Pop;
  json["Collection"] = s.Collection;
  json["Charge"] = s.Charge;
  json["WaitingTime"] = JsonFloat(s.WaitingTime);
  json["StayTime"] = JsonFloat(s.StayTime);
  json["IsFirstGuchiPop"] = s.IsFirstGuchiPop;
  json["ExitEventGuchiId"] = s.ExitEventGuchiId;
  json["FeelLv"] = static_cast<std::int32_t>(s.FeelLv);
  return json;
}

JsonValue GuchiJson(const Entity::Guchi& g) {
  JsonValue json = JsonValue::object();
  json["catchedCount"] = g.catchedCount;
  json["isRead"] = g.isRead;
  json["isReadOnDiary"] = g.isReadOnDiary;
  return json;
}

JsonValue GuestJson(const Entity::Guest& g) {
  JsonValue json = JsonValue::object();
  json["catchedCount"] = g.catchedCount;
  json["isRead"] = g.isRead;
  json["isCompleted"] = g.isCompleted;
  json["isEventShown"] = g.isEventShown;
  return json;
}

Entity::Balloon BalloonFromJson(const JsonValue& json, const std::string& where) {
  const JsonRecord r(json, where, {"guestId", "guchiId", "totalTime", "price", "posX", "posY"});
  return {r.Int32("guestId"), r.Int32("guchiId"), r.Single("totalTime"),
          r.Int32("price"),   r.Single("posX"),   r.Single("posY")};
}

Entity::GuestSeta GuestSetaFromJson(const JsonValue& json, const std::string& where) {
  const JsonRecord r(json, where,
                     {"Id", "Energy", "Pop", "Collection", "Charge", "WaitingTime", "StayTime",
                      "IsFirstGuchiPop", "ExitEventGuchiId", "FeelLv"});
  Entity::GuestSeta seta;
  seta.Id = r.Int32("Id");
  seta.Energy = r.Int32("Energy");
  seta.Pop = r.Int32("Pop");
  seta.Collection = r.Int32("Collection");
  seta.Charge = r.Int32("Charge");
  seta.WaitingTime = r.Single("WaitingTime");
  seta.StayTime = r.Single("StayTime");
  seta.IsFirstGuchiPop = r.Boolean("IsFirstGuchiPop");
  seta.ExitEventGuchiId = r.Int32("ExitEventGuchiId");
  const std::int32_t level = r.Int32("FeelLv");
  if (level < 1 || level > 4) Reject(r.Path("FeelLv"), "level is not 1 to 4");
  seta.FeelLv = static_cast<PopLevel>(level);
  return seta;
}

Entity::Guchi GuchiFromJson(const JsonValue& json, const std::string& where) {
  const JsonRecord r(json, where, {"catchedCount", "isRead", "isReadOnDiary"});
  return {r.Int32("catchedCount"), r.Boolean("isRead"), r.Boolean("isReadOnDiary")};
}

Entity::Guest GuestFromJson(const JsonValue& json, const std::string& where) {
  const JsonRecord r(json, where, {"catchedCount", "isRead", "isCompleted", "isEventShown"});
  return {r.Int32("catchedCount"), r.Boolean("isRead"), r.Boolean("isCompleted"),
          r.Boolean("isEventShown")};
}

std::string IndexPath(std::size_t index) {
  return "[" + std::to_string(index) + "]";
}

const JsonValue& JsonArray(const JsonValue& json) {
  if (!json.is_array()) Reject("(top level)", "expected an array");
  return json;
}

template <class Record>
std::vector<std::pair<std::int32_t, Record>> DictionaryFromJson(
    const JsonValue& json, Record (*read)(const JsonValue&, const std::string&)) {
  if (!json.is_object()) Reject("(top level)", "expected an object");
  std::vector<std::pair<std::int32_t, Record>> entries;
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    const std::string where = "[" + Quote(key) + "]";
    std::int32_t number = 0;
    const auto parsed = std::from_chars(key.data(), key.data() + key.size(), number);
    if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size() ||
        std::to_string(number) != key) {
      Reject(where, "key is not a decimal Int32");
    }
    entries.emplace_back(number, read(item.value(), where));
  }
  return entries;
}

template <class Record>
JsonValue DictionaryJson(const std::vector<std::pair<std::int32_t, Record>>& dict,
                         JsonValue (*write)(const Record&)) {
  JsonValue json = JsonValue::object();
  for (const auto& [key, record] : dict) json[std::to_string(key)] = write(record);
  return json;
}

constexpr std::array<std::pair<CollectionType, std::string_view>, 5> kTypeNames = {{
    {CollectionType::ListInt, "list-int"},
    {CollectionType::ListBalloon, "list-balloon"},
    {CollectionType::ListSeta, "list-seta"},
    {CollectionType::DictGuchi, "dict-guchi"},
    {CollectionType::DictGuest, "dict-guest"},
}};

}  // namespace

// ---------------------------------------------------------------------------

std::vector<std::uint8_t> Encode(const IntList& list) {
  static const ClassInfo listClass =
      ListClass(Int32Argument(), TypeInfo::ArrayOf(PrimitiveType::Int32));
  constexpr std::int32_t kItemsId = 2;
  RecordWriter out;
  out.bytes().reserve(256 + 4 * ListCapacity(list.size()));
  out.Header(kRootId);
  ListRoot(out, listClass, kItemsId, list.size());
  const std::size_t capacity = ListCapacity(list.size());
  out.ArraySinglePrimitive(kItemsId, CountValue(capacity), PrimitiveType::Int32);
  for (const std::int32_t value : list) out.Int32(value);
  for (std::size_t i = list.size(); i < capacity; ++i) out.Int32(0);
  out.End();
  return out.Take();
}

std::vector<std::uint8_t> Encode(const BalloonList& list) {
  static const ClassInfo listClass = ListClass(
      RecordArgument(kBalloon), GameClassType(std::string(kBalloon) + "[]", kListLibrary));
  static const ClassInfo balloonClass = BalloonClass(kListLibrary);
  constexpr std::int32_t kItemsId = 3;
  RecordWriter out;
  out.bytes().reserve(512 + 33 * ListCapacity(list.size()));
  out.Header(kRootId);
  out.Library(kListLibrary, kGameLibrary);
  ListRoot(out, listClass, kItemsId, list.size());
  const std::size_t capacity = ListCapacity(list.size());
  out.BinaryArray(kItemsId, CountValue(capacity), GameClassType(kBalloon, kListLibrary));
  // Balloons are value types, written inline; past _size the array holds
  // zeroed ones.
  std::int32_t next = kItemsId + 1;
  std::int32_t definedBy = 0;
  for (std::size_t i = 0; i < capacity; ++i) {
    RecordHeader(out, -next++, balloonClass, definedBy);
    WriteMembers(out, i < list.size() ? list[i] : Entity::Balloon{});
  }
  out.End();
  return out.Take();
}

std::vector<std::uint8_t> Encode(const SeatList& list) {
  static const ClassInfo listClass = ListClass(
      RecordArgument(kGuestSeta), GameClassType(std::string(kGuestSeta) + "[]", kListLibrary));
  static const ClassInfo setaClass = GuestSetaClass(kListLibrary);
  static const ClassInfo levelClass = PopLevelClass(kListLibrary);
  constexpr std::int32_t kItemsId = 3;
  RecordWriter out;
  out.bytes().reserve(1024 + 60 * list.size());
  out.Header(kRootId);
  out.Library(kListLibrary, kGameLibrary);
  ListRoot(out, listClass, kItemsId, list.size());
  const std::size_t capacity = ListCapacity(list.size());
  out.BinaryArray(kItemsId, CountValue(capacity), GameClassType(kGuestSeta, kListLibrary));
  // Seats are a class: the array refers to them and they follow it.
  std::int32_t next = kItemsId + 1;
  for (std::size_t i = 0; i < capacity;) {
    if (i < list.size() && list[i]) {
      out.MemberReference(next++);
      ++i;
      continue;
    }
    std::size_t nulls = 0;
    while (i < capacity && (i >= list.size() || !list[i])) ++nulls, ++i;
    out.Nulls(CountValue(nulls));
  }
  std::int32_t seatId = kItemsId + 1;
  std::int32_t setaDefinedBy = 0;
  std::int32_t levelDefinedBy = 0;
  for (const auto& seat : list) {
    if (!seat) continue;
    RecordHeader(out, seatId++, setaClass, setaDefinedBy);
    out.Int32(seat->Id);
    out.Int32(seat->Energy);
    out.Int32(seat->Pop);
    out.Int32(seat->Collection);
    out.Int32(seat->Charge);
    out.Single(seat->WaitingTime);
    out.Single(seat->StayTime);
    out.Boolean(seat->IsFirstGuchiPop);
    out.Int32(seat->ExitEventGuchiId);
    // The enum member: an inline instance of the enum's class.
    RecordHeader(out, -next++, levelClass, levelDefinedBy);
    out.Int32(static_cast<std::int32_t>(seat->FeelLv));
  }
  out.End();
  return out.Take();
}

std::vector<std::uint8_t> Encode(const GuchiDict& dict) {
  return EncodeDictionary(dict, GuchiDictionaryClasses());
}

std::vector<std::uint8_t> Encode(const GuestDict& dict) {
  return EncodeDictionary(dict, GuestDictionaryClasses());
}

template <>
IntList FromMessage<IntList>(const Message& message) {
  const std::span<const Value> items = ListItems(message);
  IntList list;
  list.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* value = std::get_if<std::int32_t>(&items[i]);
    if (!value) Refuse({nullptr, "_items", i}, "expected an Int32, found " + Describe(items[i]));
    list.push_back(*value);
  }
  return list;
}

template <>
BalloonList FromMessage<BalloonList>(const Message& message) {
  return ReadRecordList(message, kBalloon, &ReadBalloon);
}

template <>
SeatList FromMessage<SeatList>(const Message& message) {
  const std::span<const Value> items = ListItems(message);
  SeatList list;
  list.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (std::holds_alternative<nrbf::Null>(items[i])) {
      list.emplace_back(std::nullopt);
      continue;
    }
    const Path where{nullptr, "_items", i};
    const ClassObject& record = ExpectClass(message, items[i], kGuestSeta, false, where);
    list.emplace_back(ReadGuestSeta(Members(message, record, where)));
  }
  return list;
}

template <>
GuchiDict FromMessage<GuchiDict>(const Message& message) {
  return ReadDictionary(message, kGuchi, &ReadGuchi);
}

template <>
GuestDict FromMessage<GuestDict>(const Message& message) {
  return ReadDictionary(message, kGuest, &ReadGuest);
}

JsonValue ToJson(const IntList& list) {
  return JsonValue(list);
}

JsonValue ToJson(const BalloonList& list) {
  JsonValue json = JsonValue::array();
  for (const Entity::Balloon& balloon : list) json.push_back(BalloonJson(balloon));
  return json;
}

JsonValue ToJson(const SeatList& list) {
  JsonValue json = JsonValue::array();
  for (const auto& seat : list) json.push_back(seat ? GuestSetaJson(*seat) : JsonValue(nullptr));
  return json;
}

JsonValue ToJson(const GuchiDict& dict) {
  return DictionaryJson(dict, &GuchiJson);
}

JsonValue ToJson(const GuestDict& dict) {
  return DictionaryJson(dict, &GuestJson);
}

template <>
IntList FromJson<IntList>(const JsonValue& json) {
  IntList list;
  for (std::size_t i = 0; i < JsonArray(json).size(); ++i) {
    list.push_back(JsonInt32(json[i], IndexPath(i)));
  }
  return list;
}

template <>
BalloonList FromJson<BalloonList>(const JsonValue& json) {
  BalloonList list;
  for (std::size_t i = 0; i < JsonArray(json).size(); ++i) {
    list.push_back(BalloonFromJson(json[i], IndexPath(i)));
  }
  return list;
}

template <>
SeatList FromJson<SeatList>(const JsonValue& json) {
  SeatList list;
  for (std::size_t i = 0; i < JsonArray(json).size(); ++i) {
    if (json[i].is_null()) {
      list.emplace_back(std::nullopt);
    } else {
      list.emplace_back(GuestSetaFromJson(json[i], IndexPath(i)));
    }
  }
  return list;
}

template <>
GuchiDict FromJson<GuchiDict>(const JsonValue& json) {
  return DictionaryFromJson(json, &GuchiFromJson);
}

template <>
GuestDict FromJson<GuestDict>(const JsonValue& json) {
  return DictionaryFromJson(json, &GuestFromJson);
}

std::optional<CollectionType> ParseCollectionType(std::string_view name) {
  for (const auto& [type, typeName] : kTypeNames) {
    if (typeName == name) return type;
  }
  return std::nullopt;
}

std::string_view CollectionTypeName(CollectionType type) {
  for (const auto& [known, typeName] : kTypeNames) {
    if (known == type) return typeName;
  }
  return "unknown";
}

JsonValue DecodeToJson(CollectionType type, std::string_view base64) {
  switch (type) {
    case CollectionType::ListInt:
      return ToJson(Deserialize<IntList>(base64));
    case CollectionType::ListBalloon:
      return ToJson(Deserialize<BalloonList>(base64));
    case CollectionType::ListSeta:
      return ToJson(Deserialize<SeatList>(base64));
    case CollectionType::DictGuchi:
      return ToJson(Deserialize<GuchiDict>(base64));
    case CollectionType::DictGuest:
      return ToJson(Deserialize<GuestDict>(base64));
  }
  throw std::invalid_argument("unknown collection type");
}

std::string EncodeFromJson(CollectionType type, const JsonValue& json) {
  switch (type) {
    case CollectionType::ListInt:
      return Serialize(FromJson<IntList>(json));
    case CollectionType::ListBalloon:
      return Serialize(FromJson<BalloonList>(json));
    case CollectionType::ListSeta:
      return Serialize(FromJson<SeatList>(json));
    case CollectionType::DictGuchi:
      return Serialize(FromJson<GuchiDict>(json));
    case CollectionType::DictGuest:
      return Serialize(FromJson<GuestDict>(json));
  }
  throw std::invalid_argument("unknown collection type");
}

}  // namespace Vesk::SaveData::StoredCollections
