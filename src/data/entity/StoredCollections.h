#pragma once
// The five collection shapes the save keeps in the preference store, to and
// from the Base64 text of an MS-NRBF message (what the .NET BinaryFormatter
// writes for List`1 and Dictionary`2 of these records) and to and from JSON for
// the save tools.
//
// Errors: decoding stored text or message bytes throws nrbf::FormatError
// naming the reason; reading JSON throws std::invalid_argument naming the path
// of the offending value ("[2].posX: ...").

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/entity/SaveEntity.h"
#include "data/nrbf/Base64.h"
#include "data/nrbf/Message.h"
#include "data/nrbf/Reader.h"

namespace Vesk::SaveData {

using IntList = std::vector<std::int32_t>;
using BalloonList = std::vector<Entity::Balloon>;
// One entry per seat; nullopt stands for a null record.
using SeatList = std::vector<std::optional<Entity::GuestSeta>>;
// Dictionaries as their entries in enumeration order, which is the stored order.
using GuchiDict = std::vector<std::pair<std::int32_t, Entity::Guchi>>;
using GuestDict = std::vector<std::pair<std::int32_t, Entity::Guest>>;

enum class CollectionType { ListInt, ListBalloon, ListSeta, DictGuchi, DictGuest };

namespace StoredCollections {

// The library the game's record classes are named in.
inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The message bytes exactly as the .NET serializer writes a collection built by
// adding the entries one by one to a new list or dictionary: the list's array
// grows 4, 8, 16..., its _version and the dictionary's Version count the
// additions, HashSize is the bucket count that growth leaves.
std::vector<std::uint8_t> Encode(const IntList& list);
std::vector<std::uint8_t> Encode(const BalloonList& list);
std::vector<std::uint8_t> Encode(const SeatList& list);
std::vector<std::uint8_t> Encode(const GuchiDict& dict);
std::vector<std::uint8_t> Encode(const GuestDict& dict);

// The root of a read message as the requested shape. Takes list elements up to
// _size and dictionary entries from KeyValuePairs; ignores _version, Version,
// Comparer, HashSize and library names. Refuses other classes, missing or
// mistyped members, null records where the shape has values, duplicate keys,
// levels outside 1..4 and non-finite floats.
// Defined for the five shapes above.
template <class T>
T FromMessage(const nrbf::Message& message);

// Reads the message bytes as the requested shape.
template <class T>
T Decode(std::span<const std::uint8_t> bytes) {
  return FromMessage<T>(nrbf::Read(bytes));
}

// The Base64 text the preference store holds.
template <class T>
std::string Serialize(const T& value) {
  return nrbf::EncodeBase64(Encode(value));
}
template <class T>
T Deserialize(std::string_view text) {
  const std::vector<std::uint8_t> bytes = nrbf::DecodeBase64(text);
  return Decode<T>(bytes);
}

// JSON: list-int [1,2]; list-balloon and list-seta arrays of objects with the
// record's field names (null for a null seat, FeelLv as its number);
// dict-guchi and dict-guest objects keyed by the decimal key in stored order.
// FromJson wants exactly the record's fields, integers in Int32 range, finite
// numbers in Single range and canonical decimal keys.
nlohmann::ordered_json ToJson(const IntList& list);
nlohmann::ordered_json ToJson(const BalloonList& list);
nlohmann::ordered_json ToJson(const SeatList& list);
nlohmann::ordered_json ToJson(const GuchiDict& dict);
nlohmann::ordered_json ToJson(const GuestDict& dict);
// Defined for the five shapes above.
template <class T>
T FromJson(const nlohmann::ordered_json& json);

// By type name ("list-int", "list-balloon", "list-seta", "dict-guchi",
// "dict-guest"), for the save tools.
std::optional<CollectionType> ParseCollectionType(std::string_view name);
std::string_view CollectionTypeName(CollectionType type);
nlohmann::ordered_json DecodeToJson(CollectionType type, std::string_view base64);
std::string EncodeFromJson(CollectionType type, const nlohmann::ordered_json& json);

}  // namespace StoredCollections

}  // namespace Vesk::SaveData
