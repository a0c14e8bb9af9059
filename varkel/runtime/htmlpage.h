#pragma once
#include <string>

#include "common/qmstring.h"

// A web server's whole reply, headers included, as the drivers read it: line by line from a
// cursor (a byte offset) they keep. Lines end at LF; a CR before it is not part of the line.
class CHTMLPage {
public:
    explicit CHTMLPage(std::string bytes) : m_bytes(std::move(bytes)) {}

    const char* Data() const { return m_bytes.data(); }
    int NBytes() const { return static_cast<int>(m_bytes.size()); }
    // Nonzero when a line at or after position holds the text: the line is given and position
    // moves past its end. Otherwise position stays.
    int FindNextLineContaining(const char* text, CQMString& line, int& position) const;
    // The line at position, which moves past it; 0 at the end of the page.
    int GetNextLine(CQMString& line, int& position) const;

private:
    const std::string m_bytes;
};
