#pragma once
#include "common/qmstring.h"

// Readers of one line of a device's web reply (XML or HTML), as the media drivers take values
// from it. Each gives an empty text when the line does not hold what it looks for.

// The value of the attribute of that name (name="value", name='value' or an unquoted name=value
// that ends at a space, "/" or ">"); a longer name ending in the same letters ("mediaid" for "id")
// is not the attribute.
CQMString FindParam(const CQMString& line, const char* name);
// The text between the first start marker and the end marker after it.
CQMString FindStringBetweenKeyLeft(const CQMString& line, const char* start, const char* end);
// The text between the first end marker and the last start marker before it, as an element's
// text is taken before its closing tag.
CQMString FindStringBetweenKeyRight(const CQMString& line, const char* start, const char* end);
