// The simulator as 'yatai sim' runs it: the documented examples, the dump's
// format, errors that name the step, stores, seeds and data directories.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "data/save/StoreExport.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sim/SimMain.h"
#include "sim/Simulator.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// What one run leaves behind: the exit code, the dumps parsed from standard output in the order
// they were printed, and the raw error text. The error text can be filled even when the exit code
// is 0, as a refused purchase shows.
struct Result {
  int rc;
  std::vector<Json> dumps;
  std::string err;
};

// Gives a test its own scratch directory and two ways to run a scenario: Run writes the text to a
// script file there and hands it to RunFile, which calls the simulator's entry point in this
// process and collects the result. Stores, screenshots and data directories named by the tests go
// into the same directory and disappear with it.
class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/yatai-simtest-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  // Removes the whole tree, so whatever a test must look at has to be read before its body ends.
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file of the same name. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }
  // Runs a script that already exists, which is how the documented examples are run from their own
  // folder. With no data directory given, the simulator is told so by an empty optional.
  static Result RunFile(const fs::path& script, std::optional<fs::path> dataDir = std::nullopt) {
    std::ostringstream out, err;
    Result r;
    r.rc = sim::RunScript(script, dataDir, YATAI_TEST_ASSET_DIR, out, err);
    std::istringstream lines(out.str());
    // One line of output is one dump. The lines are parsed whatever the exit code is, so dumps
    // printed before a failing step can still be checked; a line that is not JSON throws and fails
    // the test.
    for (std::string line; std::getline(lines, line);) r.dumps.push_back(Json::parse(line));
    r.err = err.str();
    return r;
  }
  // The script is always called script.json and lies in dir_, so a second Run in a test overwrites
  // the first script, and relative file names in a scenario start from dir_.
  Result Run(const std::string& script, std::optional<fs::path> dataDir = std::nullopt) {
    return RunFile(Write("script.json", script), dataDir);
  }

  fs::path dir_;
};

// The top-level fields of a dump in the order they are printed. The test compares this list with
// the result of Keys as a vector, so a field that is added, dropped or moved has to be changed
// here too.
const std::vector<std::string> kDumpKeys = {"label",
                                            "frame",
                                            "time",
                                            "Money",
                                            "ReleasedFoodIds",
                                            "ServedFoodIds",
                                            "ServedFoodsAvailableTime",
                                            "GuestApperCountup",
                                            "SeatGuestIds",
                                            "Time",
                                            "IsSaveInited",
                                            "IsGameClear",
                                            "IsReview",
                                            "ReviewCount",
                                            "Guests",
                                            "Guchies",
                                            "seats",
                                            "balloons",
                                            "flags",
                                            "popups",
                                            "scenes",
                                            "screens",
                                            "dialog",
                                            "diaryBadge",
                                            "review",
                                            "bgm",
                                            "settings",
                                            "ads",
                                            "touchables",
                                            "texts",
                                            "notifications",
                                            "share",
                                            "shared"};

// Relies on Json being the ordered variant: items() walks the fields in the order they were read,
// where the default json type would give them sorted by name.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  return keys;
}

// Returns the first dump with that label as a reference into the given vector, so the Result it
// came from must be a named variable that outlives the reference. A missing label throws, which
// fails the test with the label in the message instead of reading a wrong dump.
const Json& Labelled(const std::vector<Json>& dumps, const std::string& label) {
  for (const auto& d : dumps)
    if (d["label"] == label) return d;
  throw std::logic_error("no dump " + label);
}

// The worked examples of docs/simulator.md run and show what the text says.
// Siblings that share a name are told apart by their place: touchables
// lists each with its [k], and tap reaches the k-th.
TEST_F(SimulatorTest, TapReachesTheKthOfNamesakes) {
  // Where guest 4 sits in the grid, by the list order.
  std::ifstream in(fs::path(YATAI_TEST_ASSET_DIR) / "data.json");
  // The expected place is worked out from the asset data, so the test still holds if the guests
  // are reordered there.
  const auto data = nlohmann::json::parse(in);
  std::vector<std::pair<int, int>> order;
  std::string name4;
  for (const auto& c : data["character"]) {
    // The order number comes first in the pair, so sorting the pairs sorts by it and falls back to
    // the id on a tie. With (3, 1), (1, 4) and (2, 2), guest 4 would come first and get k = 0.
    order.emplace_back(c["list_order_no"].get<int>(), c["id"].get<int>());
    if (c["id"] == 4) name4 = c["name"];
  }
  std::sort(order.begin(), order.end());
  // The distance from the start of the sorted list is the [k] of the button, counted from 0.
  const auto k = std::to_string(
      std::find_if(order.begin(), order.end(), [](auto& p) { return p.second == 4; }) -
      order.begin());
  const std::string grid =
      "MainCanvas/TabCanvasLayer/GuestCanvas/Background/Guests/Content/GuestGrid/";
  // The raw string is closed and reopened to splice in the path and k. The last tap aims at an
  // index past the grid on purpose: it ends the run with an error, but after both dumps have been
  // printed.
  const Result r = Run(R"({"seed": 7, "steps": [
      {"op": "start"}, {"op": "first_launch"},
      {"op": "set", "path": "Guests.0", "value": {"isRead": true}},
      {"op": "set", "path": "Guests.4", "value": {"isRead": true}},
      {"op": "open", "screen": "guest"},
      {"op": "dump", "label": "grid"},
      {"op": "tap", "path": ")" +
                       grid + "GuestButton[" + k + R"(]"},
      {"op": "run", "seconds": 0.2},
      {"op": "dump", "label": "detail"},
      {"op": "tap", "path": ")" +
                       grid + R"(GuestButton[99]"}]})");
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("GuestButton[99]\": there is no such object"), std::string::npos) << r.err;
  // Asserted before the dumps are indexed, and proof that the failing last step did not take back
  // the output of the earlier ones.
  ASSERT_EQ(r.dumps.size(), 2u);
  const auto& touchables = r.dumps[0]["touchables"];
  EXPECT_NE(std::find(touchables.begin(), touchables.end(), grid + "GuestButton[" + k + "]"),
            touchables.end())
      << touchables;
  // The loop sets the flag when it meets the name label, so a detail view with no such label fails
  // as well as one that shows another guest.
  bool named = false;
  for (const auto& t : r.dumps[1]["texts"])
    if (t["path"].get<std::string>().ends_with("DetailView/Name")) named = t["text"] == name4;
  EXPECT_TRUE(named) << "the detail view shows guest 4";
}

