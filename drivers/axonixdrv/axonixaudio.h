#pragma once
#include <functional>

#include "drivers/axonixdrv/axonixdeckrequests.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAxonixTrack;

// The audio system of one deck of a MediaDeck server (5016 "Axonix MediaDeck 2", 5020 "Axonix
// MediaDeck 3,4"; its "Device ID" the deck number). The core's play list decides what plays: a
// track is played by asking the server to play its media id on the deck, and the deck is paused,
// resumed and stopped by remote-control keys on its own page. The component's thread sends the
// queued requests.
class CAxonixAudio : public CAudioSystem, public CBridgeClient, public CGeneralCommThread, public CTraceProducer {
public:
    static constexpr std::uint32_t kDoneCheckMs = 1000;
    static constexpr std::uint32_t kPassMs = 100;
    static constexpr int kHomePage = 1862;

    explicit CAxonixAudio(CSystemComponentDef* def);
    ~CAxonixAudio() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int PlayerCommand(int command) override;
    // The play list moved to another track: it plays.
    void NotifyTrackChanged() override;
    // A film starts on the deck: the music stops, and the stop the play list then sends is not
    // passed on.
    void StopMP3Source();

protected:
    int ThreadProcedure() override;

private:
    int Deck() const { return DeviceNetID(); }
    // Runs use with the current file when it is an Axonix track.
    void UseTrack(const std::function<void(CAxonixTrack&)>& use);
    // The link reports the deck playing a film: the key is not sent.
    bool VideoPlays(CAxonixInterface* link);
    void PlayCurrentTrack(CAxonixInterface* link);
    void Processed(const CAxonixRequest& request, bool replied);

    CAxonixDeckRequests m_requests;
    CQMTimer m_doneTimer;
};
