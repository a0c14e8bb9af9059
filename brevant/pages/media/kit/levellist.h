#pragma once
#include <cstdint>

class CQMMSG;

// A level list (4120, 4016 and the answer to 4119): int object ID, int count, count pairs of
// int key and int value. Reads it from its start; true with the value of the first pair of the
// key when the list is the object's and holds that pair whole.
bool FindLevel(CQMMSG* record, std::int32_t objectID, std::int32_t key, std::int32_t* value);
