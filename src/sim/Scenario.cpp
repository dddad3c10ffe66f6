/*
 * Turns a JSON script into a Scenario, checking values as it reads them. A file becomes text, the
 * text becomes JSON, and the JSON becomes top-level settings and a list of steps. Each step's op
 * name selects which fields it may have and how their values are checked. The helpers throw an
 * internal fault that says only what is wrong; ParseScenario catches it, adds the place and throws
 * a ScenarioError. Parsing stops at the first fault.
 */
#include "sim/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <type_traits>
#include <variant>

#include "data/save/SaveFields.h"
#include "services/ads/AdSettings.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

// A fault in one value; the caller adds where it is.
struct Bad {
  // Bad does not derive from std::exception, so it has to be caught by its own type; a handler for
  // std::exception would miss it.
  std::string what;
};

// Because this never returns, a function such as ParseSet can end in a call to it without a return
// value.
[[noreturn]] void Fail(const std::string& what) {
  throw Bad{what};
}

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

// Used in both directions: ParseStep looks up an op by its name, and OpName searches for the name
// of an op. An op without an entry here cannot be written in a script, and OpName gives "?" for
// it.
const std::map<std::string, Op, std::less<>>& Ops() {
  static const std::map<std::string, Op, std::less<>> ops = {
      {"start", Op::kStart},
      {"first_launch", Op::kFirstLaunch},
      {"frames", Op::kFrames},
      {"run", Op::kRun},
      {"pause", Op::kPause},
      {"resume", Op::kResume},
      {"clock", Op::kClock},
      {"quit", Op::kQuit},
      {"catch", Op::kCatch},
      {"pay", Op::kPay},
      {"talk", Op::kTalk},
      {"close_popup", Op::kClosePopup},
      {"restock_from_card", Op::kRestockFromCard},
      {"leave_ending", Op::kLeaveEnding},
      {"buy", Op::kBuy},
      {"open", Op::kOpen},
      {"close", Op::kClose},
      {"back", Op::kBack},
      {"toggle", Op::kToggle},
      {"screenshot", Op::kScreenshot},
      {"share", Op::kShare},
      {"set", Op::kSet},
      {"dump", Op::kDump},
      {"tap", Op::kTap},
      {"watch_ad", Op::kWatchAd},
      {"close_ad", Op::kCloseAd},
      {"wait_network", Op::kWaitNetwork},
  };
  return ops;
}

// The fields each op takes besides "op"; the first ones listed are required.
struct Fields {
  std::vector<std::string> required, optional;
};
// A new op that takes fields needs a case here and one in the second switch of ParseStep. Without
// the first its fields are refused as unknown; without the second they are accepted but not read.
Fields FieldsOf(Op op) {
  switch (op) {
    case Op::kFrames:
      return {{"count"}, {"dt"}};
    case Op::kRun:
      return {{"seconds"}, {"fps"}};
    case Op::kClock:
      return {{"advance"}, {}};
    case Op::kCatch:
      return {{"guest"}, {"guchi"}};
    case Op::kPay:
    case Op::kTalk:
      return {{"seat"}, {}};
    case Op::kBuy:
      return {{"foods"}, {}};
    case Op::kOpen:
      return {{"screen"}, {}};
    case Op::kToggle:
      return {{"setting"}, {}};
    case Op::kScreenshot:
      return {{"file"}, {}};
    case Op::kSet:
      return {{"path", "value"}, {}};
    case Op::kDump:
      return {{}, {"label"}};
    case Op::kStart:
      return {{}, {"wait_network", "via"}};
    case Op::kTap:
      return {{"path"}, {}};
    case Op::kWatchAd:
      return {{"close_after"}, {}};
    case Op::kWaitNetwork:
      return {{}, {"timeout"}};
    default:
      return {};
  }
}

// Accepts only JSON integers, so 1.0 is refused. hi must not be negative, because it is also
// compared as an unsigned value.
std::int64_t Integer(const Json& v, const std::string& name, std::int64_t lo, std::int64_t hi) {
  if (!v.is_number_integer()) Fail(Quote(name) + " must be an integer");
  const std::string range =
      Quote(name) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi);
  // Large unsigned values are caught before the cast: 18446744073709551615 would turn into -1 and
  // could then pass a range that includes negative numbers.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
    Fail(range);
  const std::int64_t n = v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>())
                                                : v.get<std::int64_t>();
  if (n < lo || n > hi) Fail(range);
  return n;
}

