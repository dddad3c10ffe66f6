// The five stored shapes: round trips through the Base64 text and JSON, the
// JSON forms of the save tools, and the shape checks of the decoder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SeatFixture.h"
#include "data/entity/StoredCollections.h"
#include "data/nrbf/Writer.h"

namespace {

using namespace Vesk::SaveData;
using Vesk::Json::Entity::PopLevel;
namespace SC = Vesk::SaveData::StoredCollections;
using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::FormatError;
using nrbf::Message;
using nrbf::Reference;
using nrbf::Value;
using Json = nlohmann::ordered_json;

using nrbf_fixture::VisitInProgress;

// Grumbles(3) yields 3: {9, false, true}, 2: {6, true, false} and 1: {3, false, false}, in that
// order. A count of 0 gives an empty dictionary.
GuchiDict Grumbles(int count) {
  GuchiDict dict;
  // Descending keys: the stored order is not the sorted one.
  for (int i = count; i > 0; --i)
    dict.emplace_back(i, Entity::Guchi{i * 3, i % 2 == 0, i % 3 == 0});
  return dict;
}

// The standard alphabet, "=" only as the final fill, no line breaks.
bool IsPlainBase64(const std::string& text) {
  // Everything from the first "=" on must be fill, two characters at most. Thus "AA==" passes,
  // while "A===" and "AA=A" do not.
  const std::size_t fill = text.find('=');
  if (fill != std::string::npos &&
      (text.size() - fill > 2 || text.find_first_not_of('=', fill) != std::string::npos)) {
    return false;
  }
  // Without any fill, npos makes substr take the whole text. An empty text passes, as it has no
  // character outside the alphabet.
  return text.substr(0, fill).find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") ==
         std::string::npos;
}

// Sends every sample through the text and through JSON, both by the template functions and by
// those that pick the shape at run time. The type argument must name the same shape as T, or the
// last two checks fail.
template <class T>
void ExpectRoundTrips(CollectionType type, const std::vector<T>& samples) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    const T& sample = samples[i];
    const std::string text = SC::Serialize(sample);
    EXPECT_TRUE(IsPlainBase64(text)) << text;
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_TRUE(SC::Deserialize<T>(text) == sample);
    const Json json = SC::ToJson(sample);
    // Going through dump and parse tests the written JSON, so a float that loses digits when
    // printed is noticed.
    EXPECT_TRUE(SC::FromJson<T>(Json::parse(json.dump())) == sample);
    EXPECT_EQ(SC::DecodeToJson(type, text), json);
    // Compares encoded bytes rather than values, so this also notices differences that ==
    // overlooks, such as the sign of a zero lost on the way through JSON.
    EXPECT_EQ(SC::EncodeFromJson(type, json), text);
  }
}

TEST(StoredCollections, IntListsRoundTrip) {
  IntList hundred;
  // Runs from -500 to 3163, crossing zero on the way.
  for (int i = 0; i < 100; ++i) hundred.push_back(i * 37 - 500);
  // Short lists are stored in an array of 4, as the shape checks below show with two elements.
  // Four values fill it exactly, and five need a larger one.
  ExpectRoundTrips<IntList>(CollectionType::ListInt, {{},
                                                      {0},
                                                      {1, 2, 3, 4},
                                                      {1, 2, 3, 4, 5},
                                                      {std::numeric_limits<std::int32_t>::min(), -1,
                                                       std::numeric_limits<std::int32_t>::max()},
                                                      hundred});
}

TEST(StoredCollections, BalloonListsRoundTrip) {
  BalloonList fifty;
  for (int i = 0; i < 50; ++i) {
    // 1e-45f becomes the smallest float above zero, so the last field walks through subnormal
    // values. The hand-written sample below adds negative zero and the largest float.
    fifty.push_back({i % 9, i, i * 0.37f, 120 + i, -300.5f + i * 13.1f, 1e-45f * i});
  }
  ExpectRoundTrips<BalloonList>(
      CollectionType::ListBalloon,
      {{},
       {{1, 2, 0.1f, 30, -0.0f, std::numeric_limits<float>::max()}},
       {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}, {4, 4, 4, 4, 4, 4}},
       fifty});
}

