#pragma once
#include <cstdint>

#include "brevant/core/isqrt.h"  // g_pSqrtTable

// Lookup tables the shading and anti-aliasing code reads per pixel, and a coarse timer for the
// video code. One object is made at start-up; the tables are reached through the pointers below.
class CMathTables {
public:
    CMathTables();
    virtual ~CMathTables();
    CMathTables(const CMathTables&) = delete;
    CMathTables& operator=(const CMathTables&) = delete;

    void StartTimer();

    std::int64_t frequency = 0;   // counter ticks per second
    std::int64_t startCount = 0;  // counter at the last StartTimer
};

inline constexpr int kMathTableSize = 4097;  // arguments 0..4096: distances up to 64 pixels

extern CMathTables* g_pMathTables;
// floor(sqrt(i * 256)): the square root of i with 4 fraction bits.
extern std::uint16_t* g_pSqrt256Table;
// One sine period in 100 steps, 0..100 around 50.
extern std::uint8_t g_sineTable[100];

// floor(sqrt(v x 256)): a distance with 4 fraction bits. From the table up to 4096 once it
// exists; a negative v gives 0.
int ISqrt256(int v);
