#include "drivers/bkdrv/bkct610.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmlogmsg.h"
#include "drivers/bkdrv/bkck12keypad.h"
#include "drivers/bkdrv/bkct610tuner.h"
#include "drivers/bkdrv/bkct610zone.h"
#include "drivers/bkdrv/bkdipinterface.h"
#include "drivers/bkdrv/bktypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/eventlogger.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "bkct610";

}  // namespace

CBKCT610::CBKCT610(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()) {
    for (int i = 0; i < kZones; ++i) AddZone(new CBKCT610Zone(this));
    for (int i = 0; i < kSources; ++i) {
        auto* source = new CAudioSource;
        CQMString name;
        if (i < kTunerSource) name.Format("IN %d", i + 1);
        else if (i == kTunerSource) name = "FM/AM Internal Tuner";
        else name.Format("Zone %c Local Source", 'A' + (i - kTunerSource - 1));
        source->SetInputName(name);
        source->SetInputID(i < kTunerSource ? i + 3 : (i == kTunerSource ? 0 : 2));
        AddSource(source);
    }
    CModeCategory* loudness = AddModeCategory("Loudness");
    loudness->AddOption("Loundness On", CQMString("1"));
    loudness->AddOption("Loundness Off", CQMString("0"));
    m_configText = "Zones will be syncronized with the CT610 unit";
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 4;
    m_nBaseSettings[3] = 4;
}

CBKCT610::~CBKCT610() { ForgetTuner(m_pTuner); }

CBKCT610Zone* CBKCT610::BKZone(int index) const { return static_cast<CBKCT610Zone*>(Zone(index)); }

int CBKCT610::ZoneGroups(int zoneIndex) const {
    return zoneIndex >= 0 && zoneIndex < kZones ? m_zoneGroups[zoneIndex] : 0;
}

int CBKCT610::KeypadDevice(int inputCode) const {
    return inputCode >= 0 && inputCode < kKeypadInputs ? m_keypadDevices[inputCode] : -1;
}

std::string CBKCT610::Fill(std::string_view text, const CAudioZone* zone, int value) {
    return bkdip::Fill(text, zone ? zone->LogicalID() : 0, value);
}

// Older files kept the link as a plain interface record; 16 sources since version 264, the zone
// groups since 179, the firmware since 180.
int CBKCT610::ReadData(CQMFile* file, int version) {
    if (version < 35) {
        CDeviceInterface old(100, 100, CQMString());
        if (!old.ReadClientData(file, version)) return 0;
    } else if (!ReadClientData(file, version)) {
        return 0;
    }
    if (!CAudioZoneCtlr::ReadData(file, version, version < 264 ? 10 : kSources, kZones)) return 0;
    if (version > 178) {
        for (unsigned char& groups : m_zoneGroups) {
            std::uint8_t byte = 0;
            if (!file->ReadByte(byte)) return 0;
            groups = byte;
        }
    }
    if (version >= 180) {
        std::int32_t firmware = 0;
        if (!file->ReadInt(firmware)) return 0;
        m_nFirmware = firmware;
    }
    bool renumbered = false;
    for (int i = 0; i < MaxSources(); ++i)
        if (Source(i)->ID() == CAudioSource::kNoComponent) {
            Source(i)->SetID(CIDServer::NewID());
            renumbered = true;
        }
    if (renumbered && CSystem::Instance()) CSystem::Instance()->NotifyWrite();
    return 1;
}

int CBKCT610::WriteData(CQMFile* file, int version) {
    if (!WriteClientData(file, version) || !CAudioZoneCtlr::WriteData(file, version)) return 0;
    for (unsigned char groups : m_zoneGroups)
        if (!file->WriteByte(groups)) return 0;
    return file->WriteInt(m_nFirmware);
}

// The zones are named after their place until the unit tells their numbers; zone 0 stands for
// the whole unit and is on every tab.
void CBKCT610::NameZones(bool keepIds) {
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        if (!keepIds || zone->ID() == 0 || zone->ID() == CAudioSource::kNoComponent) zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(-1);
        CQMString name;
        name.Format("zone %c", 96 + i);
        zone->SetName(name);
    }
    CAudioZone* first = Zone(0);
    first->SetLogicalID(0);
    first->SetName("Zone 0");
    CTabLayoutManager::Instance().AppendAllTabID(first->ID(), 0);
}

void CBKCT610::Install() {
    NameZones(false);
    for (int i = 0; i < MaxSources(); ++i) {
        Source(i)->SetID(CIDServer::NewID());
        Source(i)->SetConfigName(Source(i)->InputName());
    }
    m_bInitPending = 1;
    m_bSyncing = 0;
    CAudioZoneCtlr::Install();
}

