#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/qmstring.h"

// An internet radio station: as the house keeps it among its favourites (its name), and as a
// directory names it for playing (the server and path of its playlist, and the stream addresses
// the playlist gives).
class CStation {
public:
    CStation() = default;
    explicit CStation(const CQMString& name, const CQMString& server = CQMString(), const CQMString& pls = CQMString())
        : m_name(name), m_server(server), m_pls(pls) {}
    const CQMString& Name() const { return m_name; }
    void CopyDataFrom(const CStation& other) { *this = other; }
    // The playlist's server ("host" or "host:port") and path.
    const CQMString& Server() const { return m_server; }
    const CQMString& PLS() const { return m_pls; }
    void SetServer(const CQMString& server) { m_server = server; }
    void SetPLS(const CQMString& pls) { m_pls = pls; }
    int NStreams() const { return static_cast<int>(m_streams.size()); }
    // "host:port/path" of the i-th stream; empty past the end.
    CQMString Stream(int i) const;
    // Fetches the playlist from its server and takes the addresses of its "File" entries, without
    // their scheme, in place of the ones held; nonzero when it found some.
    int FindStreams();

    // The addresses of a playlist's "File" entries, without the scheme.
    static std::vector<std::string> PlaylistStreams(std::string_view pls);

private:
    CQMString m_name;
    CQMString m_server;
    CQMString m_pls;
    std::vector<std::string> m_streams;
};

// A genre of the favourites, with its stations in the order they were added.
class CGenre {
public:
    explicit CGenre(const CQMString& name) : m_name(name) {}
    const CQMString& Name() const { return m_name; }
    int NStations() const { return static_cast<int>(m_stations.size()); }
    // Null past the end.
    const CStation* Station(int i) const;
    void AddStation(const CStation& station) { m_stations.push_back(station); }
    // Removes the stations of that name; true when one was there.
    bool RemoveStation(const CQMString& name);

private:
    CQMString m_name;
    std::vector<CStation> m_stations;
};

using CGenreList = std::vector<CGenre>;

// The house's favourite radio stations ("My Stations"), by genre, which the radio directories'
// services show and change; kept in a file under the root, written whole after every change.
class CRadioServer {
public:
    static constexpr const char16_t* kFavoritesFile = u"RADIO\\FAVORITES.DAT";

    // The favourites, read from the file when first asked for.
    static CRadioServer& Instance();

    // Reads the file again (none, or one that cannot be read: no favourites).
    void Load();
    int NGenres() const;
    // A copy of the genre, none past the end.
    std::optional<CGenre> Genre(int i) const;
    int StationInFavorites(const CQMString& name) const;
    // Adds the station under the genre, which is made when it is new; 0 when it is there already.
    int AddStationToFavorites(const CQMString& genre, const CQMString& station);
    // Removes the station of that name from every genre, and a genre it leaves empty; 0 when
    // there was none.
    int DeleteStationFromFavorites(const CQMString& name);
    int DeleteStationFromFavorites(const CStation& station) { return DeleteStationFromFavorites(station.Name()); }
    // Forgets the favourites without touching the file (a new house, a test).
    void Clear();

private:
    bool Save() const;

    mutable std::mutex m_mutex;
    CGenreList m_genres;
};
