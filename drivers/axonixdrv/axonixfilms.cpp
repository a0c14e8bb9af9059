// The share's films: the server's video genres and films read into film genres ("All Movies"
// holds every film), the genre file that keeps them across restarts, and the cover pictures.
#include <cstdio>
#include <cstdlib>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/axonixdrv/axonixreply.h"
#include "drivers/axonixdrv/axonixshare.h"
#include "platform/utf8.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/discgenre.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/wholefile.h"

namespace {
constexpr const char* kSource = "axonixshare";
constexpr char kGenreRequest[] =
    "GET /remote.php?com=getmedia&deck=G2&db=DB_VIDEO&genre=* HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
constexpr char kFilmRequest[] =
    "GET /remote.php?com=getmedia&deck=G2&db=DB_VIDEO&cover=1 HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
// sizeof counts the closing null too, so a request text may hold at most 99 characters.
static_assert(sizeof kGenreRequest <= 100 && sizeof kFilmRequest <= 100, "the film requests fit their buffers");
constexpr const char* kAllMovies = "All Movies";
constexpr const char* kHttp = "http://";
constexpr std::size_t kMaxCoverPath = 75;
constexpr std::uint32_t kGenrePauseMs = 400;

// Reads a leading decimal number and clamps it to plus or minus 2147483647, so "2147483648" gives
// 2147483647. A field without a number gives 0, which AddDisc stores like a positive id.
int MediaId(const std::string& field) {
    const long id = std::strtol(field.c_str(), nullptr, 10);
    return id < -2147483647L ? -2147483647 : id > 2147483647L ? 2147483647 : static_cast<int>(id);
}
}  // namespace

int CAudioShareAxonix::NGenres() {
    std::lock_guard<std::mutex> lock(m_genreLock);
    return static_cast<int>(m_genres.size());
}

// An index outside the list gives null. The caller shares ownership, so the genre stays alive even
// when RemoveAllGenres drops it from the list meanwhile.
std::shared_ptr<CDiscGenre> CAudioShareAxonix::Genre(int i) {
    std::lock_guard<std::mutex> lock(m_genreLock);
    return i >= 0 && i < static_cast<int>(m_genres.size()) ? m_genres[static_cast<std::size_t>(i)] : nullptr;
}

// The callback runs with m_genreLock held. The mutex is not recursive, so the callback must not
// call NGenres, Genre, FindGenre or another method that takes this lock.
void CAudioShareAxonix::UseGenres(const std::function<void(const CGenres&)>& use) {
    std::lock_guard<std::mutex> lock(m_genreLock);
    use(m_genres);
}

void CAudioShareAxonix::RemoveAllGenres() {
    CGenres removed;
    {
        // Only the swap needs the lock. The tracing, and the release of genres nobody else holds,
        // happen after it is free, so readers see either the full list or an empty one and wait
        // only briefly.
        std::lock_guard<std::mutex> lock(m_genreLock);
        removed.swap(m_genres);
    }
    for (const auto& genre : removed) Tracer().Trace(". remove %s", NarrowText(genre->Name()).c_str());
}

// The result is a plain pointer that keeps nothing alive: it is good only while the genre stays in
// the list or somebody holds it through Genre().
CDiscGenre* CAudioShareAxonix::FindGenre(const CQMString& name) {
    std::lock_guard<std::mutex> lock(m_genreLock);
    for (const auto& genre : m_genres)
        if (genre->Name().Compare(name) == 0) return genre.get();
    return nullptr;
}

CDiscGenre* CAudioShareAxonix::FindOrAddGenre(const CQMString& name) {
    // FindGenre takes m_genreLock itself, so it has to return before the lock is taken here;
    // calling it with the lock held would block the thread on itself.
    if (CDiscGenre* found = FindGenre(name)) return found;
    std::lock_guard<std::mutex> lock(m_genreLock);
    // A new genre's index is its position in the list: the first one added to an empty list gets
    // 0, the next one 1.
    const int index = static_cast<int>(m_genres.size());
    m_genres.push_back(std::make_shared<CDiscGenre>(index, name));
    m_genres.back()->m_nID2 = index;
    return m_genres.back().get();
}