// Runs the example scripts that the documentation links and checks chosen values in their dumps.
// The numbers belong to those script files: a change to a step, a seed or a duration there has to
// be followed here.
TEST_F(SimulatorTest, DocumentedExamplesRun) {
  const Result first = RunFile(fs::path(YATAI_TEST_EXAMPLE_DIR) / "first-evening.json");
  ASSERT_EQ(first.rc, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 5u);
  // Holds for the dumps of the whole evening, so the set of fields does not depend on what is on
  // screen.
  for (const auto& d : first.dumps) EXPECT_EQ(Keys(d), kDumpKeys);
  const Json& guest = Labelled(first.dumps, "first guest");
  EXPECT_EQ(guest["popups"][0]["kind"], "new_guest");
  EXPECT_EQ(guest["popups"][0]["state"], "shown");
  const Json& grumble = Labelled(first.dumps, "first grumble");
  ASSERT_EQ(grumble["balloons"].size(), 1u);
  EXPECT_EQ(grumble["balloons"][0]["price"], 28);
  EXPECT_EQ(Labelled(first.dumps, "caught")["balloons"][0]["status"], "TOUCHED");
  EXPECT_EQ(Labelled(first.dumps, "popup")["popups"][0]["kind"], "new_guchi");
  EXPECT_GT(Labelled(first.dumps, "four minutes")["Money"], 0);

  const Result night = RunFile(fs::path(YATAI_TEST_EXAMPLE_DIR) / "night-away.json");
  ASSERT_EQ(night.rc, 0) << night.err;
  const Json& evening = Labelled(night.dumps, "evening");
  const Json& back = Labelled(night.dumps, "back from the background");
  // The served food keeps running out while the app is in the background: between the two dumps
  // its remaining time falls by about 600 seconds, which is ten minutes.
  EXPECT_NEAR(evening["ServedFoodsAvailableTime"].get<double>() -
                  back["ServedFoodsAvailableTime"].get<double>(),
              600.02, 0.05);
  // The pause scheduled the empty-pot notification; coming back left it in place.
  ASSERT_EQ(back["notifications"].size(), 1u);
  EXPECT_EQ(back["notifications"][0]["number"], 0);
  // The notification falls due when the food runs out. If the evening dump showed 5000.7 s left,
  // that is cut to 5000, less the 600 s spent away, giving 4400 s, with one second of tolerance.
  EXPECT_NEAR(back["notifications"][0]["due"].get<double>(),
              std::trunc(evening["ServedFoodsAvailableTime"].get<double>()) - 600, 1.0);
  const Json& morning = Labelled(night.dumps, "next morning");
  // The food time stops at zero over the night and does not go negative.
  EXPECT_EQ(morning["ServedFoodsAvailableTime"], 0.0);
  EXPECT_EQ(morning["Time"], 0);
  EXPECT_TRUE(morning["notifications"].empty()) << "it fired in the night";
  EXPECT_EQ(morning["SeatGuestIds"], evening["SeatGuestIds"]) << "the seated guests were saved";
  // 28800 seconds are eight hours: the balloon's age includes the time the app was away.
  EXPECT_GT(morning["balloons"][0]["totalTime"].get<double>(), 28800);
  const Json& settled = Labelled(night.dumps, "settled");
  EXPECT_EQ(settled["SeatGuestIds"], Json::parse("[-1, -1, -1]"));
  // Compared with the dump before the purchase, so the check is on the 280 paid and not on how
  // much the guests happened to bring in.
  EXPECT_EQ(Labelled(night.dumps, "restocked")["Money"].get<int>(),
            settled["Money"].get<int>() - 280);
  // An exact frame number ties down the length of the whole script: a step that took one frame
  // more or less would show here.
  EXPECT_EQ(Labelled(night.dumps, "restocked")["frame"], 5852);

  const Result screens = RunFile(fs::path(YATAI_TEST_EXAMPLE_DIR) / "screens.json");
  ASSERT_EQ(screens.rc, 0) << screens.err;
  EXPECT_EQ(Labelled(screens.dumps, "purchase open")["screens"], Json::parse(R"(["Purchase"])"));
  const Json& bought = Labelled(screens.dumps, "bought");
  EXPECT_EQ(bought["Money"], 30);
  EXPECT_EQ(bought["ServedFoodIds"], Json::parse("[4, 5]"));
  EXPECT_EQ(bought["screens"], Json::array());
  const Json& refused = Labelled(screens.dumps, "too little money");
  // A refused purchase changes neither the money nor the served foods; both still have the values
  // of the "bought" dump.
  EXPECT_EQ(refused["Money"], 30);
  EXPECT_EQ(refused["ServedFoodIds"], Json::parse("[4, 5]"));
  // The refusal is written to the error stream although the exit code was 0, so text on that
  // stream does not by itself mean that the run failed.
  EXPECT_NE(screens.err.find("purchase refused: money 30 is below the price 200"),
            std::string::npos);
  EXPECT_EQ(Labelled(screens.dumps, "music off")["settings"]["bgm"], false);
  EXPECT_EQ(Labelled(screens.dumps, "quit dialog")["dialog"], "Go back to the title screen?");
  // With no dialog open the field is still there and holds null, which keeps the list of fields
  // the same in all dumps.
  EXPECT_EQ(Labelled(screens.dumps, "dialog closed")["dialog"], nullptr);

  const Result reward = RunFile(fs::path(YATAI_TEST_EXAMPLE_DIR) / "reward-video.json");
  ASSERT_EQ(reward.rc, 0) << reward.err;
  EXPECT_EQ(Labelled(reward.dumps, "button")["ads"]["rewardButton"]["visible"], true);
  // While the dialog is up nothing behind it is listed as touchable. The comparison is between
  // arrays, so the order of the two buttons counts as well.
  EXPECT_EQ(Labelled(reward.dumps, "dialog")["touchables"],
            Json::parse(R"(["MainCanvas/PopupLayer/RewardDialog/Frame/No",
                            "MainCanvas/PopupLayer/RewardDialog/Frame/Yes"])"));
  EXPECT_EQ(Labelled(reward.dumps, "video")["ads"]["onScreen"], "video");
  const Json& rewarded = Labelled(reward.dumps, "rewarded");
  EXPECT_EQ(rewarded["Money"], 280);
  // Loaded again after the video was watched, so another reward can follow.
  EXPECT_EQ(rewarded["ads"]["rewardLoaded"], true);
  const Result stories = RunFile(fs::path(YATAI_TEST_EXAMPLE_DIR) / "stories.json");
  EXPECT_EQ(stories.rc, 0) << stories.err;
  EXPECT_EQ(Labelled(stories.dumps, "badge")["diaryBadge"], true);
  EXPECT_EQ(Labelled(stories.dumps, "guests open")["screens"], Json::parse(R"(["Guest"])"));
  EXPECT_EQ(Labelled(stories.dumps, "diary open")["screens"], Json::parse(R"(["Diary"])"));
  const Json& closed = Labelled(stories.dumps, "diary closed");
  EXPECT_EQ(closed["screens"], Json::array());
  EXPECT_EQ(closed["frame"], 42);
  // Opening and closing the diary does not clear the badge.
  EXPECT_EQ(closed["diaryBadge"], true);
}

