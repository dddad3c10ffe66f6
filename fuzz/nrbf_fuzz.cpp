// Feeds arbitrary bytes to the MS-NRBF reader, the shape decoders and the
// Base64 path. Anything but a FormatError escaping, a crash, or a read past
// the input (ASan) is a finding; so is a message the writer cannot lay out
// again the same way.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "data/entity/StoredCollections.h"
#include "data/nrbf/Reader.h"
#include "data/nrbf/Writer.h"

namespace {

namespace SC = Vesk::SaveData::StoredCollections;

template <class T>
void TryShape(const nrbf::Message& message) {
  try {
    const T collection = SC::FromMessage<T>(message);
    // Whatever decodes must encode and decode to the same collection.
    if (!(SC::Decode<T>(SC::Encode(collection)) == collection)) std::abort();
  } catch (const nrbf::FormatError&) {
  }
}

void TryMessage(std::span<const std::uint8_t> bytes) {
  nrbf::Message message;
  try {
    message = nrbf::Read(bytes);
  } catch (const nrbf::FormatError&) {
    return;
  }
  // The writer takes any model the reader gives, and its layout is stable.
  const std::vector<std::uint8_t> written = nrbf::Write(message);
  if (nrbf::Write(nrbf::Read(written)) != written) std::abort();

  TryShape<Vesk::SaveData::IntList>(message);
  TryShape<Vesk::SaveData::BalloonList>(message);
  TryShape<Vesk::SaveData::SeatList>(message);
  TryShape<Vesk::SaveData::GuchiDict>(message);
  TryShape<Vesk::SaveData::GuestDict>(message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TryMessage(bytes);
  try {
    const std::vector<std::uint8_t> decoded =
        nrbf::DecodeBase64(std::string_view(reinterpret_cast<const char*>(data), size));
    TryMessage(decoded);
  } catch (const nrbf::FormatError&) {
  }
  return 0;
}
