/*
 * Runs the save and data subcommands in two stages. While the command line is parsed, option
 * callbacks only fill a shared Request; the runner that AddToolCommands returns then passes it to
 * Run, which picks one tool. Decode and encode work from stdin to stdout, while export, import and
 * check open the preference store, and only these three ask for the data directory. The data check
 * reads master data files and leaves the store alone. Files named by path go through
 * ReadRegularFile, with a size cap, before a parser sees them. A tool's exit code is 0 for success
 * and 1 for a failure or a finding.
 */
#include "app/ToolCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/AssetRoot.h"
#include "data/entity/StoredCollections.h"
#include "data/master/MasterData.h"
#include "data/master/MasterDataCheck.h"
#include "data/master/TranslationCheck.h"
#include "data/save/OrderedJsonParser.h"
#include "data/save/StoreExport.h"
#include "engine/PreferenceStore.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlLibraries.h"
#include "scenes/TextFitCheck.h"

namespace app {
namespace {

using Vesk::SaveData::CollectionType;
namespace SC = Vesk::SaveData::StoredCollections;
using Store = engine::PreferenceStore;

// An export of a whole store, or a master data file, is far below these.
constexpr off_t kMaxImportBytes = 64 << 20;
constexpr off_t kMaxDataBytes = 16 << 20;

// Reads raw characters up to end of input, so spaces and newlines are kept; empty input gives an
// empty string.
std::string ReadAll(std::istream& in) {
  return {std::istreambuf_iterator<char>(in), {}};
}

// Text of nothing but whitespace comes out empty: the first search returns npos, so the erase
// clears the string, and the second gives npos + 1, which is 0, a valid position in an empty
// string. " ab\n" becomes "ab".
std::string Trim(std::string s) {
  const char* ws = " \t\r\n";
  s.erase(0, s.find_first_not_of(ws));
  s.erase(s.find_last_not_of(ws) + 1);
  return s;
}

// Returns the exit code so that a caller can write "return Fail(...)". The message goes to stderr,
// which keeps stdout for the tool's own output.
int Fail(const std::string& msg) {
  std::cerr << "yatai: " << msg << "\n";
  return 1;
}

// The whole of a regular file of at most maxBytes; an error message otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path, off_t maxBytes,
                                           std::string& error) {
  // O_NONBLOCK matters for a named pipe: without it the open would wait for a writer, and the
  // regular-file test below would not be reached.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::string text;
  // Asks about the open descriptor, not the path, so the type and size tested belong to the very
  // file that is read next.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
  } else if (st.st_size > maxBytes) {
    error = path + " is " + std::to_string(st.st_size) + " bytes, more than the " +
            std::to_string(maxBytes) + " allowed";
  } else {
    text.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // One read may deliver less than was asked for, so the loop goes on from where the last one
    // ended. A file that became shorter since fstat ends the loop early and is refused instead of
    // being returned cut off.
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != text.size()) error = "cannot read " + path + ": " + std::strerror(errno);
  }
  ::close(fd);
  // The message doubles as the failure flag, so callers must pass in an empty string: a leftover
  // message would turn a good read into nullopt. An empty file is no failure and gives an empty
  // string.
  if (!error.empty()) return std::nullopt;
  return text;
}

// Throws AssetsNotFound naming every place looked at.
std::string ShippedData() {
  return (FindAssetRoot(AssetSearch::ForThisProgram()) / "data.json").string();
}

// What was asked for on the command line; the runner does it after parsing.
struct Request {
  // kNone stays when no callback has run; Run turns it into -1, which tells the caller that none
  // of these subcommands was given.
  enum class Tool { kNone, kDecode, kEncode, kExport, kImport, kCheck, kDataCheck };
  Tool tool = Tool::kNone;
  std::string type;
  std::string file;
  std::string dataFile;
  std::string againstFile;
};

