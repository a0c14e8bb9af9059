// The movie player's "LYFScan" thread: the server's films read page by page through the server
// link's procedure queue, filed by genre under "All Movies" first, handed to the link, stored and
// announced, and the missing covers fetched.
#include <cstdlib>

#include "drivers/imergedrv/imergemsdataset.h"
#include "drivers/imergedrv/imergemsdvd.h"
#include "drivers/imergedrv/imergetext.h"
#include "platform/diskfile.h"
#include "varkel/audio/discgenre.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmthread.h"

namespace {

constexpr const char* kSource = "imergeMSdvd";
constexpr const char* kSender = "videoDB";
constexpr const char* kAllMovies = "All Movies";
constexpr const char* kQuery =
    "$DATASET$<CREATE><QUERY>TYPE VIDEO<COLKEYS>NAME|GENRES|GUID|MUID|ASPECTRATIO<SORT>NAME<PAGESIZE>15<WATCH>ON";
constexpr int kColumns = 5;
constexpr std::size_t kMuidSize = 15;
constexpr std::size_t kAspectSize = 9;

struct CAspect {
    const char* prefix;
    int code;
};
constexpr CAspect kAspects[] = {{"1.33", 1}, {"4:3", 1}, {"1.78", 2}, {"16:9", 2}, {"1.85", 3}, {"2.35", 4}, {"2.4", 5}};

}  // namespace

int CImergeMSDVD::AspectRatioCode(const std::string& text, CTraceProducer& trace) {
    for (const CAspect& aspect : kAspects)
        if (text.starts_with(aspect.prefix)) return aspect.code;
    if (text.empty()) return 0;
    AssertWrap(kSource, 1590);
    trace.Trace("> . unrecognized aspect ratio: %s", text.c_str());
    return 0;
}

CDiscGenre* CImergeMSDVD::FindOrAddGenre(const CQMString& name, CImergeMSInterface::FilmLibrary* list, CTraceProducer& trace) {
    if (!list) {
        AssertWrap(kSource, 1478);
        return nullptr;
    }
    for (const auto& genre : *list)
        if (genre->Name().Compare(name) == 0) return genre.get();
    // A genre's id is its place in the list, so "All Movies" has 0.
    const int id = static_cast<int>(list->size());
    auto genre = std::make_unique<CDiscGenre>(id, name);
    genre->m_nID2 = id;
    if (trace.TraceOn()) trace.Trace(" . add Genre: %s", NarrowText(name).c_str());
    list->push_back(std::move(genre));
    return list->back().get();
}

void CImergeMSDVD::AddDiscToGenre(CDiscGenre* genre, const std::string& name, const std::string& guid, const std::string& muid,
                                  const std::string& aspect, int number, CTraceProducer& trace) {
    if (!genre) {
        AssertWrap(kSource, 1535);
        return;
    }
    const std::string id = muid.substr(0, kMuidSize);
    if (genre->FindDiscByMUID(CQMString(id.c_str()))) {
        trace.Trace("  (track already exists)");
        return;
    }
    CDisc* disc = genre->AddDisc();
    disc->m_strName = CQMString(name.c_str());
    disc->m_nGenreID = genre->m_nID;
    disc->DiscUID = CQMString(guid.c_str());
    disc->DiscUID2 = CQMString(id.c_str());
    disc->m_nDiscID = std::atoi(id.c_str());
    // The film's place names its cover file; the server exports the cover under its media id.
    disc->m_nNumber = number;
    disc->ImageURL = CQMString(id.c_str());
    disc->m_nAspect = AspectRatioCode(aspect.substr(0, kAspectSize), trace);
}

void CImergeMSDVD::StartScan() {
    if (m_pScan) AssertWrap(kSource, 1235);
    if (m_bScanFinished) AssertWrap(kSource, 1236);
    m_bScanAbort = 0;
    m_pScan = QMCreateThread(ScanThread, this, "LYFScan");
}

int CImergeMSDVD::ScanThread(void* player) {
    static_cast<CImergeMSDVD*>(player)->RunScan();
    return 0;
}

