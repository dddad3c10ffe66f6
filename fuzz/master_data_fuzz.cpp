// Feeds arbitrary bytes to the master data loader and its reference check
// (`yatai data check`, the start). A refusal is MasterDataError; anything
// else escaping, a crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/master/MasterData.h"
#include "data/master/MasterDataCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto master = Vesk::Json::MasterData::Parse(text, "data.json");
    (void)Vesk::Json::CheckMasterData(master);
  } catch (const Vesk::Json::MasterDataError&) {
  }
  return 0;
}
