#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), as the
// preference store holds the stored collections.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// Skips ASCII white space anywhere, as .NET's decoder does; anything else that
// is not Base64, or missing padding, throws FormatError.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace nrbf
