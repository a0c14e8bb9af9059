#pragma once
#include "common/qmstring.h"

// One entry of the server's library lists, from one line of its XML page:
// `<artist id="12">Name</artist>`; a track line also gives "tracklenght" in seconds.
struct CXperinetEntry {
    int id = 0;
    int lengthSeconds = 0;
    CQMString name;
};

// The entry of a line holding the closing tag ("</artist>"); false when the line has no id above
// 0 or no name, which the scan skips.
bool ReadXperinetEntry(const CQMString& line, const char* closingTag, CXperinetEntry* entry);
// The entity-decoded name: "&apos;" and "&amp;" become ' and &, everything else stays.
CQMString DecodeXperinetName(const CQMString& text);
