/*
 * Cuts lines out of the reply around a byte offset and moves the caller's cursor to the start of
 * the following line. A search returns the whole line around its match, even the part before the
 * cursor, while GetNextLine returns only what lies from the cursor on.
 */
#include "varkel/runtime/htmlpage.h"

namespace {

// The line holding offset at: its start, its end without CR, and where the next one begins.
struct CLineSpan {
    std::size_t start;
    std::size_t end;
    std::size_t next;
};

CLineSpan LineAround(const std::string& bytes, std::size_t at) {
    // Searches from at - 1, so that an LF at the offset itself ends this line. In "ab\r\ncd"
    // offset 1 gives start 0, end 2, next 4.
    const std::size_t before = at == 0 ? std::string::npos : bytes.rfind('\n', at - 1);
    const std::size_t start = before == std::string::npos ? 0 : before + 1;
    const std::size_t lf = bytes.find('\n', at);
    const std::size_t next = lf == std::string::npos ? bytes.size() : lf + 1;
    std::size_t end = lf == std::string::npos ? bytes.size() : lf;
    if (end > start && bytes[end - 1] == '\r') --end;
    return {start, end, next};
}

CQMString Text(const std::string& bytes, const CLineSpan& span) {
    return CQMString(bytes.substr(span.start, span.end - span.start).c_str());
}

bool ValidPosition(int position, std::size_t size) { return position >= 0 && static_cast<std::size_t>(position) <= size; }

}  // namespace

int CHTMLPage::FindNextLineContaining(const char* text, CQMString& line, int& position) const {
    if (!text || !*text || !ValidPosition(position, m_bytes.size())) return 0;
    const std::size_t found = m_bytes.find(text, static_cast<std::size_t>(position));
    if (found == std::string::npos) return 0;
    const CLineSpan span = LineAround(m_bytes, found);
    line = Text(m_bytes, span);
    position = static_cast<int>(span.next);
    return 1;
}

int CHTMLPage::GetNextLine(CQMString& line, int& position) const {
    if (!ValidPosition(position, m_bytes.size()) || static_cast<std::size_t>(position) == m_bytes.size()) return 0;
    const std::size_t at = static_cast<std::size_t>(position);
    CLineSpan span = LineAround(m_bytes, at);
    span.start = at;
    // A cursor on the LF of a CR LF pair lies past the line's end; without this the length would
    // wrap and take in the rest of the page.
    if (span.end < span.start) span.end = span.start;
    line = Text(m_bytes, span);
    position = static_cast<int>(span.next);
    return 1;
}
