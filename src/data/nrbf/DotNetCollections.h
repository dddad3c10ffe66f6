#pragma once
// What the .NET runtime's generic collections look like once serialized: their
// type names and the sizes their growth leaves, so a writer can produce the
// bytes BinaryFormatter would.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nrbf {

// A type argument as the serializer names it: "[type, library]".
std::string QualifiedName(std::string_view type, std::string_view library);

// A generic type with its arguments: "List`1[[System.Int32, mscorlib...]]".
std::string GenericName(std::string_view type, std::initializer_list<std::string> arguments);

// The array length of a List`1 after count additions to a new list: 0, then 4,
// then doubling.
std::size_t ListCapacity(std::size_t count);

// The bucket count (HashSize) of a Dictionary`2 after count additions to a new
// dictionary: 0 until the first, then 3, and the next of its primes above
// twice the size whenever the entries fill it.
std::int32_t DictionaryHashSize(std::size_t count);

}  // namespace nrbf
