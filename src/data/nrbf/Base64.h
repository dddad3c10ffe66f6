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

// Skips space, tab, CR and LF anywhere, as .NET's decoder does. Throws
// FormatError, naming the character, on any other byte outside the alphabet
// (NUL included), on text that is not whole 4-character groups, on padding
// that is not at the very end, and on bits left over under the padding.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace nrbf
