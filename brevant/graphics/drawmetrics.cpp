/*
 * Defines the shared drawing metrics pointer, which starts out null.
 */
#include "brevant/graphics/drawmetrics.h"

const CDrawMetrics* g_pDrawMetrics = nullptr;
