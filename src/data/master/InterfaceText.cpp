#include "data/master/InterfaceText.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Vesk {

std::string InterfaceText(std::string_view key, std::string_view english) {
  // Without a running engine (a tool, a unit test) there is no locale.
  auto* eng = engine::Engine::CurrentOrNull();
  if (!eng) return std::string(english);
  const auto& res = eng->resources();
  // English is the code's own: only an overlay can hold a translation.
  if (res.locale().empty() || !res.Find("Texts/interface", {".json"})) return std::string(english);
  const auto text = res.LoadText("Texts/interface");
  const auto texts = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (!texts.is_object()) {
    engine::Log::Error("Texts/interface of locale {} is not a JSON object", res.locale());
    return std::string(english);
  }
  const auto it = texts.find(key);
  return it != texts.end() && it->is_string() ? it->get<std::string>() : std::string(english);
}

}  // namespace Vesk