TEST(StoredCollections, SeatListsRoundTrip) {
  // The outer braces hold the samples, and each inner pair is one list. The samples cover no
  // seats, all seats empty, a default seat next to a filled one, and every level from 1 to 4.
  ExpectRoundTrips<SeatList>(
      CollectionType::ListSeta,
      {{},
       {std::nullopt, std::nullopt, std::nullopt},
       {VisitInProgress(4, PopLevel::LV4), std::nullopt, Entity::GuestSeta{}},
       {VisitInProgress(1, PopLevel::LV1), VisitInProgress(2, PopLevel::LV2),
        VisitInProgress(3, PopLevel::LV3), VisitInProgress(4, PopLevel::LV4), std::nullopt}});
}

TEST(StoredCollections, GuchiDictionariesRoundTrip) {
  // The last sample has a negative and a zero key, which must survive being written as JSON object
  // names.
  ExpectRoundTrips<GuchiDict>(CollectionType::DictGuchi,
                              {{},
                               Grumbles(1),
                               Grumbles(3),
                               Grumbles(4),
                               Grumbles(35),
                               {{-5, {1, true, true}}, {0, {0, false, false}}}});
}

TEST(StoredCollections, GuestDictionariesRoundTrip) {
  GuestDict nine;
  // The flags switch on at different ids, so swapping two of them would show: 9 has all three, 7
  // the first two, 4 the first and 3 none.
  for (int id = 9; id >= 1; --id)
    nine.emplace_back(id, Entity::Guest{id * 40, id > 3, id > 6, id > 8});
  ExpectRoundTrips<GuestDict>(CollectionType::DictGuest, {{}, nine});
}

TEST(StoredCollections, JsonFormsOfTheSaveTools) {
  EXPECT_EQ(SC::ToJson(IntList{1, 2}).dump(), "[1,2]");
  EXPECT_EQ(SC::ToJson(GuchiDict{{3, {1, false, true}}}).dump(),
            R"({"3":{"catchedCount":1,"isRead":false,"isReadOnDiary":true}})");
  // Keys keep their stored order, 10 before 2 before -1. Sorting them as text or as numbers would
  // break the round trip of the entries.
  EXPECT_EQ(SC::ToJson(GuestDict{{10, {5, true, false, true}}, {2, {}}, {-1, {}}}).dump(),
            R"({"10":{"catchedCount":5,"isRead":true,"isCompleted":false,"isEventShown":true},)"
            R"("2":{"catchedCount":0,"isRead":false,"isCompleted":false,"isEventShown":false},)"
            R"("-1":{"catchedCount":0,"isRead":false,"isCompleted":false,"isEventShown":false}})");
  // 0.1f must print as 0.1, not with the digits of the double it widens to, and 300 keeps its ".0"
  // as a Single.
  EXPECT_EQ(SC::ToJson(BalloonList{{1, 2, 0.1f, 30, -12.5f, 300}}).dump(),
            R"([{"guestId":1,"guchiId":2,"totalTime":0.1,"price":30,"posX":-12.5,"posY":300.0}])");
  // An empty seat becomes null and keeps its place in the list, and the level is written as its
  // number.
  EXPECT_EQ(SC::ToJson(SeatList{std::nullopt, VisitInProgress(4, PopLevel::LV3)}).dump(),
            R"([null,{"Id":4,"Energy":12,"Pop":9,"Collection":7,"Charge":1450,)"
            R"("WaitingTime":3.75,"StayTime":10799.9,"IsFirstGuchiPop":false,)"
            R"("ExitEventGuchiId":21,"FeelLv":3}])");
}

TEST(StoredCollections, TypeNames) {
  for (const char* name : {"list-int", "list-balloon", "list-seta", "dict-guchi", "dict-guest"}) {
    const auto type = SC::ParseCollectionType(name);
    ASSERT_TRUE(type.has_value()) << name;
    // Naming the parsed type must give back the same text, so the two functions have to stay
    // inverse to each other.
    EXPECT_EQ(SC::CollectionTypeName(*type), name);
  }
  // Both halves occur in valid names, but this pairing does not.
  EXPECT_FALSE(SC::ParseCollectionType("list-guest").has_value());
}