// The default limits are those of int, so the cast loses nothing; callers may only narrow them.
int Int32(const Json& v, const std::string& name, std::int64_t lo = std::numeric_limits<int>::min(),
          std::int64_t hi = std::numeric_limits<int>::max()) {
  return static_cast<int>(Integer(v, name, lo, hi));
}

double Number(const Json& v, const std::string& name) {
  if (!v.is_number()) Fail(Quote(name) + " must be a number");
  const double d = v.get<double>();
  // The limit is that of a float, about 3.4e38, so 1e39 is refused although a double can hold it.
  // CheckField relies on this for float members.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    Fail(Quote(name) + " is out of range");
  return d;
}

bool Boolean(const Json& v, const std::string& name) {
  if (!v.is_boolean()) Fail(Quote(name) + " must be true or false");
  return v.get<bool>();
}

// An empty array and repeated entries both pass; a caller that minds, such as the buy step, checks
// for them itself.
std::vector<int> IntArray(const Json& v, const std::string& name) {
  if (!v.is_array()) Fail(Quote(name) + " must be an array of integers");
  std::vector<int> out;
  for (const auto& e : v) out.push_back(Int32(e, name + " entries"));
  return out;
}

std::string OneOf(const Json& v, const std::string& name, const std::vector<std::string>& names) {
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "" : ", ") + Quote(n);
  // The type is tested first, since get<std::string>() throws the JSON library's own exception on
  // anything but a string.
  if (!v.is_string() || std::find(names.begin(), names.end(), v.get<std::string>()) == names.end())
    Fail(Quote(name) + " must be one of " + list);
  return v.get<std::string>();
}

// A guest id, or nothing for "all".
std::optional<int> TargetOrAll(const Json& v, const std::string& name, int lo, int hi) {
  if (v.is_string()) {
    if (v.get<std::string>() != "all") Fail(Quote(name) + " must be an integer or \"all\"");
    return std::nullopt;
  }
  // Tested here although Integer would test it too, so that the message also mentions "all".
  if (!v.is_number_integer()) Fail(Quote(name) + " must be an integer or \"all\"");
  return Int32(v, name, lo, hi);
}

// A record object with some of the named fields; each bool or a count.
void CheckRecord(const Json& v, const std::string& name, const std::vector<std::string>& bools) {
  // Only checks and stores nothing. Fields may be left out, so an empty object passes.
  if (!v.is_object()) Fail(Quote(name) + " must be an object");
  for (const auto& [k, field] : v.items()) {
    if (k == "catchedCount") {
      Int32(field, name + ".catchedCount", 0);
    } else if (std::find(bools.begin(), bools.end(), k) != bools.end()) {
      Boolean(field, name + "." + k);
    } else {
      Fail(Quote(name) + " has no field " + Quote(k));
    }
  }
}

// catchedCount is missing from both lists because CheckRecord accepts it for either kind of
// record.
const std::vector<std::string> kGuestBools = {"isRead", "isCompleted", "isEventShown"};
const std::vector<std::string> kGuchiBools = {"isRead", "isReadOnDiary"};

int PathId(const std::string& part, const std::string& path) {
  int n = -1;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
  // from_chars stops quietly at the first character that is not a digit, so the end is compared as
  // well. Each id has a single spelling: "7" passes, while "07", "-1", "7a" and an empty part
  // fail.
  if (ec != std::errc() || end != part.data() + part.size() || n < 0 || part.empty() ||
      (part.size() > 1 && part[0] == '0'))
    Fail("path " + Quote(path) + ": " + Quote(part) + " is not an id");
  return n;
}

void CheckField(const std::string& field, const Json& value) {
  // The name must be listed in kStateFields and also be found in the save field table; being in
  // the table alone is not enough.
  const bool settable =
      std::find_if(std::begin(kStateFields), std::end(kStateFields),
                   [&](const char* n) { return field == n; }) != std::end(kStateFields);
  const auto* f = settable ? Vesk::SaveData::FindSaveFieldNamed(field) : nullptr;
  if (!f) Fail("path " + Quote(field) + " is not a field of the save state");
  // The visitor uses only the type of the member to choose a check at compile time; no SaveManager
  // is read or changed.
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        // monostate is not a member pointer, so it has to be excluded before invoke_result_t is
        // formed, or this would not compile.
        if constexpr (!std::is_same_v<M, std::monostate>) {
          using T = std::remove_reference_t<std::invoke_result_t<M, Vesk::SaveData::SaveManager&>>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            Int32(value, "value");
          } else if constexpr (std::is_same_v<T, Vesk::SaveData::IntList>) {
            const auto ids = IntArray(value, "value");
            // A length of 0 puts no limit on the number of entries.
            if (f->length && ids.size() != f->length)
              Fail("\"value\" must list " + std::to_string(f->length) + " seats");
            // Lists of seat guests also accept -1 as an entry: 3, 0 and -1 pass, -2 fails.
            if (f->ids == Vesk::SaveData::StoredIds::kSeatGuests)
              for (int id : ids)
                if (id < -1) Fail("\"value\" entries must be guest ids or -1");
          } else if constexpr (std::is_same_v<T, float>) {
            if (Number(value, "value") < 0) Fail("\"value\" must not be negative");
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            Integer(value, "value", 0, std::numeric_limits<std::int64_t>::max());
          } else if constexpr (std::is_same_v<T, bool>) {
            Boolean(value, "value");
          }
        }
      },
      f->member);
}

