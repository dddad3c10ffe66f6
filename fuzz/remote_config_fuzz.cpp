// Feeds arbitrary bytes to the remote configuration's document reader, the
// one the server's answer and the stored values go through. It never throws;
// whatever it keeps is a key of the table with a value in that key's range,
// and nothing it logs holds a control character.

#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/Log.h"
#include "services/ads/RemoteConfigKeys.h"

namespace {

// Aborts on a logged line that could forge another or drive a terminal.
class Check : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    for (const char c : std::string_view(msg.payload.data(), msg.payload.size()))
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  }
  void flush_() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::Get().sinks().clear();  // quiet, and only the check
  engine::Log::AddSink(std::make_shared<Check>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto values = ads::ParseRemoteConfig(text, "the document");
  if (!values) return 0;
  for (const auto& [key, value] : *values) {
    const ads::RemoteConfigKey* row = ads::FindRemoteConfigKey(key);
    if (!row || value < row->min || value > row->max) std::abort();
  }
  return 0;
}
