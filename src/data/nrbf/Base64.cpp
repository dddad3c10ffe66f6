#include "data/nrbf/Base64.h"

#include <array>
#include <bit>
#include <cstring>

#include "data/nrbf/Message.h"

namespace nrbf {
namespace {

// What a byte of Base64 text is: a digit, padding, skipped white space, or
// anything else (refused, NUL included). Flags, so one pass ORs them up.
constexpr std::uint8_t kDigit = 0, kPad = 1, kSpace = 2, kBad = 4;

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> t{};
  for (auto& c : t) c = kBad;
  for (unsigned char c :
       std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
    t[c] = kDigit;
  t['='] = kPad;
  for (unsigned char c : {' ', '\t', '\r', '\n'}) t[c] = kSpace;
  return t;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Per position in a group of four, each digit's 6 bits already shifted into
// place, and kNotDigit for every other byte: a group is four lookups ORed.
constexpr std::uint32_t kNotDigit = 0x01000000u;
constexpr std::array<std::uint32_t, 256> Shifted(int shift) {
  std::array<std::uint32_t, 256> t{};
  for (auto& v : t) v = kNotDigit;
  for (std::size_t i = 0; i < kDigits.size(); ++i)
    t[static_cast<unsigned char>(kDigits[i])] = static_cast<std::uint32_t>(i) << shift;
  return t;
}
constexpr std::array<std::uint32_t, 256> kAt0 = Shifted(18), kAt1 = Shifted(12), kAt2 = Shifted(6),
                                         kAt3 = Shifted(0);

// Two digits for each 12 bits, in text order: a group of three bytes is two
// lookups.
constexpr std::array<std::uint16_t, 4096> MakePairs() {
  std::array<std::uint16_t, 4096> t{};
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char pair[2] = {kDigits[i >> 6], kDigits[i & 63]};
    t[i] = std::bit_cast<std::uint16_t>(pair);
  }
  return t;
}
constexpr std::array<std::uint16_t, 4096> kPairs = MakePairs();

std::uint8_t ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

[[noreturn]] void Refuse(const std::string& why, std::size_t at) {
  throw FormatError("not valid Base64 text: " + why + " (at character " + std::to_string(at) + ")");
}

// Padding from pad to the end of text, at most two; canonical text leaves the
// bits under it zero.
void CheckPadding(std::string_view text, std::size_t pad) {
  const std::size_t pads = text.size() - pad;
  if (pads > 2 || text.find_first_not_of('=', pad) != std::string_view::npos)
    Refuse("padding before the end", pad);
  const char last = text[pad - 1];
  if (kAt3[static_cast<unsigned char>(last)] & (pads == 2 ? 0x0Fu : 0x03u))
    Refuse("bits left over before the padding", pad - 1);
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  const std::uint8_t* in = bytes.data();
  char* out = text.data();
  const std::size_t whole = bytes.size() / 3;
  for (std::size_t g = 0; g < whole; ++g, in += 3, out += 4) {
    const std::uint32_t v = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    std::memcpy(out, &kPairs[v >> 12], 2);
    std::memcpy(out + 2, &kPairs[v & 4095], 2);
  }
  // One or two bytes left: two or three digits, then the padding.
  if (const std::size_t left = bytes.size() % 3) {
    const std::uint32_t v =
        (std::uint32_t{in[0]} << 16) | (left == 2 ? std::uint32_t{in[1]} << 8 : 0);
    out[0] = kDigits[v >> 18];
    out[1] = kDigits[(v >> 12) & 63];
    if (left == 2) out[2] = kDigits[(v >> 6) & 63];
  }
  return text;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  if (text.empty()) return {};
  // Whole groups of digits with at most two "=" at the very end are decoded
  // in one pass.
  // Anything else goes through the walk below, which drops white space or
  // names the fault.
  const std::size_t size = text.size();
  const std::size_t pads = size % 4 != 0           ? 0
                           : text[size - 1] != '=' ? 0
                           : text[size - 2] == '=' ? 2
                                                   : 1;
  if (size % 4 == 0) {
    // One byte of slack: each group stores four bytes and the next overwrites the fourth.
    std::vector<std::uint8_t> bytes(size / 4 * 3 + 1);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::uint8_t* out = bytes.data();
    std::uint32_t seen = 0;
    const std::size_t groups = size / 4 - (pads ? 1 : 0);
    for (std::size_t g = 0; g < groups; ++g, in += 4, out += 3) {
      const std::uint32_t v = kAt0[in[0]] | kAt1[in[1]] | kAt2[in[2]] | kAt3[in[3]];
      seen |= v;
      const std::uint32_t inOrder = __builtin_bswap32(v << 8);
      std::memcpy(out, &inOrder, 4);
    }
    if (pads) {
      // The last group: two or three digits, then the padding.
      const std::uint32_t v = kAt0[in[0]] | kAt1[in[1]] | (pads == 1 ? kAt2[in[2]] : 0);
      seen |= v;
      out[0] = static_cast<std::uint8_t>(v >> 16);
      out[1] = static_cast<std::uint8_t>(v >> 8);
    }
    if ((seen & kNotDigit) == 0) {
      if (pads) CheckPadding(text, size - pads);
      bytes.resize(size / 4 * 3 - pads);
      return bytes;
    }
  }
  // White space to drop, or a fault to name.
  std::string digits;
  digits.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t k = ClassOf(text[i]);
    if (k == kBad) Refuse("a byte outside the Base64 alphabet", i);
    if (k == kPad && digits.size() % 4 < 2) Refuse("padding before the end", i);
    if (k == kDigit && !digits.empty() && digits.back() == '=')
      Refuse("a digit after the padding", i);
    if (k != kSpace) digits.push_back(text[i]);
  }
  if (digits.size() % 4 != 0) Refuse("not a whole number of 4-character groups", text.size());
  if (digits.empty()) return {};
  return DecodeBase64(digits);
}

}  // namespace nrbf
