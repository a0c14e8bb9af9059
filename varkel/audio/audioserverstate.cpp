// What audio sources tell the audio service of their state, for the panels that show it.
#include <atomic>

#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/calllog.h"
#include "varkel/house/systemcomponent.h"

namespace {
// Atomic because drivers' threads may read it while it is being set; the listener is not owned
// here.
std::atomic<CAudioListener*> g_listener{nullptr};
}  // namespace

void CAudioServer::SetListener(CAudioListener* listener) { g_listener = listener; }
CAudioListener* CAudioServer::Listener() { return g_listener.load(); }

void CAudioServer::SetChanged(int changed) {
    // Any nonzero value is kept as 1, so Changed() gives only 0 or 1.
    m_bChanged = changed ? 1 : 0;
    CCallLog::Record("AudioServerChanged(%d)", m_bChanged.load());
}

void CAudioServer::StateChanged(CSystemComponent* component) {
    CCallLog::Record("StateChanged(%d)", component ? component->ID() : 0);
    // One load serves both the null check and the call, so clearing the listener in between cannot
    // lead to a call through null.
    if (CAudioListener* listener = Listener()) listener->SourceChanged(component);
}

void CAudioServer::BroadcastNewPresets(CAudioTuner* tuner) {
    CCallLog::Record("BroadcastNewPresets(%d)", tuner ? tuner->ID() : 0);
    if (CAudioListener* listener = Listener()) listener->PresetsChanged(nullptr);
}
