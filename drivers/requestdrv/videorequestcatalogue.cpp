/*
 * Builds the HTTP requests of the catalogue service and picks the wanted values out of its
 * replies. A request is the shared header with the lines that depend on its body added by Post.
 * Nothing is kept between calls: a cover reply yields offsets into the caller's page, not a copy
 * of the picture.
 */
#include "drivers/requestdrv/videorequestcatalogue.h"

#include <algorithm>
#include <climits>

#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/markupattributes.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kLengthLine = "Content-length:";
// The number of characters in kLengthLine; the two must change together.
constexpr std::size_t kLengthLabel = 15;

// A row matches on its first "compared" characters, which may not exceed the length of its name.
// The row's place gives the genre number, so inserting or moving a row renumbers those after it.
struct CGenreRow {
    const char* name;
    std::size_t compared;
};

// By genre number, from 1.
constexpr CGenreRow kGenres[] = {
    {"Action", 6},
    {"Adult", 5},
    {"Adventure", 6},
    {"Avant-garde", 5},
    {"Business", 5},
    {"Children's", 5},
    {"Comedy Drama", 8},
    {"Comedy", 5},
    {"Crime", 5},
    {"Culture & Society", 7},
    {"Dance", 5},
    {"Drama", 5},
    {"Education", 6},
    {"Epic", 4},
    {"Family & Personal", 6},
    {"Fantasy", 7},
    {"Film, TV & Radio", 4},
    {"Health & Fitness", 6},
    {"Historical Film", 12},
    {"History", 7},
    {"Horror", 6},
    {"Language & Literature", 7},
    {"Leisure Arts", 7},
    {"Musical", 7},
    {"Mystery", 7},
    {"Nature", 6},
    {"Romance", 7},
    {"Science & Technology", 11},
    {"Science Fiction", 9},
    {"Spirituality & Philosophy", 9},
    {"Sports", 6},
    {"Spy Film", 3},
    {"Theater", 7},
    {"Thriller", 7},
    {"Travel", 6},
    {"Visual Arts", 8},
    {"War", 3},
    {"Western", 7},
};

}  // namespace

std::string CatalogueHeader(const std::string& hostText) {
    // Left open on purpose, without the empty line that ends an HTTP header, because Post still
    // adds the length and type lines.
    return "POST /java/com.request.net.web.UploadCoverArt HTTP/1.1\r\n"
           "User-Agent: Jakarta Commons-HttpClient/2.0final\r\n"
           "Host: " +
           hostText + "\r\n";
}

namespace {

std::string Post(const std::string& header, const std::string& body) {
    // The length counts the body alone: "command=GetAllMedia" announces 19.
    return header + "Content-Length: " + std::to_string(body.size()) +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + body;
}

}  // namespace

std::string CatalogueRequest(const std::string& header) { return Post(header, "command=GetAllMedia"); }

std::string CoverRequest(const std::string& header, int mediaId) {
    return Post(header, "command=GetCoverArt&mediaid=" + std::to_string(mediaId));
}

std::vector<CVideoRequestNode> ReadCatalogue(const CHTMLPage& page) {
    std::vector<CVideoRequestNode> nodes;
    CQMString line;
    int position = 0;
    while (page.FindNextLineContaining("<Node", line, position))
        nodes.push_back({NarrowText(FindParam(line, "id")), FindParam(line, "title"), FindParam(line, "genre")});
    return nodes;
}

int MediaId(const std::string& id) {
    long long value = 0;
    for (char c : id) {
        if (c < '0' || c > '9') break;
        const long long next = value * 10 + (c - '0');
        // Tested in the wider type before the value is taken, so the int never overflows:
        // "2147483648" yields 214748364, and "12ab" yields 12.
        if (next > INT_MAX) break;
        value = next;
    }
    return static_cast<int>(value);
}

int GenreNumber(const std::string& text) {
    for (std::size_t i = 0; i < std::size(kGenres); ++i)
        if (text.size() >= kGenres[i].compared && text.compare(0, kGenres[i].compared, kGenres[i].name, kGenres[i].compared) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

bool ReadCoverReply(const CHTMLPage& page, CVideoRequestCover* cover) {
    CQMString line;
    int position = 0;
    if (!page.FindNextLineContaining(kLengthLine, line, position)) return false;
    const std::string text = NarrowText(line);
    const std::size_t digits = text.find_first_not_of(' ', text.find(kLengthLine) + kLengthLabel);
    cover->announced = digits == std::string::npos ? 0 : MediaId(text.substr(digits));
    // The header block ends with that line and an empty one; the picture follows it.
    for (CQMString next; page.GetNextLine(next, position);)
        if (next.GetLength() == 0) break;
    cover->start = position;
    // What the page really holds after the header. It is not compared with the announced size
    // here, so a caller must weigh the two itself.
    cover->available = std::max(0, page.NBytes() - position);
    return true;
}
