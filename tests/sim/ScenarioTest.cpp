// Reading scenarios: every fault stops the script before it runs, with a
// message that names the step.

#include <gtest/gtest.h>

#include "sim/Scenario.h"

namespace {

using sim::Op;
using sim::ParseScenarioText;
using sim::ScenarioError;

// Turns the parser's throw into text the tests can search: a ScenarioError yields its message and
// a script that parses yields "(accepted)". None of the expected messages occur in that word, so a
// fault the parser lets through fails its row instead of passing silently. An exception of another
// type is not caught here and fails the test that called it.
std::string ErrorOf(const std::string& text) {
  try {
    ParseScenarioText(text);
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "(accepted)";
}

// Steps are counted from 0 in the messages: in the script with "start" and then "fly", the fault
// is in the second step and is reported as "step 1 (fly)". Faults outside the steps start with
// "scenario:" instead, as does text that is not JSON at all, where no step can be named.
TEST(ScenarioTest, FaultsNameTheStepAndTheReason) {
  struct Case {
    const char* script;
    const char* message;
  };
  // A row needs to quote just a part of the message, since it is looked up as a substring. The
  // "seed" row leaves out the upper limit, and several rows leave out the step prefix.
  const Case cases[] = {
      {R"([])", "scenario: the script must be a JSON object"},
      {R"({"steps": [], "speed": 2})", "scenario: unknown field \"speed\""},
      {R"({})", "scenario: missing \"steps\""},
      {R"({"seed": -1, "steps": []})", "scenario: \"seed\" must be from 0 to"},
      {R"({"clock": "tonight", "steps": []})", "scenario: \"clock\" must be a local time"},
      {R"({"store": 3, "steps": []})", "scenario: \"store\" must be \"new\", \"keep\" or a file"},
      {R"({"settings": {"fail_banner": "yes"}, "steps": []})",
       "scenario: \"settings\": \"fail_banner\" must be true or false"},
      {R"({"steps": [{"op": "start"}, {"op": "fly"}]})", "step 1 (fly): unknown op \"fly\""},
      {R"({"steps": [{"count": 3}]})", "step 0: the step has no \"op\""},
      {R"({"steps": [{"op": "frames"}]})", "step 0 (frames): missing \"count\""},
      {R"({"steps": [{"op": "frames", "count": 2, "dt": 0}]})",
       "step 0 (frames): \"dt\" must be above 0"},
      {R"({"steps": [{"op": "frames", "count": 1.5}]})",
       "step 0 (frames): \"count\" must be an integer"},
      {R"({"steps": [{"op": "run", "seconds": 5, "fps": -1}]})",
       "step 0 (run): \"fps\" must be above 0"},
      {R"({"steps": [{"op": "clock"}]})", "step 0 (clock): missing \"advance\""},
      {R"({"steps": [{"op": "catch", "guest": "some"}]})",
       "step 0 (catch): \"guest\" must be an integer or \"all\""},
      {R"({"steps": [{"op": "catch", "guest": "all", "guchi": 2}]})", "\"guchi\" needs a guest id"},
      {R"({"steps": [{"op": "pay", "seat": 3}]})", "step 0 (pay): \"seat\" must be from 0 to 2"},
      {R"({"steps": [{"op": "talk"}]})", "step 0 (talk): missing \"seat\""},
      {R"({"steps": [{"op": "quit", "now": true}]})", "step 0 (quit): unknown field \"now\""},
      {R"({"steps": [{"op": "buy", "foods": []}]})",
       "step 0 (buy): \"foods\" must name at least one food"},
      {R"({"steps": [{"op": "buy", "foods": [1, 1]}]})", "step 0 (buy): food 1 is named twice"},
      {R"({"steps": [{"op": "set", "path": "Mony", "value": 3}]})",
       "step 0 (set): path \"Mony\" is not a field"},
      {R"({"steps": [{"op": "set", "path": "Money", "value": "lots"}]})",
       "\"value\" must be an integer"},
      {R"({"steps": [{"op": "set", "path": "SeatGuestIds", "value": [1, 2]}]})",
       "\"value\" must list 3 seats"},
      {R"({"steps": [{"op": "set", "path": "Guests.x.catchedCount", "value": 1}]})",
       "\"x\" is not an id"},
      {R"({"steps": [{"op": "set", "path": "Guests.3.isHappy", "value": true}]})",
       "has no field \"isHappy\""},
      {R"({"steps": [{"op": "set", "path": "Guchies.3.4.isRead", "value": 1}]})",
       "must be true or false"},
      {R"({"steps": [{"op": "set", "path": "ServedFoodsAvailableTime", "value": -5}]})",
       "must not be negative"},
      {R"({"steps": [{"op": "dump", "label": 4}]})", "step 0 (dump): \"label\" must be a text"},
      {R"({"steps": [{"op": "open", "screen": "title"}]})",
       "step 0 (open): \"screen\" must be one of \"purchase\", \"guest\", \"diary\""},
      {R"({"steps": [{"op": "toggle", "setting": true}]})",
       "step 0 (toggle): \"setting\" must be one of \"bgm\", \"se\", \"notification\""},
      {R"({"steps": [{"op": "screenshot", "file": ""}]})",
       "step 0 (screenshot): \"file\" must be a file name"},
      {R"({"steps": [{"op": "back", "times": 2}]})", "step 0 (back): unknown field \"times\""},
      {R"({"steps": [{"op": "start", "wait_network": 1}]})",
       "\"wait_network\" must be true or false"},
      {R"({"steps": [{"op": "wait_network", "timeout": 90}]})", "\"timeout\" must be from 0 to 60"},
      {R"({"steps": [{"op": "tap", "path": ""}]})", "step 0 (tap): \"path\" must be a text"},
      {R"({"steps": [{"op": "watch_ad"}]})", "step 0 (watch_ad): missing \"close_after\""},
      {R"({"steps": [{"op": "start"} {"op": "quit"}]})", "scenario: not JSON"},
  };
  for (const Case& c : cases) {
    // Names the script in a failure report, as the rows share one expectation and could not be
    // told apart by its position in the source.
    SCOPED_TRACE(c.script);
    EXPECT_NE(ErrorOf(c.script).find(c.message), std::string::npos) << ErrorOf(c.script);
  }
}

TEST(ScenarioTest, StepsAndDefaults) {
  // The second argument is the folder that a relative store file is resolved against, so
  // "saves/a.json" becomes "/base/saves/a.json" below.
  const auto sc = ParseScenarioText(R"({
    // comments are allowed
    "seed": 7, "clock": "2027-03-04T21:30:00", "store": "saves/a.json",
    "steps": [
      {"op": "start"},
      {"op": "frames", "count": 3},
      {"op": "run", "seconds": 2.5},
      {"op": "clock", "advance": -30},
      {"op": "catch", "guest": 4, "guchi": 12},
      {"op": "pay", "seat": "all"},
      {"op": "buy", "foods": [3, 1]},
      {"op": "set", "path": "Guchies.2.7", "value": null},
      {"op": "dump"}
    ]})",
                                    "/base");
  EXPECT_EQ(sc.seed, 7u);
  // The first 19 characters run from the year to the seconds; whatever ToString appends after them
  // is left out of the comparison.
  EXPECT_EQ(sc.clock.ToString().substr(0, 19), "2027-03-04T21:30:00");
  EXPECT_EQ(sc.store, sim::Scenario::Store::kFile);
  EXPECT_EQ(sc.storeFile, std::filesystem::path("/base/saves/a.json"));
  // An assertion, not an expectation, because the lines below index the steps up to 8 and must not
  // run on a shorter list.
  ASSERT_EQ(sc.steps.size(), 9u);
  EXPECT_EQ(sc.steps[1].count, 3);
  // With no "dt" a frame lasts 1/45 s, so the 3 frames of this step make up about 0.067 s. The
  // "run" step gets the matching default of 45 fps.
  EXPECT_DOUBLE_EQ(sc.steps[1].dt, 1.0 / 45.0);
  EXPECT_DOUBLE_EQ(sc.steps[2].fps, 45);
  // The "advance" of a clock step is kept in the same field as the length of a run, and it may be
  // negative: here the clock goes back by half a minute.
  EXPECT_DOUBLE_EQ(sc.steps[3].seconds, -30);
  EXPECT_EQ(sc.steps[4].target, 4);
  EXPECT_EQ(sc.steps[4].guchi, 12);
  // "all" is kept as an empty target, so code that uses a step has to test for a value before it
  // reads an id. Guest 4 above is held as the number itself.
  EXPECT_FALSE(sc.steps[5].target.has_value()) << "all";
  // The foods keep the order in which the script names them; they are not sorted.
  EXPECT_EQ(sc.steps[6].foods, (std::vector<int>{3, 1}));
  // Two numbers after "Guchies" address one entry: the first is the guest and the second the
  // guchi. The null value in the script is accepted for such a path.
  EXPECT_EQ(sc.steps[7].setPath.kind, sim::SetPath::Kind::kGuchi);
  EXPECT_EQ(sc.steps[7].setPath.guestId, 2);
  EXPECT_EQ(sc.steps[7].setPath.guchiId, 7);
  EXPECT_EQ(sc.steps[8].op, Op::kDump);
  EXPECT_EQ(sc.steps[8].label, "");

  // The smallest script that is accepted: an empty list of steps is enough, and seed, store and
  // clock fall back to their defaults.
  const auto plain = ParseScenarioText(R"({"steps": []})");
  EXPECT_EQ(plain.seed, 0u);
  EXPECT_EQ(plain.store, sim::Scenario::Store::kNew);
  EXPECT_EQ(plain.clock.ToString().substr(0, 19), sim::kDefaultClock);
}

}  // namespace
