#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/qmstring.h"

// An internet radio station as the house keeps it among its favourites.
class CStation {
public:
    CStation() = default;
    explicit CStation(const CQMString& name) : m_name(name) {}
    const CQMString& Name() const { return m_name; }
    void CopyDataFrom(const CStation& other) { m_name = other.m_name; }

private:
    CQMString m_name;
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
