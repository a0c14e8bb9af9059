#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "varkel/audio/audioshare.h"
#include "varkel/audio/playlist.h"
#include "varkel/runtime/qmtimer.h"

class CAudioServer;
class CImergeXiVA1Interface;
struct CImergeLengthQuery;

// A playlist of a series-1 server: its items keep the server's track ids, by which they are found
// again each time the library is read anew.
class CImergePlaylistItem : public CPlaylistItem {
public:
    CImergePlaylistItem(int artist, int album, int track, const CQMString& trackId)
        : CPlaylistItem(artist, album, track), m_trackId(trackId) {}
    const CQMString& TrackId() const { return m_trackId; }

private:
    CQMString m_trackId;
};

class CImergePlaylist : public CPlaylist {
public:
    int ResolveItems(CAudioServer* server) override;
};

// The music library of a series-1 XiVA server (share kind 7, "Tomra <address>"): a scan drives the
// server's link through three phases (albums with their tracks, playlists, presets), each until
// the server delivered everything or fell silent, and the link hands every scanned item here,
// into the share's database and the house's.
class CAudioShareImerge : public CAudioShare {
public:
    static constexpr int kKind = 7;
    static constexpr int kTrackType = 16;
    // The album flag of the type-16 tracks.
    static constexpr int kAlbumFlag = 0x10;
    static constexpr std::uint32_t kSilenceMs = 5000;

    CAudioShareImerge(const CQMString& name, CDeviceInterface* link);

    int ShareType() const { return kKind; }
    int IsAvailable();
    // The three phases; 1 when all of them ran.
    int ScanShare() override;
    int ReadShareData(CQMFile* file) override;
    int WriteShareData(CQMFile* file) override;
    int BridgeId() const { return m_nBridgeId; }
    // The server came on: a scan refused while it was off runs now.
    void PoweredOn();

    // The link's calls while a scan runs, on the link thread.
    bool AddTrack(const CQMString& artist, const CQMString& album, const CQMString& mediaId, const CQMString& name,
                  int number, const CQMString& trackId, CImergeLengthQuery& record);
    void SetTrackLength(int seconds, const CImergeLengthQuery& record);
    void SetScanFolder(const std::string& text);
    void ExpireScanTimer();
    void KeepScanAlive();
    bool AddPlaylist(const CQMString& name);
    void AddPlaylistTrack(const CQMString& trackId);
    void EndPlaylist();
    void SaveDatabase();

    // The first type-16 track of the server's library whose path is the given one (without case).
    static bool FindTrackByPath(const CQMString& path, CAudioServer& server, int& artist, int& album, int& track);

private:
    CImergeXiVA1Interface* Link();
    // Waits until the phase delivered everything or fell silent; false when a stop was asked.
    bool WaitPhase();

    int m_nBridgeId = 0;
    std::atomic<CAudioServer*> m_pScanServer{nullptr};
    std::atomic<CImergeXiVA1Interface*> m_pScanLink{nullptr};
    std::atomic<bool> m_bScanDeferred{false};
    std::mutex m_watchdogLock;  // both threads restart or expire it
    CQMTimer m_watchdog;
    std::unique_ptr<CImergePlaylist> m_playlist;  // the link thread's
};
