#include "brevant/graphics/mathtables.h"

#include <cmath>

#include "brevant/core/isqrt.h"
#include "platform/clock.h"

CMathTables* g_pMathTables = nullptr;
std::uint16_t* g_pSqrt256Table = nullptr;
std::uint8_t g_sineTable[100];

CMathTables::CMathTables() {
    // Filled before it is published: ISqrt reads the table as soon as the pointer is set.
    auto* roots = new std::uint8_t[kMathTableSize];
    g_pSqrt256Table = new std::uint16_t[kMathTableSize];
    for (int i = 0; i < kMathTableSize; ++i) {
        roots[i] = static_cast<std::uint8_t>(ISqrt(i));
        g_pSqrt256Table[i] = static_cast<std::uint16_t>(ISqrt(i * 256));
    }
    g_pSqrtTable = roots;
    for (int i = 0; i < 100; ++i) {
        const float step = static_cast<float>(i) * 0.062831804f;
        g_sineTable[i] = static_cast<std::uint8_t>((std::sin(step) + 1.0f) * 50.0f);
    }
    frequency = platform::PerfFrequency();
    g_pMathTables = this;
}

CMathTables::~CMathTables() {
    delete[] g_pSqrtTable;
    g_pSqrtTable = nullptr;
    delete[] g_pSqrt256Table;
    g_pSqrt256Table = nullptr;
    if (g_pMathTables == this) g_pMathTables = nullptr;
}

void CMathTables::StartTimer() { startCount = platform::PerfCounter(); }

int ISqrt256(int v) {
    if (static_cast<std::uint32_t>(v) <= 4096 && g_pSqrt256Table) return g_pSqrt256Table[v];
    // v x 256 in 32 bits, as the table's users expect of a large argument.
    return ISqrt(static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 256u));
}