void CBKCT610::UnInstall() {
    ForgetTuner(m_pTuner);
    CAudioZoneCtlr::UnInstall();
}

void CBKCT610::OnPostSystemInit() {
    if (TraceOn()) {
        Trace("\nCT610 (%d) Zones", ID());
        for (int i = 0; i < NZones(); ++i)
            Trace(". Zone %d id %d %s", Zone(i)->LogicalID(), Zone(i)->ID(), static_cast<const char*>(Zone(i)->Name()));
    }
    FindTuner(false);
    FindKeypad();
    CQMString name;
    name.Format("B&K CT610 %d", ID());
    SetProducerName(name);
    m_nSetupTries = 3;
}

void CBKCT610::StartSync() {
    Command("(0,G,F4,1;)");
    Command("(0,G,F4,12;)");
    m_bSyncing = 1;
    m_syncTimer.Restart();
}

void CBKCT610::Reset() {
    NameZones(true);
    std::fill(std::begin(m_zoneGroups), std::end(m_zoneGroups), 0);
    StartSync();
}

void CBKCT610::Connected(int state) {
    if (state) {
        Trace("> Connected, CT610 %d", ID());
        Command("(FF,G,S,AD;)");
        Command("(FF,G,S,AE;)");
    }
    CBKDIPClient::Connected(state);
}

void CBKCT610::RunSetup() {
    Trace(" ");
    Trace(">>>>> init");
    Command("(0,S,S,AD=0;)");
    Command("(0,S,S,AE=3;)");
    Command("(FF,G,S,AD;)");
    Command("(FF,G,S,AE;)");
    Command("(0,G,S,ED,EE,EF,F0,F1,F2,F3,F4,F5,F6,F7,F8;)");
    m_setupTimer.Restart();
    --m_nSetupTries;
}

