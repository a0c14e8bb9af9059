#pragma once

// The largest r with r * r <= x; 0 for a negative x. Allocates nothing, so it may be called
// before the math tables exist.
int ISqrt(int x);
