#pragma once
#include <string>
#include "common/qmstring.h"
#include "drivers/netaudiodrv/stream/istreamprocessor.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/traceproducer.h"

class CAudioService;
class CAudioSystem;
class CMP3Source;
class CQMThread;

// The two threads that play a service's audio: the listener "StreamListener" fetches it from the
// network, the player "StreamPlayer" feeds its MP3 frames to the service's audio system. Starting
// switches the audio system's MP3 source to the service; the concrete processors write the two
// thread bodies, which end once StopRequested says so.
class CStreamProcessor : public CTraceProducer, public IStreamProcessor {
public:
    CStreamProcessor(const CQMString& traceName, CAudioService* service);
    ~CStreamProcessor() override;

    // The MP3 source's mode: 3000 for playlist items, 3001 for a live station.
    void Start(int mode) override;
    // Ends both threads, waiting for them; OnStopped follows, also when nothing ran.
    void Stop() override;
    bool IsRunning() const override;

protected:
    // Clears both thread handles and the stop request; a concrete processor clears its own state
    // after it.
    virtual int Reset();
    virtual void OnStopped() {}
    virtual void ListenerMain() = 0;
    virtual void PlayerMain() = 0;

    bool StopRequested() const;
    // Asks both threads to end, as Stop does, without waiting for them (a thread's own end).
    void RequestStop();

    CAudioService* Service() const { return m_pService; }
    CAudioSystem* AudioSystem() const { return m_pSystem; }
    CMP3Source* MP3Source() const { return m_pMP3; }
    // The station's title as the player's track, which the zones' source information reads and
    // the next state report announces; ClearShownTitle takes it back when the stream ends.
    void ShowTitle(const std::string& artist, const std::string& title);
    void ClearShownTitle();

private:
    static int ListenerThread(void* self);
    static int PlayerThread(void* self);
    static void EndThread(CQMThread*& thread);

    CQMThread* m_pListener = nullptr;
    CQMThread* m_pPlayer = nullptr;
    CAudioService* const m_pService;
    CAudioSystem* const m_pSystem;
    CMP3Source* const m_pMP3;
    mutable CQMCritical m_lock;
    int m_bStop = 0;  // guarded by m_lock
    bool m_bTitleShown = false;  // the listener's
};
