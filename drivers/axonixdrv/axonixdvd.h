#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "drivers/axonixdrv/axonixdeckrequests.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/traceproducer.h"

class CAudioShareAxonix;
class CAxonixDVD;
class CDiscGenre;
class CServerClient;

// One cover picture a panel asked for: fetched on the component's thread, handed to the picture
// server on the idle pass. It holds its film, which the share's next scan cannot free meanwhile.
struct CAxonixArtworkRequest {
    std::shared_ptr<CDisc> disc;
    CAxonixDVD* component = nullptr;
    CServerClient* client = nullptr;
    std::int16_t sink = 0;
    int width = 0;
    int height = 0;

    int Fetch();
    void Deliver();
};

// The movie server of one deck of a MediaDeck server (18012 "Axonix MediaDeck 2", 18014 "Axonix
// MediaDeck 3,4"; its "Device ID" the deck number). Its films are the share's genres; a film is
// played by asking the server to play its id on the deck, after the deck's music stopped, and
// every other command is a remote-control key on the deck's own page. The component's thread
// sends the queued requests and fetches cover pictures.
class CAxonixDVD : public CDVDPlayer, public CBridgeClient, public CGeneralCommThread, public CTraceProducer {
public:
    static constexpr std::uint32_t kPassMs = 100;
    static constexpr std::uint32_t kKeyPauseMs = 10;
    static constexpr int kPlay = 1849;
    static constexpr int kStopKey = 1853;
    static constexpr int kHomePage = 1862;
    static constexpr int kFilmEvent = 2295;

    explicit CAxonixDVD(CSystemComponentDef* def);
    ~CAxonixDVD() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    int ExecuteCommand(int command, int argument) override;
    int CommandValid(int command) override;
    void RegisterEventServer() override;
    int LoadGenres(CQMMSG* message) override;
    using CDVDPlayer::LoadList;
    int LoadList(int genre, CQMMSG* message) override;
    int GetStatus(CQMMSG* message) override;
    // The panels name a film by genre index (upper 16 bits) and film index (lower 16 bits).
    CDisc* Disc(int title) override;
    CDisc* DiscInGenre(int genre, int title) override;
    int GetDVDArtwork(CDisc* disc, void* client, int sink, const CQMString& text, int width, int height) override;

    // The film of the share's genre, held: null when there is none.
    std::shared_ptr<CDisc> Disc(int genre, int disc);
    // A track started on the deck.
    void MarkStopped();
    int PlayState() const { return m_nPlayState.load(); }
    CAxonixInterface* Interface() const { return CAxonixDeckRequests::LinkOf(*this); }

protected:
    int ThreadProcedure() override;

private:
    int Deck() const { return DeviceNetID(); }
    // The key of a command on this deck type, or null for a command that is none.
    const char* KeyOf(int command) const;
    void ChangeState(int command);
    int PlayFilm(int argument);
    // The share's genres, or null without a share.
    CAudioShareAxonix* Share() const;
    void Processed(const CAxonixRequest& request, bool replied);
    void ClearQueues();

    CAxonixDeckRequests m_requests;
    std::mutex m_lock;  // the film last started, the cover pictures and the film handed out last
    CQMString m_discName;
    std::deque<std::unique_ptr<CAxonixArtworkRequest>> m_pendingArtwork;
    std::deque<std::unique_ptr<CAxonixArtworkRequest>> m_readyArtwork;
    std::shared_ptr<CDisc> m_handedOut;
    std::atomic<int> m_bStatusChanged{0};
    std::atomic<int> m_nPlayState{1000};
};
