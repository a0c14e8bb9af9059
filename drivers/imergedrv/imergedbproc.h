#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/imergedrv/imergeproc.h"
#include "varkel/audio/dbquery.h"

// One browse list of a series-2 server (artists, albums, genres, playlists, tracks), loaded on
// the link's thread with the server's "$SEARCH$" cache lists and kept in the link's cache; type
// 4062 reads a zone's current track instead.
class CImergeDBProc : public CImergeProc, public CDBQuery, public std::enable_shared_from_this<CImergeDBProc> {
public:
    static constexpr int kNew = 0;
    static constexpr int kDone = 1;
    static constexpr int kDelivered = 2;
    static constexpr int kFailed = 3;
    static constexpr int kDiscard = 4;
    static constexpr int kRunning = 5;
    static constexpr int kCancelled = 6;
    static constexpr int kRunAgain = 7;
    static constexpr int kNowPlaying = 4062;
    static constexpr int kPageSize = 25;
    static constexpr int kPlaylistPageSize = 20;
    static constexpr std::int16_t kProgressMessage = 4010;

    CImergeDBProc(int type, int p1, int p2, int value = 0) : CDBQuery(type, p1, p2, value, 1) {}

    int DoProc(CImergeInterface* link, int socket) override;
    // Lists that stay cached: all tracks, artists, albums, playlists, genres.
    int IsDisposable() const;
    // The progress (4010) to each waiting panel the server host still knows, while loading.
    void ReportProgress();

    int AddFailure() { return ++m_nFailures; }
    int Progress() const { return m_nProgress; }
    const std::string& Artist() const { return m_artist; }
    const std::string& Album() const { return m_album; }
    const std::string& Title() const { return m_title; }
    int Seconds() const { return m_nSeconds; }

    // One reply page made entries: the count the page announced, or -1 when it is not whole.
    int ParseEntries(const CImergeCommand& reply, const char* keyTag);
    // The value after tag at text up to a '<' or '~' not escaped by a backslash; 0 without it.
    static int FindEscapedValue(const char* text, const char* tag, std::string& value);

private:
    int Cancelled() const { return State() == kDiscard || State() == kCancelled ? 1 : 0; }
    int RunQuery();
    int QueryNowPlayingTrack();
    std::shared_ptr<CImergeDBProc> FindOrRunQuery(int type, int p1, int p2);
    int GetMarkerList(const char* openRequest, std::string& marker, int& count);
    int LoadMarkerList(const std::string& marker, const char* keyTag, int start, int count);
    int LoadFromCache(const char* openRequest);
    void CloseMarkerList(const std::string& marker);
    int LoadMediaTracks(const char* kind, int mediaId, int total);
    int LoadFoundRange(const char* list, int parentType);
    int LoadPlaylistTracks(int playlistId);
    int Ask(const std::string& body, CImergeCommand& reply, int zone = 0);
    void SetProgress(int percent);
    void Post();
    std::string TrackDetails(const std::string& id);
    int PlaylistVersion(const std::string& id);

    int m_nFailures = 0;
    // Found-range loads count their entries' positions from the first found.
    int m_nPositionBase = 0;
    std::string m_artist;
    std::string m_album;
    std::string m_title;
    int m_nSeconds = 0;
    std::atomic<std::uint8_t> m_nProgress{0};
};