bool CImergeMSDVD::ScanExchange(CImergeMSInterface& server, const std::string& body, bool update, std::uint32_t waitMs,
                                std::string& reply) {
    auto request = std::make_unique<CImergeCommand>(kSender, 0, body);
    if (update) request->SetExpectedReply(kReplyUpdate, kTagDataset);
    auto result = std::make_shared<CImergeExchangeResult>();
    {
        // An abort wakes the wait.
        std::lock_guard<std::mutex> lock(m_waitLock);
        if (m_bScanAbort) return false;
        m_pWaiting = result;
    }
    server.QueueProc(std::make_unique<CImergeExchangeProc>(std::move(request), result));
    const bool done = result->done.Wait(waitMs);
    {
        std::lock_guard<std::mutex> lock(m_waitLock);
        m_pWaiting.reset();
    }
    if (!done || m_bScanAbort) return false;
    std::lock_guard<std::mutex> lock(result->lock);
    reply.assign(result->reply.Text() ? result->reply.Text() : "", static_cast<std::size_t>(result->reply.Length()));
    return true;
}

int CImergeMSDVD::FileFilms(const std::string& text, CImergeMSInterface::FilmLibrary& list) {
    DataSetPage page;
    if (!ReadDataSetPage(text.c_str(), kColumns, page)) Trace("Error: film page without its lines");
    CDiscGenre* all = FindOrAddGenre(CQMString(kAllMovies), &list, *this);
    for (const DataSetRow& row : page.rows) {
        const auto& col = row.columns;
        const std::string genres = col[1].empty() ? "Unknown" : col[1];
        const int number = all->NDiscs();
        AddDiscToGenre(all, col[0], col[2], col[3], col[4], number, *this);
        std::string names = genres;
        int at = 0;
        while (char* name = NextBarField(names.data(), at))
            if (*name) AddDiscToGenre(FindOrAddGenre(CQMString(name), &list, *this), col[0], col[2], col[3], col[4], number, *this);
        if (TraceOn()) Trace(" .  add Disc: %s", col[0].c_str());
    }
    return page.pageNum;
}

void CImergeMSDVD::RunScan() {
    CImergeMSInterface* server = m_pServer;
    if (!server) {
        AssertWrap(kSource, 1265);
        m_scanTimer.Restart();
        m_bRescan = 1;
        m_bScanFinished = 1;
        return;
    }
    Trace("\nBegin DVD database scan ...");
    std::string reply;
    if (!ScanExchange(*server, kQuery, true, kFirstPageMs, reply)) {
        Trace(". Scan Failed");
        AssertWrap(kSource, 1286);
        m_scanTimer.Restart();
        m_bRescan = 1;
    } else {
        auto list = std::make_shared<CImergeMSInterface::FilmLibrary>();
        DataSetPage first;
        ReadDataSetPage(reply.c_str(), kColumns, first);
        const int films = first.rowCount;
        const int pages = first.pageCount;
        bool whole = true;
        FindOrAddGenre(CQMString(kAllMovies), list.get(), *this);
        for (int page = 1; page <= pages; ++page) {
            const int number = FileFilms(reply, *list);
            if (m_bScanAbort) {
                whole = false;
                break;
            }
            // A page that does not name itself ends the walk as the last one would.
            if (number >= pages || page == pages) break;
            if (!ScanExchange(*server, "$DATASET$<GETPAGE><NEXTPAGE>", true, kNextPageMs, reply)) {
                if (!m_bScanAbort) AssertWrap(kSource, 1369);
                whole = false;
                break;
            }
        }
        if (whole) {
            server->SetGenreList(list, films);
            CDVDPlayer::WriteDiscInfo();
            BroadcastDiscInfo();
            Trace("Finished DVD database scan, getting Art ...");
            FetchCovers(*server, *list);
        } else {
            Trace("Error, Abort DVD scan");
        }
    }
    server->QueueCommand(std::make_unique<CImergeCommand>(kSender, 0, "$DATASET$<DESTROY>"));
    server->EndFilmScan();
    m_bScanFinished = 1;
}

void CImergeMSDVD::FetchCovers(CImergeMSInterface& server, const CImergeMSInterface::FilmLibrary& list) {
    const CDiscGenre& all = *list.front();
    for (int i = 0; i < all.NDiscs(); ++i) {
        const CDisc& disc = *all.Disc(i);
        if (!platform::PathExists(disc.CoverArtPath(ID()))) server.HttpGetArt(disc, ID(), 1);
        if (m_bScanAbort) return;
    }
    Trace("Finished getting DVD Art");
}
