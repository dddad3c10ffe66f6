#include "engine/Resources.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

Resources::Resources(fs::path root, std::string locale)
    : root_(std::move(root)), locale_(std::move(locale)) {}

namespace {
bool IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

// Whether a real path lies under the root's real path: a link in the assets
// may rename a file there, never reach out of the asset tree.
bool Inside(const fs::path& real, const fs::path& base) {
  auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  return b == base.end() && r != real.end();
}

// The number of the attribute name="N" or name='N' (an optional "px" after
// it) in an element's tag, where white space comes before the name.
std::optional<float> NumberAttribute(std::string_view tag, std::string_view name) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !space(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const size_t from = ++i;
    while (i < tag.size() && ((tag[i] >= '0' && tag[i] <= '9') || tag[i] == '.')) ++i;
    if (i == from) continue;
    const std::string number(tag.substr(from, i - from));
    if (tag.substr(i, 2) == "px") i += 2;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    try {
      return std::stof(number);
    } catch (const std::exception&) {
      continue;  // "." alone is no number
    }
  }
  return std::nullopt;
}
}  // namespace

const fs::path& Resources::RealRoot() const {
  if (realRoot_.empty()) {
    std::error_code ec;
    realRoot_ = fs::canonical(root_, ec);  // kept once found
    if (ec) realRoot_.clear();
  }
  return realRoot_;
}

const std::optional<fs::path>& Resources::RealDir(const fs::path& dir) const {
  auto it = realDirs_.find(dir);
  if (it == realDirs_.end()) {
    std::error_code ec;
    fs::path real = fs::canonical(dir, ec);
    it = realDirs_.emplace(dir, ec ? std::nullopt : std::optional(std::move(real))).first;
  }
  return it->second;
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        std::initializer_list<const char*> extensions) const {
  if (!IsSafeRelative(path) || RealRoot().empty()) return std::nullopt;
  std::vector<fs::path> bases;
  if (!locale_.empty()) bases.push_back(root_ / "locale" / locale_);
  bases.push_back(root_);
  for (const auto& base : bases) {
    const fs::path stem = base / std::string(path);
    // Most of an overlay's folders do not exist: one look at each folder.
    const std::optional<fs::path>& dir = RealDir(stem.parent_path());
    if (!dir) continue;
    for (const char* ext : extensions) {
      fs::path f = stem;
      f += ext;
      std::error_code ec;
      const fs::file_status own = fs::symlink_status(f, ec);
      std::optional<fs::path> real;
      if (fs::is_regular_file(own)) {
        real = *dir / f.filename();
      } else if (fs::is_symlink(own) && fs::is_regular_file(f, ec)) {
        if (fs::path r = fs::canonical(f, ec); !ec) real = std::move(r);
      }
      if (real && Inside(*real, RealRoot())) return f;
    }
  }
  return std::nullopt;
}

bool Resources::Translated(std::string_view path,
                           std::initializer_list<const char*> extensions) const {
  if (locale_.empty()) return false;
  const auto f = Find(path, extensions);
  return f && f->parent_path().string().starts_with((root_ / "locale" / locale_).string() + "/");
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto f = Find(path, {".json", ".txt"});
  if (!f) return std::nullopt;
  std::ifstream in(*f, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<ImageInfo> Resources::LoadImage(std::string_view path) const {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  std::optional<ImageInfo> info;
  if (auto f = Find(path, {".svg", ".png"}))
    if (auto size = ReadImageSize(*f)) info = ImageInfo{*f, *size};
  cache_.emplace(std::string(path), info);
  return info;
}

std::optional<Vec2> Resources::ReadImageSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  if (file.extension() == ".png") {
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h)) return std::nullopt;
    auto be = [&](int o) {
      return static_cast<float>((std::uint32_t{h[o]} << 24) | (std::uint32_t{h[o + 1]} << 16) |
                                (std::uint32_t{h[o + 2]} << 8) | h[o + 3]);
    };
    return Vec2{be(16), be(20)};
  }
  // SVG: the width and height attributes of the root element.
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const auto open = head.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const auto close = head.find('>', open);
  const std::string tag =
      head.substr(open, close == std::string::npos ? std::string::npos : close - open);
  const auto w = NumberAttribute(tag, "width"), h = NumberAttribute(tag, "height");
  if (!w || !h) return std::nullopt;
  return Vec2{*w, *h};
}

}  // namespace engine
