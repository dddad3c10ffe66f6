#pragma once
// Shares a picture with a message and a link through the platform.

#include <string>

namespace Vesk::SnsModal {

class ISnsSender {
 public:
  virtual ~ISnsSender() = default;
  virtual void SetMessage(std::string message) = 0;
  virtual void SetImagePath(std::string imagePath) = 0;
  virtual void SetUrl(std::string url) = 0;
  virtual void PostSNS() = 0;
};

}  // namespace Vesk::SnsModal
