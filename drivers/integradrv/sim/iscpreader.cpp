/*
 * Supplies the end bytes for messages and the final check both readers share: Accept strips end
 * bytes, then tests the length, so "!1" followed by CR is too short and counts as dropped.
 */
#include "drivers/integradrv/sim/iscpreader.h"

namespace qmtest {

std::string IscpEndBytes(IscpEndMark mark) {
    switch (mark) {
    case IscpEndMark::kEof: return std::string(1, kIscpEof);
    case IscpEndMark::kEofCr: return std::string(1, kIscpEof) + "\r";
    case IscpEndMark::kEofCrLf: return std::string(1, kIscpEof) + "\r\n";
    }
    return {};
}

static bool IsEndByte(char c) { return c == '\r' || c == '\n' || c == kIscpEof; }

std::optional<std::string> IscpReader::Accept(std::string text) {
    while (!text.empty() && IsEndByte(text.back())) text.pop_back();
    if (text.size() < 3 || text[0] != '!') {
        CountDropped();
        return std::nullopt;
    }
    return text;
}

}  // namespace qmtest