void CBKCT610::OnComponentIdle() {
    CBKDIPInterface* link = DIPInterface();
    if (!link || link->PendingCommands() > 0) return;
    if (m_bInitPending) {
        StartSync();
        m_bInitPending = 0;
    }
    if (m_bSyncing && m_syncTimer.Elapsed() > kSyncLimitMs) {
        m_nSyncLastZone = -1;
        m_bSyncing = 0;
    }
    if (m_nSetupTries > 0 && m_setupTimer.Elapsed() > kSetupRetryMs) RunSetup();
    if (m_nVolumeQueryZone >= 0 && m_nPollLastZone < 0 && m_volumeQueryTimer.Elapsed() > kVolumeHoldMs) {
        QueryRelatedZoneVolume(m_nVolumeQueryZone);
        m_nVolumeQueryZone = -1;
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CBKCT610::QueryZoneStatus(CAudioZone* zone) {
    Trace("QueryZoneStatus zone: %d", zone->LogicalID());
    if (zone->LogicalID() < 0) return;
    Query(Fill("(0,G,Zzz,24;)", zone));
    Query(Fill("(0,G,Pzz=FF,01,02,03,04,08,09,05,06,07;)", zone));
}

// A zone asked for lately is not asked again until the unit answered or 750 ms passed.
void CBKCT610::QueryZoneStatusPending(CBKCT610Zone* zone) {
    if (!zone || zone->LogicalID() < 0) return;
    if (zone->m_bStatusPending && zone->m_statusTimer.Elapsed() <= 750) return;
    QueryZoneStatus(zone);
    zone->m_bStatusPending = 1;
    zone->m_statusTimer.Restart();
}

bool CBKCT610::SharesGroup(int a, int b) const { return (ZoneGroups(a) & ZoneGroups(b) & 0x3f) != 0; }

void CBKCT610::QueryRelatedZoneStatus(int zoneIndex) {
    if (m_statusTimer.Elapsed() <= 999 || zoneIndex == 0) return;
    if (m_nVolumeQueryZone == zoneIndex) m_nVolumeQueryZone = -1;
    Trace("QueryRelatedZoneStatus..");
    for (int i = 1; i < NZones(); ++i)
        if (i != zoneIndex && SharesGroup(i, zoneIndex)) QueryZoneStatusPending(BKZone(i));
    m_statusTimer.Restart();
}

void CBKCT610::QueryRelatedZoneVolume(int zoneIndex) {
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        if (i == zoneIndex || zone->LogicalID() < 0 || !SharesGroup(i, zoneIndex)) continue;
        Trace("QueryZoneVolume zone: %d", zone->LogicalID());
        Query(Fill("(0,G,Zzz,25;)", zone));
        Query(Fill("(0,G,Pzz=FF,01;)", zone));
        m_nPollLastZone = zone->LogicalID();
    }
}

void CBKCT610::ClientActivatedZone(CAudioZone* zone) {
    const int index = ZoneIndex(zone);
    if (index >= 0) QueryZoneStatusPending(BKZone(index));
}

CQMString CBKCT610::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

int CBKCT610::LocalZoneIDForSource(CAudioSource* source) {
    const int index = SourceIndex(source);
    if (index > kTunerSource && index - kTunerSource < NZones()) return Zone(index - kTunerSource)->ID();
    return CAudioSource::kNoComponent;
}

int CBKCT610::SourceIndexForCode(int code, int zoneIndex) const {
    if (code == 0 || code == 1) return kTunerSource;
    if (code == 2) return zoneIndex >= 1 && zoneIndex <= 6 ? kTunerSource + zoneIndex : -1;
    if (code >= 3 && code <= 11) return code - 3;
    return -1;
}

int CBKCT610::SetMute(CAudioZone* zone, int mute) {
    Trace("SetMute %d, zone %d", mute, zone ? zone->LogicalID() : -1);
    if (ZoneIndex(zone) < 0 || zone->LogicalID() < 0) return 0;
    return Command(Fill(mute ? "(0,S,Zzz,25=1;)" : "(0,S,Zzz,25=0;)", zone));
}

// The unit's volume runs 0..40. Newer firmware takes a repeated value badly: the same value for
// the same zone goes again only 500 ms after it was last sent to that zone.
int CBKCT610::SetZoneVolume(CAudioZone* zone, int percent) {
    const int index = ZoneIndex(zone);
    if (index < 0 || zone->LogicalID() < 0) return 0;
    Trace("\nSetZoneVolume zone %d volume %d", zone->LogicalID(), percent);
    const int value = std::clamp(percent, 0, 100) * 40 / 100;
    auto message = std::make_unique<CBKDIPMessage>(Fill("(0,S,Pzz=FF,01=xx;)", zone, value));
    message->m_nKey = bkdip::ZoneKey(zone->LogicalID(), bkdip::kVolumeKey);
    CBKCT610Zone* bkZone = BKZone(index);
    if (m_nFirmware < 300) {
        ReplaceCommand(std::move(message));
    } else if (value != bkZone->m_nLastVolumeSent || bkZone->m_volumeSentTimer.Elapsed() > 500) {
        message->m_nReplyTimeout = 250;
        ReplaceCommand(std::move(message));
        bkZone->m_nLastVolumeSent = value;
        bkZone->m_volumeSentTimer.Restart();
    }
    m_volumeTimer.Restart();
    m_volumeQueryTimer.Restart();
    if (m_statusTimer.Elapsed() > 900) {
        Trace(" >>.set volume query flag");
        m_nVolumeQueryZone = index;
    }
    return 1;
}

// Levels 0..100 in steps of 2 dB from -12 to +12; the unit takes dB / 2 + 6.
int CBKCT610::AdjustSound(CAudioZone* zone, int which, int level) {
    if (ZoneIndex(zone) < 0 || zone->LogicalID() < 0) return 0;
    const int dB = ((std::clamp(level, 0, 100) + 2) / 8) * 2 - 12;
    const int value = dB / 2 + 6;
    Trace("\nAdjust Bass %d (dB:%d)", level, dB);
    if (which != 0 && which != 1) return 0;
    auto message = std::make_unique<CBKDIPMessage>(Fill(which == 0 ? "(0,S,Pzz=FF,05=xx;)" : "(0,S,Pzz=FF,06=xx;)", zone, value));
    message->m_nKey = bkdip::ZoneKey(zone->LogicalID(), which == 0 ? bkdip::kBassKey : bkdip::kTrebleKey);
    ReplaceCommand(std::move(message));
    m_toneTimer.Restart();
    return 1;
}

int CBKCT610::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option) || !ModeCategory(category)) return 0;
    if (zone->LogicalID() < 0) return 0;
    if (option == 0) Command(Fill("(0,S,Pzz=FF,07=1;)", zone));
    else if (option == 1) Command(Fill("(0,S,Pzz=FF,07=0;)", zone));
    return 1;
}