int Decode(const Request& r) {
  try {
    // The dereference relies on the IsMember check on --type, which lets only known type names get
    // this far. Trim drops the line end that piped text usually carries, as it is not part of the
    // stored value.
    const auto json = SC::DecodeToJson(*SC::ParseCollectionType(r.type), Trim(ReadAll(std::cin)));
    std::cout << json.dump() << "\n";
    return 0;
  } catch (const std::exception& e) {
    return Fail(std::string("cannot decode: ") + e.what());
  }
}

int Encode(const Request& r) {
  try {
    // Needs no Trim, since JSON allows whitespace around a value. The type is dereferenced under
    // the same IsMember guarantee as in Decode.
    const auto json = Vesk::SaveData::ParseOrderedJson(ReadAll(std::cin));
    std::cout << SC::EncodeFromJson(*SC::ParseCollectionType(r.type), json) << "\n";
    return 0;
  } catch (const std::exception& e) {
    return Fail(std::string("cannot encode: ") + e.what());
  }
}

// Everything that can be read is exported; what cannot is listed in the
// export and on stderr, and the exit code says the store needs a look.
int Export(const std::filesystem::path& dir) {
  const Store store(dir, Store::Access::kReadOnly);
  const auto doc = Vesk::SaveData::ExportStore(store);
  std::cout << doc.dump(2) << "\n";
  int rc = 0;
  // The whole document has been printed by now, so stdout holds the full export even when
  // unreadable keys make the exit code 1.
  for (const auto& [key, item] : doc["keys"].items()) {
    if (!item.contains("error")) continue;
    std::cerr << "yatai: " << key << " cannot be read: " << item["error"].get<std::string>()
              << "\n";
    rc = 1;
  }
  return rc;
}

// Needs the shipped master data as well as the store, because CheckStore is given both. Master
// data that cannot be read or parsed ends the run through Fail before a key is looked at; bad keys
// are the tool's result and go to stdout.
int Check(const std::filesystem::path& dir) {
  const Store store(dir, Store::Access::kReadOnly);
  std::string dataError;
  const auto dataText = ReadRegularFile(ShippedData(), kMaxDataBytes, dataError);
  if (!dataText) return Fail("the game's master data: " + dataError);
  // Declared outside the try block so that it is still alive when CheckStore receives a pointer to
  // it.
  std::optional<Vesk::Json::MasterData> master;
  try {
    master = Vesk::Json::MasterData::Parse(*dataText, ShippedData());
  } catch (const Vesk::Json::MasterDataError& e) {
    return Fail(e.what());
  }
  const auto bad = Vesk::SaveData::CheckStore(store, &*master);
  for (const auto& b : bad) std::cout << b.key << ": " << b.reason << "\n";
  if (bad.empty()) std::cout << "all " << store.Entries().size() << " keys decode\n";
  return bad.empty() ? 0 : 1;
}

// Everything that can refuse the import comes before the store is opened: reading the export,
// reading the master data, and parsing both. Keep that order, as the "nothing changed" messages
// depend on it.
int Import(const Request& r, const std::filesystem::path& dir) {
  std::string error;
  const auto text = ReadRegularFile(r.file, kMaxImportBytes, error);
  if (!text) return Fail(error + "; nothing changed");
  std::string dataError;
  const auto dataText = ReadRegularFile(ShippedData(), kMaxDataBytes, dataError);
  if (!dataText) return Fail("the game's master data: " + dataError + "; nothing changed");
  std::vector<Store::Entry> entries;
  try {
    const auto master = Vesk::Json::MasterData::Parse(*dataText, ShippedData());
    entries = Vesk::SaveData::ParseExport(Vesk::SaveData::ParseOrderedJson(*text), &master);
  } catch (const std::exception& e) {
    return Fail(r.file + ": refused, nothing changed: " + e.what());
  }
  // Opened without kReadOnly, unlike in Export and Check, and reached only once every entry has
  // been parsed. A StoreError from here on is reported by Run.
  Store store(dir);
  store.ReplaceAll(entries);
  std::cout << "imported " << entries.size() << " keys\n";
  return 0;
}