TEST(StoredCollections, ZeroBytesAfterTheEndRecordLoad) {
  const GuchiDict dict = Grumbles(5);
  std::vector<std::uint8_t> bytes = SC::Encode(dict);
  // The zeros are added before the Base64 step, so they are part of the encoded data and the text
  // itself stays well formed.
  bytes.resize(bytes.size() + 700, 0);
  EXPECT_TRUE(SC::Deserialize<GuchiDict>(nrbf::EncodeBase64(bytes)) == dict);
}

TEST(StoredCollections, Base64) {
  // The first three bytes fill one group, "AAEC". The last one, 0xFF, needs a group of its own
  // with two fill characters.
  EXPECT_EQ(nrbf::EncodeBase64(std::vector<std::uint8_t>{0, 1, 2, 0xFF}), "AAEC/w==");
  // The decoder skips line breaks, even inside the text, although the encoder writes none.
  EXPECT_EQ(nrbf::DecodeBase64("AAEC\r\n/w==\n"), (std::vector<std::uint8_t>{0, 1, 2, 0xFF}));
  EXPECT_TRUE(nrbf::DecodeBase64("").empty());
  using namespace std::string_literals;
  // Outside the alphabet (NUL and high bytes too), broken groups or padding,
  // and bits left over under the padding.
  for (const std::string& bad :
       {"AA*C"s, "AAE"s, "A==="s, "AAEC="s, "AAE=x"s, "AA-_"s, "AA\0C"s, "AAEC\0"s, "\0AAEC"s,
        "AA\x80"
        "C"s,
        "AA\vC"s, "AA==AAEC"s, "===="s, "AB=="s, "AAB="s}) {
    // In "AB==" the B leaves the bits 0001 below the one byte it completes, and in "AAB=" it
    // leaves 01. Taking either would give several texts for the same bytes. PrintToString keeps
    // NUL and high bytes readable in the failure message.
    EXPECT_THROW(nrbf::DecodeBase64(bad), FormatError) << testing::PrintToString(bad);
  }
  try {
    // The s suffix carries the length along, so the text does not end at the NUL. Four valid
    // characters come before it, which makes its position 4 when counted from zero.
    nrbf::DecodeBase64("AAEC\0/w=="s);
    ADD_FAILURE() << "NUL taken";
  } catch (const FormatError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("at character 4"));
  }
  // Every length, every byte value.
  std::vector<std::uint8_t> bytes;
  // The check comes before the push, so round n tests a length of n, from 0 to 299. As 7 and 256
  // share no factor, 256 rounds in a row produce every byte value once.
  for (int n = 0; n < 300; ++n) {
    EXPECT_EQ(nrbf::DecodeBase64(nrbf::EncodeBase64(bytes)), bytes) << n;
    bytes.push_back(static_cast<std::uint8_t>(n * 7 + 3));
  }
}

TEST(SaveEntity, RegularLevelFromTheCatchCount) {
  // Both sides of each threshold: 50, 150 and 300 already belong to the higher level, and 49, 149
  // and 299 still to the lower.
  const std::vector<std::pair<std::int32_t, PopLevel>> cases = {
      {0, PopLevel::LV1},   {49, PopLevel::LV1},  {50, PopLevel::LV2},  {149, PopLevel::LV2},
      {150, PopLevel::LV3}, {299, PopLevel::LV3}, {300, PopLevel::LV4}, {5000, PopLevel::LV4}};
  for (const auto& [count, level] : cases) {
    EXPECT_EQ(Entity::Guest{count}.GetRegularLevel(), level) << count;
  }
}

// ---------------------------------------------------------------------------
// Shape checks: messages that are valid MS-NRBF but not the requested shape.

template <class T>
Message Model(const T& collection) {
  // Encoding and reading back gives a valid message that a case can then alter in one place before
  // it is written again.
  return nrbf::Read(SC::Encode(collection));
}

