#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/logitechdrv/httphandler.h"
#include "drivers/logitechdrv/opml.h"
#include "varkel/audio/audioservice.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CHTTPHeader;
class CQMMSG;
class CSqueezeBox;
struct CDBPlaylistItem;

// The player vendor's network music service (1000 Rhapsody, 1001 Pandora, 1002 MP3tunes) as an
// audio service of a player: it logs in to the vendor's web service, browses its OPML menus for
// the panels (4053), keeps the service's playlist and hands tracks and stations to a SlimProto
// player, which streams them straight from the service's media host and reports its progress.
// The menu tree, the playlist's fields and the cookie are shared by the core's threads, the
// runners' and the player's comm thread: the service's lock guards them.
class CSqueezeNetwork : public CAudioService, public CTraceProducer {
public:
    // Where the service's web service, playback API and radio API answer ("host" or "host:port").
    static constexpr const char* kServiceHostSetting = "serviceHost";
    static constexpr const char* kPlaybackHostSetting = "playbackHost";
    static constexpr const char* kRadioHostSetting = "radioHost";
    static constexpr const char* kLoginSetting = "Squeeze Network Login";
    static constexpr const char* kPasswordSetting = "Squeeze Network Password";
    static constexpr int kHttpPort = 80;
    static constexpr std::int16_t kBrowseReply = 4053;

    // Browse actions.
    static constexpr int kActionPlay = 1;
    static constexpr int kActionAdd = 2;
    static constexpr int kActionImage = 3;
    // How long before a track's end the next one is handed over, and how long it may take to start.
    static constexpr int kQueueAheadSeconds = 5;
    static constexpr std::uint32_t kQueueStartMs = 15000;
    static constexpr std::uint32_t kPauseCheckMs = 2000;

    CSqueezeNetwork(int id, CAudioSystem* player);
    ~CSqueezeNetwork() override;

    void OnIdle() override;
    void StopService() override;
    int HandleBrowse(int nodeId, int childId, CServerClient* client, std::int16_t sink, int action, const CQMString& text,
                     int current) override;
    void ConnectPlayer() override;
    void ReleasePlayer() override;
    int HandleNext(CQMMSG** reply) override;
    int HandlePrev() override;
    int HandleRemoveItem(int index) override;
    int HandleRemoveAll() override;
    int HandlePlaylistCommand(int command, int value) override;
    int HandlePlayTrack(int index) override;
    int HandleGetAlbumArt(const CQMString& text1, const CQMString& text2, const CQMString& text3, int, int) override;

    // The player's SlimProto messages while this service plays (kind 2: "STAT").
    int OnPlayerStatus(int kind, const std::uint8_t* body, int length);

    static bool IsStation(const std::string& url);
    std::string GetCookie() const;
    void SetCookie(const std::string& cookie);
    std::recursive_mutex& Lock() const { return m_lock; }
    // Whether the node is still in the tree (under the lock).
    bool InTree(const COPML* node) const;
    COPML* Root() const { return m_pRoot.get(); }
    void LoadRoot();
    void QueueNext();
    // The host text of the setting; empty is traced with the setting's name.
    std::string Host(const char* setting);
    // The fields every request after the login carries.
    void CommonFields(CHTTPHeader& header) const;
    CSqueezeBox* Player() const;
    CHTTPHandler& PlayRunner() { return m_play; }
    // A browse or picture answer to a client that still exists.
    static void Answer(CServerClient* client, std::int16_t sink, CQMMSG& record);
    // The shuffle's pick among the items not played yet (all again once every one has played):
    // its index, or -1 for an empty playlist.
    int RandomPick();
    // A uniform pick among count things: 0 .. count - 1, or -1 for none.
    static int PickUniform(int count);
    // Of the playback thread's: the item at the index, in one step.
    void SetItem(int index, const CDBPlaylistItem& item);

private:
    int StartItem(int index);
    void PlayItemURL(int index);
    void TrackStarted();

    mutable std::recursive_mutex m_lock;
    bool m_bStarted = false;
    std::string m_cookie;
    std::unique_ptr<COPML> m_pRoot;
    int m_nElapsed = 0;
    int m_nQueued = -1;
    CQMTimer m_queueTimer;
    CQMTimer m_pauseTimer;
    // Declared last: their threads stop first.
    CHTTPHandler m_play{*this, CHTTPHandler::kPlay};
    CHTTPHandler m_page{*this, CHTTPHandler::kPage};
    CHTTPHandler m_image{*this, CHTTPHandler::kImage};
};
