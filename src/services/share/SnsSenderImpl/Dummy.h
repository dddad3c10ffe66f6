#pragma once
// Logs what it would share.

#include "services/share/SnsSenderImpl/SenderFields.h"

namespace Vesk::SnsModal::SnsSenderImpl {

class Dummy : public SenderFields {
 public:
  void PostSNS() override;
};

}  // namespace Vesk::SnsModal::SnsSenderImpl
