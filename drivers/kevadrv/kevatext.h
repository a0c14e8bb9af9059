#pragma once
#include <cstdint>
#include <string>

#include "common/qmstring.h"

// Bus frames are 8-bit and may carry NUL and CR bytes; these convert between them and the
// CQMString the components see, byte for byte.
std::string KevaBytes(const CQMString& text);
CQMString KevaText(const std::uint8_t* bytes, int length);
CQMString KevaText(const std::string& bytes);
bool KevaContains(const CQMString& text, const CQMString& part);
// An 8-bit text by the printf rules of the system.
CQMString KevaFormat(const char* format, ...);
