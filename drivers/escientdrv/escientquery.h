#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/escientdrv/escientproc.h"
#include "varkel/audio/dbquery.h"

class CQMFile;

// One browse list read from the server's groups: the titles of a group become artists, albums,
// playlists or all tracks, and the tracks of titles the songs of an artist, album or playlist.
// Its status is the query's state: new, loading, finished, failed or cancelled. Request handlers
// may cancel it while the link thread loads it; the page loops look between pages.
class CQueryDBProc : public CEscientProc, public CDBQuery {
public:
    static constexpr int kNew = 0;
    static constexpr int kFinished = 1;
    static constexpr int kFailed = 3;
    static constexpr int kLoading = 5;
    static constexpr int kCancelled = 6;
    static constexpr int kPage = 20;
    static constexpr std::uint32_t kPageMs = 10000;
    static constexpr int kPageBuffer = 20000;
    static constexpr int kNameBytes = 256;
    static constexpr int kTextBytes = 1024;

    // The list types of the panels' requests.
    static constexpr int kAllTracks = 0;
    static constexpr int kArtists = 1;
    static constexpr int kAlbums = 2;
    static constexpr int kArtistTracks = 3;
    static constexpr int kArtistAlbums = 4;
    static constexpr int kAlbumTracks = 5;
    static constexpr int kPlaylists = 6;
    static constexpr int kPlaylistTracks = 7;
    static constexpr int kAlbumTracksByAlbum = 12;

    CQueryDBProc(int groupType, int groupId, int groupTitles, int type, int a, int b);

    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;
    // A finished query in the cache file: the list's type and keys, its entries, then the group
    // they were read from. Null when the record cannot be read whole.
    static std::shared_ptr<CQueryDBProc> ReadCached(CQMFile* file, int version);
    int Write(CQMFile* file, int version) const;

    int GroupType() const { return m_nGroupType; }
    int GroupId() const { return m_nGroupId; }
    int GroupTitles() const { return m_nGroupTitles; }
    // Set by request handlers to stop a load (only a loading one changes).
    void Cancel();
    // The albums list built with an artists list.
    std::shared_ptr<CQueryDBProc> AlbumsQuery() const { return m_albumsQuery; }
    // The lists built while loading, handed over once (the albums list among them).
    std::vector<std::shared_ptr<CQueryDBProc>> TakeSubQueries();
    // Dropped from the component's lists: deleted once no run holds it.
    void SetDiscarded() { m_bDiscarded = true; }
    bool Discarded() const { return m_bDiscarded; }

    // "Artist - Album" at the first " - "; false without one or with an empty side.
    static bool SplitArtistTitle(const std::string& name, std::string* first, std::string* second);

private:
    int ListPages(int groupId, int count, int fieldsPerEntry, const std::function<CEscientCommand(int first, int last)>& ask);
    int ListTitles(int groupId, int count);
    int ListTracks(int groupId, int titleNumber, int count);
    int ReadPage(const CEscientCommand& ask, int fieldsPerEntry, int first, int size, int groupId);
    int LoadAllTracks();
    int LoadArtistsOrPlaylists();
    int LoadArtistTracks();
    int LoadTracksOf(const std::shared_ptr<CQueryDBProc>& source, int record);
    bool Loading() const { return State() == kLoading; }

    int m_nGroupType;
    int m_nGroupId;
    int m_nGroupTitles;
    std::mutex m_subLock;
    std::vector<std::shared_ptr<CQueryDBProc>> m_subQueries;
    std::shared_ptr<CQueryDBProc> m_albumsQuery;
    std::atomic<bool> m_bDiscarded{false};
};

// The entry with another first number (the fields of CDBQueryData are fixed at construction).
std::unique_ptr<CDBQueryData> Renumbered(const CDBQueryData& data, int first, int second, int third);