TEST_F(SimulatorTest, DumpShowsSeatsBalloonsFlagsAndPopups) {
  // The steps before the run add no frames of their own: at the default 45 fps, 22.2 s are 22.2 *
  // 45 = 999 frames, the number expected below.
  const Result r = Run(R"({"seed": 7, "steps": [
    {"op": "start"}, {"op": "first_launch"}, {"op": "run", "seconds": 22.2}, {"op": "dump", "label": "x"}]})");
  ASSERT_EQ(r.rc, 0) << r.err;
  const Json& d = r.dumps.at(0);
  EXPECT_EQ(d["frame"], 999);
  EXPECT_EQ(d["time"], 22.2);
  // An empty seat is written as null in its place, so an index into the list is always the seat
  // number.
  EXPECT_EQ(d["seats"][0], nullptr);
  // Compares the field names in order, which fixes the layout of a seat; the same is done for the
  // balloons and the flags below.
  EXPECT_EQ(Keys(d["seats"][1]),
            (std::vector<std::string>{"status", "Id", "Energy", "Pop", "Collection", "Charge",
                                      "WaitingTime", "StayTime", "IsFirstGuchiPop",
                                      "ExitEventGuchiId", "FeelLv"}));
  EXPECT_EQ(d["seats"][1]["status"], "ACTIVE");
  EXPECT_EQ(Keys(d["balloons"][0]),
            (std::vector<std::string>{"guestId", "guchiId", "totalTime", "price", "status",
                                      "special", "spoiled", "posX", "posY"}));
  EXPECT_EQ(Keys(d["flags"]),
            (std::vector<std::string>{"IsExitEventId", "GuchiDuration", "IsNewGuchiEvent",
                                      "IsNewGuestEvent", "IsNewFoodEvent", "IsLevelupEvent",
                                      "WaitingPopupCount", "IsExitEvent", "IsGuestExitMessage",
                                      "DebugSpeed", "IsFever"}));
  // The popup on screen is counted along with the queued one: the list below has one shown and one
  // pending entry, two in all.
  EXPECT_EQ(d["flags"]["WaitingPopupCount"], 2);
  EXPECT_EQ(d["popups"], Json::parse(R"([{"kind": "new_guest", "state": "shown", "guestId": 3},
                                         {"kind": "new_guest", "state": "pending", "guestId": 1}])"));
  // Guest ids are object keys here and therefore strings, unlike the numbers in the popup entries.
  // The order of the fields counts too, because ordered JSON objects compare in sequence.
  EXPECT_EQ(d["Guests"]["3"],
            Json::parse(R"({"catchedCount": 0, "isRead": false, "isCompleted": false,
                                              "isEventShown": false})"));
}

