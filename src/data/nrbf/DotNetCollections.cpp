/*
 * Computes the type names and array sizes that serialized .NET generic collections carry. The
 * functions keep no state and depend on their arguments alone. GenericName expects arguments
 * already bracketed, as QualifiedName returns them. DictionaryHashSize replays the growth of a
 * dictionary step by step through DictionaryPrime, while ListCapacity gets its result in one step.
 */
#include "data/nrbf/DotNetCollections.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace nrbf {

namespace {

bool IsPrime(std::int64_t candidate) {
  if (candidate < 2) return false;
  // The 64-bit divisor keeps divisor * divisor from overflowing for the candidates below the Int32
  // maximum that are tested here.
  for (std::int64_t divisor = 2; divisor * divisor <= candidate; ++divisor) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

// The bucket counts Dictionary`2 picks: the smallest prime of its table at or
// above the request, past the table the next prime not of the form 101k + 1.
std::int64_t DictionaryPrime(std::int64_t minimum) {
  static constexpr std::array<std::int64_t, 72> kPrimes = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,
      71,      89,      107,     131,     163,     197,     239,     293,     353,
      431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
      2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
      62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
      324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
      1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (const std::int64_t prime : kPrimes) {
    if (prime >= minimum) return prime;
  }
  // Setting the low bit starts the search at an odd number, so steps of two skip the even ones.
  for (std::int64_t candidate = minimum | 1; candidate < std::numeric_limits<std::int32_t>::max();
       candidate += 2) {
    if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
  }
  return minimum;
}

}  // namespace

std::string QualifiedName(std::string_view type, std::string_view library) {
  return "[" + std::string(type) + ", " + std::string(library) + "]";
}

std::string GenericName(std::string_view type, std::initializer_list<std::string> arguments) {
  std::string name(type);
  name += '[';
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) name += ',';
    name += argument;
    first = false;
  }
  name += ']';
  return name;
}

std::size_t ListCapacity(std::size_t count) {
  // Three items give 4, five give 8, and eight stay at 8.
  return count == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(count));
}

std::int32_t DictionaryHashSize(std::size_t count) {
  if (count == 0) return 0;
  std::int64_t size = 3;
  while (size < static_cast<std::int64_t>(count)) size = DictionaryPrime(2 * size);
  return static_cast<std::int32_t>(size);
}

}  // namespace nrbf
