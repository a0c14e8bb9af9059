#pragma once
#include <optional>
#include <string>
#include <vector>

class CHTMLPage;

// The MediaDeck server's replies to "remote.php": a marker line naming what was asked, a
// "MM-total-records:" and a "MM-returned-records:" line, then one TAB-separated line per record.
// Every read stops at the page's end, whatever count the server gave.

// The number at that offset of a line (after blanks), 0 when none or when the line is shorter.
int ReplyNumberAt(const std::string& line, std::size_t offset);

// The three marker lines in turn: the "MM-returned-records:" line and the cursor after it, or
// false when one of them is missing.
bool FindReplyMarkers(const CHTMLPage& page, const char* marker, std::string& returned, int& cursor);

// The records of a "getmedia" reply: the count from its "MM-returned-records:" line; header lines
// that are empty or begin with "<" before the first record are passed over. Nothing when a
// marker line is missing.
std::optional<std::vector<std::string>> ReadMediaRecords(const CHTMLPage& page, const char* marker);

// The player lines of a "getplayers" reply: the count stands in the second line after the
// "MM-returned-records:" line. Nothing when a marker line is missing.
std::optional<std::vector<std::string>> ReadPlayerRecords(const CHTMLPage& page);

// The text of a record from the cursor to the next TAB or the end; the cursor moves past that
// TAB. A record with fewer fields gives empty ones.
std::string NextField(const std::string& line, std::size_t& cursor);

// A cover picture reply: the size its "Content-Length:" announced and the bytes after the
// header block that ends with the "Content-Type:" line; nothing without either header line.
struct CCoverPicture {
    int announced = 0;
    const char* bytes = nullptr;
    int available = 0;
};
std::optional<CCoverPicture> FindCoverPicture(const CHTMLPage& page);
