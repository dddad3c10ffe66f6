// The empty-pot notification's rules, on the real main scene with a plug-in
// class that records its calls.

#include <gtest/gtest.h>

#include <algorithm>

#include "../../stall/StallSim.h"
#include "platform/PlatformServices.h"
#include "platform/notification/LocalNotification.h"
#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginRegistry.h"

namespace {

using namespace Vesk::Plugin;
using Calls = std::vector<std::string>;

PluginClass Recorder(Calls& calls) {
  PluginClass c;
  c.name = Names::kLocalNotification;
  c.methods.push_back(
      {Names::kAddLocalNotification,
       {PluginType::kString, PluginType::kString, PluginType::kInt, PluginType::kInt},
       [&calls](PluginInstance&, const PluginArgs& a) {
         calls.push_back("add " + StringArg(a, 1) + " " + std::to_string(IntArg(a, 2)) + " " +
                         std::to_string(IntArg(a, 3)) + " " + StringArg(a, 0));
       }});
  c.methods.push_back({Names::kCancelLocalNotification,
                       {PluginType::kInt},
                       [&calls](PluginInstance&, const PluginArgs& a) {
                         calls.push_back("cancel " + std::to_string(IntArg(a, 0)));
                       }});
  return c;
}

class LocalNotificationTest : public stalltest::StallTest {
 protected:
  Calls calls;
  ScopedPluginClass recorder{Recorder(calls)};
};

TEST_F(LocalNotificationTest, CreatingTheSceneWithdrawsBothNumbers) {
  NewGame();
  EXPECT_EQ(calls, (Calls{"cancel 0", "cancel 1"}));
}

TEST_F(LocalNotificationTest, PausingOrQuittingSchedulesTheWholeSecondsLeftInThePot) {
  const std::string title = platform::PlatformServices::shownName();
  const struct {
    float pot;
    bool disabled;
    Calls expected;
  } cases[] = {
      {180.9f, false, {}},  // 180 whole seconds: too little, and nothing is withdrawn
      {181.0f, false, {"cancel 0", "cancel 1", "add " + title + " 181 0 "}},
      {10800.0f, true, {"cancel 0", "cancel 1"}},  // switched off: withdrawn only
  };
  for (const bool quit : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(quit ? "quit" : "pause");
      NewGame();
      save().ServedFoodsAvailableTime = c.pot;
      save().SystemMenu.isNotificationDisabled = c.disabled;
      std::vector<std::string> texts;  // the process is gone after a quit
      for (const auto& [id, m] : master().Notifications()) texts.push_back(m);
      calls.clear();
      if (quit)
        sim.Quit();
      else
        sim.Pause();
      // The frame time of the pause is not taken from the pot.
      ASSERT_EQ(calls.size(), c.expected.size()) << c.pot;
      for (size_t i = 0; i < calls.size(); ++i) {
        if (c.expected[i].starts_with("add ")) {
          // The text is one of the master data's.
          ASSERT_TRUE(calls[i].starts_with(c.expected[i])) << calls[i];
          const std::string text = calls[i].substr(c.expected[i].size());
          EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        } else {
          EXPECT_EQ(calls[i], c.expected[i]);
        }
      }
      if (!quit) sim.Resume();
    }
}

}  // namespace
