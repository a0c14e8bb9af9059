#pragma once
#include <string>

#include "common/qmstring.h"

// A string's text as UTF-16, whichever form it holds, for the platform calls that take it.
std::u16string WideText(const CQMString& text);
