#pragma once
// JSON text to nlohmann::json for files a person may have written. Every
// fault, a number too large for a double (1e999) included, becomes one
// JsonTextError that says where: the byte and the path of the key
// ("character[3].list_order_no").

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace Vesk {

class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document of text; throws JsonTextError naming the byte and the key path.
nlohmann::json ParseJsonText(std::string_view text);

}  // namespace Vesk