// Every text of the file in the box it is shown in, measured with the UI
// font; the locale's interface texts beside it too. 0 when all fit.
int CheckFit(const std::string& file, const std::string& text) {
  // Declared before the fonts and metrics so that it is destroyed after them; locals go in reverse
  // order.
  auto libs = engine::render::SdlLibraries::Acquire();
  engine::render::Fonts fonts;
  engine::render::FontMetrics metrics(fonts);
  // Without a font there is nothing to measure with, so this counts as a pass, with a note in the
  // output.
  if (!libs->ttf() || !metrics.usable()) {
    std::cout << file << ": texts not measured (no UI font)\n";
    return 0;
  }
  // The false argument turns exceptions off: bad JSON comes back as a discarded value that has to
  // be tested for.
  const auto data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded()) return 0;  // the parse above has said why
  std::optional<nlohmann::json> interface;
  // For locale/xx/data.json this is locale/xx/Texts/interface.json.
  const auto beside = std::filesystem::path(file).parent_path() / "Texts" / "interface.json";
  std::string error;
  if (std::filesystem::exists(beside))
    if (const auto t = ReadRegularFile(beside.string(), kMaxDataBytes, error))
      if (auto j = nlohmann::json::parse(*t, nullptr, false); !j.is_discarded())
        interface = std::move(j);
  // A null pointer stands for having no parsed interface.json; the texts of the data file are
  // checked either way.
  const TextFitReport r = CheckTextFit(data, interface ? &*interface : nullptr, metrics);
  for (const auto& f : r.faults) std::cout << file << ": does not fit: " << f << "\n";
  if (!r.faults.empty()) {
    std::cout << file << ": " << r.faults.size() << " of " << r.checked
              << " texts do not fit their boxes\n";
    return 1;
  }
  std::cout << file << ": all " << r.checked << " texts fit their boxes\n";
  return 0;
}

// The checks build on each other: the file must parse, then pass CheckMasterData, and only then
// are its texts measured. The "ok" line therefore means that all three stages passed.
int CheckOneDataFile(const std::string& file) {
  std::string error;
  const auto text = ReadRegularFile(file, kMaxDataBytes, error);
  if (!text) return Fail(error);
  try {
    const auto master = Vesk::Json::MasterData::Parse(*text, file);
    const auto problems = Vesk::Json::CheckMasterData(master);
    for (const auto& p : problems) std::cout << file << ": " << p << "\n";
    if (!problems.empty()) return 1;
    if (CheckFit(file, *text) != 0) return 1;
    std::cout << file << ": ok (" << master.Characters.size() << " guests, " << master.Foods.size()
              << " foods, " << master.Endings.size() << " endings)\n";
    return 0;
  } catch (const Vesk::Json::MasterDataError& e) {
    std::cout << e.what() << "\n";
    return 1;
  }
}

// Parity of a translation with its English file; prints its problems, 0 when none.
int CheckTranslationFile(const std::string& file, const std::string& english) {
  std::string error;
  const auto a = ReadRegularFile(english, kMaxDataBytes, error);
  if (!a) return Fail(error);
  const auto b = ReadRegularFile(file, kMaxDataBytes, error);
  if (!b) return Fail(error);
  // ordered_json keeps the keys in file order, where plain nlohmann::json would sort them, so
  // CheckTranslation receives both files as they were written.
  const auto en = nlohmann::ordered_json::parse(*a, nullptr, false);
  const auto tr = nlohmann::ordered_json::parse(*b, nullptr, false);
  if (en.is_discarded()) return Fail(english + ": not JSON");
  if (tr.is_discarded()) return Fail(file + ": not JSON");
  const auto problems = Vesk::Json::CheckTranslation(en, tr);
  for (const auto& p : problems) std::cout << file << ": " << p << "\n";
  if (!problems.empty()) return 1;
  std::cout << file << ": differs from " << english << " only in its texts\n";
  return 0;
}

