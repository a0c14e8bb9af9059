#include "drivers/korbixdrv/n4.h"

#include <memory>

#include "common/qmfile.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/n4procs.h"
#include "drivers/korbixdrv/senseinputs.h"
#include "drivers/korbixdrv/n4volume.h"
#include "drivers/korbixdrv/n4zone.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "n4";
constexpr int kEventFamily = 10;
constexpr int kNoSourceId = 0x7FFF;
constexpr int kNoZoneLine = 402;
constexpr int kListenModeLine = 596;
constexpr int kDoorbellVolume = 75;
// Bits of the page-group value above the first group.
constexpr int kHigherPageGroups = 0x3FE;
constexpr int kFirstAudioDetect = 100;

int ZonesOf(int typeId) {
    switch (typeId) {
        case 10122: return 12;
        case 10123: return 18;
        case 10124: return 24;
        default: return 6;
    }
}

CQMString Numbers(int from, int to) {
    CQMString list(CQMSTRING_CHAR);
    for (int n = from; n <= to; ++n) {
        CQMString item(CQMSTRING_CHAR);
        item.Format(n == from ? "%d" : ",%d", n);
        list = list + item;
    }
    return list;
}

CQMString Text(const char* format, int value) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, value);
    return text;
}

}  // namespace

CN4::CN4(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def ? def->TypeName() : CQMString("N4")) {
    m_nFeatures = kSettingsFlags;
    m_nBaseSettings[0] = 0x40000000;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 1;
    m_nBaseSettings[3] = 13;
    // The same lists for every zone, written out once.
    const CQMString balances = Numbers(-31, 31);
    const CQMString pageGroups = Numbers(1, 8);
    for (int z = 0, n = ZonesOf(ComponentType()); z < n; ++z) {
        auto* zone = new CN4Zone(this);
        AddZone(zone);
        zone->m_balanceValidValues = balances;
        zone->m_znPageGroupingValidValues = pageGroups;
        zone->m_nZnPageGroup = 1;
        zone->m_nZnDB = 1;
        zone->m_nZnDBVolume = kDoorbellVolume;
    }
    for (int s = 0; s < kSources; ++s) {
        auto* source = new CAudioSource;
        AddSource(source);
        source->SetConfigName(CleanName(CAudioZoneCtlr::SourceName(source)));
        source->SetAudioInputValidValues("-6,-5,-4,-3,-2,-1,0,1,2,3,4,5,6,7,8,9");
        source->SetAudioInputValue("0");
        int routing = source->IRPortRouting();
        GetBitIndex(routing, s, 1);
        source->SetIRPortRouting(routing);
    }
    CModeCategory* loudness = AddModeCategory("Loudness");
    loudness->AddOption("Loud Off", 0);
    loudness->AddOption("Loud On", 1);
    CModeCategory* house = AddModeCategory("Whole House Mode");
    house->AddOption("Whole House Mode Off", 0);
    house->AddOption("Whole House Mode On", 1);
    CModeCategory* disturb = AddModeCategory("Do Not Disturb");
    disturb->AddOption("Do Not Disturb Off", 0);
    disturb->AddOption("Do Not Disturb On", 1);
}

CN4::~CN4() = default;

CKorbixI* CN4::Bus() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CKorbixI*>(bridge->DeviceInterface()) : nullptr;
}

void CN4::HoldOff(int ms) {
    m_nHoldOffMs = ms;
    m_holdOffTimer.Restart();
}

int CN4::DisplayVolume(int volume) { return N4Scale::DisplayVolume(volume); }

// ---- saved data and installation

void CN4::InstallEvents() {
    for (int z = 0; z < NZones(); ++z) CEventServer::CheckCommand(Zone(z)->ID(), 1334, kEventFamily, 1);
    CEventServer::CheckCommand(ID(), 1573, kEventFamily, 1);
}

void CN4::Install() {
    for (int z = 0; z < NZones(); ++z) {
        CAudioZone* zone = Zone(z);
        zone->SetID(CIDServer::NewID());
        zone->SetName(ZoneName(zone));
    }
    InstallEvents();
    for (int s = 0; s < MaxSources(); ++s) {
        Source(s)->SetID(CIDServer::NewID());
        Source(s)->SetConfigName(SourceName(Source(s)));
    }
    SelectBusBridge(ComponentType(), ID());
    CAudioZoneCtlr::Install();
}

