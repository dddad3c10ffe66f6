// The MS-NRBF reader and writer on their own: layouts the format allows that
// our writer never produces, malformed input, and robustness on damaged bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/entity/StoredCollections.h"
#include "data/nrbf/Reader.h"
#include "data/nrbf/Writer.h"

namespace {

using namespace nrbf;
using namespace Vesk::SaveData;
namespace SC = Vesk::SaveData::StoredCollections;
using Bytes = std::vector<std::uint8_t>;

const std::string kIntListName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=2.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// Names and types are parallel: entry i of one describes entry i of the other. The last field is
// the library id; without one, the message needs no Library record before this class.
ClassInfo IntListClass() {
  return {kIntListName,
          {"_items", "_size", "_version"},
          {TypeInfo::ArrayOf(PrimitiveType::Int32), TypeInfo::Of(PrimitiveType::Int32),
           TypeInfo::Of(PrimitiveType::Int32)},
          std::nullopt};
}

// A List<int> root whose _items refers to object itemsId.
void IntListRoot(RecordWriter& w, std::int32_t id, std::int32_t itemsId, std::int32_t size) {
  // The values follow in the order IntListClass names them: the array reference, then _size, then
  // _version as 0. The reference may name an object written earlier or later, so callers choose
  // the order of the two records.
  w.ClassDefinition(id, IntListClass());
  w.MemberReference(itemsId);
  w.Int32(size);
  w.Int32(0);
}

// The length goes out first and the values follow without any type marks, so the count has to
// match the number of values written.
void Ints(RecordWriter& w, std::int32_t id, const std::vector<std::int32_t>& values) {
  w.ArraySinglePrimitive(id, static_cast<std::int32_t>(values.size()), PrimitiveType::Int32);
  for (std::int32_t v : values) w.Int32(v);
}

// Adds neither header nor end record. Bodies write both themselves, which lets the malformed cases
// leave one out or stop in the middle of a record.
Bytes Build(const std::function<void(RecordWriter&)>& body) {
  RecordWriter w;
  body(w);
  return w.Take();
}

// ---------------------------------------------------------------------------
// Layouts the format allows

TEST(NrbfReader, TakesObjectsDefinedBeforeTheirReference) {
  const Bytes bytes = Build([](RecordWriter& w) {
    w.Header(1);
    Ints(w, 2, {7, 8, 9});
    // Object 1 is the root although object 2 precedes it. Its _size is 2 while the array holds
    // three values, so the 9 is spare capacity and must not appear in the result.
    IntListRoot(w, 1, 2, 2);
    w.End();
  });
  EXPECT_EQ(SC::Decode<IntList>(bytes), (IntList{7, 8}));
}

TEST(NrbfReader, TakesUntypedRecordsObjectArraysAndAnyLibraryName) {
  // Balloon records without member types, their values as MemberPrimitiveTyped,
  // in an ArraySingleObject, named in a library other than the game's; the
  // second balloon reuses the first one's class.
  const Bytes bytes = Build([](RecordWriter& w) {
    w.Header(1);
    w.Library(2, "Game");
    w.ClassDefinition(1, {"System.Collections.Generic.List`1[[Vesk.SaveData.Entity.Balloon, Game]]",
                          {"_items", "_size", "_version"},
                          {TypeInfo::ClassNamed("Vesk.SaveData.Entity.Balloon[]", 2),
                           TypeInfo::Of(PrimitiveType::Int32), TypeInfo::Of(PrimitiveType::Int32)},
                          std::nullopt});
    // Points forward to array 3, which is written after the root's remaining members.
    w.MemberReference(3);
    w.Int32(2);
    w.Int32(2);
    w.ArraySingleObject(3, 2);
    // Spelled out field by field: record type, object id 4, class name, member count 6, the six
    // names, then library id 2. This record type carries no member types, so each value below has
    // to bring its own.
    w.Byte(static_cast<std::uint8_t>(RecordType::ClassWithMembers));
    w.Int32(4);
    w.LengthPrefixedString("Vesk.SaveData.Entity.Balloon");
    w.Int32(6);
    for (const char* name : {"guestId", "guchiId", "totalTime", "price", "posX", "posY"}) {
      w.LengthPrefixedString(name);
    }
    w.Int32(2);
    for (const Value& v : std::vector<Value>{3, 4, 1.25f, 60, -2.5f, 8.0f})
      w.MemberPrimitiveTyped(v);
    // Object 5 borrows names and library from object 4. Just its values follow, in the same member
    // order.
    w.ClassWithId(5, 4);
    for (const Value& v : std::vector<Value>{5, 6, 0.5f, 70, 1.0f, 2.0f}) w.MemberPrimitiveTyped(v);
    w.End();
  });
  const BalloonList expected = {{3, 4, 1.25f, 60, -2.5f, 8.0f}, {5, 6, 0.5f, 70, 1.0f, 2.0f}};
  EXPECT_EQ(SC::Decode<BalloonList>(bytes), expected);
}

TEST(NrbfReader, TakesNullRunsOfEveryLengthAndZeroBytesAfterTheEnd) {
  const Entity::GuestSeta seta{.Id = 5};
  Message message = Read(SC::Encode(SeatList{std::nullopt, seta}));
  // Grow the list's array: runs of 1, 255 and 256 nulls, then one of 300.
  auto& root = std::get<ClassObject>(message.Get(message.rootId));
  auto& items = std::get<ArrayObject>(message.Get(std::get<Reference>(root.members[0]).id));
  // Collected in a separate vector because the seat is still being copied out of items.elements.
  // The copies are references to one seat object, so three slots of the new array share it.
  std::vector<Value> elements = {Null{}, items.elements[1]};
  elements.insert(elements.end(), 255, Null{});
  elements.push_back(items.elements[1]);
  elements.insert(elements.end(), 256, Null{});
  elements.push_back(items.elements[1]);
  elements.insert(elements.end(), 300, Null{});
  items.elements.assign(elements.begin(), elements.end());
  // The decoder reads as many elements as _size says, so it must grow with the array: 1 + 1 + 255
  // + 1 + 256 + 1 + 300 = 815. The cast keeps the member an Int32.
  root.members[1] = std::int32_t(815);

  Bytes bytes = Write(message);
  // Zero bytes behind the end record count as padding; the malformed cases show that other bytes
  // there are refused.
  bytes.insert(bytes.end(), 64, 0);
  const SeatList seats = SC::Decode<SeatList>(bytes);
  ASSERT_EQ(seats.size(), 815u);
  // Slot 0 is null and slot 1 a seat. The 255 nulls fill 2 to 256, which puts the next seat at
  // 257; the 256 nulls fill 258 to 513, which puts the last at 514.
  EXPECT_EQ(seats[1], seta);
  EXPECT_EQ(seats[257], seta);
  EXPECT_EQ(seats[514], seta);
  std::size_t nulls = 0;
  for (const auto& seat : seats) nulls += seat ? 0 : 1;
  // 1 + 255 + 256 + 300 nulls; with the three seats that makes 815.
  EXPECT_EQ(nulls, 812u);
}

TEST(NrbfWriter, LayoutIsStableUnderReading) {
  const Entity::GuestSeta seta{.FeelLv = Vesk::Json::Entity::PopLevel::LV2};
  const std::vector<Bytes> messages = {
      SC::Encode(IntList{1, 2, 3, 4, 5}),
      SC::Encode(BalloonList{{1, 2, 3.5f, 4, 5, 6}}),
      SC::Encode(SeatList{std::nullopt, seta, seta}),
      SC::Encode(GuchiDict{{2, {1, true, false}}, {1, {0, false, true}}}),
      SC::Encode(GuestDict{}),
  };
  // Reading must keep whatever the writer needs to repeat its layout, such as ids, record order
  // and class reuse. Losing any of it would change the bytes here even if the values still
  // matched.
  for (const Bytes& bytes : messages) EXPECT_EQ(Write(Read(bytes)), bytes);
}

// ---------------------------------------------------------------------------
// Malformed input

struct MalformedCase {
  const char* name;
  // Writes the whole input, header and end record included where the case wants them.
  std::function<void(RecordWriter&)> body;
  // Needs to be just a part of the reason, so a case can leave out wording that does not matter to
  // it.
  const char* reason;
};

// Stops right after the member's type byte. The caller adds what that type calls for, such as the
// primitive type for Primitive, and then the member's value. Taking the type as a parameter lets a
// case pass one that does not exist.
void ClassWithOneMember(RecordWriter& w, std::int32_t id, BinaryType type) {
  w.Byte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
  w.Int32(id);
  w.LengthPrefixedString("C");
  w.Int32(1);
  w.LengthPrefixedString("m");
  w.Byte(static_cast<std::uint8_t>(type));
}

TEST(NrbfReader, RefusesMalformedInputWithTheReason) {
  const std::vector<MalformedCase> cases = {
      {"empty input", [](RecordWriter&) {}, "empty message"},
      {"no header", [](RecordWriter& w) { w.End(); }, "missing stream header"},
      {"format version 2.0",
       [](RecordWriter& w) {
         // A header by hand: record type 0, root id 1, header id -1, then major version 2 and
         // minor version 0. Only the major version differs from a valid 1.0 header.
         w.Byte(0);
         w.Int32(1);
         w.Int32(-1);
         w.Int32(2);
         w.Int32(0);
       },
       "unsupported format version 2.0"},
      {"no end record",
       [](RecordWriter& w) {
         // Both objects are complete and the reference resolves, which leaves the absent end
         // record as the one thing to refuse.
         w.Header(1);
         IntListRoot(w, 1, 2, 0);
         Ints(w, 2, {});
       },
       "no end record"},
      {"unknown record type",
       [](RecordWriter& w) {
         w.Header(1);
         w.Byte(48);
       },
       "record type 48"},
      {"method call",
       [](RecordWriter& w) {
         w.Header(1);
         // A record type the format does define, for remote calls. It is refused by name rather
         // than as an unknown number.
         w.Byte(21);
       },
       "MethodCall"},
      {"reference at top level",
       [](RecordWriter& w) {
         w.Header(1);
         // A reference is a value, so it belongs inside an object or array and cannot stand as a
         // record of its own.
         w.MemberReference(1);
       },
       "MemberReference) at top level"},
      {"class name past the input",
       [](RecordWriter& w) {
         w.Header(1);
         w.Byte(4);
         w.Int32(1);
         // The prefix promises 127 bytes of name, but a single one follows.
         w.Byte(0x7F);
         w.Byte('C');
       },
       "input ends inside a class name"},
      {"length prefix of six bytes",
       [](RecordWriter& w) {
         w.Header(1);
         w.Byte(4);
         w.Int32(1);
         // A length prefix holds seven bits per byte, and the top bit says that another byte
         // follows. Five bytes are enough for an Int32, so a fifth byte that still asks for more
         // is refused.
         for (int i = 0; i < 5; ++i) w.Byte(0xFF);
         w.Byte(0x01);
       },
       "bad length prefix"},
      {"negative member count",
       [](RecordWriter& w) {
         w.Header(1);
         w.Byte(4);
         w.Int32(1);
         w.LengthPrefixedString("C");
         w.Int32(-1);
       },
       "negative member count"},
      {"member count past the input",
       [](RecordWriter& w) {
         w.Header(1);
         w.Byte(4);
         w.Int32(1);
         w.LengthPrefixedString("C");
         // The reason names the count itself, so the refusal must come from comparing it with the
         // input that is left, not from running out while reading the first name.
         w.Int32(1000000);
       },
       "member count 1000000 overruns the input"},
      {"invalid member type",
       [](RecordWriter& w) {
         w.Header(1);
         ClassWithOneMember(w, 1, static_cast<BinaryType>(9));
       },
       "invalid member type 9"},
      {"String as a primitive type",
       [](RecordWriter& w) {
         w.Header(1);
         ClassWithOneMember(w, 1, BinaryType::Primitive);
         // 18 is the format's code for String. Strings have a member type of their own, so the
         // code is not valid behind Primitive.
         w.Byte(18);
       },
       "invalid primitive type 18"},
      {"invalid UTF-8 Char",
       [](RecordWriter& w) {
         w.Header(1);
         ClassWithOneMember(w, 1, BinaryType::Object);
         w.Byte(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
         w.Byte(static_cast<std::uint8_t>(PrimitiveType::Char));
         // 0xFF cannot occur anywhere in UTF-8, neither as the first byte of a character nor as a
         // later one.
         w.Byte(0xFF);
         w.End();
       },
       "invalid UTF-8"},
      {"primitive array past the input",
       [](RecordWriter& w) {
         w.Header(1);
         // A thousand Int32 values need 4000 bytes, while one value and the end record follow.
         w.ArraySinglePrimitive(1, 1000, PrimitiveType::Int32);
         w.Int32(0);
         w.End();
       },
       "array of 1000 elements overruns the input"},
      {"negative array length",
       [](RecordWriter& w) {
         w.Header(1);
         w.ArraySinglePrimitive(1, -1, PrimitiveType::Int32);
       },
       "negative array length"},
      {"arrays past the element limit",
       [](RecordWriter& w) {
         w.Header(1);
         w.ArraySingleObject(1, 2000000);
         // A run of nulls fills two million elements with a few bytes. Comparing the length with
         // the remaining input cannot catch this, so a separate limit on elements has to.
         w.Nulls(2000000);
         w.End();
       },
       "arrays hold more than"},
      {"null run past the array end",
       [](RecordWriter& w) {
         w.Header(1);
         w.ArraySingleObject(1, 3);
         w.ObjectNull();
         w.Nulls(3);  // one past the end
         w.End();
       },
       "run of 3 nulls overruns the array"},
      {"null run as a member",
       [](RecordWriter& w) {
         w.Header(1);
         ClassWithOneMember(w, 1, BinaryType::Object);
         // A member holds exactly one value, so a run that stands for two has no place here.
         w.Nulls(2);
         w.End();
       },
       "run of nulls outside an array"},
      {"object id defined twice",
       [](RecordWriter& w) {
         w.Header(1);
         Ints(w, 1, {});
         Ints(w, 1, {});
         w.End();
       },
       "object 1 is defined twice"},
      {"object id 0",
       [](RecordWriter& w) {
         w.Header(1);
         Ints(w, 0, {});
       },
       "object id 0 is not valid"},
      {"class reused before any definition",
       [](RecordWriter& w) {
         w.Header(1);
         // Class reuse has to find its definition earlier in the stream, because the reader cannot
         // tell how many values follow without it. Object references, in contrast, may point
         // forward.
         w.ClassWithId(1, 7);
       },
       "class of object 7 is not defined before its reuse"},
      {"reference that never resolves",
       [](RecordWriter& w) {
         w.Header(1);
         IntListRoot(w, 1, 9, 0);
         // The end record matters here: until it arrives, object 9 could still be defined.
         w.End();
       },
       "reference to undefined object 9"},
      {"class in an undefined library",
       [](RecordWriter& w) {
         w.Header(1);
         w.ClassDefinition(1, {"C", {}, {}, 7});
         w.End();
       },
       "undefined library 7"},
      {"library defined twice",
       [](RecordWriter& w) {
         w.Header(1);
         w.Library(2, "a");
         w.Library(2, "b");
       },
       "library 2 is defined twice"},
      {"root never defined",
       [](RecordWriter& w) {
         w.Header(5);
         Ints(w, 2, {1});
         w.End();
       },
       "root object 5 is not defined"},
      {"objects nested too deep",
       [](RecordWriter& w) {
         w.Header(1);
         // Each object is the single member of the one before it, so none is finished when the
         // next begins and the depth reaches 70. The null below completes the innermost, leaving
         // depth as the only fault.
         for (int i = 1; i <= 70; ++i) ClassWithOneMember(w, i, BinaryType::Object);
         w.ObjectNull();
         w.End();
       },
       "nested deeper than 64"},
      {"multi-dimensional array",
       [](RecordWriter& w) {
         w.Header(1);
         w.Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
         w.Int32(1);
         // The byte after the object id is the array layout; 2 stands for a rectangular array.
         w.Byte(2);
       },
       "unsupported array layout 2"},
      {"array of rank 2",
       [](RecordWriter& w) {
         w.Header(1);
         w.Byte(static_cast<std::uint8_t>(RecordType::BinaryArray));
         w.Int32(1);
         // Layout 0, a plain single array, is accepted, so the reader gets as far as the rank of 2
         // that follows.
         w.Byte(0);
         w.Int32(2);
       },
       "unsupported array rank 2"},
      {"data after the end record",
       [](RecordWriter& w) {
         w.Header(1);
         Ints(w, 1, {});
         w.End();
         // The zero alone would pass as padding. The 1 after it is what makes the input invalid.
         w.Byte(0);
         w.Byte(1);
       },
       "data after the end record"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Build(c.body);
    try {
      Read(bytes);
      // Reached when Read returns normally. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
      // Checked before the dereference below. As an ASSERT it ends the whole test, so later cases
      // do not run after it fails.
      ASSERT_TRUE(e.offset().has_value());
      // Equality is allowed, because input that ends too early may be reported at the position
      // just past the last byte.
      EXPECT_LE(*e.offset(), bytes.size());
    }
  }
}

// One message per stored shape, kept short because the tests below read them once per length or
// several times per byte.
std::vector<Bytes> ValidMessages() {
  const Entity::GuestSeta seta{.Id = 3};
  return {
      SC::Encode(IntList{1, -2, 3}),
      SC::Encode(BalloonList{{1, 2, 0.5f, 30, -1, 2}, {3, 4, 1, 5, 6, 7}}),
      SC::Encode(SeatList{std::nullopt, seta, std::nullopt}),
      SC::Encode(GuchiDict{{1, {2, true, false}}, {7, {1, false, true}}}),
      SC::Encode(GuestDict{{4, {60, true, true, false}}}),
  };
}

TEST(NrbfReader, RefusesEveryTruncation) {
  for (const Bytes& bytes : ValidMessages()) {
    // Stops one short of the full size, which is valid. The longest prefix lacks just the final
    // byte, the end record, and must still be refused.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      EXPECT_THROW(Read(std::span(bytes).first(length)), FormatError) << "length " << length;
    }
  }
}

// Damaged bytes either decode to some collection or are refused with a
// FormatError; nothing else escapes (run under the sanitizers, neither does a
// read past the input).
TEST(NrbfReader, SurvivesEverySingleByteDamage) {
  for (const Bytes& original : ValidMessages()) {
    for (std::size_t at = 0; at < original.size(); ++at) {
      // XOR masks for the lowest bit, the lower seven, the top bit and the whole byte. None is
      // zero, so the byte always changes: 0x01 under the mask 0x01 becomes 0x00.
      for (const std::uint8_t damage : {0x01, 0x7F, 0x80, 0xFF}) {
        Bytes bytes = original;
        bytes[at] ^= damage;
        // Each decoder has its own try block, so a refusal by one does not keep the damaged bytes
        // from the next.
        try {
          const Message message = Read(bytes);
          SC::FromMessage<IntList>(message);
        } catch (const FormatError&) {
        }
        try {
          SC::Decode<SeatList>(bytes);
        } catch (const FormatError&) {
        }
        try {
          SC::Decode<GuchiDict>(bytes);
        } catch (const FormatError&) {
        }
      }
    }
  }
}

// Ids as writers leave them (dense, value types below zero) and as they need
// not be (gaps, the ends of the Int32 range): each is found, no other id is.
TEST(NrbfMessage, FindsEveryIdAndNoOther) {
  const std::vector<std::vector<std::int32_t>> layouts = {
      {1, 2, 3, 4}, {-8, -7, -6, -4, 1, 2, 3}, {-9, -4, 1, 2, 7, 40}, {INT32_MIN, -1, 1, INT32_MAX},
      {5},
  };
  for (const auto& ids : layouts) {
    Message m;
    // Add reports true for a new id. Storing the id's own text as the value lets the loop below
    // notice a lookup that lands on a neighbour.
    for (const std::int32_t id : ids) ASSERT_TRUE(m.Add(id, StringObject{std::to_string(id)}));
    for (const std::int32_t id : ids) {
      const Object* found = m.Find(id);
      ASSERT_NE(found, nullptr) << id;
      EXPECT_EQ(std::get<StringObject>(*found).value, std::to_string(id));
    }
    // The probes sit in gaps, around zero and just inside both ends of the range; -5, for example,
    // falls between -6 and -4 in the second layout. None of them occurs in the layouts listed, and
    // the search below keeps the expectation right if one is added.
    for (const std::int32_t id : {INT32_MIN + 1, -5, 0, 6, 8, INT32_MAX - 1}) {
      const bool defined = std::find(ids.begin(), ids.end(), id) != ids.end();
      EXPECT_EQ(m.Find(id) != nullptr, defined) << id;
    }
  }
  // With no objects there is no first or last id to compare against, so an empty message needs its
  // own check.
  EXPECT_EQ(Message().Find(1), nullptr);
}

}  // namespace
