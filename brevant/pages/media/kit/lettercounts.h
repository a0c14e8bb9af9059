#pragma once
#include <cstdint>

class CQMMSG;

// The letter form of a list reply (4065): 28 ints, the entries per initial ("-" for those
// not beginning with a letter, then "A" to "Z"; the last int is not used).
namespace lettercounts {

constexpr int kInts = 28;
constexpr int kGroups = 27;

// False for a short record, and, with an assertion report from source, for a negative count or
// more entries in all than a list can address (max).
bool Read(CQMMSG* record, std::int32_t (&counts)[kInts], const char* source, int max);
// The initial a group's placeholders show.
inline char16_t Initial(int group) { return group == 0 ? u'-' : static_cast<char16_t>(u'A' + group - 1); }

}  // namespace lettercounts
