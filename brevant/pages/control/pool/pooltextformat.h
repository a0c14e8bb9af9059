#pragma once
#include "common/qmstring.h"

// A looked-up format filled with texts or a number. The dictionary accepts a translation only
// when its placeholders match the key's, so the format is safe to use.
CQMString FormatPoolText(CQMString format, CQMString text);
CQMString FormatPoolText(CQMString format, CQMString first, CQMString second);
CQMString FormatPoolNumber(CQMString format, int number);