// Films are matched by title within one genre, so a second record with the same title updates the
// existing film instead of adding one. With ids 12 and then 15 under one title, the film ends up
// with id 15 and the later cover address.
CDisc* CAudioShareAxonix::AddDisc(CDiscGenre* genre, const CQMString& title, int id, const CQMString& url) {
    if (!genre) {
        AssertWrap(kSource, 1194);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_genreLock);
    CDisc* film = genre->DiscByName(title);
    if (film) {
        Tracer().Trace("     (track already exists)");
    } else {
        film = genre->AddDisc();
        film->m_strName = title;
        film->m_nGenreID = genre->m_nID;
    }
    // Zero and positive ids go to m_nDiscID and negative ones to m_nNegDiscID; the field not
    // chosen keeps its former value.
    if (id >= 0)
        film->m_nDiscID = id;
    else
        film->m_nNegDiscID = id;
    // The cover file is named by the film's media id: its copies in two genres share one picture.
    film->m_nNumber = id;
    film->ImageURL = url;
    return film;
}

void CAudioShareAxonix::EnumAllVideoGenre() {
    CTraceProducer& trace = Tracer();
    trace.Trace("\nEnumAllVideoGenre()");
    trace.Trace("DoHTTPExchange1");
    const std::unique_ptr<CHTMLPage> page = Exchange(kGenreRequest);
    trace.Trace("DoHTTPExchange1 Done");
    if (!page) {
        AssertWrap(kSource, 864);
        trace.Trace(". No response, GET Failed");
        return;
    }
    // No value means the reply lacked its marker lines and the scan stops; an empty list is a
    // valid answer, after which "All Movies" is still created.
    const std::optional<std::vector<std::string>> records = ReadMediaRecords(*page, "FIELD_GENRE");
    if (!records) {
        trace.Trace(". GET Failed");
        AssertWrap(kSource, 805);
        return;
    }
    if (records->empty()) trace.Trace(".. No Genres found");
    // This comes before the server's genres so that in an empty list "All Movies" takes index 0,
    // which is where EnumAllVideoTracks looks for it.
    FindOrAddGenre(CQMString(kAllMovies));
    for (std::size_t i = 0; i < records->size(); ++i) {
        std::size_t cursor = 0;
        const std::string name = NextField((*records)[i], cursor);
        trace.Trace("\n.found VideoGenre: %d  %s", static_cast<int>(i), name.c_str());
        if (name.empty()) continue;
        if (m_pScanServer) {
            m_pScanServer->CurrentScanFolder(CQMString(("Axonix Video Genre: " + name).c_str()), 0, 0);
            // The pause applies to each named genre, and only while a scan server shows progress:
            // ten genres add about four seconds to the scan.
            QMSleep(kGenrePauseMs);
        }
        FindOrAddGenre(CQMString(name.c_str()));
    }
}

void CAudioShareAxonix::EnumAllVideoTracks() {
    CTraceProducer& trace = Tracer();
    trace.Trace("\nEnumAllVideoTracks()");
    trace.Trace("DoHTTPExchange3");
    const std::unique_ptr<CHTMLPage> page = Exchange(kFilmRequest);
    trace.Trace("DoHTTPExchange3 Done");
    if (!page) {
        AssertWrap(kSource, 1101);
        trace.Trace(". No response, GET Failed");
        return;
    }
    const std::optional<std::vector<std::string>> records = ReadMediaRecords(*page, "FIELD_TRACK");
    if (!records) {
        trace.Trace(".. GET AllVideoTracks Failed");
        AssertWrap(kSource, 1020);
        return;
    }
    if (records->empty()) trace.Trace(".. No Tracks found");
    // Taken once before the loop, and held so that the genre outlives a list cleared during the
    // downloads. It is null when the list is still empty; the films then go only into their own
    // genres, even though the first of them creates an index 0.
    const std::shared_ptr<CDiscGenre> allMovies = Genre(0);
    for (std::size_t i = 0; i < records->size(); ++i) {
        std::size_t cursor = 0;
        std::string fields[7];
        // The fields are read strictly in order because NextField only moves forward; 3 to 5 are
        // passed over to reach the cover address in 6. A short record leaves the remaining fields
        // empty.
        for (std::string& field : fields) field = NextField((*records)[i], cursor);
        const int id = MediaId(fields[0]);
        const std::string& title = fields[1];
        const std::string& genreName = fields[2];
        const std::string& url = fields[6];
        trace.Trace("... found Track: %d id:%d  %s", static_cast<int>(i), id, title.c_str());
        trace.Trace("                           %s", genreName.c_str());
        if (m_pScanServer) m_pScanServer->CurrentScanFolder(CQMString(("Axonix Video: " + title).c_str()), 0, 0);
        trace.Trace("     add track");
        const CQMString titleText(title.c_str());
        const CQMString urlText(url.c_str());
        AddDisc(FindOrAddGenre(CQMString(genreName.c_str())), titleText, id, urlText);
        // The film is entered a second time, under "All Movies", and that copy is the one given to
        // the cover download. One download serves both, since the picture file goes by the media
        // id.
        CDisc* film = allMovies ? AddDisc(allMovies.get(), titleText, id, urlText) : nullptr;
        DownloadCoverArt(url, film, &trace, 1);
    }
}