// What a player sees, on any screen: the software canvas at the layout's size.
TEST_F(SimulatorTest, ScreenshotsDrawTheScreenShown) {
  // Full paths in the scratch directory, so the pictures do not depend on where the script or the
  // process runs.
  const fs::path counter = dir_ / "counter.png", setting = dir_ / "setting.png";
  const Result r = Run(R"({"steps": [{"op": "start"}, {"op": "first_launch"},
    {"op": "run", "seconds": 0.5}, {"op": "screenshot", "file": ")" +
                       counter.string() + R"("},
    {"op": "open", "screen": "setting"}, {"op": "screenshot", "file": ")" +
                       setting.string() + R"("}, {"op": "close"}, {"op": "dump"}]})");
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto a = engine::render::LoadRgb(counter), b = engine::render::LoadRgb(setting);
  // Both pictures must have been read before they are dereferenced; a missing file stops the test
  // here instead of crashing it.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->width, 640);
  EXPECT_EQ(a->height, 1136);
  // Compares the whole pixel buffers. Two equal pictures would mean that the second shot did not
  // take in the screen opened between them.
  EXPECT_NE(a->pixels, b->pixels) << "the settings cover the counter";
  EXPECT_EQ(r.dumps.at(0)["screens"], Json::array());
}

TEST_F(SimulatorTest, ScenarioSettingsMakeAdLoadsFail) {
  // The tail shared by both scripts; it also closes the outer brace that each of them opens. The
  // two seconds of running come before the dump so that the loads have finished or failed by then.
  const std::string steps =
      R"("steps": [{"op": "start"}, {"op": "run", "seconds": 2}, {"op": "dump"}]})";
  const Result failing =
      Run(R"({"settings": {"fail_banner": true, "fail_rewarded": true}, )" + steps);
  ASSERT_EQ(failing.rc, 0) << failing.err;
  EXPECT_EQ(failing.dumps.at(0)["ads"]["banner"], false);
  EXPECT_EQ(failing.dumps.at(0)["ads"]["rewardLoaded"], false);
  // The counterpart with empty settings: without it, a simulator that never loads an advertisement
  // would pass the checks above.
  const Result loading = Run(R"({"settings": {}, )" + steps);
  EXPECT_EQ(loading.dumps.at(0)["ads"]["banner"], true);
  EXPECT_EQ(loading.dumps.at(0)["ads"]["rewardLoaded"], true);
}

// An op that cannot act stops the run with exit 1 and names the step; the
// dumps before it are printed.
TEST_F(SimulatorTest, OpsThatCannotActStopTheRun) {
  // The steps are spliced into a script behind three fixed ones, and the message is searched for
  // in the error output. A row may hold several steps, of which the last is the one that fails.
  struct Case {
    const char* steps;
    const char* message;
  };
  // The fixed steps "start", "first_launch" and "dump" are numbers 0 to 2, so a single step is
  // reported as step 3. The "food" row has "frames" and "back" before its "open", which moves the
  // fault to step 5.
  const Case cases[] = {
      {R"({"op": "pay", "seat": 1})", "step 3 (pay): seat 1 shows no bill or advice"},
      {R"({"op": "talk", "seat": 0})", "step 3 (talk): seat 0 shows no parting words"},
      {R"({"op": "catch", "guest": 5})", "step 3 (catch): no visible balloon of guest 5"},
      {R"({"op": "first_launch"})", "step 3 (first_launch): no first help is on screen"},
      {R"({"op": "buy", "foods": [18]})", "step 3 (buy): food 18 is not released yet"},
      {R"({"op": "buy", "foods": [40]})", "step 3 (buy): there is no food 40"},
      {R"({"op": "set", "path": "Guchies.2.99", "value": {}})",
       "step 3 (set): guest 2 has no grumble 99"},
      {R"({"op": "start"})", "step 3 (start): the process is already running"},
      {R"({"op": "resume"})", "step 3 (resume): the app is not in the background"},
      {R"({"op": "close"})", "step 3 (close): no screen is open"},
      {R"({"op": "frames", "count": 1}, {"op": "back"}, {"op": "open", "screen": "food"})",
       "step 5 (open): the food tab: the quit dialog is over it"},
      {R"({"op": "toggle", "setting": "se"})",
       "step 3 (toggle): the settings screen is not the open screen"},
      {R"({"op": "screenshot", "file": "/nonexistent/dir/x.png"})",
       "step 3 (screenshot): cannot write the screenshot"},
      {R"({"op": "tap", "path": "MainCanvas/Nothing"})",
       "step 3 (tap): tap \"MainCanvas/Nothing\": there is no such object"},
      {R"({"op": "tap", "path": "MainCanvas/ConversationLayer/BillWindow"})",
       "the object is not active"},
      {R"({"op": "tap", "path": "MainCanvas/RewardLayer/RewardButton"})",
       "the object is not touchable"},
      {R"({"op": "watch_ad", "close_after": 5})",
       "step 3 (watch_ad): no rewarded video is on screen"},
      {R"({"op": "close_ad"})", "step 3 (close_ad): no interstitial or in-house ad is on screen"},
  };
  // Has its own script because the table's fixed steps include "first_launch". Here that step is
  // left out, and the share button is still hidden.
  const Result helped = Run(R"({"steps": [{"op": "start"}, {"op": "share"}]})");
  EXPECT_NE(helped.err.find("step 1 (share): the share button is hidden"), std::string::npos)
      << helped.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    const Result r =
        Run(std::string(R"({"steps": [{"op": "start"}, {"op": "first_launch"}, {"op": "dump"}, )") +
            c.steps + "]}");
    EXPECT_EQ(r.rc, 1);
    // Exactly one: the dump just before the failing step has been printed and nothing after it.
    EXPECT_EQ(r.dumps.size(), 1u);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The same button as in the table above, but after 95 seconds it can be touched and a popup lies
  // over it. The message names the object in the way; the search text stops at the popup's name
  // and leaves the rest of the path open.
  const Result covered = Run(R"({"steps": [{"op": "start"}, {"op": "first_launch"},
    {"op": "run", "seconds": 95}, {"op": "tap", "path": "MainCanvas/RewardLayer/RewardButton"}]})");
  EXPECT_NE(covered.err.find("the object is covered by \"MainCanvas/PopupLayer/NewGuestPopup"),
            std::string::npos)
      << covered.err;
  // Without "start" there is no process to run frames in, so the very first step fails.
  const Result before = Run(R"({"steps": [{"op": "frames", "count": 1}]})");
  EXPECT_NE(before.err.find("step 0 (frames): no process is running"), std::string::npos);
  // Time cannot be run while the app is paused; a script has to resume it first.
  const Result paused =
      Run(R"({"steps": [{"op": "start"}, {"op": "pause"}, {"op": "run", "seconds": 1}]})");
  EXPECT_NE(paused.err.find("step 2 (run): the app is in the background"), std::string::npos);
  // The third step lacks its "count". The whole script is read before the first step is applied,
  // so the valid dump ahead of the fault is not printed either, unlike in the table above.
  const Result faulty = Run(R"({"steps": [{"op": "start"}, {"op": "dump"}, {"op": "frames"}]})");
  EXPECT_EQ(faulty.rc, 1);
  EXPECT_TRUE(faulty.dumps.empty()) << "a faulty script runs nothing";
  const Result refused =
      Run(R"({"steps": [{"op": "start"}, {"op": "first_launch"}, {"op": "buy", "foods": [1]}]})");
  EXPECT_EQ(refused.rc, 0) << "too little money is the game's answer, not a fault";
  EXPECT_NE(refused.err.find("purchase refused"), std::string::npos);
}

