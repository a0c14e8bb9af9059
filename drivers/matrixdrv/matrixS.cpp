/*
 * Runs the zones of a matrix audio controller by turning requests into short text commands for the
 * port it is linked to. Requests go into the port's main queue, where a keyed command replaces a
 * waiting one of the same key; status queries have a queue of their own. The idle call drives the
 * rest: once the main queue is empty it does the first-time setup, binds the tuners and polls the
 * zones in use. Zones and inputs count from 0 in the code and from 1 on the line. Bound tuners
 * hold a link back to this object, which UnInstall and the destructor take away.
 */
#include "drivers/matrixdrv/matrixS.h"

#include <memory>

#include "drivers/matrixdrv/matrixSi.h"
#include "drivers/matrixdrv/matrixlevels.h"
#include "drivers/matrixdrv/matrixstuner.h"
#include "drivers/matrixdrv/matrixtext.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "matrixS";

// An unknown type logs an assert and gets 16 zones.
int ZoneCount(int typeId) {
    switch (typeId) {
    case 10022: return 4;
    case 10023: return 6;
    case 10024: return 8;
    case 10006: return 16;
    case 10025: return 32;
    }
    AssertWrap(kSource, 48);
    return 16;
}

}  // namespace

CMatrixS::CMatrixS(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()) {
    for (int i = 0, n = ZoneCount(def->TypeID()); i < n; ++i) AddZone(new CAudioZone(this));
    for (int i = 0; i < kInputs; ++i) {
        auto* input = new CAudioSource();
        input->SetInputID(i + 1);
        AddSource(input);
    }
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 4;
    m_nBaseSettings[3] = 0;
}

CMatrixS::~CMatrixS() { UnlinkTuners(); }

// Data before kZoneListVersion holds eight zones whatever the model: those are read into the
// first eight, and a larger controller keeps its others.
int CMatrixS::ReadData(CQMFile* file, int version) {
    // Client data comes first, in the order in which WriteData stores it; if it cannot be read,
    // the zones are left alone.
    if (!ReadClientData(file, version)) return 0;
    if (version < kZoneListVersion) return CAudioZoneCtlr::ReadData(file, version, MaxSources(), kOldZoneCount);
    return CAudioZoneCtlr::ReadData(file, version);
}

int CMatrixS::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CMatrixS::Install() {
    for (int n = 1; n <= NZones(); ++n) {
        CAudioZone* zone = Zone(n - 1);
        zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(n);
        zone->SetName(matrix::Format("room %d", n).c_str());
    }
    if (NZones() > 0) {
        // The loop gave the first zone the logical ID 1; it ends up with 0, while the others keep
        // 2 and up. The tab ID added for it makes it one of the zones whose status is polled.
        Zone(0)->SetLogicalID(0);
        CTabLayoutManager::Instance().AppendAllTabID(Zone(0)->ID(), 0);
    }
    for (int i = 0; i < MaxSources(); ++i) {
        Source(i)->SetID(CIDServer::NewID());
        Source(i)->SetConfigName(matrix::Format("IN %d", i + 1).c_str());
    }
    CAudioZoneCtlr::Install();
}

void CMatrixS::UnInstall() {
    UnlinkTuners();
    CAudioZoneCtlr::UnInstall();
}

CMatrixSInterface* CMatrixS::Port() const { return MatrixPortOf(this); }

CAudioZone* CMatrixS::ZoneOfNumber(int number) const { return number >= 1 ? Zone(number - 1) : nullptr; }

CMatrixSTuner* CMatrixS::Tuner(int input) const { return input == 1 || input == 2 ? m_tuners[input - 1].load() : nullptr; }

// Removing the waiting command with the same key means that a dragged volume slider leaves just
// its newest value in the queue. Commands without a key are all kept, and without a port the text
// is dropped.
void CMatrixS::QueueMain(const std::string& text, int key) {
    CMatrixSInterface* port = Port();
    if (!port) return;
    if (key != CMatrixCommand::kNoKey) port->RemoveQueuedForZone(key);
    port->QueueMain(std::make_unique<CMatrixCommand>(text, key));
}

void CMatrixS::QueueStatus(const std::string& text) {
    if (CMatrixSInterface* port = Port()) port->QueueStatus(std::make_unique<CMatrixCommand>(text));
}

void CMatrixS::OnComponentIdle() {
    CMatrixSInterface* port = Port();
    if (!port) return;
    // Polling waits until the main queue is empty, so requests go ahead of status queries. The
    // first-pass flag is cleared only after the port check above, so the setup is still to come if
    // the port appears later.
    if (port->MainQueueEmpty()) {
        if (m_bFirstPass) {
            QueueMain("MGCF");
            LinkTuners();
            UpdatePollInterval();
            m_bFirstPass = 0;
        }
        if (m_pollTimer.Elapsed() > m_nPollInterval) PollStatus();
    }
    CAudioZoneCtlr::OnComponentIdle();
}

// A new batch replaces one that has not gone out yet.
void CMatrixS::PollStatus() {
    Trace("POSTING STATUS QUERIES");
    if (CMatrixSInterface* port = Port()) port->EmptyStatus();
    for (int n = 1; n <= NZones(); ++n)
        if (CTabLayoutManager::Instance().HasAnyTabID(Zone(n - 1)->ID())) QueueStatus(matrix::Format("MGST%d", n));
    m_pollTimer.Restart();
}

void CMatrixS::UpdatePollInterval() {
    std::uint32_t shown = 0;
    for (int i = 0; i < NZones(); ++i)
        if (CTabLayoutManager::Instance().HasAnyTabID(Zone(i)->ID())) ++shown;
    // Each shown zone adds 250 ms to a base of 300, with 1 s as the least: two zones give 800,
    // raised to 1000, and eight give 2300.
    m_nPollInterval = std::max<std::uint32_t>(250 * shown + 300, 1000);
}

