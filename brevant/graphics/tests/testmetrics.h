#pragma once
#include "brevant/graphics/drawmetrics.h"

namespace pixeltest {

// Drawing metrics a test sets by hand; drawing reads them while they live, as it reads the theme's.
struct TestMetrics : CDrawMetrics {
    TestMetrics() { g_pDrawMetrics = this; }
    ~TestMetrics() { g_pDrawMetrics = nullptr; }
    TestMetrics(const TestMetrics&) = delete;
    TestMetrics& operator=(const TestMetrics&) = delete;
};

}  // namespace pixeltest