// The reference points into m, so it is good only while m lives and its objects stay where they
// are.
ClassObject& Root(Message& m) {
  return std::get<ClassObject>(m.Get(m.rootId));
}

// The array a root member refers to: _items of a list (0), KeyValuePairs of a
// dictionary (3).
ArrayObject& ArrayOf(Message& m, std::size_t member) {
  // Both std::get calls throw when a case has already replaced the member with something else, so
  // take the array before changing the reference to it.
  return std::get<ArrayObject>(m.Get(std::get<Reference>(Root(m).members[member]).id));
}

// Every instance of the named class.
std::vector<ClassObject*> InstancesOf(Message& m, const std::string& name) {
  // The pointers lead into m.objects, so they must be used before objects are added or m is moved
  // away.
  std::vector<ClassObject*> instances;
  for (auto& [id, object] : m.objects) {
    auto* instance = std::get_if<ClassObject>(&object);
    if (instance && m.ClassOf(*instance).name == name) instances.push_back(instance);
  }
  return instances;
}

struct ShapeCase {
  const char* name;
  // Builds the message when its case runs, under that case's trace.
  std::function<Message()> message;
  // Hides the collection type, so that cases for different shapes fit in one table.
  std::function<void(const std::vector<std::uint8_t>&)> decode;
  const char* reason;
};

template <class T>
std::function<void(const std::vector<std::uint8_t>&)> As() {
  // The decoded value is dropped; what counts is whether Decode throws, and with which reason.
  return [](const std::vector<std::uint8_t>& bytes) { SC::Decode<T>(bytes); };
}