// The first part and the number of parts decide the kind: "Guests.3" is a whole guest record and
// "Guests.3.isRead" one field of it; "Guchies.3" is all records of guest 3, "Guchies.3.1" one
// record and "Guchies.3.1.isRead" one field. The value is only checked here; ParseStep stores it
// in the step.
SetPath ParseSet(const std::string& path, const Json& value) {
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t dot = path.find('.', from);
    // The last part is added before the loop ends, so even an empty path gives one part and
    // parts[0] exists.
    parts.push_back(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  SetPath p;
  if (parts.size() == 1) {
    CheckField(path, value);
    p.kind = SetPath::Kind::kField;
    p.field = path;
    return p;
  }
  // From here on there are at least two parts. A path with too many parts for its kind matches
  // neither branch and reaches the Fail at the end.
  if (parts[0] == "Guests" && parts.size() <= 3) {
    p.guestId = PathId(parts[1], path);
    if (parts.size() == 2) {
      p.kind = SetPath::Kind::kGuest;
      // null is accepted in place of a whole record and skips the check; for a single field it is
      // refused.
      if (!value.is_null()) CheckRecord(value, "value", kGuestBools);
      return p;
    }
    p.kind = SetPath::Kind::kGuestField;
    p.field = parts[2];
    // The value is wrapped in an object with one field so that the record rules apply to it. For
    // "Guests.3.isRead" the record is named "Guests.3", and a wrong value is reported under the
    // full path.
    CheckRecord(Json{{p.field, value}}, path.substr(0, path.rfind('.')), kGuestBools);
    return p;
  }
  if (parts[0] == "Guchies" && parts.size() <= 4) {
    p.guestId = PathId(parts[1], path);
    if (parts.size() == 2) {
      p.kind = SetPath::Kind::kGuchies;
      // Unlike a single record, the whole set cannot be null, but an empty object passes.
      if (!value.is_object()) Fail("\"value\" must be an object of grumble records by id");
      for (const auto& [k, rec] : value.items()) {
        // Called only for its check: each key must be a valid id.
        PathId(k, path + "." + k);
        CheckRecord(rec, "value." + k, kGuchiBools);
      }
      return p;
    }
    p.guchiId = PathId(parts[2], path);
    if (parts.size() == 3) {
      p.kind = SetPath::Kind::kGuchi;
      if (!value.is_null()) CheckRecord(value, "value", kGuchiBools);
      return p;
    }
    p.kind = SetPath::Kind::kGuchiField;
    p.field = parts[3];
    CheckRecord(Json{{p.field, value}}, path.substr(0, path.rfind('.')), kGuchiBools);
    return p;
  }
  Fail("path " + Quote(path) + " is not a field of the save state");
}

// Checks run from the outside in: the op, then unknown fields, then missing ones, then the values.
Step ParseStep(const Json& s) {
  if (!s.is_object()) Fail("a step must be an object");
  if (!s.contains("op")) Fail("the step has no \"op\"");
  if (!s.at("op").is_string()) Fail("\"op\" must be a text");
  const std::string name = s.at("op").get<std::string>();
  const auto it = Ops().find(name);
  if (it == Ops().end()) Fail("unknown op " + Quote(name));
  Step step;
  step.op = it->second;
  const Fields fields = FieldsOf(step.op);
  // Unknown fields are looked for before missing ones, so writing "cont" for "count" is reported
  // as an unknown field "cont", which points at the misspelling.
  for (const auto& [k, v] : s.items()) {
    if (k == "op") continue;
    const bool known =
        std::find(fields.required.begin(), fields.required.end(), k) != fields.required.end() ||
        std::find(fields.optional.begin(), fields.optional.end(), k) != fields.optional.end();
    if (!known) Fail("unknown field " + Quote(k));
  }
  // After this loop s.at() cannot fail for a required field, so the switch below tests only for
  // the presence of optional ones.
  for (const auto& r : fields.required)
    if (!s.contains(r)) Fail("missing " + Quote(r));

  switch (step.op) {
    case Op::kFrames:
      step.count = Int32(s.at("count"), "count", 0);
      if (s.contains("dt")) step.dt = Number(s.at("dt"), "dt");
      // Tested even when "dt" is absent, so the default in Step has to pass as well; "fps" and
      // "timeout" work the same way.
      if (step.dt <= 0) Fail("\"dt\" must be above 0");
      break;
    case Op::kRun:
      step.seconds = Number(s.at("seconds"), "seconds");
      if (step.seconds < 0) Fail("\"seconds\" must not be negative");
      if (s.contains("fps")) step.fps = Number(s.at("fps"), "fps");
      if (step.fps <= 0 || step.fps > 10000) Fail("\"fps\" must be above 0 and at most 10000");
      // The product has to fit an int: at 60 fps the longest whole number of seconds is 35791394.
      if (step.seconds * step.fps > std::numeric_limits<int>::max()) Fail("the run is too long");
      break;
    case Op::kClock:
      // The sign is not restricted, so a negative advance is accepted.
      step.seconds = Number(s.at("advance"), "advance");
      break;
    case Op::kCatch:
      step.target = TargetOrAll(s.at("guest"), "guest", 0, std::numeric_limits<int>::max());
      if (s.contains("guchi")) {
        // An empty target means "all", so "guchi" is accepted only together with a single guest.
        if (!step.target) Fail("\"guchi\" needs a guest id, not \"all\"");
        step.guchi = Int32(s.at("guchi"), "guchi", 0);
      }
      break;
    case Op::kPay:
    case Op::kTalk:
      // Seats are numbered 0 to 2; "all" leaves the target empty.
      step.target = TargetOrAll(s.at("seat"), "seat", 0, 2);
      break;
    case Op::kBuy: {
      step.foods = IntArray(s.at("foods"), "foods");
      if (step.foods.empty()) Fail("\"foods\" must name at least one food");
      std::set<int> seen;
      // insert reports false for an id that is already in the set, so [4, 7, 4] fails at the
      // second 4.
      for (int id : step.foods)
        if (!seen.insert(id).second) Fail("food " + std::to_string(id) + " is named twice");
      break;
    }
    case Op::kOpen:
      step.name =
          OneOf(s.at("screen"), "screen", {"purchase", "guest", "diary", "food", "setting"});
      break;
    case Op::kToggle:
      step.name = OneOf(s.at("setting"), "setting", {"bgm", "se", "notification"});
      break;
    case Op::kScreenshot:
      if (!s.at("file").is_string() || s.at("file").get<std::string>().empty())
        Fail("\"file\" must be a file name");
      step.name = s.at("file").get<std::string>();
      break;
    case Op::kSet:
      if (!s.at("path").is_string()) Fail("\"path\" must be a text");
      step.path = s.at("path").get<std::string>();
      step.value = s.at("value");
      // The path is taken apart here, so a bad path or value is reported while the script is being
      // read, with the number of its step.
      step.setPath = ParseSet(step.path, step.value);
      break;
    case Op::kDump:
      if (s.contains("label")) {
        if (!s.at("label").is_string()) Fail("\"label\" must be a text");
        step.label = s.at("label").get<std::string>();
      }
      break;
    case Op::kStart:
      if (s.contains("wait_network"))
        step.waitNetwork = Boolean(s.at("wait_network"), "wait_network");
      if (s.contains("via")) {
        // Comparing the JSON value directly also refuses values that are not strings, so no type
        // test is needed.
        if (s.at("via") != "splash") Fail("\"via\" must be \"splash\"");
        step.viaSplash = true;
      }
      break;
    case Op::kTap:
      if (!s.at("path").is_string() || s.at("path").get<std::string>().empty())
        Fail("\"path\" must be a text of names joined by \"/\"");
      step.tapPath = s.at("path").get<std::string>();
      break;
    case Op::kWatchAd:
      step.closeAfter = Number(s.at("close_after"), "close_after");
      if (step.closeAfter < 0 || step.closeAfter > 3600)
        Fail("\"close_after\" must be from 0 to 3600 seconds");
      break;
    case Op::kWaitNetwork:
      if (s.contains("timeout")) step.timeout = Number(s.at("timeout"), "timeout");
      if (step.timeout < 0 || step.timeout > 60) Fail("\"timeout\" must be from 0 to 60 seconds");
      break;
    // The remaining ops take no fields, and the check above has already refused any that were
    // given.
    default:
      break;
  }
  return step;
}

}  // namespace