TEST_F(SimulatorTest, SetWritesTheSaveState) {
  // Covers the shapes a path can take: a plain field, one field of an entry, a whole entry and all
  // entries of a guest. An entry may be given in part, and naming a field of an entry that does
  // not exist yet creates it, as "Guchies.2.6.isRead" does. Null removes the entry.
  const Result r = Run(R"({"steps": [{"op": "start"},
    {"op": "set", "path": "Money", "value": 1234},
    {"op": "set", "path": "ServedFoodIds", "value": [4, 5]},
    {"op": "set", "path": "Guests.3.catchedCount", "value": 60},
    {"op": "set", "path": "Guests.4", "value": {"isCompleted": true}},
    {"op": "set", "path": "Guchies.2", "value": {"5": {"catchedCount": 2}}},
    {"op": "set", "path": "Guchies.2.6.isRead", "value": true},
    {"op": "set", "path": "IsGameClear", "value": true},
    {"op": "dump"},
    {"op": "set", "path": "Guests.4", "value": null},
    {"op": "set", "path": "Guchies.2.5", "value": null},
    {"op": "dump"}]})");
  ASSERT_EQ(r.rc, 0) << r.err;
  const Json& d = r.dumps.at(0);
  EXPECT_EQ(d["Money"], 1234);
  EXPECT_EQ(d["ServedFoodIds"], Json::parse("[4, 5]"));
  EXPECT_EQ(d["Guests"]["3"]["catchedCount"], 60);
  EXPECT_EQ(d["Guests"]["4"]["isCompleted"], true);
  // Entry 5 came from an object with just its count and entry 6 from a single flag; in both the
  // fields that were not given are filled with zero or false.
  EXPECT_EQ(d["Guchies"]["2"],
            Json::parse(R"({"5": {"catchedCount": 2, "isRead": false, "isReadOnDiary": false},
                                               "6": {"catchedCount": 0, "isRead": true, "isReadOnDiary": false}})"));
  EXPECT_EQ(d["IsGameClear"], true);
  // The entry is gone from the dump, not reset to its defaults.
  EXPECT_FALSE(r.dumps.at(1)["Guests"].contains("4"));
  // Removing grumble 5 leaves its neighbour 6 alone.
  EXPECT_EQ(Keys(r.dumps.at(1)["Guchies"]["2"]), std::vector<std::string>{"6"});
}

// The same scenario with the same seed gives the same dumps.
TEST_F(SimulatorTest, SeedMakesTheRunRepeatable) {
  // The seed is the one thing that differs between the scripts made here. Four guests are made
  // known, two hours pass with the process stopped, and after the restart 90 frames run, which is
  // two seconds at the default rate.
  auto script = [](int seed) {
    return R"({"seed": )" + std::to_string(seed) +
           R"(, "steps": [{"op": "start"}, {"op": "first_launch"},
      {"op": "set", "path": "Guests.0", "value": {}}, {"op": "set", "path": "Guests.1", "value": {}},
      {"op": "set", "path": "Guests.2", "value": {}}, {"op": "set", "path": "Guests.3", "value": {}},
      {"op": "quit"}, {"op": "clock", "advance": 7200}, {"op": "start"}, {"op": "frames", "count": 90},
      {"op": "dump"}]})";
  };
  const Result a = Run(script(5)), b = Run(script(5)), c = Run(script(6));
  ASSERT_EQ(a.rc, 0) << a.err;
  // Whole dumps are compared, so a single field that depended on something other than the script
  // and the seed would show up. The third run guards against the opposite: a seed that is read but
  // has no effect.
  EXPECT_EQ(a.dumps, b.dumps);
  EXPECT_NE(a.dumps, c.dumps);
}

