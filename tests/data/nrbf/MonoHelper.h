/*
 * Collections travel as sections of text: a header with the type's name and the number of entries,
 * then one line per entry with its fields separated by spaces. FormatSections writes this form and
 * ParseSections reads it, so EntryLines and ParseEntries must keep the same fields in the same
 * order. MonoHelper puts its input into a temporary file, runs the driver through the shell and
 * reads the result from a second file. Encode sends sections and gets one Base64 line per
 * collection, Decode goes the other way, and Bench brings back two timings.
 */
#pragma once
// Drives mono/Driver.cs: the stored collections in the driver's text form, and
// runs of Mono's BinaryFormatter over them. Shared by the interop test and the
// benchmark.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "data/entity/StoredCollections.h"

namespace nrbf_mono {

using namespace Vesk::SaveData;

// Alternatives in the order of CollectionType.
using Collection = std::variant<IntList, BalloonList, SeatList, GuchiDict, GuestDict>;

// Works because the variant's index equals the enum's value. Reordering either one alone would
// send a collection out under another type's name.
inline CollectionType TypeOf(const Collection& collection) {
  return static_cast<CollectionType>(collection.index());
}

inline std::string Text(std::int32_t value) {
  return std::to_string(value);
}
// With its own overload a bool is written as 1 or 0, which is what ParseBool expects.
inline std::string Text(bool value) {
  return value ? "1" : "0";
}
// to_chars without a precision writes the shortest text that reads back as the same float, and it
// ignores the locale. It adds no terminator, so the string is built from the two pointers.
inline std::string Text(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// The whole field must be a number that fits. "12x" stops before the end, an empty field gives an
// error code, and so does a value beyond 32 bits; each of them throws.
inline std::int32_t ParseInt(const std::string& field) {
  std::int32_t value = 0;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || result.ptr != field.data() + field.size()) {
    throw std::runtime_error("bad integer field " + field);
  }
  return value;
}
// Follows the same rule as ParseInt: leftover characters or a value out of range throw.
inline float ParseFloat(const std::string& field) {
  float value = 0;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || result.ptr != field.data() + field.size()) {
    throw std::runtime_error("bad float field " + field);
  }
  return value;
}
// "1" is true and other text is false, without an error.
inline bool ParseBool(const std::string& field) {
  return field == "1";
}

inline std::string Line(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : " ") + field;
  return line;
}

// Yields exactly one line per entry, because FormatSections uses the number of lines as the count
// in the header.
inline std::vector<std::string> EntryLines(const Collection& collection) {
  std::vector<std::string> lines;
  if (const auto* list = std::get_if<IntList>(&collection)) {
    for (auto v : *list) lines.push_back(Text(v));
  } else if (const auto* balloons = std::get_if<BalloonList>(&collection)) {
    for (const auto& b : *balloons) {
      lines.push_back(Line({Text(b.guestId), Text(b.guchiId), Text(b.totalTime), Text(b.price),
                            Text(b.posX), Text(b.posY)}));
    }
  } else if (const auto* seats = std::get_if<SeatList>(&collection)) {
    for (const auto& s : *seats) {
      // An empty seat still takes a line, so the seats after it keep their positions.
      if (!s) {
        lines.push_back("null");
        continue;
      }
      // ParseEntries reads these ten fields back by position, 0 to 9. FeelLv travels as its
      // number.
      lines.push_back(
          Line({Text(s->Id), Text(s->Energy), Text(s->Pop), Text(s->Collection), Text(s->Charge),
                Text(s->WaitingTime), Text(s->StayTime), Text(s->IsFirstGuchiPop),
                Text(s->ExitEventGuchiId), Text(static_cast<std::int32_t>(s->FeelLv))}));
    }
  } else if (const auto* guchies = std::get_if<GuchiDict>(&collection)) {
    for (const auto& [key, g] : *guchies) {
      lines.push_back(
          Line({Text(key), Text(g.catchedCount), Text(g.isRead), Text(g.isReadOnDiary)}));
    }
  } else {
    // The last alternative left, so std::get cannot fail here.
    for (const auto& [key, g] : std::get<GuestDict>(collection)) {
      lines.push_back(Line({Text(key), Text(g.catchedCount), Text(g.isRead), Text(g.isCompleted),
                            Text(g.isEventShown)}));
    }
  }
  return lines;
}