// The house rules of a translation whose language keeps a glossary in the
// checkout the data comes from (tools/locale/<lang>/glossary.json); an
// installed game has none, which is said and is no failure.
int CheckWordingFile(const std::filesystem::path& file, const std::filesystem::path& english) {
  // The language is the name of the folder holding the file. With locale/xx/data.json and an
  // English file at ROOT/assets/data.json, the glossary is looked for at
  // ROOT/tools/locale/xx/glossary.json.
  const std::string lang = file.parent_path().filename().string();
  const auto glossaryFile =
      english.parent_path().parent_path() / "tools" / "locale" / lang / "glossary.json";
  // With an error_code the file tests report trouble as "not there" instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(glossaryFile, ec)) {
    std::cout << file.string() << ": no glossary at " << glossaryFile.string()
              << ": its wording is not checked\n";
    return 0;
  }
  const auto interfaceFile = file.parent_path() / "Texts" / "interface.json";
  std::string error;
  const auto g = ReadRegularFile(glossaryFile.string(), kMaxDataBytes, error);
  if (!g) return Fail(error);
  const auto t = ReadRegularFile(file.string(), kMaxDataBytes, error);
  if (!t) return Fail(error);
  std::optional<std::string> i;
  if (std::filesystem::exists(interfaceFile, ec)) {
    i = ReadRegularFile(interfaceFile.string(), kMaxDataBytes, error);
    if (!i) return Fail(error);
  }
  const auto glossary = nlohmann::json::parse(*g, nullptr, false);
  const auto data = nlohmann::ordered_json::parse(*t, nullptr, false);
  // No interface.json gives a JSON null, which is not a discarded value and so passes the test
  // below; only a file that is present but malformed is refused.
  const auto texts = i ? nlohmann::json::parse(*i, nullptr, false) : nlohmann::json();
  if (glossary.is_discarded()) return Fail(glossaryFile.string() + ": not JSON");
  if (data.is_discarded()) return Fail(file.string() + ": not JSON");
  if (texts.is_discarded()) return Fail(interfaceFile.string() + ": not JSON");
  std::vector<std::string> problems;
  try {
    problems = Vesk::Json::CheckWording(data, texts, glossary);
  } catch (const nlohmann::json::exception& e) {
    // A rule of the wrong type ("not": 5): the glossary, not the texts, is at fault.
    return Fail(glossaryFile.string() + ": not a glossary: " + e.what());
  }
  for (const auto& p : problems) std::cout << file.string() << ": " << p << "\n";
  if (!problems.empty()) return 1;
  std::cout << file.string() << ": keeps the glossary of " << glossaryFile.string() << "\n";
  return 0;
}

// One file (and its parity with --against), or the shipped file and every translation of it.
int DataCheck(const Request& r) {
  if (!r.dataFile.empty()) {
    // The codes are combined with |=, so the parity check still runs, and prints its findings,
    // when the first check has failed.
    int rc = CheckOneDataFile(r.dataFile);
    if (!r.againstFile.empty()) rc |= CheckTranslationFile(r.dataFile, r.againstFile);
    return rc;
  }
  const std::filesystem::path english = ShippedData();
  int rc = CheckOneDataFile(english.string());
  std::error_code ec;
  std::vector<std::filesystem::path> locales;
  // If the locale folder cannot be opened, the error_code makes this an empty range, and only the
  // shipped file is checked.
  for (const auto& dir : std::filesystem::directory_iterator(english.parent_path() / "locale", ec))
    if (std::filesystem::is_regular_file(dir.path() / "data.json"))
      locales.push_back(dir.path() / "data.json");
  // Directory order is unspecified; sorting makes the output the same from run to run.
  std::sort(locales.begin(), locales.end());
  // Bitwise | rather than || is deliberate in effect: it does not short-circuit, so each
  // translation gets all three checks even when one fails. The functions return 0 or 1, so the
  // combined code does too.
  for (const auto& f : locales)
    rc |= CheckOneDataFile(f.string()) | CheckTranslationFile(f.string(), english.string()) |
          CheckWordingFile(f, english);
  return rc;
}

