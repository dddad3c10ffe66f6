#pragma once
// No share function on this platform yet: posting does nothing.

#include "services/share/SnsSenderImpl/SenderFields.h"

namespace Vesk::SnsModal::SnsSenderImpl {

class iOS : public SenderFields {
 public:
  void PostSNS() override {}
};

}  // namespace Vesk::SnsModal::SnsSenderImpl
