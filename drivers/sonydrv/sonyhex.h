#pragma once
#include <string>

#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

// Device bytes as the trace shows them: hexadecimal pairs.
inline std::string HexText(const void* bytes, int n) { return NarrowText(CTraceServer::HEXString(bytes, n)); }
