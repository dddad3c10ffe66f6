#pragma once
// Shares through the plug-in class "postsns.AbstractSender".

#include "services/share/SnsSenderImpl/SenderFields.h"

namespace Vesk::SnsModal::SnsSenderImpl {

class Android : public SenderFields {
 public:
  // "execShareWithImage" with the message, the link and the picture, in that order.
  void PostSNS() override;
};

}  // namespace Vesk::SnsModal::SnsSenderImpl
