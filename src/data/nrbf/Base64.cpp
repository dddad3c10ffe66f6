#include "data/nrbf/Base64.h"

#ifndef __EMSCRIPTEN__
#include <openssl/evp.h>
#endif

#include <array>
#include <limits>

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

std::uint8_t ClassOf(char c) {
  return kClasses[static_cast<unsigned char>(c)];
}

[[noreturn]] void Refuse(const std::string& why, std::size_t at) {
  throw FormatError("not valid Base64 text: " + why + " (at character " + std::to_string(at) + ")");
}

// The value of a digit, for the bits under the padding.
unsigned DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0' + 52);
  return c == '+' ? 62u : 63u;
}

// Padding from pad to the end of text, at most two; canonical text leaves the
// bits under it zero.
void CheckPadding(std::string_view text, std::size_t pad) {
  const std::size_t pads = text.size() - pad;
  if (pads > 2 || text.find_first_not_of('=', pad) != std::string_view::npos)
    Refuse("padding before the end", pad);
  const char last = text[pad - 1];
  if (DigitValue(last) & (pads == 2 ? 0x0Fu : 0x03u))
    Refuse("bits left over before the padding", pad - 1);
}

#ifdef __EMSCRIPTEN__
// The browser build has no OpenSSL: the two block calls, with its results.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int EVP_EncodeBlock(unsigned char* out, const unsigned char* in, int n) {
  unsigned char* o = out;
  for (int i = 0; i < n; i += 3) {
    const unsigned v = (unsigned{in[i]} << 16) | (i + 1 < n ? unsigned{in[i + 1]} << 8 : 0u) |
                       (i + 2 < n ? unsigned{in[i + 2]} : 0u);
    *o++ = static_cast<unsigned char>(kAlphabet[(v >> 18) & 63]);
    *o++ = static_cast<unsigned char>(kAlphabet[(v >> 12) & 63]);
    *o++ = static_cast<unsigned char>(i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=');
    *o++ = static_cast<unsigned char>(i + 2 < n ? kAlphabet[v & 63] : '=');
  }
  *o = 0;
  return static_cast<int>(o - out);
}

// Whole groups of four; "=" counts as zero bits, anything else outside the
// alphabet fails with -1.
int EVP_DecodeBlock(unsigned char* out, const unsigned char* in, int n) {
  if (n % 4 != 0) return -1;
  for (int i = 0; i < n; i += 4) {
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = static_cast<char>(in[i + k]);
      const std::uint8_t cls = ClassOf(c);
      if (cls != kDigit && cls != kPad) return -1;
      v = (v << 6) | (cls == kPad ? 0u : DigitValue(c));
    }
    *out++ = static_cast<unsigned char>(v >> 16);
    *out++ = static_cast<unsigned char>(v >> 8);
    *out++ = static_cast<unsigned char>(v);
  }
  return n / 4 * 3;
}
#endif

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3))
    throw FormatError("too many bytes for Base64 text");
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // EVP adds a terminating zero
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  if (text.empty()) return {};
  // OpenSSL refuses every byte outside the alphabet inside the text, but it
  // trims white space and "-" at the ends, takes "=" anywhere as zero bits
  // and ignores the bits under the padding: those are checked here.
  const std::size_t pad = text.find('=');
  const bool plain = text.size() % 4 == 0 && ClassOf(text.front()) == kDigit &&
                     ClassOf(text.back()) <= kPad &&
                     (pad == std::string_view::npos || pad + 2 >= text.size());
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  if (plain && text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size())) == static_cast<int>(bytes.size())) {
    const std::size_t pads = pad == std::string_view::npos ? 0 : text.size() - pad;
    if (pads) CheckPadding(text, pad);
    bytes.resize(bytes.size() - pads);
    return bytes;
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
