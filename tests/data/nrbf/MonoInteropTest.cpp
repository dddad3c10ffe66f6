// Interop with the real serializer: Mono's BinaryFormatter writes messages
// that decode here to the same values, reads ours back to the same values, and
// writes the very bytes we write for collections built entry by entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MonoHelper.h"
#include "SeatFixture.h"

namespace {

using namespace Vesk::SaveData;
using nrbf_mono::Collection;
using nrbf_mono::MonoHelper;
using Vesk::Json::Entity::PopLevel;
namespace SC = Vesk::SaveData::StoredCollections;

// Built anew on each call but from fixed formulas, so two calls agree index by index. The tests
// rely on this when they hold the cached Mono texts of one call against the samples of another.
std::vector<Collection> Samples() {
  BalloonList balloons;
  for (int i = 0; i < 50; ++i) {
    // For i = 10 this gives {1, 11, 7.31f, 100, -239.25f, about 92.17f}; the guest id wraps after
    // 8.
    balloons.push_back({i % 9, i + 1, i * 0.731f, 10 * i, -412.25f + 17.3f * i, 95.5f - i / 3.0f});
  }
  GuchiDict grumbles;
  // Keys run downwards so that stored order differs from sorted order. Id 35 becomes {70, false,
  // false}, being odd and a multiple of 5.
  for (int id = 35; id >= 1; --id) {
    grumbles.emplace_back(id, Entity::Guchi{id * 2, id % 2 == 0, id % 5 != 0});
  }
  GuestDict guests;
  for (int id = 0; id < 9; ++id) {
    guests.emplace_back(id, Entity::Guest{id * 45, true, id > 5, id > 7});
  }
  const Entity::GuestSeta seated = nrbf_fixture::VisitInProgress(6);
  const Entity::GuestSeta top = nrbf_fixture::VisitInProgress(1, PopLevel::LV4);

  return {
      IntList{},
      IntList{1, 2, 3},
      IntList{-1, -1, -1},
      IntList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, -2147483647 - 1},
      BalloonList{},
      BalloonList{{2, 3, 0.1f, 90, -0.5f, 1e-7f}},
      balloons,
      SeatList{},
      SeatList{std::nullopt, std::nullopt, std::nullopt},
      SeatList{seated, std::nullopt, Entity::GuestSeta{}},
      SeatList{top, seated, Entity::GuestSeta{}, std::nullopt, seated},
      GuchiDict{},
      GuchiDict{{3, {1, false, true}}},
      GuchiDict{{-7, {1, true, true}}, {0, {}}, {100, {5, false, false}}, {2, {8, true, false}}},
      grumbles,
      GuestDict{},
      guests,
  };
}

// JSON text gives the tests one comparable and printable form for whichever collection the variant
// holds.
std::string Show(const Collection& collection) {
  return std::visit([](const auto& c) { return SC::ToJson(c).dump(); }, collection);
}

std::string OurText(const Collection& collection) {
  return std::visit([](const auto& c) { return SC::Serialize(c); }, collection);
}

// The type has to be passed in because it picks the template argument. DictGuest leaves the switch
// for the return below it, which gives every path a result.
Collection OurDecode(CollectionType type, const std::string& text) {
  switch (type) {
    case CollectionType::ListInt:
      return SC::Deserialize<IntList>(text);
    case CollectionType::ListBalloon:
      return SC::Deserialize<BalloonList>(text);
    case CollectionType::ListSeta:
      return SC::Deserialize<SeatList>(text);
    case CollectionType::DictGuchi:
      return SC::Deserialize<GuchiDict>(text);
    case CollectionType::DictGuest:
      break;
  }
  return SC::Deserialize<GuestDict>(text);
}

class MonoInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    helper_ = MonoHelper::Find();
    // A skip raised in SetUp keeps the test body from running, so the tests may dereference
    // helper_ without checking it.
    if (!helper_) {
      GTEST_SKIP() << "Mono is not installed (Debian packages mono-mcs and mono-runtime): "
                      "interop with BinaryFormatter not checked";
    }
  }

  // Mono's texts for Samples(), written once for the suite.
  const std::vector<std::string>& MonoTexts() {
    // Each test gets its own fixture object, yet this static is filled once, by the first test
    // that gets here. It needs a helper_ that SetUp has found.
    static const std::vector<std::string> texts = helper_->Encode(Samples());
    return texts;
  }

  std::optional<MonoHelper> helper_;
};

TEST_F(MonoInterop, MonoMessagesDecodeToTheSameValues) {
  const std::vector<Collection> samples = Samples();
  const std::vector<std::string>& texts = MonoTexts();
  // Must stop the test on a mismatch, as the loop indexes both vectors by the same i.
  ASSERT_EQ(texts.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    EXPECT_EQ(Show(OurDecode(nrbf_mono::TypeOf(samples[i]), texts[i])), Show(samples[i]));
  }
}

TEST_F(MonoInterop, OurMessagesAreTheBytesMonoWrites) {
  const std::vector<Collection> samples = Samples();
  const std::vector<std::string>& texts = MonoTexts();
  ASSERT_EQ(texts.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(OurText(samples[i]), texts[i]) << "sample " << i << ": " << Show(samples[i]);
  }
}

TEST_F(MonoInterop, MonoReadsOurMessagesToTheSameValues) {
  const std::vector<Collection> samples = Samples();
  std::vector<std::pair<CollectionType, std::string>> ours;
  for (const Collection& sample : samples) {
    // Each text travels with its type and in sample order, so decoded[i] answers to samples[i].
    ours.emplace_back(nrbf_mono::TypeOf(sample), OurText(sample));
  }
  const std::vector<Collection> decoded = helper_->Decode(ours);
  ASSERT_EQ(decoded.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    EXPECT_EQ(Show(decoded[i]), Show(samples[i]));
  }
}

}  // namespace
