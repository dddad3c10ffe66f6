// docs/simulator.md against the real runs of its examples: each example's
// whole output as kept next to it, the dump shown in full, and the figures
// quoted in the tables, so the page cannot drift from the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "sim/SimMain.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A figure of the page against the dump's: numbers as printed, to a
// millionth; anything else exactly.
bool Same(const Json& documented, const Json& real) {
  if (documented.is_number() && real.is_number()) {
    const double a = documented.get<double>(), b = real.get<double>();
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
  }
  return documented == real;
}

TEST(SimulatorDocs, ExamplesPrintWhatThePageShows) {
  const fs::path docs = fs::path(YATAI_TEST_EXAMPLE_DIR).parent_path();
  const std::string page = ReadText(docs / "simulator.md");
  ASSERT_FALSE(page.empty());

  // Every example the page links: its output is the one kept beside it.
  std::map<std::string, Json> dumps;  // by label
  const std::regex link(R"(\(examples/([\w-]+)\.json\))");
  int examples = 0;
  for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
    const std::string name = (*it)[1];
    SCOPED_TRACE(name);
    ++examples;
    std::ostringstream out, err;
    ASSERT_EQ(sim::RunScript(docs / "examples" / (name + ".json"), std::nullopt,
                             YATAI_TEST_ASSET_DIR, out, err),
              0)
        << err.str();
    const auto real = Lines(out.str());
    EXPECT_EQ(real, Lines(ReadText(docs / "examples" / (name + ".out"))))
        << "docs/examples/" << name << ".out is not what the example prints";
    for (const auto& line : real) {
      Json d = Json::parse(line);
      const std::string label = d.at("label");
      dumps[label] = std::move(d);
    }
  }
  ASSERT_GE(examples, 2);

  // A dump shown in full, broken over lines.
  int shown = 0;
  const std::regex block("```\\n(\\{\"label\":[^`]*)```");
  for (std::sregex_iterator it(page.begin(), page.end(), block), end; it != end; ++it) {
    const Json documented = Json::parse((*it)[1].str());
    const std::string label = documented.at("label");
    SCOPED_TRACE(label);
    ASSERT_TRUE(dumps.contains(label));
    EXPECT_EQ(documented, dumps[label]);
    ++shown;
  }
  EXPECT_GE(shown, 1);

  // Table rows on one dump: the `frame` and `time` columns, and every
  // "`Field` value" of a top-level field.
  const std::regex field(R"(`(\w+(?:\.\w+)*)` (-?[0-9]+(?:\.[0-9]+)?|\[[-0-9, ]*\]))");
  std::vector<std::string> header;
  int checked = 0;
  for (const std::string& line : Lines(page)) {
    if (line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    const std::smatch label = [&] {
      std::smatch m;
      std::regex_search(cells[0], m, std::regex("`([^`]+)`"));
      return m;
    }();
    if (label.empty() || !dumps.contains(label[1])) {
      header = cells;
      continue;
    }
    const Json& dump = dumps[label[1]];
    SCOPED_TRACE(line);
    for (size_t c = 1; c < cells.size() && c < header.size(); ++c)
      for (const char* column : {"frame", "time"})
        if (header[c].find(std::string("`") + column + "`") != std::string::npos) {
          EXPECT_TRUE(Same(Json::parse(cells[c]), dump[column])) << column;
          ++checked;
        }
    for (std::sregex_iterator it(line.begin(), line.end(), field), end; it != end; ++it) {
      // A dotted path names a field inside the dump: Guests.3.catchedCount.
      std::string path = "/" + (*it)[1].str();
      std::replace(path.begin(), path.end(), '.', '/');
      const Json::json_pointer at(path);
      if (!dump.contains(at) || dump[at].is_object()) continue;
      EXPECT_TRUE(Same(Json::parse((*it)[2].str()), dump[at])) << path << " " << (*it)[2];
      ++checked;
    }
  }
  EXPECT_GE(checked, 10);
}

}  // namespace