int CN4::ReadData(CQMFile* file, int version) {
    std::int32_t reserved = 0;
    if (!file || !CAudioZoneCtlr::ReadData(file, version, kSources, NZones()) || !ReadClientData(file, version) ||
        !file->ReadInt(reserved))
        return 0;
    m_nReserved = reserved;
    CSystem* system = CSystem::Instance();
    for (int s = 0; s < MaxSources(); ++s) {
        if (Source(s)->ID() != kNoSourceId) continue;
        Source(s)->SetID(CIDServer::NewID());
        if (system) system->NotifyWrite();
    }
    CEventServer::DeleteCommand(ID(), 1574);
    InstallEvents();
    return 1;
}

int CN4::WriteData(CQMFile* file, int version) {
    return file && CAudioZoneCtlr::WriteData(file, version) && WriteClientData(file, version) && file->WriteInt(m_nReserved) ? 1 : 0;
}

// ---- the sense inputs

void CN4::AddInputs(CSenseInputs* inputs) {
    for (int k = 0; k < NChassis(); ++k)
        for (int i = 1; i <= kZonesPerChassis; ++i) {
            CQMString name(CQMSTRING_CHAR);
            name.Format("Sense Input Chassis %d:%d", k + 1, i);
            inputs->AddNewIO(name, 12 * k + i - 1);
        }
    for (int s = 1; s <= kSources; ++s) inputs->AddNewIO(Text("Audio Detect Source %d", s), kFirstAudioDetect + s - 1);
}

void CN4::OnPostSystemInit() {
    m_pSenseInputs = CSenseInputs::Find(CSenseInputs::kAmplifierType, *this);
    if (m_pSenseInputs) return;
    CSenseInputs* inputs = CSenseInputs::Create(CSenseInputs::kAmplifierType, *this);
    if (!inputs) return;
    AddInputs(inputs);
    m_pSenseInputs = inputs;
    CSystem::Instance()->NotifyWrite();
}

void CN4::UnInstall() {
    CAudioZoneCtlr::UnInstall();
    m_pSenseInputs = nullptr;
    CSenseInputs::Remove(CSenseInputs::kAmplifierType, *this);
}

// ---- commands

std::unique_ptr<CKorbixPacket> CN4::Packet(std::uint8_t subAddress, std::uint8_t first, std::uint8_t second, std::uint8_t third) {
    auto packet = std::make_unique<CKorbixPacket>();
    packet->destination = kDestination;
    packet->subAddress = subAddress;
    for (std::uint8_t byte : {first, second, third}) packet->payload.PushEscaped(byte);
    return packet;
}

bool CN4::Queue(std::uint8_t subAddress, std::uint8_t first, std::uint8_t second, std::uint8_t third) {
    CKorbixI* bus = Bus();
    if (!bus) return false;
    bus->QueuePacket(Packet(subAddress, first, second, third));
    return true;
}

void CN4::Power(int zone, bool on) {
    if (on) {
        if (CKorbixI* bus = Bus()) bus->QueueProcedure(std::make_unique<CN4TurnOnProc>(this, zone));
    } else {
        QueueZone(zone, 16);
    }
    m_powerTimer.Restart();
}

bool CN4::SetZoneSource(int zone, int source) {
    if (!Bus() || zone < 0 || zone >= NZones() || source < 0 || source >= kSources) return false;
    m_turnOnPending[static_cast<std::size_t>(zone)] = 1;
    CAudioZone* z = Zone(zone);
    if (!z->IsOn()) Power(zone, true);
    z->RegisterIsOn(1, 1);
    QueueZone(zone, static_cast<std::uint8_t>(48 + source));
    m_powerTimer.Restart();
    return true;
}

int CN4::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    return SetZoneSource(ZoneIndex(zone), SourceIndex(source)) ? 1 : 0;
}

int CN4::ZoneCommand(CAudioZone* zone, int command, int, int) {
    const int z = ZoneIndex(zone);
    if (!zone || z < 0) {
        AssertWrap(kSource, kNoZoneLine);
        return 0;
    }
    switch (command) {
        case kCmdMuteToggle:
            return zone->ActiveVolumeControl()->ToggleMute();
        case kCmdZoneOn:
            if (zone->SetDefaultSource()) return 1;
            Power(z, true);
            zone->RegisterIsOn(1, 1);
            return 1;
        case kCmdZoneOff:
            Power(z, false);
            zone->RegisterIsOn(0, 1);
            return 1;
        default:
            return 0;
    }
}

