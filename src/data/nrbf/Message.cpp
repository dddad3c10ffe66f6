/*
 * Looks up and adds the objects of a message by id, converts decimals to and from text, and maps
 * values to their primitive types. Find and Get depend on the object list being sorted with unique
 * ids; Add keeps it so, and code that fills the list directly must sort it before the first
 * lookup. The assignments take care that objects and the storage behind their vectors change hands
 * together.
 */
#include "data/nrbf/Message.h"

#include <algorithm>
#include <string>

namespace nrbf {

namespace {

std::string Describe(const std::string& reason, std::optional<std::size_t> offset) {
  if (!offset) return reason;
  return reason + " (at byte " + std::to_string(*offset) + ")";
}

// The overloads match the alternatives of Value exactly. Without the one for float, for example, a
// float would promote to double and be reported as Double.
struct PrimitiveTypeVisitor {
  std::optional<PrimitiveType> operator()(const Null&) const { return std::nullopt; }
  std::optional<PrimitiveType> operator()(const Reference&) const { return std::nullopt; }
  std::optional<PrimitiveType> operator()(bool) const { return PrimitiveType::Boolean; }
  std::optional<PrimitiveType> operator()(std::uint8_t) const { return PrimitiveType::Byte; }
  std::optional<PrimitiveType> operator()(std::int8_t) const { return PrimitiveType::SByte; }
  std::optional<PrimitiveType> operator()(std::int16_t) const { return PrimitiveType::Int16; }
  std::optional<PrimitiveType> operator()(std::uint16_t) const { return PrimitiveType::UInt16; }
  std::optional<PrimitiveType> operator()(std::int32_t) const { return PrimitiveType::Int32; }
  std::optional<PrimitiveType> operator()(std::uint32_t) const { return PrimitiveType::UInt32; }
  std::optional<PrimitiveType> operator()(std::int64_t) const { return PrimitiveType::Int64; }
  std::optional<PrimitiveType> operator()(std::uint64_t) const { return PrimitiveType::UInt64; }
  std::optional<PrimitiveType> operator()(float) const { return PrimitiveType::Single; }
  std::optional<PrimitiveType> operator()(double) const { return PrimitiveType::Double; }
  std::optional<PrimitiveType> operator()(const Char&) const { return PrimitiveType::Char; }
  std::optional<PrimitiveType> operator()(const Decimal&) const { return PrimitiveType::Decimal; }
  std::optional<PrimitiveType> operator()(const TimeSpan&) const { return PrimitiveType::TimeSpan; }
  std::optional<PrimitiveType> operator()(const DateTime&) const { return PrimitiveType::DateTime; }
};

}  // namespace

FormatError::FormatError(const std::string& reason, std::optional<std::size_t> offset)
    : std::runtime_error(Describe(reason, offset)), reason_(reason), offset_(offset) {}

std::optional<Decimal> Decimal::FromText(std::string_view text) {
  Decimal decimal;
  if (!text.empty() && text.front() == '-') {
    decimal.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  // The split is at the first point; a second one, as in "1.2.3", stays in the fraction and is
  // refused as a non-digit.
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Refuses an empty text, a lone "-", ".5" and "5.".
  if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return std::nullopt;
  if (whole.size() > 1 && whole.front() == '0') return std::nullopt;  // keeps Text() exact
  // At most 29 digits keep the magnitude below 10^29, far inside the 128 bits it is gathered in.
  if (whole.size() + fraction.size() > 29 || fraction.size() > 28) return std::nullopt;
  unsigned __int128 magnitude = 0;
  for (const std::string_view digits : {whole, fraction}) {
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
  }
  // Some 29-digit numbers still need a 97th bit, which the low and high fields cannot hold.
  if (magnitude >> 96 != 0) return std::nullopt;
  // For "-12.50" the magnitude is 1250 and the scale 2, so the trailing zero survives in Text().
  decimal.low = static_cast<std::uint64_t>(magnitude);
  decimal.high = static_cast<std::uint32_t>(magnitude >> 64);
  decimal.scale = static_cast<std::uint8_t>(fraction.size());
  return decimal;
}

std::string Decimal::Text() const {
  unsigned __int128 magnitude = (static_cast<unsigned __int128>(high) << 64) | low;
  std::string digits;
  // The loop body runs once even for zero, which gives "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  // Pads so that a digit stands before the point: magnitude 5 with scale 3 becomes "0005", then
  // "0.005".
  if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
  if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
  return negative ? "-" + digits : digits;
}

bool IsValuePrimitive(PrimitiveType type) {
  const auto code = static_cast<std::uint8_t>(type);
  // Null and String, codes 17 and 18, fall outside the range.
  return code >= 1 && code <= 16 && code != 4;
}

std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
  return std::visit(PrimitiveTypeVisitor{}, value);
}

int ClassInfo::MemberIndex(std::string_view memberName) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == memberName) return static_cast<int>(i);
  }
  return -1;
}