TEST(StoredCollections, RefusesOtherShapesWithTheReason) {
  const std::vector<ShapeCase> cases = {
      {"list read as a dictionary", [] { return Model(IntList{1}); }, As<GuchiDict>(),
       "root: expected System.Collections.Generic.Dictionary`2"},
      {"balloons read as seats", [] { return Model(BalloonList{{}}); }, As<SeatList>(),
       R"(_items[0]: expected Vesk.SaveData.Entity.GuestSeta, found "Vesk.SaveData.Entity.Balloon")"},
      {"guests read as grumbles",
       [] {
         return Model(GuestDict{{1, {}}});
       },
       As<GuchiDict>(), "KeyValuePairs[0].value: expected Vesk.SaveData.Entity.Guchi"},
      {"balloons read as ints", [] { return Model(BalloonList{{}}); }, As<IntList>(),
       "_items[0]: expected an Int32, found an object"},
      {"size past the array",
       [] {
         Message m = Model(IntList{1, 2});
         // Two values sit in an array of 4, so a _size of 9 reaches past its end. The cast keeps
         // the member an Int32, which leaves the number as the one thing wrong.
         Root(m).members[1] = std::int32_t(9);
         return m;
       },
       As<IntList>(), "root._size: 9 exceeds the array of 4"},
      {"negative size",
       [] {
         Message m = Model(IntList{1, 2});
         Root(m).members[1] = std::int32_t(-1);
         return m;
       },
       As<IntList>(), "negative size"},
      {"items not an array",
       [] {
         Message m = Model(IntList{1});
         // The root refers to itself here. The reference resolves, but to a class instance instead
         // of an array.
         Root(m).members[0] = Reference{m.rootId};
         return m;
       },
       As<IntList>(), "root._items: expected an array"},
      {"null balloon",
       [] {
         Message m = Model(BalloonList{{}, {}});
         // Null stands for an empty seat in a seat list, but a balloon list has no such meaning
         // for it.
         ArrayOf(m, 0).elements[1] = nrbf::Null{};
         return m;
       },
       As<BalloonList>(), "_items[1]: expected Vesk.SaveData.Entity.Balloon, found null"},
      {"duplicate key",
       [] {
         // GuchiDict is a sequence of pairs and does not stop a repeated key, and neither does the
         // encoder. The decoder has to, and it reports the second of the two entries.
         return Model(GuchiDict{{3, {}}, {3, {}}});
       },
       As<GuchiDict>(), "KeyValuePairs[1]: duplicate key 3"},
      {"pair of another class",
       [] {
         Message m = Model(GuchiDict{{3, {}}});
         // Replaces the first pair with a reference that resolves to an object of the wrong class.
         ArrayOf(m, 3).elements[0] = Root(m).members[1];  // the comparer
         return m;
       },
       As<GuchiDict>(), "KeyValuePairs[0]: expected System.Collections.Generic.KeyValuePair`2"},
      {"level 5", [] { return Model(SeatList{VisitInProgress(1, static_cast<PopLevel>(5))}); },
       As<SeatList>(), "_items[0].FeelLv: level 5 is not 1 to 4"},
      {"level 0", [] { return Model(SeatList{VisitInProgress(1, static_cast<PopLevel>(0))}); },
       As<SeatList>(), "level 0 is not 1 to 4"},
      {"missing member",
       [] {
         Message m = Model(GuchiDict{{3, {}}});
         for (auto& info : m.classes) {
           if (info.name != "Vesk.SaveData.Entity.Guchi") continue;
           // Index 1 is isRead. Names, types and the values of each instance are parallel, so all
           // three must lose the same entry or the message could not be written consistently.
           info.memberNames.erase(info.memberNames.begin() + 1);
           info.memberTypes.erase(info.memberTypes.begin() + 1);
         }
         for (ClassObject* guchi : InstancesOf(m, "Vesk.SaveData.Entity.Guchi")) {
           guchi->members.erase(guchi->members.begin() + 1);
         }
         return m;
       },
       As<GuchiDict>(), "KeyValuePairs[0].value: missing member isRead"},
      {"member of another type",
       [] {
         Message m = Model(GuestDict{{3, {}}});
         for (auto& info : m.classes) {
           if (info.name == "Vesk.SaveData.Entity.Guest") {
             // The declared type changes together with the stored value below. Changing one
             // without the other would leave the message at odds with itself instead of with the
             // expected shape.
             info.memberTypes[1] = nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32);
           }
         }
         for (ClassObject* guest : InstancesOf(m, "Vesk.SaveData.Entity.Guest")) {
           guest->members[1] = std::int32_t(1);
         }
         return m;
       },
       As<GuestDict>(), "KeyValuePairs[0].value.isRead: expected a Boolean, found an Int32"},
      {"not a number",
       [] {
         // Encoding lets the NaN through, so the refusal has to come from the decoder.
         return Model(BalloonList{{1, 2, 3, 4, std::numeric_limits<float>::quiet_NaN(), 0}});
       },
       As<BalloonList>(), "_items[0].posX: not a finite number"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Outside the try block, so an error while building or writing the message fails the test and
    // cannot pass for the expected refusal.
    const std::vector<std::uint8_t> bytes = nrbf::Write(c.message());
    try {
      c.decode(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Records of one list under two definitions of their class, the second with
// its members reversed and without the one named drop (none when empty): each
// record is read by its own definition's names, whichever came before it.
TEST(StoredCollections, ReadsEachRecordByItsOwnClassDefinition) {
  const BalloonList balloons = {
      {1, 2, 0.5f, 30, -4.25f, 8}, {2, 3, 1.5f, 40, 5.75f, 9}, {3, 4, 2.5f, 50, 6.5f, 10}};
  const auto twoDefinitions = [&](const std::string& drop) {
    Message m = Model(balloons);
    ClassObject& middle =
        std::get<ClassObject>(m.Get(std::get<Reference>(ArrayOf(m, 0).elements[1]).id));
    // A copy, so that reversing and trimming it leaves the definition used by the first and third
    // balloons as it was.
    nrbf::ClassInfo other = m.ClassOf(middle);
    std::reverse(other.memberNames.begin(), other.memberNames.end());
    std::reverse(other.memberTypes.begin(), other.memberTypes.end());
    // Looked up after the reversal, so the index fits the reversed order: guestId, first of six,
    // is now at 5 and posY at 0. An empty drop matches no member and gives a negative index, which
    // skips the erasing.
    const int dropped = other.MemberIndex(drop);
    if (dropped >= 0) {
      other.memberNames.erase(other.memberNames.begin() + dropped);
      other.memberTypes.erase(other.memberTypes.begin() + dropped);
    }
    const std::size_t otherIndex = m.AddClass(other);
    // Reverse first, then erase, since dropped counts in the reversed order. Done the other way
    // round, the wrong value would go.
    std::reverse(middle.members.begin(), middle.members.end());
    if (dropped >= 0) middle.members.erase(middle.members.begin() + dropped);
    // Ties the record to the new definition. Its values now match that order of names and no
    // longer the old one.
    middle.classIndex = otherIndex;
    return nrbf::Write(m);
  };
  // The middle balloon is stored as posY, posX, price, totalTime, guchiId, guestId. Reading it by
  // position, or with member positions remembered from the first balloon, would mix up its values.
  EXPECT_TRUE(SC::Decode<BalloonList>(twoDefinitions("")) == balloons);
  // Dropping guestId removes the last member of the reversed definition, and dropping posY the
  // first. In both cases the first balloon's definition still has the name, so relying on that one
  // would hide the gap.
  const std::vector<std::pair<std::string, const char*>> refused = {
      {"guestId", "_items[1]: missing member guestId"},
      {"posY", "_items[1]: missing member posY"},
  };
  for (const auto& [drop, reason] : refused) {
    SCOPED_TRACE(drop);
    try {
      SC::Decode<BalloonList>(twoDefinitions(drop));
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(StoredCollections, RefusesMalformedJsonWithThePath) {
  // Complete except for FeelLv, as balloon below is except for posY. A case appends the remaining
  // field with a bad value, so nothing else is missing or wrong.
  const std::string seat =
      R"("Id":1,"Energy":0,"Pop":0,"Collection":0,"Charge":0,"WaitingTime":0,"StayTime":0,)"
      R"("IsFirstGuchiPop":true,"ExitEventGuchiId":-1)";
  const std::string balloon = R"("guestId":1,"guchiId":2,"totalTime":0,"price":3,"posX":0)";
  // The numbers sit just past the limits: 2147483648 and -2147483649 are one outside Int32, and
  // 1e39 fits a double but not a Single. The key "03" is refused although it reads as 3, because
  // two spellings could otherwise name one key.
  const std::vector<std::tuple<CollectionType, std::string, const char*>> cases = {
      {CollectionType::ListInt, "{}", "expected an array"},
      {CollectionType::ListInt, "[1.5]", "[0]: expected an integer"},
      {CollectionType::ListInt, "[1,2147483648]", "[1]: out of Int32 range"},
      {CollectionType::ListInt, "[-2147483649]", "out of Int32 range"},
      {CollectionType::ListBalloon, R"([{"guestId":1}])", "[0]: missing field guchiId"},
      {CollectionType::ListBalloon, "[{" + balloon + R"(,"posY":0,"speed":1}])",
       "unknown field \"speed\""},
      {CollectionType::ListBalloon, "[{" + balloon + R"(,"posY":1e39}])",
       "[0].posY: out of Single range"},
      {CollectionType::ListBalloon, "[{" + balloon + R"(,"posY":"1"}])",
       "[0].posY: expected a number"},
      {CollectionType::ListSeta, "[null,{" + seat + R"(,"FeelLv":0}])",
       "[1].FeelLv: level is not 1 to 4"},
      {CollectionType::ListSeta, "[1]", "[0]: expected an object"},
      {CollectionType::DictGuchi,
       R"({"03":{"catchedCount":1,"isRead":false,"isReadOnDiary":true}})",
       "key is not a decimal Int32"},
      {CollectionType::DictGuchi, R"({"x":{}})", "key is not a decimal Int32"},
      {CollectionType::DictGuchi, R"({"3":{"catchedCount":1,"isRead":1,"isReadOnDiary":true}})",
       "[\"3\"].isRead: expected true or false"},
      {CollectionType::DictGuest, "[]", "expected an object"},
  };
  for (const auto& [type, text, reason] : cases) {
    SCOPED_TRACE(text);
    try {
      // Json::parse reports bad syntax with an exception that is not an invalid_argument, so a
      // typing error in a case's text fails the test and is not taken for the refusal.
      SC::EncodeFromJson(type, Json::parse(text));
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
