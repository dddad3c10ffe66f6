#pragma once
// JSON text to nlohmann::ordered_json in linear time. ordered_json keeps an
// object's members in file order but looks each new member up among the
// ones before it, so a large object takes quadratic time; this parser adds
// members directly and finds duplicates with a hash set.
//
// Throws std::invalid_argument naming the fault: malformed JSON (with its
// byte offset), a member that appears twice in one object, nesting deeper
// than kMaxDepth.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Vesk::SaveData {

inline constexpr std::size_t kMaxJsonDepth = 64;

nlohmann::ordered_json ParseOrderedJson(std::string_view text);

}  // namespace Vesk::SaveData