int CN4::SetMute(CAudioZone* zone, int mute) {
    const int z = ZoneIndex(zone);
    if (z < 0 || !zone->IsOn()) return 0;
    return QueueZone(z, mute ? 20 : 19) ? 1 : 0;
}

int CN4::SetZoneVolume(CAudioZone* zone, int volume) {
    const int z = ZoneIndex(zone);
    if (z < 0 || !zone->IsOn() || !Bus()) return 0;
    if (zone->MuteState() && volume > zone->RegisteredVolume()) {
        zone->RegisterMute(0);
        QueueZone(z, 19);
    }
    Queue(kLevelSub, 0, static_cast<std::uint8_t>(z + 1), static_cast<std::uint8_t>(volume * zone->MaxVolume() / 100));
    m_volumeTimers[static_cast<std::size_t>(z)].Restart();
    return 1;
}

int CN4::AdjustSound(CAudioZone* zone, int attribute, int percent) {
    const int z = ZoneIndex(zone);
    if (z < 0 || (attribute != 0 && attribute != 1)) return 0;
    return Queue(kLevelSub, static_cast<std::uint8_t>(attribute + 1), static_cast<std::uint8_t>(z + 1),
                 static_cast<std::uint8_t>(58 + percent * 12 / 100))
               ? 1
               : 0;
}

int CN4::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option);
    const int z = ZoneIndex(zone);
    static constexpr std::uint8_t kFirstCode[] = {22, 13, 10};
    if (category < 0 || category > 2 || z < 0) {
        AssertWrap(kSource, kListenModeLine);
        return 0;
    }
    CModeCategory* mode = ModeCategory(category);
    const std::uint8_t byte = mode ? mode->OptionBYTE(option) : 2;
    return QueueZone(z, static_cast<std::uint8_t>(kFirstCode[category] + (byte < 2 ? byte : 2))) ? 1 : 0;
}

int CN4::TurnOffAllZones() {
    CKorbixI* bus = Bus();
    if (!bus) return 0;
    bus->QueueProcedure(std::make_unique<CN4AllOffProc>(this));
    for (int z = 0; z < NZones(); ++z) Zone(z)->RegisterIsOn(0, 0);
    return 1;
}

// ---- global commands

bool CN4::HasPageGroups() const {
    for (int z = 0; z < NZones(); ++z)
        if (Zone(z)->m_nZnPageGroup & kHigherPageGroups) return true;
    return false;
}

int CN4::NGlobalCommands() { return HasPageGroups() ? 13 : 6; }

namespace {

struct GlobalCommand {
    const char* name;
    int code;  // -1: all zones off
};
constexpr GlobalCommand kPlainCommands[] = {{"All Zones Off", -1}, {"Page Off", 4},    {"Page On", 5},
                                            {"Page Toggle", 6},    {"Doorbell On", 8}, {"Doorbell Off", 7}};
constexpr GlobalCommand kGroupCommands[] = {{"All Zones Off", -1}, {"Page Off", 4}, {"Doorbell On", 8}, {"Doorbell Off", 7}};
constexpr int kGroupCommandCount = 4;
constexpr int kPageOnGroup = 0x90;

}  // namespace

CQMString CN4::GlobalCommandName(int index) {
    if (index < 0 || index >= NGlobalCommands()) return CQMString("ERROR");
    if (!HasPageGroups()) return CQMString(kPlainCommands[index].name);
    if (index < kGroupCommandCount) return CQMString(kGroupCommands[index].name);
    return Text("Page On Group %d", index - kGroupCommandCount + 1);
}

int CN4::ExecuteGlobalCommand(int index) {
    if (!Bus() || index < 0 || index >= NGlobalCommands()) return 0;
    int code = 0;
    if (!HasPageGroups()) code = kPlainCommands[index].code;
    else if (index < kGroupCommandCount) code = kGroupCommands[index].code;
    else code = kPageOnGroup + index - kGroupCommandCount;
    if (code < 0) return TurnOffAllZones();
    return QueueGlobal(static_cast<std::uint8_t>(code)) ? 1 : 0;
}
