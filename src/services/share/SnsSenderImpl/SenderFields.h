#pragma once
// The three values every sender keeps until it posts.

#include <string>

#include "services/share/ISnsSender.h"

namespace Vesk::SnsModal::SnsSenderImpl {

class SenderFields : public ISnsSender {
 public:
  void SetMessage(std::string message) override { message_ = std::move(message); }
  void SetImagePath(std::string imagePath) override { imagePath_ = std::move(imagePath); }
  void SetUrl(std::string url) override { url_ = std::move(url); }

 protected:
  std::string message_, imagePath_, url_;
};

}  // namespace Vesk::SnsModal::SnsSenderImpl