// A store kept in a data directory, or read from an export file.
TEST_F(SimulatorTest, StoresNewKeptOrFromAnExport) {
  const fs::path data = dir_ / "data";
  // Plays with a given data directory and quits, which leaves a save with 777 in it for the runs
  // below.
  Result r = Run(
      R"({"steps": [{"op": "start"}, {"op": "first_launch"}, {"op": "set", "path": "Money", "value": 777},
                               {"op": "quit"}]})",
      data);
  ASSERT_EQ(r.rc, 0) << r.err;
  {
    // The block ends the store's life before the next run opens the same directory. The export
    // stream is a temporary, so that file too is complete by then.
    engine::PreferenceStore store(data);
    std::ofstream(dir_ / "export.json") << Vesk::SaveData::ExportStore(store).dump(2);
  }
  const char* startAndDump = R"(, "steps": [{"op": "start"}, {"op": "dump"}]})";
  // "keep" goes on with the save found in the data directory; the money is the proof that it was
  // read.
  r = Run(std::string(R"({"store": "keep")") + startAndDump, data);
  EXPECT_EQ(r.dumps.at(0)["Money"], 777);
  // No data directory is passed this time, so the 777 can come from nowhere but the export file.
  r = Run(std::string(R"({"store": "export.json")") + startAndDump);
  EXPECT_EQ(r.dumps.at(0)["Money"], 777) << "relative to the script's folder";
  EXPECT_EQ(r.dumps.at(0)["IsSaveInited"], true);
  // The same directory that still gave 777 under "keep": with "new" the game starts from nothing,
  // and the old save is not picked up.
  r = Run(std::string(R"({"store": "new")") + startAndDump, data);
  EXPECT_EQ(r.dumps.at(0)["Money"], 0);
  EXPECT_EQ(r.dumps.at(0)["IsSaveInited"], false);
  std::ofstream(dir_ / "broken.json")
      << R"({"format": "yatai-store", "version": 1, "keys": {"PREF_KEY_MONEY": 3}})";
  r = Run(std::string(R"({"store": "broken.json")") + startAndDump);
  // An export that cannot be read stops the run as a fault of the scenario, with the prefix used
  // for faults outside a step.
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("scenario: "), std::string::npos) << r.err;
}

TEST_F(SimulatorTest, TemporaryDataDirectoryIsRemoved) {
  // Declared outside the block because it is needed after the simulator is gone; the path has to
  // be taken while the simulator still exists.
  fs::path used;
  {
    sim::SimOptions o;
    // No data directory is set in the options, which makes the simulator create its own. That one
    // is removed by its destructor.
    o.assetRoot = YATAI_TEST_ASSET_DIR;
    sim::Simulator s(o);
    used = s.dataDir();
    s.Begin(sim::ParseScenarioText(R"({"steps": []})"));
    s.Start();
    s.Frames(2, 0.1);
    s.Quit();
    // Shows that the save was really written there. Without this check the last one would also
    // pass for a directory that had never existed.
    EXPECT_TRUE(fs::exists(used / engine::PreferenceStore::kFileName));
  }
  EXPECT_FALSE(fs::exists(used));
}

// In Japanese the title and the help show the interface file's texts, and
// they draw.
TEST_F(SimulatorTest, JapaneseTitleAndHelpShowTheirTranslation) {
  sim::SimOptions o;
  o.assetRoot = YATAI_TEST_ASSET_DIR;
  o.locale = "ja";
  // Drives the simulator directly instead of through RunScript, so the test can look at live
  // objects between two groups of steps.
  sim::Simulator s(o);
  std::ostringstream out;
  // Wraps the steps into a script to have them parsed, then applies them one by one to the same
  // simulator. Just the steps are used; the seed comes from the script given to Begin below.
  const auto play = [&](const std::string& steps) {
    for (const auto& step : sim::ParseScenarioText(R"({"steps": [)" + steps + "]}").steps)
      s.Apply(step, out);
  };
  // Finds a label by a root object and a path below it. If the root, the object or its text
  // component is missing, the result is a placeholder with the path in it, so a failed lookup
  // shows up as a readable mismatch and never as a null access.
  const auto text = [&](const char* root, const char* path) {
    engine::Object* o = s.engine().Find(root);
    o = o ? o->Find(path) : nullptr;
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "(no " + std::string(path) + ")";
  };
  s.Begin(sim::ParseScenarioText(R"({"seed": 7, "steps": []})"));
  const fs::path title = dir_ / "title.png", help = dir_ / "help.png";
  // Goes the long way over the splash and the ending scene to reach the title; a plain "start"
  // would not pass through it. The runs in between give the scenes time to change.
  play(R"({"op": "start", "via": "splash"}, {"op": "run", "seconds": 1.6},
          {"op": "leave_ending"}, {"op": "run", "seconds": 4},
          {"op": "screenshot", "file": ")" +
       title.string() + R"("})");
  // The prompt is the overlay's own picture of its words, not a label.
  engine::Object* prompt = s.engine().Find("TitleCanvas")->Find("TouchToStart/Picture");
  // Must hold before the component is looked up on the next line.
  ASSERT_NE(prompt, nullptr);
  const auto* picture = prompt->GetComponent<engine::ui::Image>();
  ASSERT_NE(picture, nullptr);
  // The folder in the path is what shows that the Japanese picture was chosen; the text drawn in
  // it cannot be read as a label.
  EXPECT_NE(picture->sprite.file.string().find("locale/ja/Textures/ui/touch_to_start"),
            std::string::npos)
      << picture->sprite.file;
  // The expected string is the placeholder of the lookup above: it says that the prompt has no
  // text component, so its words are not drawn twice.
  EXPECT_EQ(text("TitleCanvas", "TouchToStart"), "(no TouchToStart)");
  EXPECT_EQ(text("TitleCanvas", "OfficialAdButton/Text"), "ほかのゲーム");

  // Carries on from the title: the tap enters the game, a frame passes, and the first help is
  // dealt with before the settings are opened, from which the help is then reached by its button.
  play(R"({"op": "tap", "path": "TitleCanvas/MainButton"}, {"op": "frames", "count": 1},
          {"op": "first_launch"}, {"op": "open", "screen": "setting"},
          {"op": "tap", "path": "MainCanvas/TabCanvasLayer/SettingCanvas/Layer1/HelpButton"},
          {"op": "run", "seconds": 0.5}, {"op": "screenshot", "file": ")" +
       help.string() + R"("})");
  EXPECT_EQ(text("Help", "Pages/Content/Page/Title"), "屋台");
  EXPECT_EQ(text("SettingCanvas", "TitleBar/Title"), "設定");
  const auto a = engine::render::LoadRgb(title), b = engine::render::LoadRgb(help);
  // Both files must have decoded before their pixels are compared.
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->pixels, b->pixels);
  s.Quit();
}

}  // namespace