// The pointer stays valid after the call because it points into the constant static table.
const char* OpName(Op op) {
  for (const auto& [name, o] : Ops())
    if (o == op) return name.c_str();
  return "?";
}

// StepPrefix(2, Op::kBuy) gives "step 2 (buy): ".
std::string StepPrefix(size_t index, Op op) {
  return "step " + std::to_string(index) + " (" + OpName(op) + "): ";
}

// Faults at the top level are reported as "scenario: ...", faults in a step with its index,
// counted from 0. baseDir matters only for a relative store file.
Scenario ParseScenario(const Json& doc, const std::filesystem::path& baseDir) {
  if (!doc.is_object()) throw ScenarioError("scenario: the script must be a JSON object");
  Scenario sc;
  try {
    for (const auto& [k, v] : doc.items())
      if (k != "seed" && k != "clock" && k != "store" && k != "settings" && k != "steps")
        Fail("unknown field " + Quote(k));
    if (doc.contains("seed"))
      sc.seed = static_cast<std::uint64_t>(
          Integer(doc.at("seed"), "seed", 0, std::numeric_limits<std::int64_t>::max()));
    std::string clock = kDefaultClock;
    if (doc.contains("clock")) {
      if (!doc.at("clock").is_string()) Fail("\"clock\" must be a text");
      clock = doc.at("clock").get<std::string>();
    }
    // The default clock goes through the same parsing as one from the script.
    const auto when = engine::LocalDateTime::Parse(clock);
    if (!when) Fail("\"clock\" must be a local time such as " + Quote(kDefaultClock));
    sc.clock = *when;
    if (doc.contains("store")) {
      if (!doc.at("store").is_string()) Fail("\"store\" must be \"new\", \"keep\" or a file");
      const std::string store = doc.at("store").get<std::string>();
      // Only these two words are special; a store file that is itself called "new" can be given as
      // "./new".
      if (store == "new") {
        sc.store = Scenario::Store::kNew;
      } else if (store == "keep") {
        sc.store = Scenario::Store::kKeep;
      } else {
        if (store.empty()) Fail("\"store\" must be \"new\", \"keep\" or a file");
        sc.store = Scenario::Store::kFile;
        sc.storeFile = std::filesystem::path(store).is_absolute() ? std::filesystem::path(store)
                                                                  : baseDir / store;
      }
    }
    if (doc.contains("settings")) {
      const nlohmann::json settings = doc.at("settings");
      try {
        // Merged into a temporary that is then dropped: this only tests the settings, and the
        // scenario keeps the JSON itself.
        ads::AdSettings{}.Merge(settings, "\"settings\"");
      } catch (const ads::SettingsError& e) {
        // Still inside the outer try, so the handler for Bad below adds the "scenario: " prefix to
        // this message too.
        Fail(e.what());
      }
      sc.settings = settings;
    }
    if (!doc.contains("steps")) Fail("missing \"steps\"");
    if (!doc.at("steps").is_array()) Fail("\"steps\" must be an array");
  } catch (const Bad& b) {
    throw ScenarioError("scenario: " + b.what);
  }
  // The block above has already made sure that "steps" exists and is an array.
  const Json& steps = doc.at("steps");
  for (size_t i = 0; i < steps.size(); ++i) {
    try {
      sc.steps.push_back(ParseStep(steps[i]));
    } catch (const Bad& b) {
      const Json& s = steps[i];
      std::string where = "step " + std::to_string(i);
      // The op is read from the JSON again because the failed ParseStep returned nothing. It is
      // shown even when unknown: a first step with the op "jump" gives: step 0 (jump): unknown op
      // "jump".
      if (s.is_object() && s.contains("op") && s.at("op").is_string())
        where += " (" + s.at("op").get<std::string>() + ")";
      throw ScenarioError(where + ": " + b.what);
    }
  }
  return sc;
}

Scenario ParseScenarioText(const std::string& text, const std::filesystem::path& baseDir) {
  Json doc;
  try {
    // The third argument keeps exceptions on, which the handler below depends on. Comments in the
    // script are skipped.
    doc = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    throw ScenarioError(std::string("scenario: not JSON: ") + e.what());
  }
  return ParseScenario(doc, baseDir);
}

Scenario LoadScenarioFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScenarioError("cannot read " + file.string());
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // The script's own folder becomes the base, so "store": "a.sav" in runs/day.json means
  // runs/a.sav.
  return ParseScenarioText(text, file.parent_path());
}

}  // namespace sim
