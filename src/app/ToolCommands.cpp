#include "app/ToolCommands.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/AssetRoot.h"
#include "data/entity/StoredCollections.h"
#include "data/master/MasterData.h"
#include "data/master/MasterDataCheck.h"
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
  std::function<int()> run;
};

int Fail(const std::string& msg) {
  std::cerr << "yatai: " << msg << "\n";
  return 1;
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
auto* check =
    data->add_subcommand("check", "Validate a master data file (default: the shipped one)");
check->add_option("FILE", st->dataFile, "A master data JSON file");
check->callback([st] {
  st->run = [st]() -> int {
    std::string file = st->dataFile;
    if (file.empty()) {
      try {
        file = (FindAssetRoot(AssetSearch::ForThisProgram()) / "data.json").string();
      } catch (const AssetsNotFound& e) {
        return Fail(e.what());
      }
    }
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
});

return [st]() { return st->run ? st->run() : -1; };
}

}  // namespace app
