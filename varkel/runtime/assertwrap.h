#pragma once

// The drivers' assertion report: names the source file and line, and the caller carries on.
void AssertWrap(const char* source, int line);