void CMatrixS::ClientActivatedZone(CAudioZone* zone) {
    if (ZoneIndex(zone) >= 0) QueueMain(matrix::Format("MGST%d", ZoneNumber(zone)));
}

int CMatrixS::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int input = SourceIndex(source);
    if (ZoneIndex(zone) < 0 || input < 0) return 0;
    const int z = ZoneNumber(zone);
    // Input 0 switches the zone off on the line, as in kCmdZoneOff, so the index is sent plus 1.
    // The registered volume follows, which also undoes a mute sent as a volume.
    QueueMain(matrix::Format("MSSC%d,%d", z, input + 1));
    QueueMain(matrix::Format("MSVL%d,%d", z, matrix::AttenuationOfPercent(zone->RegisteredVolume())),
              CMatrixCommand::KeyOf(CMatrixCommand::kVolume, z));
    if (!zone->IsOn()) zone->RegisterIsOn(1, 1);
    return 1;
}

// Mute is sent as the volume kMuted, and unmuting sends the registered volume again. Both carry
// the zone's volume key, so the newest of mute, unmute and volume replaces one still waiting.
int CMatrixS::SetMute(CAudioZone* zone, int on) {
    if (ZoneIndex(zone) < 0) return 0;
    if (!Port()) return 1;
    if (!on) {
        SetZoneVolume(zone, zone->RegisteredVolume());
        return 1;
    }
    const int z = ZoneNumber(zone);
    QueueMain(matrix::Format("MSVL%d,%d", z, matrix::kMuted), CMatrixCommand::KeyOf(CMatrixCommand::kVolume, z));
    return 1;
}

int CMatrixS::SetZoneVolume(CAudioZone* zone, int percent) {
    if (ZoneIndex(zone) < 0 || !Port()) return 0;
    const int z = ZoneNumber(zone);
    QueueMain(matrix::Format("MSVL%d,%d", z, matrix::AttenuationOfPercent(percent)),
              CMatrixCommand::KeyOf(CMatrixCommand::kVolume, z));
    return 1;
}

int CMatrixS::AdjustSound(CAudioZone* zone, int kind, int percent) {
    if (!zone || ZoneIndex(zone) < 0 || (kind != 0 && kind != 1)) return 0;
    if (Port()) {
        const int z = ZoneNumber(zone);
        // Bass and treble have separate keys, so a change of one does not push the other out of
        // the queue.
        const CMatrixCommand::Kind which = kind == 0 ? CMatrixCommand::kBass : CMatrixCommand::kTreble;
        QueueMain(matrix::Format(kind == 0 ? "MSBS%d,%d" : "MSTR%d,%d", z, matrix::ToneValueOfPercent(percent)),
                  CMatrixCommand::KeyOf(which, z));
    }
    m_toneTimer.Restart();
    return 1;
}

int CMatrixS::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 389);
        return 0;
    }
    const int z = ZoneNumber(zone);
    switch (command) {
    case kCmdMuteToggle: SetMute(zone, zone->MuteState() ? 0 : 1); break;
    case kCmdZoneOn:
        // A nonzero result from the default source ends the call here. Otherwise the saved source
        // is used: index 2 is sent as input 3, and a negative index as input 1.
        if (const int selected = zone->SetDefaultSource()) return selected;
        QueueMain(matrix::Format("MSSC%d,%d", z, zone->m_nSavedSourceIndex >= 0 ? zone->m_nSavedSourceIndex + 1 : 1));
        break;
    case kCmdZoneOff:
        QueueMain(matrix::Format("MSSC%d,0", z));
        // The source index is saved before the zone is registered as off, and kCmdZoneOn reads it
        // back.
        if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
        zone->RegisterIsOn(0, 1);
        break;
    }
    return 0;
}

// A tuner no longer on input 1 or 2 loses its link, so that it cannot send.
void CMatrixS::LinkTuners() {
    UnlinkTuners();
    CSystem* system = CSystem::Instance();
    if (!system) return;
    // Inputs are walked upwards, so a tuner named for input 1 and again for input 5 is linked
    // first and then loses both its slot and its link.
    for (int i = 0; i < MaxSources(); ++i) {
        const int id = Source(i)->SysCompID();
        if (id == CAudioSource::kNoComponent) continue;
        auto* tuner = dynamic_cast<CMatrixSTuner*>(system->AudioTunerByID(id));
        if (!tuner || tuner->ComponentType() != kTunerType) continue;
        if (i < 2) {
            m_tuners[i] = tuner;
            tuner->Link(this, i + 1);
            continue;
        }
        AssertWrap(kSource, 813);
        Trace("Error: Internal Tuner assigned to input %d", i + 1);
        // Not even as the tuner of input 1 or 2 that it may also be named for.
        ForgetTuner(tuner);
        tuner->Link(nullptr, CMatrixSTuner::kUnlinked);
    }
}

void CMatrixS::UnlinkTuners() {
    // The exchange empties the slot and hands over the pointer in one step, so two threads
    // unlinking at once cannot both get the same tuner from a slot.
    for (auto& slot : m_tuners)
        if (CMatrixSTuner* tuner = slot.exchange(nullptr)) tuner->Link(nullptr, CMatrixSTuner::kUnlinked);
}

void CMatrixS::ForgetTuner(const CMatrixSTuner* tuner) {
    for (auto& slot : m_tuners) {
        // compare_exchange_strong overwrites its first argument when the slot holds something
        // else, so the pointer is set afresh for each slot; otherwise the second slot would be
        // compared with the content of the first.
        CMatrixSTuner* linked = const_cast<CMatrixSTuner*>(tuner);
        slot.compare_exchange_strong(linked, nullptr);
    }
}
