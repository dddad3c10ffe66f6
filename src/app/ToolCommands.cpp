#include "app/ToolCommands.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "data/entity/StoredCollections.h"
#include "data/master/MasterData.h"
#include "data/master/MasterDataCheck.h"
#include "data/master/TranslationCheck.h"
#include "data/save/StoreExport.h"
#include "engine/PreferenceStore.h"

namespace app {
namespace {

using Vesk::SaveData::CollectionType;
namespace SC = Vesk::SaveData::StoredCollections;

std::string ReadAll(std::istream& in) {
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Trim(std::string s) {
  const char* ws = " \t\r\n";
  s.erase(0, s.find_first_not_of(ws));
  s.erase(s.find_last_not_of(ws) + 1);
  return s;
}

struct State {
  std::string type;
  std::string file;
  std::string dataFile;
  std::string againstFile;
  std::function<int()> run;
};

int Fail(const std::string& msg) {
  std::cerr << "yatai: " << msg << "\n";
  return 1;
}

// Parity of a translation with its English file; prints its problems, 0 when none.
int CheckTranslationFile(const std::string& file, const std::string& english) {
  std::ifstream a(english, std::ios::binary), b(file, std::ios::binary);
  if (!a) return Fail("cannot read " + english);
  if (!b) return Fail("cannot read " + file);
  const auto en = nlohmann::ordered_json::parse(ReadAll(a), nullptr, false);
  const auto tr = nlohmann::ordered_json::parse(ReadAll(b), nullptr, false);
  if (en.is_discarded()) return Fail(english + ": not JSON");
  if (tr.is_discarded()) return Fail(file + ": not JSON");
  const auto problems = Vesk::Json::CheckTranslation(en, tr);
  for (const auto& p : problems) std::cout << file << ": " << p << "\n";
  if (!problems.empty()) return 1;
  std::cout << file << ": differs from " << english << " only in its texts\n";
  return 0;
}

std::unique_ptr<engine::PreferenceStore> OpenStore(const std::filesystem::path& dir) {
  return std::make_unique<engine::PreferenceStore>(dir);
}

}  // namespace

std::function<int()> AddToolCommands(CLI::App& cli,
                                     const std::function<std::filesystem::path()>& dataDir) {
  auto st = std::make_shared<State>();
  std::vector<std::string> types;
  for (auto t : {CollectionType::ListInt, CollectionType::ListBalloon, CollectionType::ListSeta,
                 CollectionType::DictGuchi, CollectionType::DictGuest})
    types.emplace_back(SC::CollectionTypeName(t));

  auto* save = cli.add_subcommand("save", "Read and write the saved state");
  save->require_subcommand(1);
  save->fallthrough();

  auto* decode = save->add_subcommand("decode", "Stored Base64 text on stdin to JSON on stdout");
  decode->add_option("--type", st->type, "Collection type")
      ->required()
      ->check(CLI::IsMember(types));
  decode->callback([st] {
    st->run = [st]() -> int {
      try {
        const auto json =
            SC::DecodeToJson(*SC::ParseCollectionType(st->type), Trim(ReadAll(std::cin)));
        std::cout << json.dump() << "\n";
        return 0;
      } catch (const std::exception& e) {
        return Fail(std::string("cannot decode: ") + e.what());
      }
    };
  });

  auto* encode = save->add_subcommand("encode", "JSON on stdin to stored Base64 text on stdout");
  encode->add_option("--type", st->type, "Collection type")
      ->required()
      ->check(CLI::IsMember(types));
  encode->callback([st] {
    st->run = [st]() -> int {
      try {
        const auto json = nlohmann::ordered_json::parse(ReadAll(std::cin));
        std::cout << SC::EncodeFromJson(*SC::ParseCollectionType(st->type), json) << "\n";
        return 0;
      } catch (const std::exception& e) {
        return Fail(std::string("cannot encode: ") + e.what());
      }
    };
  });

  auto withStore = [dataDir](auto fn) {
    return [dataDir, fn]() -> int {
      try {
        auto store = OpenStore(dataDir());
        return fn(*store);
      } catch (const engine::StoreError& e) {
        return Fail(e.what());
      }
    };
  };

  save->add_subcommand("export", "Print the whole store of the data directory as JSON")
      ->callback([st, withStore] {
        st->run = withStore([](engine::PreferenceStore& store) {
          std::cout << Vesk::SaveData::ExportStore(store).dump(2) << "\n";
          return 0;
        });
      });

  auto* import = save->add_subcommand("import", "Replace the store with an export, all or nothing");
  import->add_option("FILE", st->file, "An export written by 'yatai save export'")->required();
  import->callback([st, withStore] {
    st->run = [st, withStore]() -> int {
      std::ifstream in(st->file);
  if (!in) return Fail("cannot read " + st->file);
  std::vector<engine::PreferenceStore::Entry> entries;
  try {
    entries = Vesk::SaveData::ParseExport(nlohmann::ordered_json::parse(ReadAll(in)));
  } catch (const std::exception& e) {
    return Fail(st->file + ": refused, nothing changed: " + e.what());
  }
  return withStore([&entries](engine::PreferenceStore& store) {
    store.ReplaceAll(entries);
    std::cout << "imported " << entries.size() << " keys\n";
    return 0;
  })();
};
}  // namespace app
);

save->add_subcommand("check", "List every key whose value does not decode")
    ->callback([st, withStore] {
      st->run = withStore([](engine::PreferenceStore& store) {
        const auto bad = Vesk::SaveData::CheckStore(store);
        for (const auto& b : bad) std::cout << b.key << ": " << b.reason << "\n";
        if (bad.empty()) std::cout << "all " << store.Entries().size() << " keys decode\n";
        return bad.empty() ? 0 : 1;
      });
    });

auto* data = cli.add_subcommand("data", "Master data tools");
data->require_subcommand(1);
auto* check = data->add_subcommand(
    "check", "Validate a master data file (default: the shipped one and its translations)");
check->add_option("FILE", st->dataFile, "A master data JSON file");
check->add_option("--against", st->againstFile,
                  "The English file FILE translates: they must differ only in texts");
check->callback([st] {
  // A raw pointer: the State owns run, and a shared one would keep itself alive.
  st->run = [st = st.get()]() -> int {
    auto checkOne = [](const std::string& file) -> int {
      std::ifstream in(file, std::ios::binary);
      if (!in) return Fail("cannot read " + file);
      try {
        const auto master = Vesk::Json::MasterData::Parse(ReadAll(in), file);
        const auto problems = Vesk::Json::CheckMasterData(master);
        for (const auto& p : problems) std::cout << file << ": " << p << "\n";
        if (!problems.empty()) return 1;
        std::cout << file << ": ok (" << master.Characters.size() << " guests, "
                  << master.Foods.size() << " foods, " << master.Endings.size() << " endings)\n";
        return 0;
      } catch (const Vesk::Json::MasterDataError& e) {
        std::cout << e.what() << "\n";
        return 1;
      }
    };
    if (!st->dataFile.empty()) {
      int rc = checkOne(st->dataFile);
      if (!st->againstFile.empty()) rc |= CheckTranslationFile(st->dataFile, st->againstFile);
      return rc;
    }
    const std::filesystem::path assets(YATAI_ASSET_DIR);
    const std::string english = (assets / "data.json").string();
    int rc = checkOne(english);
    std::error_code ec;
    std::vector<std::filesystem::path> locales;
    for (const auto& dir : std::filesystem::directory_iterator(assets / "locale", ec))
      if (std::filesystem::is_regular_file(dir.path() / "data.json"))
        locales.push_back(dir.path() / "data.json");
    std::sort(locales.begin(), locales.end());
    for (const auto& f : locales)
      rc |= checkOne(f.string()) | CheckTranslationFile(f.string(), english);
    return rc;
  };
});

return [st]() { return st->run ? st->run() : -1; };
}

}  // namespace app
