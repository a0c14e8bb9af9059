#pragma once
#include <string>

// printf-style text formatted with the system's rules; empty when it does not format.
std::string TraceText(const char* format, ...);
// The same text as a line of the debug output.
void DebugTrace(const char* format, ...);