namespace {

template <class Objects>
auto FindIn(Objects& objects, std::int32_t id) -> decltype(&objects.front().second) {
  // front() needs an element, so an empty message is answered first.
  if (objects.empty()) return nullptr;
  // Writers number objects densely, so an id is most often as far from the
  // first id as its place is from the first place; ids are unique, so a match
  // there is the one.
  const std::int64_t guess = std::int64_t{id} - objects.front().first;
  // The difference is taken in 64 bits, so ids far apart do not overflow. With ids -2, -1, 1, 2,
  // looking for -1 hits place 1 at once; looking for 1 tries place 3, finds id 2 there, and goes
  // on to the binary search.
  if (guess >= 0 && guess < static_cast<std::int64_t>(objects.size()) &&
      objects[static_cast<std::size_t>(guess)].first == id)
    return &objects[static_cast<std::size_t>(guess)].second;
  const auto it =
      std::lower_bound(objects.begin(), objects.end(), id,
                       [](const auto& entry, std::int32_t key) { return entry.first < key; });
  return it != objects.end() && it->first == id ? &it->second : nullptr;
}

}  // namespace

const Object* Message::Find(std::int32_t id) const {
  return FindIn(objects, id);
}

Object* Message::Find(std::int32_t id) {
  return FindIn(objects, id);
}

const Object& Message::Get(std::int32_t id) const {
  const Object* object = Find(id);
  if (!object) throw FormatError("object " + std::to_string(id) + " is not defined");
  return *object;
}

Object& Message::Get(std::int32_t id) {
  Object* object = Find(id);
  if (!object) throw FormatError("object " + std::to_string(id) + " is not defined");
  return *object;
}

bool Message::Add(std::int32_t id, Object object) {
  const auto it =
      std::lower_bound(objects.begin(), objects.end(), id,
                       [](const auto& entry, std::int32_t key) { return entry.first < key; });
  if (it != objects.end() && it->first == id) return false;
  // Inserting shifts or reallocates the entries, so pointers and references from Find or Get do
  // not outlast a successful Add.
  objects.emplace(it, id, std::move(object));
  return true;
}

Message& Message::operator=(const Message& other) {
  // The copy is complete before this message is touched, so a copy that throws leaves it
  // unchanged.
  if (this != &other) *this = Message(other);
  return *this;
}

Message& Message::operator=(Message&& other) noexcept {
  if (this != &other) {
    objects.clear();  // while the storage they live in still exists
    rootId = other.rootId;
    libraries = std::move(other.libraries);
    classes = std::move(other.classes);
    objects = std::move(other.objects);
    // The member vectors taken over above still lie in the other message's storage, so its
    // ownership has to come along.
    storage = std::move(other.storage);
  }
  return *this;
}

std::size_t Message::AddClass(ClassInfo info) {
  // Growing the vector can move earlier definitions, which is why callers get an index and not a
  // reference.
  classes.push_back(std::move(info));
  return classes.size() - 1;
}

}  // namespace nrbf