// dataDir is called only in the branches that need the store, so the other tools work without one.
// StoreError and AssetsNotFound become a message and exit code 1 here; other exceptions go on to
// the caller.
int Run(const Request& r, const std::function<std::filesystem::path()>& dataDir) {
  using Tool = Request::Tool;
  try {
    switch (r.tool) {
      case Tool::kNone:
        return -1;
      case Tool::kDecode:
        return Decode(r);
      case Tool::kEncode:
        return Encode(r);
      case Tool::kExport:
        return Export(dataDir());
      case Tool::kImport:
        return Import(r, dataDir());
      case Tool::kCheck:
        return Check(dataDir());
      case Tool::kDataCheck:
        return DataCheck(r);
    }
  } catch (const engine::StoreError& e) {
    return Fail(e.what());
  } catch (const AssetsNotFound& e) {
    return Fail(e.what());
  }
  return -1;
}

}  // namespace

std::function<int()> AddToolCommands(CLI::App& cli,
                                     const std::function<std::filesystem::path()>& dataDir) {
  // The parser's callbacks fill the request; only the runner owns it.
  auto request = std::make_shared<Request>();
  // The callbacks below hold this bare pointer, so the returned function, which owns the request,
  // must be kept alive until parsing is over.
  Request* r = request.get();
  using Tool = Request::Tool;
  // Makes a callback that records its tool; CLI11 calls it when the subcommand was given. No work
  // is done during parsing.
  auto select = [r](Tool tool) { return [r, tool] { r->tool = tool; }; };

  std::vector<std::string> types;
  // These names are what --type accepts, and Decode and Encode dereference the parsed type without
  // a test, so each name listed must be one that ParseCollectionType knows.
  for (auto t : {CollectionType::ListInt, CollectionType::ListBalloon, CollectionType::ListSeta,
                 CollectionType::DictGuchi, CollectionType::DictGuest})
    types.emplace_back(SC::CollectionTypeName(t));

  auto* save = cli.add_subcommand("save", "Read and write the saved state");
  // Exactly one nested subcommand must be given, which is why decode and encode can share r->type,
  // and only one tool gets selected.
  save->require_subcommand(1);
  // Lets an option that a nested subcommand does not know, such as --data-dir, be handled by a
  // parser further up. CLI11 subcommands inherit this when they are created, so it has to come
  // before the add_subcommand calls.
  save->fallthrough();

  auto* decode = save->add_subcommand("decode", "Stored Base64 text on stdin to JSON on stdout");
  decode->add_option("--type", r->type, "Collection type")->required()->check(CLI::IsMember(types));
  decode->callback(select(Tool::kDecode));

  auto* encode = save->add_subcommand("encode", "JSON on stdin to stored Base64 text on stdout");
  encode->add_option("--type", r->type, "Collection type")->required()->check(CLI::IsMember(types));
  encode->callback(select(Tool::kEncode));

  save->add_subcommand("export", "Print the whole store of the data directory as JSON (read only)")
      ->callback(select(Tool::kExport));

  auto* import = save->add_subcommand("import", "Replace the store with an export, all or nothing");
  import->add_option("FILE", r->file, "An export written by 'yatai save export'")->required();
  import->callback(select(Tool::kImport));

  save->add_subcommand("check", "List every key whose value does not decode (read only)")
      ->callback(select(Tool::kCheck));

  auto* data = cli.add_subcommand("data", "Master data tools");
  data->require_subcommand(1);
  auto* check = data->add_subcommand(
      "check", "Validate a master data file (default: the shipped one and its translations)");
  // Not required: an empty dataFile is what makes DataCheck take the shipped file and its
  // translations.
  check->add_option("FILE", r->dataFile, "A master data JSON file");
  check->add_option("--against", r->againstFile,
                    "The English file FILE translates: they must differ only in texts");
  check->callback(select(Tool::kDataCheck));

  // Captures the shared pointer and the function by value, so both outlive this call.
  return [request, dataDir]() { return Run(*request, dataDir); };
}

}  // namespace app
