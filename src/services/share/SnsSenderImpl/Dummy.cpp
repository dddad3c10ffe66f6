/*
 * Writes the three stored values to the debug log instead of sharing them, and leaves them set.
 */
#include "services/share/SnsSenderImpl/Dummy.h"

#include "engine/Log.h"

namespace Vesk::SnsModal::SnsSenderImpl {

void Dummy::PostSNS() {
  engine::Log::Debug("SnsSender Invoked:\n  Message: {}\n  ImagePath: {}\n  Url: {}", message_,
                     imagePath_, url_);
}

}  // namespace Vesk::SnsModal::SnsSenderImpl
