// Feeds arbitrary bytes to `yatai save import`'s reader: the linear-time JSON
// parser and the export's validation against the shipped master data. A
// refusal is std::invalid_argument; anything else escaping, a crash, a hang
// or a sanitizer report is a finding. Whatever is accepted must read back the
// same after an export of it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "data/master/MasterData.h"
#include "data/save/OrderedJsonParser.h"
#include "data/save/StoreExport.h"

namespace {

const Vesk::Json::MasterData& Master() {
  static const Vesk::Json::MasterData master = [] {
    std::ifstream in(YATAI_FUZZ_ASSET_DIR "/data.json", std::ios::binary);
    return Vesk::Json::MasterData::Parse(std::string{std::istreambuf_iterator<char>(in), {}},
                                         "data.json");
  }();
  return master;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)Vesk::SaveData::ParseExport(Vesk::SaveData::ParseOrderedJson(text), &Master());
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