int CBKCT610::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || sourceIndex < 0 || zone->LogicalID() < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", zone->LogicalID(), sourceIndex);
    const int code = source->InputID();
    m_nLastSourceCode = code;
    m_nLastSourceZone = zone->LogicalID();
    if (!zone->IsOn()) {
        Command(Fill("(0,S,Zzz,24=1;)", zone));
        Query(Fill("(0,G,Zzz,24;)", zone));
        m_sourceTimer.Restart();
    }
    if (code > 11) return 1;
    Command(Fill("(0,S,Pzz=FF,03=xx;)", zone, code));
    Command(Fill("(0,S,Pzz=FF,04=xx;)", zone, std::max(code - 2, 0)));
    zone->RegisterSourceIsOn(source->ID());
    for (int i = 1; i < NZones(); ++i) {
        if (i == zoneIndex || !SharesGroup(i, zoneIndex) || Zone(i)->IsOn()) continue;
        Zone(i)->RegisterCurrentSource(-1);
        Trace("  (related zone: %d)", Zone(i)->LogicalID());
    }
    QueryZoneStatus(zone);
    return 1;
}

void CBKCT610::SaveLocalSource(CAudioZone* zone) {
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
}

int CBKCT610::ZoneCommand(CAudioZone* zone, int command, int deviceCode, int page) {
    if (!zone) {
        AssertWrap(kSource, 669);
        return 0;
    }
    const int index = ZoneIndex(zone);
    if (index < 0 || zone->LogicalID() < 0) return 0;
    switch (command) {
    case kCmdZoneOn: {
        if (zone->IsOn() || zone->SetDefaultSource()) return 1;
        auto on = std::make_unique<CBKDIPMessage>(Fill("(0,S,I,zz=40;)", zone));
        on->m_nGap = 1500;
        Command(std::move(on));
        zone->RegisterIsOn(1, 1);
        QueryZoneStatus(zone);
        QueryRelatedZoneStatus(index);
        return 1;
    }
    case 5036:
    case kCmdZoneOff:
        SaveLocalSource(zone);
        Trace("\nSetZoneOFF zone %d", zone->LogicalID());
        Command(Fill("(0,S,Zzz,24=0;)", zone));
        QueryZoneStatus(zone);
        return 1;
    case 5033: return Command(Fill("(0,S,I,zz=C0;)", zone));
    default: break;
    }
    if ((command >= 5020 && command <= 5029) || command == 5034 || command == 5035)
        return KeypadButton(zone, command, deviceCode, page);
    return 0;
}

void CBKCT610::NotifyAudioSysComponentsChanged(int, int) {
    FindTuner(true);
    FindKeypad();
}

void CBKCT610::NotifySourceConfigChanged(CAudioSource* source) {
    CSystem* system = CSystem::Instance();
    CAudioTuner* fed = system && source ? system->AudioTunerByID(source->SysCompID()) : nullptr;
    if (auto* tuner = dynamic_cast<CBKCT610Tuner*>(fed); tuner && fed->ComponentType() == bk::kCT610TunerType)
        AttachTuner(tuner, 881);
    else
        FindTuner(true);
    FindKeypad();
}

// The tuner belongs to one controller; one found on another's input is taken over.
void CBKCT610::AttachTuner(CBKCT610Tuner* tuner, int line) {
    if (CBKCT610* other = tuner->Controller(); other && other != this) {
        AssertWrap(kSource, line);
        other->ForgetTuner(tuner);
    }
    tuner->SetController(this);
    m_pTuner = tuner;
}

// At start a tuner that another controller holds is left to it; later changes take it over.
void CBKCT610::FindTuner(bool takeOver) {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0; i < MaxSources(); ++i) {
        CAudioTuner* found = system->AudioTunerByID(Source(i)->SysCompID());
        auto* tuner = dynamic_cast<CBKCT610Tuner*>(found);
        if (!tuner || found->ComponentType() != bk::kCT610TunerType) continue;
        if (!takeOver && tuner->Controller() && tuner->Controller() != this) {
            AssertWrap(kSource, 296);
            return;
        }
        AttachTuner(tuner, 890);
        return;
    }
}

void CBKCT610::ForgetTuner(CBKCT610Tuner* tuner) {
    if (!tuner || tuner != m_pTuner) return;
    if (tuner->Controller() == this) tuner->SetController(nullptr);
    m_pTuner = nullptr;
}

void CBKCT610::FindKeypad() {
    m_pKeypad = nullptr;
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0; i < MaxSources() && !m_pKeypad; ++i) {
        const int id = Source(i)->SysCompID();
        CSystemComponent* component = id == CAudioSource::kNoComponent ? nullptr : system->ComponentByID(id);
        if (component && component->ComponentType() == bk::kKeypadType) m_pKeypad = dynamic_cast<CBKCK12Keypad*>(component);
    }
}

void CBKCT610::LogEvent(const CQMString& text) {
    CQMLogMSG record(1);
    record.PutString(text);
    record.PutString(CQMString(""));
    CEventLogger::WriteEvent(record);
}
