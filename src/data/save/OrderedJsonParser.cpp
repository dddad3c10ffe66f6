/*
 * Builds an ordered JSON tree from parser events in one pass over the text. ParseOrderedJson hands
 * a Builder to nlohmann's SAX parser; scalars and opening brackets go through Place, which appends
 * them to the innermost open container or makes them the root. stack_ holds one Frame per open
 * container, and key() leaves the member name there for the value that follows.
 */
#include "data/save/OrderedJsonParser.h"

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vesk::SaveData {
namespace {

using Json = nlohmann::ordered_json;

class Builder : public nlohmann::json_sax<Json> {
 public:
  Json root;

  bool null() override { return Add(nullptr); }
  bool boolean(bool v) override { return Add(v); }
  bool number_integer(number_integer_t v) override { return Add(v); }
  bool number_unsigned(number_unsigned_t v) override { return Add(v); }
  bool number_float(number_float_t v, const string_t&) override { return Add(v); }
  bool string(string_t& v) override { return Add(std::move(v)); }
  bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }

  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& k) override {
    Frame& f = stack_.back();
    // insert copies k into the set, so k can still be moved into f.key afterwards.
    if (!f.keys.insert(k).second) throw std::invalid_argument("member \"" + k + "\" appears twice");
    f.key = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    throw std::invalid_argument("malformed JSON at byte " + std::to_string(position) + ": " +
                                e.what());
  }

 private:
  struct Frame {
    Json* value;
    std::unordered_set<std::string> keys;
    std::string key;
  };

  // Places v where the parse is and returns where it went.
  Json* Place(Json&& v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& f = stack_.back();
    if (f.value->is_array()) {
      f.value->get_ref<Json::array_t&>().push_back(std::move(v));
      return &f.value->get_ref<Json::array_t&>().back();
    }
    // The ordered map is a vector underneath: append without its search.
    auto& members = f.value->get_ref<Json::object_t&>();
    // key() has already rejected a repeated name, so skipping the search cannot let a duplicate
    // in.
    members.Container::emplace_back(std::move(f.key), std::move(v));
    return &members.back().second;
  }
  bool Add(Json&& v) {
    Place(std::move(v));
    return true;
  }
  bool Open(Json&& v) {
    // Checked before the push: 64 open containers are accepted, the 65th throws.
    if (stack_.size() >= kMaxJsonDepth)
      throw std::invalid_argument("JSON nested deeper than " + std::to_string(kMaxJsonDepth));
    // The pointer into the parent stays valid because the parent gets no further element, and so
    // cannot reallocate, until this frame is popped.
    stack_.push_back({Place(std::move(v)), {}, {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  std::vector<Frame> stack_;
};

}  // namespace

Json ParseOrderedJson(std::string_view text) {
  Builder b;
  // The returned flag needs no check, as parse_error throws instead of returning false.
  Json::sax_parse(text.begin(), text.end(), &b);
  return std::move(b.root);
}

}  // namespace Vesk::SaveData
