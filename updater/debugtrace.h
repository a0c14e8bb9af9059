#pragma once

// A printf-style line to the debug output, formatted with the system's rules.
void DebugTrace(const char* format, ...);
