#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/qmstring.h"

class CDBQueryData;
class CHTMLPage;

// What one row of a browse page gives: the record to store (null: none), and the entry trace.
struct CRequestRow {
    std::unique_ptr<CDBQueryData> record;
    std::string trace;
};

// The lines that open a browse page's list and each of its rows.
inline constexpr char kListLine[] = "<list offset=";
inline constexpr char kRowLine[] = "<row stacklink=";
// The next column line of that name after the position (empty when there is none), and its
// "display" and "value" attributes; the position moves past it.
CQMString ColumnLine(const CHTMLPage& page, int& position, const char* name);
std::string ColumnDisplay(const CHTMLPage& page, int& position, const char* name);
std::string ColumnValue(const CHTMLPage& page, int& position, const char* name);

// One kind of browse list of the server's web interface: its request, paging and readers.
struct CRequestEnumeration {
    const char* name;        // the start trace
    const char* parameters;  // between "mediabrowser.php?" and "&offset=", %s for the keys
    const char* albumOnly;   // the parameters when the first key is empty (null: none)
    int buffer;              // request bytes (terminator included) beside the keys
    int attempts;
    bool progress;
    const char* header;
    bool dataLine;
    const char* rowLine;
    const char* completion;  // "%d" for the stored count; null: none
    bool completionAlways;
    int lines[5];  // assertions: too long, no header, no data, exchange failed, all attempts failed
    // Reads the row's columns from the page after the row line (position moves past them).
    CRequestRow (*read)(const CHTMLPage& page, const CQMString& row, int& position, int stored, int first,
                        const std::string& parentKey);
};

// The enumeration of a query type, or null for a type with nothing to fetch.
const CRequestEnumeration* EnumerationOf(int type);
// Whether a key the server gave may stand in a request line as it is: no control character,
// blank, '&', '#' or byte above 0x7E (percent-encoded keys pass).
bool IsPlainKey(const std::string& key);

// One entry of a zone's play queue as the "nowplaying" list gives it.
struct CPlayQueueEntry {
    int mediaId = 0;
    std::string title;
    std::string artist;
    std::string album;
    int seconds = 0;
};

// One "nowplaying" page from the offset: its entries appended, and the list's count. The entries
// the page stands for (its window, no more than the list has left), -1 when the list line is
// missing and -2 when the data line is (no data line is looked for in an empty list).
int ReadPlayQueuePage(const CHTMLPage& page, int offset, std::vector<CPlayQueueEntry>& entries, int* count);
