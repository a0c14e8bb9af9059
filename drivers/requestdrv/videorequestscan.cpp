// The film library scan on the "VReqScan" thread: the whole catalogue in one request, the films
// grouped into genres by the fixed table, a cover picture fetched for each.
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/networkutilities.h"
#include "common/qmfile.h"
#include "drivers/requestdrv/videorequest.h"
#include "drivers/requestdrv/videorequestcatalogue.h"
#include "platform/rootfolder.h"
#include "varkel/links/httpexchange.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/runtime/wholefile.h"

namespace {

constexpr const char* kSource = "vrequest";
constexpr const char* kCatalogueEnd = "</Tree>";
constexpr int kCatalogueUnits = 7;
constexpr int kCoverUnits = 3;
constexpr int kHttpPort = 80;
constexpr const char16_t* kCoverFolder = u"C:\\CDART\\DVD";

}  // namespace

std::string CVideoRequest::CatalogueHost() const {
    platform::SocketAddress address;
    CQMString text;
    if (GetSOCKADDR_IN(&address)) QMFormatAddress(text, address);
    const int port = CSystemComponent::Settings().Int(kCataloguePortSetting);
    return NarrowText(text) + ":" + std::to_string(port > 0 ? port : kDefaultCataloguePort);
}

void CVideoRequest::StartScan() {
    if (m_pScanThread) AssertWrap(kSource, 1095);
    if (m_bScanFinished) AssertWrap(kSource, 1096);
    m_bScanAbort = 0;
    m_pScanThread = QMCreateThread(ScanThread, this, "VReqScan");
}

int CVideoRequest::ScanThread(void* component) {
    auto* self = static_cast<CVideoRequest*>(component);
    self->ScanMovies();
    self->m_bScanFinished = 1;
    return 0;
}

CDiscGenre* CVideoRequest::FindGenreByNumber(int number, const std::vector<std::unique_ptr<CDiscGenre>>& genres) {
    for (const auto& genre : genres)
        if (genre->m_nID2 == number) return genre.get();
    return nullptr;
}

void CVideoRequest::ScanMovies() {
    Trace("\n---- Reading VideoRequest DVDs ----");
    m_hostText = CatalogueHost();
    m_httpHeader = CatalogueHeader(m_hostText);
    const std::string request = CatalogueRequest(m_httpHeader);
    const std::unique_ptr<CHTMLPage> reply(
        DoHTTPExchange(CQMString(m_hostText.c_str()), request.c_str(), kCatalogueEnd, kCatalogueUnits, kHttpPort));
    if (reply) {
        std::error_code error;
        std::filesystem::create_directories(platform::MapPath(kCoverFolder), error);
        Library genres;
        int films = 0;
        int running = 1;
        for (const CVideoRequestNode& node : ReadCatalogue(*reply)) {
            if (m_bScanAbort) {
                Trace("... Abort VideoRequest DVD Scan");
                break;
            }
            if (TraceOn())
                Trace(".found DVD: id%s %s  %s", node.id.c_str(), NarrowText(node.title).c_str(), NarrowText(node.genre).c_str());
            ++films;
            const int number = GenreNumber(NarrowText(node.genre));
            CDiscGenre* genre = FindGenreByNumber(number, genres);
            if (!genre) {
                genres.push_back(std::make_unique<CDiscGenre>(0, node.genre));
                genre = genres.back().get();
                genre->m_nID2 = number;
            }
            CDisc* film = genre->AddDisc();
            film->m_strName = node.title;
            film->m_nGenreID = number;
            film->m_nPosition = MediaId(node.id);
            // The cover file is named by the media id, one file for each film.
            film->m_nNumber = film->m_nPosition;
            FetchCoverArt(*film);
            film->m_nPosition = running++;
        }
        if (!genres.empty()) {
            Publish(genres, films);
            BroadcastDiscInfo();
        }
        CDVDPlayer::WriteDiscInfo();
    }
    Trace("---- Done Reading VideoRequest DVDs ----\n");
}

void CVideoRequest::FetchCoverArt(CDisc& film) {
    const std::string request = CoverRequest(m_httpHeader, film.m_nPosition);
    const std::unique_ptr<CHTMLPage> reply(
        DoHTTPExchange(CQMString(m_hostText.c_str()), request.c_str(), nullptr, kCoverUnits, kHttpPort));
    CVideoRequestCover cover;
    if (!reply || !ReadCoverReply(*reply, &cover)) return;
    if (TraceOn()) Trace("   jpeg size: %d", cover.announced);
    if (cover.announced <= 0) return;
    // A picture cut short leaves the old one in place.
    if (cover.available < cover.announced) {
        if (TraceOn()) Trace("   cover incomplete: %d of %d bytes", cover.available, cover.announced);
        return;
    }
    WriteWholeFile(film.CheckCoverArtPath(ID()),
                   [&](CQMFile& file) { return file.WriteBytes(reply->Data() + cover.start, cover.announced) != 0; });
}
