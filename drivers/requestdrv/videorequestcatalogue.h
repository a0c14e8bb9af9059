#pragma once
#include <string>
#include <vector>

#include "common/qmstring.h"

class CHTMLPage;

// The VideoReQuest catalogue service (HTTP): the requests the scan sends and the readers of its
// replies.

// One "<Node" line of the catalogue: the media id as the server wrote it, the title and the
// genre text (each empty when the line does not hold it).
struct CVideoRequestNode {
    std::string id;
    CQMString title;
    CQMString genre;
};

// Where a cover reply's picture lies in its page, and how many bytes it announced.
struct CVideoRequestCover {
    int announced = 0;
    int start = 0;
    int available = 0;
};

// The header lines every request of a scan begins with, for the service's address text.
std::string CatalogueHeader(const std::string& hostText);
std::string CatalogueRequest(const std::string& header);
std::string CoverRequest(const std::string& header, int mediaId);

// Every "<Node" line of the reply, in reply order.
std::vector<CVideoRequestNode> ReadCatalogue(const CHTMLPage& page);
// The value of the id's leading decimal digits (0 when it has none; a value past the int range
// stops at its last digit that fits).
int MediaId(const std::string& id);
// The genre number of a genre text by the fixed table (first match over the characters the
// table compares), 0 for none.
int GenreNumber(const std::string& text);
// The picture of a cover reply: false without a "Content-length:" line.
bool ReadCoverReply(const CHTMLPage& page, CVideoRequestCover* cover);