// The picture always comes from the share's server, whatever host the address names.
int CAudioShareAxonix::DownloadCoverArt(const std::string& url, CDisc* film, CTraceProducer* trace, int write) {
    std::string path = url;
    if (url.rfind(kHttp, 0) == 0) {
        // The search starts behind the scheme so that its own slashes are not found. With
        // host/covers/7.jpg after the scheme, the path becomes covers/7.jpg; a host without a
        // slash gives an empty path and the request asks for "/".
        const std::size_t slash = url.find('/', std::char_traits<char>::length(kHttp));
        path = slash == std::string::npos ? std::string() : url.substr(slash + 1);
    } else {
        AssertWrap(kSource, 1227);
    }
    const std::string request = "GET /" + path.substr(0, kMaxCoverPath) + " HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
    Tracer().Trace("DoHTTPExchange4");
    const std::unique_ptr<CHTMLPage> page = Exchange(request);
    Tracer().Trace("DoHTTPExchange4 Done");
    if (!page) {
        AssertWrap(kSource, 1310);
        return 0;
    }
    // The picture's bytes point into the page, so the page must live until the file has been
    // written.
    const std::optional<CCoverPicture> picture = FindCoverPicture(*page);
    if (picture && trace) trace->Trace("     found jpeg, size: %d", picture->announced);
    if (!picture || !film) return 1;
    {
        // The lock is taken only now, after the exchange, so a slow server does not hold up the
        // threads that read the genres.
        std::lock_guard<std::mutex> lock(m_genreLock);
        film->ImageURL = CQMString(url.c_str());
    }
    if (!write) return 1;
    // A picture cut short leaves the old one in place.
    if (picture->announced <= 0 || picture->available < picture->announced) {
        Tracer().Trace("     cover incomplete: %d of %d bytes", picture->available, picture->announced);
        return 1;
    }
    WriteWholeFile(film->CheckCoverArtPath(ID()),
                   [&](CQMFile& file) { return file.WriteBytes(picture->bytes, picture->announced) != 0; });
    return 1;
}

// The share's id, padded to eight digits, keeps the files of several shares apart: id 7 ends in
// 00000007.DAT.
std::u16string CAudioShareAxonix::GenreFilePath() const {
    char path[64];
    std::snprintf(path, sizeof path, "%s%08d.DAT", "C:\\QUILLMONT\\DVDI.DAT", ID());
    return platform::FromUtf8(path);
}

int CAudioShareAxonix::ReadGenres() {
    CQMFile file(CQMString(GenreFilePath().c_str()));
    std::int32_t version = kGenreVersion, count = 0;
    // The file and its two header numbers are checked before the list is cleared, so a missing
    // file or one with a short header leaves the present genres untouched.
    if (!file.Open(CQMFile::kRead, 1, 0, 128) || !file.ReadInt(version) || !file.ReadInt(count)) return 0;
    RemoveAllGenres();
    for (std::int32_t i = 0; i < count; ++i) {
        auto genre = std::make_shared<CDiscGenre>();
        // A file that ends early keeps the genres read before.
        if (!genre->Read(&file, version)) return 0;
        std::lock_guard<std::mutex> lock(m_genreLock);
        m_genres.push_back(std::move(genre));
    }
    return 1;
}

// The lock is held for the whole write, so the count written first matches the genres that follow.
// ReadGenres expects the same order: version, count, then the genres.
int CAudioShareAxonix::WriteGenres() {
    std::lock_guard<std::mutex> lock(m_genreLock);
    return WriteWholeFile(GenreFilePath(), [&](CQMFile& file) {
        if (!file.WriteInt(kGenreVersion) || !file.WriteInt(static_cast<std::int32_t>(m_genres.size()))) return false;
        for (const auto& genre : m_genres)
            if (!genre->Write(&file, kGenreVersion)) return false;
        return true;
    });
}
