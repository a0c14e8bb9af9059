/*
 * Cuts the server's reply pages into records, fields and cover pictures. A cursor runs forward
 * through the page: the marker lines are found first, then the count they announce decides how
 * many lines are read as records. NextField splits such a line at its tabs with a cursor of its
 * own. A reply that lacks its markers gives no value, which callers tell apart from an empty
 * result.
 */
#include "drivers/axonixdrv/axonixreply.h"

#include <cstring>

#include "common/qmstring.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/texthelpers.h"

namespace {
constexpr std::size_t kCountAt = 20;   // "MM-returned-records:"
constexpr std::size_t kLengthAt = 15;  // "Content-Length:"
constexpr int kMaxDigits = 10;

bool FindLine(const CHTMLPage& page, const char* text, std::string& line, int& cursor) {
    CQMString found;
    if (!page.FindNextLineContaining(text, found, cursor)) return false;
    line = NarrowText(found);
    return true;
}

bool NextLine(const CHTMLPage& page, std::string& line, int& cursor) {
    CQMString found;
    if (!page.GetNextLine(found, cursor)) return false;
    line = NarrowText(found);
    return true;
}

// Stops early when the page ends, so the result can be shorter than the count; a count of zero or
// less reads nothing.
std::vector<std::string> ReadLines(const CHTMLPage& page, int& cursor, int count) {
    std::vector<std::string> lines;
    std::string line;
    for (int i = 0; i < count && NextLine(page, line, cursor); ++i) lines.push_back(line);
    return lines;
}
}  // namespace

// For "MM-returned-records: 12" and offset 20, the blank is skipped and the result is 12. A line
// that ends at or before the offset gives 0.
int ReplyNumberAt(const std::string& line, std::size_t offset) {
    if (line.size() <= offset) return 0;
    const std::size_t digits = line.find_first_not_of(" \t", offset);
    return digits == std::string::npos ? 0 : DecToInt(std::string_view(line).substr(digits), kMaxDigits);
}

// The markers must appear in this order, since each search goes on from where the last one
// stopped.
bool FindReplyMarkers(const CHTMLPage& page, const char* marker, std::string& returned, int& cursor) {
    std::string line;
    return FindLine(page, marker, line, cursor) && FindLine(page, "MM-total-records:", line, cursor) &&
           FindLine(page, "MM-returned-records:", returned, cursor);
}

std::optional<std::vector<std::string>> ReadMediaRecords(const CHTMLPage& page, const char* marker) {
    std::string returned;
    int cursor = 0;
    if (!FindReplyMarkers(page, marker, returned, cursor)) return std::nullopt;
    const int count = ReplyNumberAt(returned, kCountAt);
    if (count <= 0) return std::vector<std::string>();
    std::string line;
    // Skips empty lines and tag lines ahead of the first record. That record has been read by the
    // time it is recognised, so the cursor goes back to its start for ReadLines to take it again.
    for (int before = cursor; NextLine(page, line, cursor); before = cursor)
        if (!line.empty() && line[0] != '<') {
            cursor = before;
            break;
        }
    return ReadLines(page, cursor, count);
}

std::optional<std::vector<std::string>> ReadPlayerRecords(const CHTMLPage& page) {
    std::string returned;
    int cursor = 0;
    if (!FindReplyMarkers(page, "getplayers", returned, cursor)) return std::nullopt;
    // The count used here stands in the second line after the markers, not in the line they
    // returned. If that line is missing, the count is 0 and the list empty.
    const std::vector<std::string> counted = ReadLines(page, cursor, 2);
    const int count = counted.size() == 2 ? ReplyNumberAt(counted[1], kCountAt) : 0;
    return ReadLines(page, cursor, count);
}

// An empty field between two tabs is kept: "a", tab, tab, "b" gives "a", "" and "b". Past the end
// the result is "" as well, so a missing field looks like an empty one.
std::string NextField(const std::string& line, std::size_t& cursor) {
    if (cursor >= line.size()) return {};
    const std::size_t tab = line.find('\t', cursor);
    const std::size_t end = tab == std::string::npos ? line.size() : tab;
    std::string field = line.substr(cursor, end - cursor);
    cursor = tab == std::string::npos ? line.size() : tab + 1;
    return field;
}

std::optional<CCoverPicture> FindCoverPicture(const CHTMLPage& page) {
    std::string line;
    int cursor = 0;
    if (!FindLine(page, "Content-Length:", line, cursor)) return std::nullopt;
    CCoverPicture picture;
    picture.announced = ReplyNumberAt(line, kLengthAt);
    if (!FindLine(page, "Content-Type:", line, cursor)) return std::nullopt;
    // The header block ends with the Content-Type line and an empty line.
    const char* data = page.Data();
    int body = cursor;
    // Each test checks the size before it looks at the bytes, so a page that ends with its headers
    // is not read beyond its end.
    if (body + 1 < page.NBytes() && data[body] == '\r' && data[body + 1] == '\n')
        body += 2;
    else if (body < page.NBytes() && data[body] == '\n')
        body += 1;
    // Points into the page without copying, so the picture is valid only as long as the page. The
    // bytes present may be fewer than announced; the caller has to compare the two.
    picture.bytes = data + body;
    picture.available = page.NBytes() - body;
    return picture;
}
