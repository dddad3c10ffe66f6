#pragma once
// A file path that copies share: every sprite of one picture points at the
// same path instead of copying it.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace engine {

class SharedPath {
 public:
  SharedPath() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): stands in for a path
  SharedPath(std::filesystem::path p)
      : p_(p.empty() ? nullptr : std::make_shared<const std::filesystem::path>(std::move(p))) {}

  // The path; an empty one when none.
  const std::filesystem::path& get() const { return p_ ? *p_ : Empty(); }
  // NOLINTNEXTLINE(google-explicit-constructor)
  operator const std::filesystem::path&() const { return get(); }
  bool empty() const { return !p_; }
  void clear() { p_.reset(); }
  std::string string() const { return get().string(); }
  const std::string& native() const { return get().native(); }
  const char* c_str() const { return get().c_str(); }

  friend std::ostream& operator<<(std::ostream& out, const SharedPath& p) { return out << p.get(); }

 private:
  static const std::filesystem::path& Empty() {
    static const std::filesystem::path none;
    return none;
  }
  std::shared_ptr<const std::filesystem::path> p_;
};

}  // namespace engine
