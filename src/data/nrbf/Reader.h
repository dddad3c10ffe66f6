#pragma once
// Reads one MS-NRBF message (the .NET BinaryFormatter's binary format).

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/nrbf/Message.h"

namespace nrbf {

struct ReadLimits {
  // Inline objects nested deeper than this are refused (keeps the reader's
  // recursion bounded on hostile input).
  int maxDepth = 64;
  // Elements of object and string arrays, summed over the message. Null runs
  // let a few bytes declare huge arrays, so they are budgeted separately from
  // the input length, which bounds everything else.
  std::size_t maxArrayElements = std::size_t{1} << 20;
};

// Reads the message at the start of bytes. Accepts any library names, objects
// defined before or after they are referenced, class definitions reused by id,
// null entries and zero bytes after the end record. Every length, count and id
// is checked against the input; anything else throws FormatError with the
// reason and the byte offset.
Message Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf
