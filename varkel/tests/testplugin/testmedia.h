#pragma once
#include <cstdint>
#include <memory>

#include "varkel/audio/audiofile.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audioshare.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/audio/dbquery.h"
#include "varkel/audio/playlist.h"

// The test plug-in's media types: a share kind whose scan adds one track of the plug-in's file
// type (and at its first scan a playlist of it), that file type, a browse service and a media system that logs the player commands.
class CTestShare : public CAudioShare {
public:
    static constexpr int kKind = 9;
    // How long a scan holds the scan thread, on the process clock: a test sees a second share wait.
    static constexpr std::uint32_t kScanMs = 1000;

    CTestShare(const CQMString& name, CDeviceInterface* link) : CAudioShare(kKind, name, link) {}
    int ScanShare() override;
    int WriteShareData(CQMFile* file) override;
    int ReadShareData(CQMFile* file) override;

private:
    int m_nScans = 0;
};

// The test share's playlist: its items know their track by path, and find it again in the
// house's library after each scan.
class CTestPlaylistItem : public CPlaylistItem {
public:
    CTestPlaylistItem(int artist, int album, int track, const CQMString& path)
        : CPlaylistItem(artist, album, track), m_path(path) {}
    const CQMString& Path() const { return m_path; }

private:
    CQMString m_path;
};

class CTestPlaylist : public CPlaylist {
public:
    int ResolveItems(CAudioServer* server) override;
};

// A track of the test type: it lasts its length on the process clock and streams that many
// kilobytes of a counting pattern.
class CTestAudioFile : public CAudioFile {
public:
    static constexpr int kType = 4096;

    explicit CTestAudioFile(const QMT_TRACK& track);
    int Done() override;
    int ReadBytes(void* bytes, int count) override;

private:
    const std::uint32_t m_nStarted;
    int m_nSent = 0;
};

// An account's two settings, as the network services have them.
class CTestService : public CAudioService {
public:
    static constexpr int kID = 90401;
    CTestService(int id, CAudioSystem* system) : CAudioService(id, system) {
        AddStringConfig(std::make_unique<CStringConfig>(CQMString("Account")));
        AddStringConfig(std::make_unique<CStringConfig>(CQMString("Password")));
    }
};

// Zone-less media system; property "stream" makes it take the play list's files as a stream.
class CTestMediaSystem : public CAudioSystem {
public:
    static constexpr int kType = 90301;
    static constexpr int kStreamType = 90302;

    explicit CTestMediaSystem(CSystemComponentDef* def) : CAudioSystem(def) {}
    int PlayerCommand(int command) override;
    int TakesStream() override { return ComponentType() == kStreamType; }
    // Two packets at a time, then the test's idle pass again.
    int ReadyMP3Frame() override { return m_nReady > 0 ? m_nReady-- : (m_nReady = 2, 0); }
    // Queues the packet as a streaming player does.
    int ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* bytes, int count, int type, int param) override;
    CMP3Buffer& Buffer() { return m_buffer; }

private:
    int m_nReady = 2;
    CMP3Buffer m_buffer;
};

// A media system with a library and a play queue, as a media server's stream: the artists (view
// 1) and the playlists (view 6), a queue of two songs, the first playing; it answers list
// requests at once and logs every request of the panels' pages it takes.
class CTestLibrarySystem : public CTestMediaSystem {
public:
    static constexpr int kType = 90303;

    explicit CTestLibrarySystem(CSystemComponentDef* def);
    CDBPlaylist* PlayQueue() override { return &m_queue; }
    std::shared_ptr<CDBQuery> FindQuery(int type, int p1, int p2) override;
    void ClientGone(CServerClient* client) override;
    int HandleSortRequest(int type, int p1, int p2, int n, CServerClient* client, std::int16_t s1, std::int16_t s2) override;
    int HandleAddSortItem(int type, int p1, int p2, int item, int replace) override;
    int HandlePlayTrack(int index) override;
    int HandleRemoveItem(int index) override;
    int HandleRemoveAll() override;
    int HandleNext() override;
    int HandlePrev() override;
    int HandlePlaylistCommand(int command, int) override;
    int HandleCreatePlaylist(const char* name, int* position) override;
    int HandleDeletePlaylist(int index) override;
    int HandleRenamePlaylist(int index, const char* name, int* position) override;
    int HandleAddSortItemToPlaylist(int playlist, int type, int p1, int p2, int item) override;
    int HandlePlaylistItemOperation(int playlist, int item, int operation) override;

private:
    CDBPlaylist m_queue;
    std::shared_ptr<CDBQuery> m_artists;
    std::shared_ptr<CDBQuery> m_playlists;
};
