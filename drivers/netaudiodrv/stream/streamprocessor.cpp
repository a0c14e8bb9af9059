/*
 * Runs a listener and a player thread for one service and points the audio system's MP3 source at
 * it. Start clears the state, creates both threads and then switches the source; Stop sets the
 * flag under m_lock, waits for both threads and calls OnStopped. The thread bodies learn of the
 * request by polling StopRequested, so a body that does not poll keeps Stop waiting.
 */
#include "drivers/netaudiodrv/stream/streamprocessor.h"

#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/mp3source.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmthread.h"

namespace {
constexpr int kStopPlayer = 2000;
}  // namespace

// A null service leaves the system and the source null, and the calls on them are skipped.
CStreamProcessor::CStreamProcessor(const CQMString& traceName, CAudioService* service)
    : CTraceProducer(traceName),
      m_pService(service),
      m_pSystem(service ? service->AudioSystem() : nullptr),
      m_pMP3(m_pSystem ? &m_pSystem->MP3Source() : nullptr) {}

// A concrete processor stops in its own destructor, while its thread bodies still exist; here
// nothing is left to stop then.
CStreamProcessor::~CStreamProcessor() { Stop(); }

void CStreamProcessor::Start(int mode) {
    if (IsRunning()) {
        AssertWrap(".\\StreamProcessor", 68);
        Trace("Error: Attempt to start new before to stop running.");
        Stop();
    }
    // Must come before the threads are created: it nulls the handles and clears the stop request
    // left by the last run.
    Reset();
    m_pListener = QMCreateThread(ListenerThread, this, "StreamListener");
    m_pPlayer = QMCreateThread(PlayerThread, this, "StreamPlayer");
    if (m_pSystem) {
        m_pSystem->PlayerCommand(kStopPlayer);
        m_pSystem->ClearMP3Stream();
    }
    if (m_pMP3) m_pMP3->SetMode(mode, m_pService);
    if (m_pSystem) CAudioServer::StateChanged(m_pSystem);
}

void CStreamProcessor::Stop() {
    if (IsRunning()) {
        RequestStop();
        EndThread(m_pListener);
        EndThread(m_pPlayer);
    }
    OnStopped();
}

// Tells of held handles, not of live threads: one that ended by itself counts as running until
// Stop joins it.
bool CStreamProcessor::IsRunning() const { return m_pListener != nullptr || m_pPlayer != nullptr; }

int CStreamProcessor::Reset() {
    m_pListener = nullptr;
    m_pPlayer = nullptr;
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    m_bStop = 0;
    return 0;
}

void CStreamProcessor::RequestStop() {
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    m_bStop = 1;
}

bool CStreamProcessor::StopRequested() const {
    CQMCriticalLock lock(m_lock, __FILE__, __LINE__);
    return m_bStop != 0;
}

int CStreamProcessor::ListenerThread(void* self) {
    static_cast<CStreamProcessor*>(self)->ListenerMain();
    return 0;
}

int CStreamProcessor::PlayerThread(void* self) {
    static_cast<CStreamProcessor*>(self)->PlayerMain();
    return 0;
}

void CStreamProcessor::EndThread(CQMThread*& thread) {
    if (!thread) return;
    // The wait has no limit, so Stop must not be called from the listener or the player itself.
    QMWaitThread(thread, kQMWaitForever);
    QMJoinThread(thread);
    thread = nullptr;
}

void CStreamProcessor::ShowTitle(const std::string& artist, const std::string& title) {
    if (!m_pMP3) return;
    m_pMP3->CurrentTrackArtist(CQMString(artist.c_str()));
    m_pMP3->CurrentTrackTitle(CQMString(title.c_str()));
    m_bTitleShown = !artist.empty() || !title.empty();
}

void CStreamProcessor::ClearShownTitle() {
    // A stream that showed no title leaves the source's texts alone.
    if (m_bTitleShown) ShowTitle("", "");
}
