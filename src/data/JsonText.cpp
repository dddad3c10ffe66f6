#include "data/JsonText.h"

#include <string>
#include <vector>

namespace Vesk {
namespace {

using json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<json>;

// The DOM builder with the path of what it is reading, for the message.
// sax_parse calls the methods of this type, so these hide the base's.
class PathParser : public DomParser {
 public:
  explicit PathParser(json& root) : DomParser(root, true) {}

  bool null() { return Value() && DomParser::null(); }
  bool boolean(bool v) { return Value() && DomParser::boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && DomParser::number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) {
    return Value() && DomParser::number_unsigned(v);
  }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return Value() && DomParser::number_float(v, s);
  }
  bool string(json::string_t& v) { return Value() && DomParser::string(v); }
  bool binary(json::binary_t& v) { return Value() && DomParser::binary(v); }
  bool start_object(std::size_t n) {
    Value();
    frames_.push_back({false, 0, {}});
    return DomParser::start_object(n);
  }
  bool key(json::string_t& k) {
    frames_.back().key = k;
    return DomParser::key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return DomParser::end_object();
  }
  bool start_array(std::size_t n) {
    Value();
    frames_.push_back({true, 0, {}});
    return DomParser::start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return DomParser::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
    std::string where = "at byte " + std::to_string(position);
    if (const std::string path = Path(); !path.empty()) where += ", key " + path;
    throw JsonTextError(where + ": " + e.what());
  }

 private:
  struct Frame {
    bool isArray;
    std::size_t count;  // elements begun so far (arrays)
    std::string key;    // the member being read (objects)
  };
  // Counts an element of the array being read.
  bool Value() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
    return true;
  }
  // The fault lies in the next element of the innermost array.
  std::string Path() const {
    std::string out;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.isArray) {
        const std::size_t index = i + 1 == frames_.size() ? f.count : f.count - 1;
        out += "[" + std::to_string(index) + "]";
      } else if (!f.key.empty() || i + 1 < frames_.size()) {
        out += (out.empty() ? "\"" : ".\"") + f.key + "\"";
      }
    }
    return out;
  }

  std::vector<Frame> frames_;
};

}  // namespace

json ParseJsonText(std::string_view text) {
  json root;
  PathParser parser(root);
  try {
    json::sax_parse(text.begin(), text.end(), &parser);
  } catch (const json::exception& e) {
    throw JsonTextError(e.what());
  }
  return root;
}

}  // namespace Vesk
