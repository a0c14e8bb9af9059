#pragma once
#include <cstdint>

// floor(sqrt(i)) for i = 0..4096 once the math tables are built; null before.
extern std::uint8_t* g_pSqrtTable;

// The largest r with r * r <= x; 0 for a negative x. Reads the square-root table when it exists
// and x is in its range; allocates nothing, so it may be called before the tables exist.
int ISqrt(int x);
