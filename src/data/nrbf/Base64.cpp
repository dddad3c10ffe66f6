#include "data/nrbf/Base64.h"

#include <sodium.h>

#include <stdexcept>

#include "data/nrbf/Message.h"

namespace nrbf {

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  const std::size_t size = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  std::string text(size, '\0');  // size counts the terminating zero
  sodium_bin2base64(text.data(), size, bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(size - 1);
  return text;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  // Every four characters give at most three bytes; one spare byte keeps the
  // buffer non-empty for empty input.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 1);
  std::size_t length = 0;
  const char* end = nullptr;
  const int result = sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(),
                                       " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL);
  if (result != 0 || end != text.data() + text.size()) {
    const std::size_t at = end ? static_cast<std::size_t>(end - text.data()) : 0;
    throw FormatError("not valid Base64 text (at character " + std::to_string(at) + ")");
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace nrbf
