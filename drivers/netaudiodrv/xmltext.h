#pragma once
#include "common/qmstring.h"

// The text routines the services read their directories' XML and OPML answers with.

// The five XML entities of the text decoded, one pass each: &apos; &lt; &gt; &quot; and &amp;
// last, so that "&amp;lt;" becomes "&lt;". The result is a 16-bit text.
CQMString DecodeXmlEntities(CQMString text);
// Every "&amp;" of the 8-bit text becomes "&".
CQMString DecodeAmpersands(CQMString text);
// The first of "/>", "<", ">", a double quote and (with withSpace) a space in the text; null
// when there is none or no text.
const char* FindNextXmlToken(const char* text, int withSpace);
// The UTF-8 bytes from first up to end as single-byte text, trimmed of spaces, line ends and tabs.
CQMString TextBetween(const char* first, const char* end);
// The text between the two double quotes after the first key in the text (an attribute's value):
// 1 when found, else 0 and out is left alone.
int QuotedValueAfter(const char* text, const char* key, CQMString* out);