inline std::string FormatSections(const std::vector<Collection>& collections) {
  std::string text;
  for (const Collection& collection : collections) {
    const std::vector<std::string> lines = EntryLines(collection);
    text += std::string(StoredCollections::CollectionTypeName(TypeOf(collection))) + " " +
            std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines) text += line + "\n";
  }
  return text;
}

// Splits at runs of whitespace, which works because no field contains a space.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// Rebuilds one collection from its split lines. A row with too few fields throws std::out_of_range
// from at().
inline Collection ParseEntries(CollectionType type,
                               const std::vector<std::vector<std::string>>& rows) {
  switch (type) {
    case CollectionType::ListInt: {
      IntList list;
      for (const auto& f : rows) list.push_back(ParseInt(f.at(0)));
      return list;
    }
    case CollectionType::ListBalloon: {
      BalloonList list;
      for (const auto& f : rows) {
        list.push_back({ParseInt(f.at(0)), ParseInt(f.at(1)), ParseFloat(f.at(2)),
                        ParseInt(f.at(3)), ParseFloat(f.at(4)), ParseFloat(f.at(5))});
      }
      return list;
    }
    case CollectionType::ListSeta: {
      SeatList list;
      for (const auto& f : rows) {
        if (f.at(0) == "null") {
          list.emplace_back(std::nullopt);
          continue;
        }
        Entity::GuestSeta s;
        s.Id = ParseInt(f.at(0));
        s.Energy = ParseInt(f.at(1));
        s.Pop = ParseInt(f.at(2));
        s.Collection = ParseInt(f.at(3));
        s.Charge = ParseInt(f.at(4));
        s.WaitingTime = ParseFloat(f.at(5));
        s.StayTime = ParseFloat(f.at(6));
        s.IsFirstGuchiPop = ParseBool(f.at(7));
        s.ExitEventGuchiId = ParseInt(f.at(8));
        s.FeelLv = static_cast<Vesk::Json::Entity::PopLevel>(ParseInt(f.at(9)));
        list.emplace_back(s);
      }
      return list;
    }
    case CollectionType::DictGuchi: {
      GuchiDict dict;
      for (const auto& f : rows) {
        dict.emplace_back(ParseInt(f.at(0)),
                          Entity::Guchi{ParseInt(f.at(1)), ParseBool(f.at(2)), ParseBool(f.at(3))});
      }
      return dict;
    }
    // Guests are built after the switch, so the function ends in a return on every path.
    case CollectionType::DictGuest:
      break;
  }
  GuestDict dict;
  for (const auto& f : rows) {
    dict.emplace_back(ParseInt(f.at(0)), Entity::Guest{ParseInt(f.at(1)), ParseBool(f.at(2)),
                                                       ParseBool(f.at(3)), ParseBool(f.at(4))});
  }
  return dict;
}

// The count in the header decides how many lines belong to a section, so the next header is found
// without a separator.
inline std::vector<Collection> ParseSections(const std::string& text) {
  std::vector<Collection> collections;
  std::istringstream in(text);
  for (std::string header; std::getline(in, header);) {
    // Blank lines are skipped between sections only. Inside one, a blank line counts as an entry
    // and then fails for want of fields.
    if (header.empty()) continue;
    const std::vector<std::string> head = Fields(header);
    const auto type = StoredCollections::ParseCollectionType(head.at(0));
    if (!type) throw std::runtime_error("bad section header " + header);
    std::vector<std::vector<std::string>> rows;
    // A count of 0 reads no lines and gives an empty collection.
    for (std::int32_t i = ParseInt(head.at(1)); i > 0; --i) {
      std::string line;
      if (!std::getline(in, line)) throw std::runtime_error("section cut short");
      rows.push_back(Fields(line));
    }
    collections.push_back(ParseEntries(*type, rows));
  }
  return collections;
}

