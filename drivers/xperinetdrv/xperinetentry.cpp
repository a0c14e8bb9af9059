#include "drivers/xperinetdrv/xperinetentry.h"

#include <cstdlib>
#include <string>

#include "varkel/runtime/markupattributes.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// A decimal attribute; a value beyond an int's range counts as none.
int Number(const CQMString& text) {
    const long value = std::strtol(NarrowText(text).c_str(), nullptr, 10);
    return value > 0 && value <= 0x7FFFFFFF ? static_cast<int>(value) : 0;
}

}  // namespace

CQMString DecodeXperinetName(const CQMString& text) {
    const std::string in = NarrowText(text);
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in.compare(i, 6, "&apos;") == 0) {
            out += '\'';
            i += 5;
        } else if (in.compare(i, 5, "&amp;") == 0) {
            out += '&';
            i += 4;
        } else {
            out += in[i];
        }
    }
    return CQMString(out.c_str());
}

bool ReadXperinetEntry(const CQMString& line, const char* closingTag, CXperinetEntry* entry) {
    entry->id = Number(FindParam(line, "id"));
    entry->lengthSeconds = Number(FindParam(line, "tracklenght"));
    entry->name = DecodeXperinetName(FindStringBetweenKeyRight(line, ">", closingTag));
    return entry->id > 0 && !entry->name.IsEmpty();
}
