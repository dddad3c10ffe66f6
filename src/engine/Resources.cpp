#include "engine/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

Resources::Resources(fs::path root, std::string locale, std::shared_ptr<ImageShelf> shelf)
    : root_(std::move(root)), locale_(std::move(locale)), sharedShelf_(shelf != nullptr) {
  shelf_ = sharedShelf_ ? std::move(shelf) : std::make_shared<ImageShelf>();
  SetOverlay();
}

void Resources::SetOverlay() {
  overlay_ = locale_.empty() ? fs::path() : root_ / "locale" / locale_;
  std::string place = root_.native();
  place += '\0';
  place += locale_;
  images_ = &shelf_->byPlace[place];
}

namespace {
bool IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  for (size_t at = 0; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    if (path.substr(at, end - at) == "..") return false;
    at = end + 1;
  }
  return true;
}

// Whether a real path lies under the root's real path: a link in the assets
// may rename a file there, never reach out of the asset tree.
bool Inside(const fs::path& real, const fs::path& base) {
  auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  return b == base.end() && r != real.end();
}
bool InsideOrSame(const fs::path& real, const fs::path& base) {
  return std::mismatch(base.begin(), base.end(), real.begin(), real.end()).first == base.end();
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

const Resources::RealFolder& Resources::RealDir(const fs::path& dir) const {
  if (auto it = realDirs_.find(dir.native()); it != realDirs_.end()) return it->second;
  RealFolder folder;
  std::error_code ec;
  const std::string& own = dir.native();
  const fs::path name = dir.filename();
  if (own == root_.native()) {
    if (!RealRoot().empty()) folder.real = RealRoot();
  } else if (own.size() > root_.native().size() && own.starts_with(root_.native()) &&
             !name.empty() && name != "." && name != "..") {
    // Below the root a folder that is no link is its real parent's child:
    // one look at the folder itself instead of at every folder above it.
    const fs::file_status status = fs::symlink_status(dir, ec);
    if (fs::is_symlink(status)) {
      if (fs::path real = fs::canonical(dir, ec); !ec) folder.real = std::move(real);
    } else if (fs::exists(status)) {
      if (const RealFolder& up = RealDir(dir.parent_path()); up.real) folder.real = *up.real / name;
    }
  } else if (fs::path real = fs::canonical(dir, ec); !ec) {
    folder.real = std::move(real);
  }
  if (folder.real) folder.inRoot = InsideOrSame(*folder.real, RealRoot());
  return realDirs_.emplace(own, std::move(folder)).first->second;
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        std::initializer_list<const char*> extensions) const {
  if (!IsSafeRelative(path) || RealRoot().empty()) return std::nullopt;
  for (const fs::path* base : {&overlay_, &root_}) {
    if (base->empty()) continue;  // no locale, no overlay
    // base / path, spelt as a string: paths are built only for the file
    // system's calls.
    std::string stem = base->native();
    if (base->has_filename()) stem += '/';
    stem += path;
    // Most of an overlay's folders do not exist: one look at each folder.
    const std::string folder = stem.substr(0, stem.rfind('/'));
    auto known = realDirs_.find(folder);
    if (known == realDirs_.end()) {
      const RealFolder& found = RealDir(fs::path(stem).parent_path());
      known = realDirs_.emplace(folder, found).first;
    }
    const RealFolder& dir = known->second;
    if (!dir.real) continue;
    for (const char* ext : extensions) {
      fs::path f = stem + ext;
      std::error_code ec;
      const fs::file_status own = fs::symlink_status(f, ec);
      // A plain file's real path is its real folder's child.
      if (fs::is_regular_file(own)) {
        if (dir.inRoot) return f;
      } else if (fs::is_symlink(own) && fs::is_regular_file(f, ec)) {
        if (fs::path r = fs::canonical(f, ec); !ec && Inside(r, RealRoot())) return f;
      }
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
  const ImageInfo* info = Image(path);
  return info ? std::optional(*info) : std::nullopt;
}

const ImageInfo* Resources::Image(std::string_view path) const {
  auto it = images_->find(path);
  if (it == images_->end()) {
    std::optional<ImageInfo> info;
    if (auto f = Find(path, {".svg", ".png"}))
      if (auto size = ReadImageSize(*f)) info = ImageInfo{*f, *size, SharedPath(*f)};
    it = images_->emplace(std::string(path), std::move(info)).first;
  }
  return it->second ? &*it->second : nullptr;
}

std::optional<Vec2> Resources::ReadImageSize(const fs::path& file) {
  // A plain C stream: a picture's head is read once per file, and a file
  // stream's set-up cost more than the read.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::setvbuf(in.get(), nullptr, _IONBF, 0);  // one read into our own buffer
  if (file.extension() == ".png") {
    unsigned char h[24];
    if (std::fread(h, 1, sizeof h, in.get()) != sizeof h) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h)) return std::nullopt;
    auto be = [&](int o) {
      return static_cast<float>((std::uint32_t{h[o]} << 24) | (std::uint32_t{h[o + 1]} << 16) |
                                (std::uint32_t{h[o + 2]} << 8) | h[o + 3]);
    };
    return Vec2{be(16), be(20)};
  }
  // SVG: the width and height attributes of the root element.
  char buffer[4096];
  const std::string_view head(buffer, std::fread(buffer, 1, sizeof buffer, in.get()));
  const auto open = head.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const auto close = head.find('>', open);
  const std::string_view tag =
      head.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
  const auto w = NumberAttribute(tag, "width"), h = NumberAttribute(tag, "height");
  if (!w || !h) return std::nullopt;
  return Vec2{*w, *h};
}

}  // namespace engine