class MonoHelper {
 public:
  // The helper built by CMake, or nullopt when Mono is not installed.
  static std::optional<MonoHelper> Find() {
    const std::string mono = YATAI_MONO;
    const std::string exe = YATAI_NRBF_MONO_EXE;
    // Both paths are fixed at build time, so the files are looked for again when the program runs.
    // Callers have to deal with nullopt.
    if (mono.empty() || exe.empty() || !std::filesystem::exists(mono) ||
        !std::filesystem::exists(exe)) {
      return std::nullopt;
    }
    return MonoHelper(mono, exe);
  }

  // Mono's Base64 text for each collection.
  std::vector<std::string> Encode(const std::vector<Collection>& collections) const {
    const std::string out = Run("encode", FormatSections(collections));
    std::vector<std::string> texts;
    std::istringstream in(out);
    // The texts are matched to the collections by position: the first line belongs to the first
    // collection.
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) texts.push_back(line);
    }
    return texts;
  }

  // What Mono's BinaryFormatter reads from each text.
  std::vector<Collection> Decode(
      const std::vector<std::pair<CollectionType, std::string>>& texts) const {
    std::string input;
    for (const auto& [type, text] : texts) {
      // The type's name goes in front of each text and tells the driver what to expect. A text
      // must not contain a line break, as each takes one line.
      input += std::string(StoredCollections::CollectionTypeName(type)) + " " + text + "\n";
    }
    return ParseSections(Run("decode", input));
  }

  // Mono's own timing, µs per round over all collections: {encode, encode+decode}.
  std::pair<double, double> Bench(const std::vector<Collection>& collections, int rounds) const {
    const Files files = Prepare(FormatSections(collections));
    // In this mode the timings come on standard output, which the shell redirects into the file;
    // Run passes the output file as an argument instead.
    const std::string command = Quote(mono_) + " " + Quote(exe_) + " bench " + Quote(files.in) +
                                " " + std::to_string(rounds) + " > " + Quote(files.out);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("mono bench failed");
    const std::string out = ReadFile(files.out);
    std::filesystem::remove_all(std::filesystem::path(files.in).parent_path());
    double encode = 0, roundtrip = 0;
    // Both numbers must be found, otherwise the output is reported in the exception.
    if (std::sscanf(out.c_str(), "encode_us=%lf roundtrip_us=%lf", &encode, &roundtrip) != 2) {
      throw std::runtime_error("unexpected mono bench output: " + out);
    }
    return {encode, roundtrip};
  }

 private:
  struct Files {
    std::string in;
    std::string out;
  };

  // Private, so that a helper comes from Find, after both files were seen to exist.
  MonoHelper(std::string mono, std::string exe) : mono_(std::move(mono)), exe_(std::move(exe)) {}

  // Keeps spaces and other special characters in a path from the shell. The text itself must not
  // contain a single quote.
  static std::string Quote(const std::string& text) { return "'" + text + "'"; }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Gives each run a directory of its own, named after the process and a running number. The
  // caller removes it after reading the output.
  Files Prepare(const std::string& input) const {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("yatai-nrbf-mono-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir);
    Files files{(dir / "in.txt").string(), (dir / "out.txt").string()};
    // The unnamed stream closes at once, so the driver finds the whole input.
    std::ofstream(files.in, std::ios::binary) << input;
    return files;
  }

  std::string Run(const std::string& mode, const std::string& input) const {
    const Files files = Prepare(input);
    const std::string command = Quote(mono_) + " " + Quote(exe_) + " " + mode + " " +
                                Quote(files.in) + " " + Quote(files.out);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("mono " + mode + " failed");
    std::string out = ReadFile(files.out);
    // The parent of in.txt is the directory made by Prepare. The output was read just before, as
    // it goes with it.
    std::filesystem::remove_all(std::filesystem::path(files.in).parent_path());
    return out;
  }

  std::string mono_;
  std::string exe_;
  // Mutable because the public calls are const but still need a new number for each run.
  mutable int counter_ = 0;
};

}  // namespace nrbf_mono
