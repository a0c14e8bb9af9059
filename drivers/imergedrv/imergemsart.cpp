// The XiVA3 link's film covers and library art: fetched from the server's web port ("ArtPort")
// under "/coverart/" and installed only when the whole picture came.
#include "drivers/imergedrv/imergemsart.h"

#include <cstdlib>
#include <memory>

#include "common/qmfile.h"
#include "drivers/imergedrv/imergecoverart.h"
#include "drivers/imergedrv/imergemsinterface.h"
#include "platform/utf8.h"
#include "varkel/audio/disc.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/wholefile.h"

namespace {
// Two routes fetch a picture with the same kind of GET: HttpGetArt runs it directly for a disc,
// while CImergeMSGetMediaArt does it as a queued procedure and passes its file and requesters to
// DeliverPicture in FinishProc. Both make one HTTP exchange with the bridge's address and give the
// page to InstallPicture, which checks the length before it writes anything.
constexpr const char* kSource = "imergeXiVA3i";
constexpr int kReplyUnits = 3;
constexpr std::size_t kLengthKey = 15;  // "Content-Length:"
}  // namespace

// A control character gives an empty path, which HttpGetArt refuses, because a CR or LF would end
// the request line early. Only the space is escaped: "a b.jpg" becomes "a%20b.jpg", and a '%'
// already there passes unchanged.
std::string CImergeMSInterface::CoverArtRequestPath(const std::string& imageURL) {
    std::string path;
    for (const char c : imageURL) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be refused as a
        // control character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return {};
        path += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return path;
}

bool CImergeMSInterface::HttpGetArt(const CDisc& disc, int playerId, int save) {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return false;
    CQMString name = disc.Name();
    name.ConvertTochar();
    Trace("HttpGetArt: %s", static_cast<const char*>(name));
    CQMString url = disc.ImageURL;
    url.ConvertTochar();
    const std::string image = static_cast<const char*>(url);
    const std::string path = CoverArtRequestPath(image);
    if (path.empty()) {
        Trace("HttpGetArt: cover address refused: %s", image.c_str());
        return false;
    }
    const std::string request = "GET /coverart/" + path + " HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
    std::unique_ptr<CHTMLPage> page(
        DoHTTPExchange(CQMString(bridge->Address().c_str()), request.c_str(), nullptr, kReplyUnits, Settings().Int("ArtPort")));
    // Counted before the page is checked, so a failed exchange is in the totals too.
    bridge->AddNSends(1);
    bridge->AddNBytesSent(static_cast<int>(request.size()));
    if (!page) {
        AssertWrap(kSource, 603);
        return false;
    }
    if (!save) return true;
    InstallPicture(*page, disc.CheckCoverArtPath(playerId), *this);
    return true;
}

bool InstallPicture(const CHTMLPage& page, const std::u16string& file, CTraceProducer& tracer) {
    const std::string bytes(page.Data(), static_cast<std::size_t>(page.NBytes()));
    const std::size_t headerEnd = bytes.find("\r\n\r\n");
    const std::size_t lengthAt = bytes.find("Content-Length:");
    // The length must stand before the blank line; the same words inside the picture's bytes do
    // not count.
    if (headerEnd == std::string::npos || lengthAt == std::string::npos || lengthAt > headerEnd) {
        tracer.Trace("HttpGetArt: no picture");
        return false;
    }
    const long length = std::strtol(bytes.c_str() + lengthAt + kLengthKey, nullptr, 10);
    // The four matched bytes lie inside the page, so body never exceeds bytes.size() and the
    // subtraction below cannot wrap. With the blank line at 120 and a length of 5000, the page
    // needs 5124 bytes.
    const std::size_t body = headerEnd + 4;
    // A picture cut short leaves the old one in place.
    if (length <= 0 || bytes.size() - body < static_cast<std::size_t>(length)) {
        tracer.Trace("HttpGetArt: %d of %ld bytes came", static_cast<int>(bytes.size() - body), length);
        return false;
    }
    return WriteWholeFile(file, [&](CQMFile& out) { return out.Write(bytes.data() + body, static_cast<int>(length)) != 0; }) != 0;
}

std::string CImergeMSGetMediaArt::Request(int mediaId) {
    return "GET /coverart/" + std::to_string(mediaId) + " HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
}

int CImergeMSGetMediaArt::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    CNetworkBridge* bridge = link->NetworkBridge();
    auto* server = dynamic_cast<CImergeMSInterface*>(link);
    // A link of another kind gives null here, and the procedure fails before any exchange.
    if (!bridge || !server) return 0;
    const std::string request = Request(m_nMediaId);
    std::unique_ptr<CHTMLPage> page(DoHTTPExchange(CQMString(bridge->Address().c_str()), request.c_str(), nullptr,
                                                   kReplyUnits, server->Settings().Int("ArtPort")));
    if (CBridge* comm = link->CommThread()) {
        comm->AddNSends(1);
        comm->AddNBytesSent(static_cast<int>(request.size()));
    }
    if (!page) {
        AssertWrap(kSource, 3183);
        return 0;
    }
    InstallPicture(*page, platform::FromUtf8(m_file), *link);
    // 1 means that a page came, even if InstallPicture kept the old file.
    return 1;
}

void CImergeMSGetMediaArt::FinishProc(CImergeInterface* link) { DeliverPicture(*link, m_file, m_requests); }
