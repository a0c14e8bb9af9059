// The configuration job (solar, model and options asked of the adapter) and the circuits each
// model and its options have.
#include "drivers/pooldrv/jandycontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/system/system.h"

// Starts the job unless one is still running. A finished thread is joined before its pointer is
// replaced, and m_bStop is cleared before the new thread can read it.
void CJandyController::Reset() {
    CQMCriticalLock lock(m_threadLock, "jandyconfig", __LINE__);
    if (m_pConfigThread && QMThreadRunning(m_pConfigThread)) return;
    if (m_pConfigThread) QMJoinThread(m_pConfigThread);
    m_bStop = false;
    m_pConfigThread = QMCreateThread(&CJandyController::ConfigureThread, this, "JandyConfiguration");
}

int CJandyController::ConfigureThread(void* self) {
    static_cast<CJandyController*>(self)->Configure();
    return 0;
}

void CJandyController::OnSystemStop() { StopConfiguring(); }

// The flag is set before the event, so a job woken from its wait finds it. The join happens with
// m_threadLock held, so the job must never take that lock.
void CJandyController::StopConfiguring() {
    CQMCriticalLock lock(m_threadLock, "jandyconfig", __LINE__);
    if (!m_pConfigThread) return;
    m_bStop = true;
    m_configEvent.Set();
    QMJoinThread(m_pConfigThread);
    m_pConfigThread = nullptr;
}

void CJandyController::Progress(int percent, const char* text) {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, CQMString(text), 0);
}

void CJandyController::Configure() {
    Trace(" ");
    Trace("Query Jandy Configuration...");
    Progress(20, "Searching");
    // Reset before the question goes out: a leftover signal must not pass for the answer, and a
    // quick answer must not be wiped.
    m_configEvent.Reset();
    Control("SOLHT?");
    const bool solar = m_configEvent.Wait(kSolarWaitMs);
    // StopConfiguring sets the same event as an answer does. Checking here keeps a stop from being
    // stored as solar being present; no signal within kSolarWaitMs means no solar.
    if (m_bStop) return;
    m_bSolar = solar;
    Progress(40, "Searching");
    m_configEvent.Reset();
    Control("MODEL?");
    Control("OPTIONS?");
    const bool options = m_configEvent.Wait(kOptionsWaitMs);
    if (m_bStop) return;
    // Without an answer in time the circuits installed before stay as they are.
    if (options) InstallCircuitsByModel();
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
    }
    Progress(100, "Done");
}

void CJandyController::Install() {
    InstallCircuitsByModel();
    CPoolController::Install();
}

// index is the name index and the device id at once, and it must be below jandy::kCircuits because
// it indexes m_customNames unchecked.
void CJandyController::AddCircuit(int type, int group, int index) {
    CPoolCircuit* circuit = AddNewCircuit();
    circuit->type = type;
    circuit->group = group;
    circuit->nameIndex = index;
    circuit->deviceId = index;
    circuit->RegisterEventServer();
    CQMString& name = m_customNames[static_cast<std::size_t>(index)];
    // Only an empty name gets the default, so a name the user gave survives a new installation.
    if (name.IsEmpty()) name = jandy::DisplayName(index);
}

void CJandyController::InstallCircuitsByModel() {
    Trace("InstallCircuitsByModel");
    {
        CQMCriticalLock lock(Lock(), "jandyconfig", __LINE__);
        jandy::CModel model;
        // An unknown model is reported, and the installation goes on with what model holds.
        if (!jandy::ModelOf(m_nModel, model)) {
            Trace("unknown model %d: 7 aux circuits and a spa", m_nModel);
            AssertWrap("jandyconfig", __LINE__);
        }
        m_bHasSpa = model.spa;
        // A waterfall counts only on a model with a spa; otherwise AUX3 remains an ordinary
        // circuit.
        const bool waterfall = m_bWaterfall && m_bHasSpa;
        m_nFeatures = pool::kJandy | (m_bSolar ? pool::kSolar : 0);
        RemoveCircuits();
        AddCircuit(pool::kPool, pool::kPoolGroup, jandy::kPump);
        if (m_bHasSpa) AddCircuit(pool::kSpa, pool::kSpaGroup, jandy::kSpa);
        if (m_bCleaner) AddCircuit(pool::kCleaner, pool::kPoolGroup, jandy::kCleaner);
        if (m_bTwoSpeedPump) AddCircuit(pool::kGeneric, pool::kPoolGroup, jandy::kPumpLow);
        if (waterfall) AddCircuit(pool::kGeneric, pool::kFeatures, jandy::kWaterfall);
        // AUX1 to AUX3 are the cleaner's, the low speed's and the waterfall's where those are fitted.
        const bool taken[] = {m_bCleaner, m_bTwoSpeedPump, waterfall};
        // With 6 aux circuits and only a cleaner fitted, AUX1 is left out and AUX2 to AUX6 become
        // lights. The test for aux above 3 also keeps the index inside taken.
        for (int aux = 1; aux <= model.auxCircuits; ++aux)
            if (aux > 3 || !taken[aux - 1]) AddCircuit(pool::kLight, pool::kLights, jandy::kAux1 + aux - 1);
        if (!m_bSolar) AddCircuit(pool::kLight, pool::kLights, jandy::kAuxExtra);
    }
    // The system is told after the block has released the lock.
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyInterfaceChanged();
    }
}
