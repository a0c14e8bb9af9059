#pragma once
#include <string>

#include "common/qmstring.h"

// The 8-bit form of a text, for trace lines and reports.
inline std::string NarrowText(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}
