/*
 * Finds a radio station's stream addresses through its playlist, and keeps the favourite stations
 * by genre. The favourites are one list behind a mutex: Instance fills it from the file on first
 * use, readers take the lock and get copies or plain numbers, and an edit that changes something
 * writes the whole file before it lets go of the lock. Names are compared in their narrow form.
 */
#include "varkel/audio/radioserver.h"

#include <algorithm>
#include <memory>

#include "common/qmfile.h"
#include "varkel/links/httpexchange.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/wholefile.h"
#include "varkel/system/system.h"

namespace {

// The most genres and stations a genre the file may claim, so that a damaged count reads no further.
constexpr std::int32_t kMaxEntries = 4096;

bool Same(const CQMString& a, const CQMString& b) { return NarrowText(a) == NarrowText(b); }

// Reads a count of genres, then for each its name, its count of stations and their names, the
// order in which Save writes them. On false the list may hold the genres read so far, so the
// caller has to drop them.
bool ReadGenres(CQMFile& file, CGenreList* genres) {
    std::int32_t count = 0;
    if (!file.ReadInt(count) || count < 0 || count > kMaxEntries) return false;
    for (std::int32_t g = 0; g < count; ++g) {
        CQMString name;
        std::int32_t stations = 0;
        if (!file.ReadString(name) || !file.ReadInt(stations) || stations < 0 || stations > kMaxEntries) return false;
        CGenre genre(name);
        for (std::int32_t s = 0; s < stations; ++s) {
            CQMString station;
            if (!file.ReadString(station)) return false;
            genre.AddStation(CStation(station));
        }
        genres->push_back(genre);
    }
    return true;
}

}  // namespace

CQMString CStation::Stream(int i) const {
    if (i < 0 || i >= NStreams()) return CQMString();
    return CQMString(m_streams[static_cast<std::size_t>(i)].c_str());
}

int CStation::FindStreams() {
    const std::string server = NarrowText(m_server);
    if (server.empty()) return 0;
    const std::string request = "GET " + NarrowText(m_pls) + " HTTP/1.0\r\nHost: " + server + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    const std::unique_ptr<CHTMLPage> page(DoHTTPExchange(m_server, request.c_str(), nullptr, 10, 80));
    if (!page) return 0;
    // The view points into the page's own buffer, so the page must live until PlaylistStreams has
    // copied the addresses out.
    const std::string_view reply(page->Data(), static_cast<std::size_t>(page->NBytes()));
    const std::size_t blank = reply.find("\r\n\r\n");
    if (blank == std::string_view::npos) return 0;
    // The addresses held are replaced only here, once a reply with a complete header has come; the
    // earlier returns of 0 leave them as they were.
    m_streams = PlaylistStreams(reply.substr(blank + 4));
    return NStreams();
}

std::vector<std::string> CStation::PlaylistStreams(std::string_view pls) {
    std::vector<std::string> streams;
    for (std::size_t at = 0; at < pls.size();) {
        std::size_t end = pls.find('\n', at);
        if (end == std::string_view::npos) end = pls.size();
        std::string_view line = pls.substr(at, end - at);
        // A last line without a newline has its end at the size of the text, so this steps past it
        // and ends the loop.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (line.substr(0, 4) != "File" || equals == std::string_view::npos) continue;
        std::string_view address = line.substr(equals + 1);
        if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
        if (!address.empty()) streams.emplace_back(address);
    }
    return streams;
}

const CStation* CGenre::Station(int i) const {
    return i >= 0 && i < NStations() ? &m_stations[static_cast<std::size_t>(i)] : nullptr;
}

bool CGenre::RemoveStation(const CQMString& name) {
    return std::erase_if(m_stations, [&](const CStation& station) { return Same(station.Name(), name); }) > 0;
}

CRadioServer& CRadioServer::Instance() {
    // The outer static is set only when Load has run, so a second thread asking meanwhile waits
    // and does not see an empty list.
    static CRadioServer& server = [] () -> CRadioServer& {
        static CRadioServer made;
        made.Load();
        return made;
    }();
    return server;
}

void CRadioServer::Load() {
    CGenreList genres;
    CQMFile file{CQMString(kFavoritesFile)};
    // A missing file is no failure: it gives an empty list without a report.
    if (file.Exists() && !(file.Open(CQMFile::kRead) && ReadGenres(file, &genres))) {
        CSystem::Report("the favourite radio stations could not be read");
        genres.clear();
    }
    // The file is read into a local list before the lock is taken, so other callers wait only for
    // the move.
    std::lock_guard lock(m_mutex);
    m_genres = std::move(genres);
}

void CRadioServer::Clear() {
    std::lock_guard lock(m_mutex);
    m_genres.clear();
}

int CRadioServer::NGenres() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_genres.size());
}

std::optional<CGenre> CRadioServer::Genre(int i) const {
    std::lock_guard lock(m_mutex);
    if (i < 0 || i >= static_cast<int>(m_genres.size())) return std::nullopt;
    // A copy, because another thread may change the list as soon as the lock is released.
    return m_genres[static_cast<std::size_t>(i)];
}

int CRadioServer::StationInFavorites(const CQMString& name) const {
    std::lock_guard lock(m_mutex);
    for (const CGenre& genre : m_genres)
        for (int s = 0; s < genre.NStations(); ++s)
            if (Same(genre.Station(s)->Name(), name)) return 1;
    return 0;
}

int CRadioServer::AddStationToFavorites(const CQMString& genreName, const CQMString& station) {
    std::lock_guard lock(m_mutex);
    auto genre = std::find_if(m_genres.begin(), m_genres.end(), [&](const CGenre& g) { return Same(g.Name(), genreName); });
    // Inserting may move the whole list in memory, so the iterator is taken anew from insert.
    if (genre == m_genres.end()) genre = m_genres.insert(m_genres.end(), CGenre(genreName));
    // Only this genre is searched: the same station may also stand under another one.
    for (int s = 0; s < genre->NStations(); ++s)
        if (Same(genre->Station(s)->Name(), station)) return 0;
    genre->AddStation(CStation(station));
    Save();
    return 1;
}

int CRadioServer::DeleteStationFromFavorites(const CQMString& name) {
    std::lock_guard lock(m_mutex);
    bool removed = false;
    // RemoveStation comes first so that it runs for each genre; with the flag in front, the ||
    // would skip the rest after the first hit.
    for (CGenre& genre : m_genres) removed = genre.RemoveStation(name) || removed;
    if (!removed) return 0;
    std::erase_if(m_genres, [](const CGenre& genre) { return genre.NStations() == 0; });
    Save();
    return 1;
}

// The caller must hold m_mutex: it is not taken here, and locking it twice in one thread is not
// allowed.
bool CRadioServer::Save() const {
    const int written = WriteWholeFile(kFavoritesFile, [this](CQMFile& file) {
        if (!file.WriteInt(static_cast<std::int32_t>(m_genres.size()))) return false;
        // Only names are stored, so a station read back has no server, playlist path or streams.
        for (const CGenre& genre : m_genres) {
            if (!file.WriteString(genre.Name()) || !file.WriteInt(genre.NStations())) return false;
            for (int s = 0; s < genre.NStations(); ++s)
                if (!file.WriteString(genre.Station(s)->Name())) return false;
        }
        return true;
    });
    if (!written) CSystem::Report("the favourite radio stations could not be written");
    return written != 0;
}