// The share button opens the dialog; with nothing drawn there is no picture,
// so saving and sharing have nothing to act on.
TEST_F(SimulatorTest, ShareOpensTheShareDialog) {
  // Counting from 0, the first "share" is step 3 and the second is step 6. The second one finds
  // the dialog still open and fails, which is why the exit code is 1 although both dumps are
  // there.
  const Result r = Run(R"({"steps": [{"op": "start"}, {"op": "first_launch"}, {"op": "dump"},
    {"op": "share"}, {"op": "frames", "count": 2}, {"op": "dump"}, {"op": "share"}]})");
  EXPECT_EQ(r.rc, 1);
  ASSERT_EQ(r.dumps.size(), 2u);
  // Null before the dialog is opened; afterwards the field becomes an object with its state.
  EXPECT_EQ(r.dumps[0]["share"], nullptr);
  EXPECT_EQ(r.dumps[1]["share"], Json::parse(R"({"state": "shown", "picture": false,
                                                 "saved": false, "shareEnabled": false})"));
  EXPECT_EQ(r.dumps[1]["shared"], Json::parse(R"({"gallery": 0, "posts": 0})"));
  EXPECT_NE(r.err.find("step 6 (share): the share dialog is already open"), std::string::npos)
      << r.err;
}

// A label counts as covered where any of its lines is, not only at its box's
// middle: a button over its last line hides words a player needs.
TEST_F(SimulatorTest, TextsNameWhatCoversAnyOfTheirLines) {
  sim::SimOptions o;
  o.assetRoot = YATAI_TEST_ASSET_DIR;
  sim::Simulator s(o);
  std::ostringstream out;
  s.Begin(sim::ParseScenarioText(R"({"seed": 7, "steps": []})"));
  for (const auto& step :
       sim::ParseScenarioText(R"({"steps": [{"op": "start"}, {"op": "first_launch"}]})").steps)
    s.Apply(step, out);
  engine::Object* canvas = s.engine().Find("MainCanvas");
  ASSERT_NE(canvas, nullptr);
  // The label under test hangs directly below the canvas, at its centre, so its box and the
  // positions in the table share one origin.
  engine::Object* probe = canvas->CreateChild("Probe");
  probe->transform().size = {400, 200};
  auto* label = probe->AddComponent<engine::ui::Text>();
  label->text = "one\ntwo\nthree\nfour";
  label->fontSize = 24;
  label->alignment = engine::ui::TextAnchor::kUpperLeft;
  // Created after the probe, which makes it the later sibling and so the one drawn on top. Its
  // picture is what may cover the label.
  engine::Object* lid = canvas->CreateChild("Lid");
  auto* picture = lid->AddComponent<engine::ui::Image>();
  // Asks for the list of texts anew on each call, so it sees the lid where it was last put. If the
  // probe is not listed, the result is a string that matches no row.
  const auto coveredBy = [&] {
    for (const auto& t : s.Texts())
      if (t["path"] == "MainCanvas/Probe") return t["coveredBy"];
    return Json("(no probe)");
  };
  struct Case {
    const char* what;
    // The centre and the extent of the lid. In the first row, {-150, -22} with {100, 16} covers x
    // -200..-100 and y -30..-14: inside the fourth line, which lies at about y -5..-40, but away
    // from the box's middle at (0, 0).
    engine::Vec2 at, size;
    // How opaque the lid is. The last row puts it over parts of all four lines, at y -20..100, yet
    // with 0.01 it hides nothing and must not be reported.
    float alpha;
    // The path of the covering object, or null where no line is covered. The third row reaches
    // from y -95 to -45, below the last line, so it expects null although the lid lies well inside
    // the box.
    Json expected;
  };
  // The box spans x -200..200 and y -100..100; its four short lines, some 35
  // units apart, fill the upper left down to about y -40.
  const Case cases[] = {
      {"over the last line, clear of the box's middle",
       {-150, -22},
       {100, 16},
       1,
       "MainCanvas/Lid"},
      {"over the first line", {-170, 83}, {40, 16}, 1, "MainCanvas/Lid"},
      {"over the box's empty lower half", {0, -70}, {400, 50}, 1, nullptr},
      {"right of the lines, in the box", {150, 60}, {80, 60}, 1, nullptr},
      {"over the lines, but clear", {-150, 40}, {100, 120}, 0.01f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One lid is moved, resized and tinted for each row instead of being created again, so a row
    // has to set all three values and nothing is left from the row before.
    lid->transform().localPosition = {c.at.x, c.at.y, 0};
    lid->transform().size = c.size;
    picture->color = {1, 1, 1, c.alpha};
    EXPECT_EQ(coveredBy(), c.expected);
  }
  s.Quit();
}

// What a player reads on each screen, in both languages: every label of the
// screen on top that is fully shown is whole and nothing is drawn over it.
TEST_F(SimulatorTest, EveryScreenShowsItsTextsWholeAndUncovered) {
  // The common start of most screens: past the first help, with some money, one completed guest
  // and one caught grumble, so the lists have something to show. It ends in a comma, so another
  // step must follow it.
  const std::string met =
      R"({"op": "start"}, {"op": "first_launch"}, {"op": "set", "path": "Money", "value": 300},
         {"op": "set", "path": "Guests.0",
          "value": {"catchedCount": 300, "isCompleted": true, "isEventShown": true}},
         {"op": "set", "path": "Guchies.0.4", "value": {"catchedCount": 1}},
         {"op": "run", "seconds": 1}, )";
  const std::string tabs = "MainCanvas/TabCanvasLayer/";
  // Opens the first guest's detail view. Unlike the common start it has no comma at the end, so it
  // can stand as a whole list of steps; the "ending" row adds its own comma before it goes on.
  const std::string detail = met + R"({"op": "open", "screen": "guest"}, {"op": "tap", "path":
        "MainCanvas/TabCanvasLayer/GuestCanvas/Background/Guests/Content/GuestGrid/GuestButton[0]"},
        {"op": "run", "seconds": 1})";
  const struct {
    const char* name;
    // The path prefix of the labels to check. The slash at the end keeps out objects whose names
    // merely begin the same way, and labels of screens lying underneath are left out by their
    // different paths.
    std::string steps, top;
  } screens[] = {
      {"prologue", R"({"op": "start", "via": "splash"}, {"op": "run", "seconds": 3})",
       "EndingCanvas/"},
      {"title",
       R"({"op": "start", "via": "splash"}, {"op": "run", "seconds": 1.6}, {"op": "leave_ending"},
          {"op": "run", "seconds": 4})",
       "TitleCanvas/"},
      {"first help", R"({"op": "start"}, {"op": "run", "seconds": 1})", tabs + "Help/"},
      {"purchase", met + R"({"op": "open", "screen": "purchase"}, {"op": "run", "seconds": 1})",
       tabs + "PurchaseCanvas/"},
      {"guests", met + R"({"op": "open", "screen": "guest"}, {"op": "run", "seconds": 1})",
       tabs + "GuestCanvas/"},
      {"guest detail", detail, tabs + "GuestCanvas/DetailView/"},
      {"ending", detail + R"(, {"op": "tap", "path":
         "MainCanvas/TabCanvasLayer/GuestCanvas/DetailView/EndingButton"}, {"op": "run", "seconds": 240})",
       "EndingCanvas/"},
      {"diary", met + R"({"op": "open", "screen": "diary"}, {"op": "run", "seconds": 1})",
       tabs + "DiaryCanvas/"},
      {"foods", met + R"({"op": "open", "screen": "food"}, {"op": "run", "seconds": 1})",
       tabs + "FoodCanvas/"},
      {"settings", met + R"({"op": "open", "screen": "setting"}, {"op": "run", "seconds": 1})",
       tabs + "SettingCanvas/"},
      {"quit dialog", met + R"({"op": "back"}, {"op": "run", "seconds": 1})",
       "MainCanvas/TopCanvas/BackKeyMenu/"},
  };
  // Eleven screens in two languages make 22 separate runs, each with a fresh store and the same
  // seed and clock, so one screen cannot affect the next.
  for (const char* lang : {"en", "ja"})
    for (const auto& screen : screens) {
      SCOPED_TRACE(std::string(lang) + " " + screen.name);
      // The dump is added here as the last and only one, so the rows must not contain a dump of
      // their own.
      const fs::path script =
          Write("screen.json", R"({"seed": 5, "clock": "2027-01-01T20:00:00", "store": "new",
                                    "steps": [)" +
                                   screen.steps + R"(, {"op": "dump"}]})");
      std::ostringstream out, err;
      // Called directly because RunFile has no parameter for the language. On failure the error
      // text is printed, since the steps of a row may have stopped early.
      ASSERT_EQ(sim::RunScript(script, std::nullopt, YATAI_TEST_ASSET_DIR, out, err, false, lang),
                0)
          << err.str();
      int read = 0;
      // Parses the output as a single document, which works because the script prints exactly one
      // dump.
      const Json dump = Json::parse(out.str());
      for (const auto& t : dump["texts"]) {
        const std::string path = t["path"];
        // Skips labels of other screens and those that are still fading or hidden: one at 0.5
        // opacity is passed over, one at 1 is checked.
        if (!path.starts_with(screen.top) || t["opacity"].get<double>() < 0.99) continue;
        ++read;
        // The label's text has to fit its box in both languages; a translation that is longer than
        // the room it has fails here with its path and wording.
        EXPECT_FALSE(t["cut"].get<bool>()) << path << ": " << t["text"];
        EXPECT_TRUE(t["coveredBy"].is_null()) << path << " under " << t["coveredBy"];
      }
      // Guards against an empty pass: if the steps led to another screen or a path was renamed, no
      // label would match and the loop above would have checked nothing.
      EXPECT_GT(read, 0) << "no text of " << screen.top << " is shown";
    }
}
