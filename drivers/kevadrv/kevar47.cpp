/*
 * Builds the zones, sources and modes of a zone controller from its component type, and saves and
 * restores them. The constructor fixes family, chassis count and command prefix; Construct then
 * derives the feature word, the counts and the starting values from these. Ids come later: Install
 * hands them out to a new controller, while ReadData restores a stored one and fills in source ids
 * that are absent. Both paths register the same event commands, so a change to one belongs in the
 * other too.
 */
#include "drivers/kevadrv/kevar47.h"

#include "common/qmfile.h"
#include "drivers/kevadrv/kevar47features.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/kevatypes.h"
#include "drivers/kevadrv/r47zone.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// The words differ in more than size: LED brightness, display timeout, group and local input level
// are R47 only, while balance, page groups, doorbell and triggers are R39 only. Construct and the
// configuration pages both test these bits, so a change here also changes what a page reply
// carries.
constexpr int kR47Features = 0x2B7FF;
constexpr int kR39Features = 0x748FF;

// Numbers(1, 3) gives "1,2,3"; the first item goes in without a comma, and a range with from above
// to gives an empty list.
CQMString Numbers(int from, int to) {
    CQMString list(CQMSTRING_CHAR);
    for (int n = from; n <= to; ++n) {
        CQMString item = KevaFormat(n == from ? "%d" : ",%d", n);
        list = list + item;
    }
    return list;
}

// The type decides the family and the number of chassis.
int ChassisOf(int typeId) {
    // Types not listed count as one chassis. 10077 therefore means an R39 with two chassis,
    // because the constructor takes 10076 and above as R39.
    switch (typeId) {
        case 10012: case 10077: return 2;
        case 10013: case 10078: return 3;
        case 10014: case 10079: return 4;
        default: return 1;
    }
}

}  // namespace

// The prefix asks IsR47(), which reads m_family, so m_family has to stay declared ahead of
// m_prefix in the class.
CKEVAR47::CKEVAR47(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CTraceProducer(def ? def->TypeName() : CQMString()),
      m_family(ComponentType() >= 10076 ? Family::R39 : Family::R47),
      m_nChassis(ChassisOf(ComponentType())),
      m_prefix(IsR47() ? "&R47," : "&R39,") {
    Construct();
}

void CKEVAR47::Construct() {
    m_nFeatures = IsR47() ? kR47Features : kR39Features;
    // Two chassis make 16 zones on an R47 and 12 on an R39.
    const int zones = m_nChassis * ZonesPerChassis();
    for (int z = 0; z < zones; ++z) {
        auto* zone = new CR47Zone(this);
        AddZone(zone);
        if (m_nFeatures & kGroup) zone->m_groupValidValues = Numbers(1, 16);
        if (m_nFeatures & kBalance) zone->m_balanceValidValues = Numbers(-31, 31);
        if (m_nFeatures & kLocalInputLevel) {
            zone->m_audioInputValidValues = "-6,-5,-4,-3,-2,-1,+0,+1,+2,+3,+4,+5,+6";
            zone->m_audioInputValue = "+0";
        }
        if (m_nFeatures & kPageGroups) {
            zone->m_znPageGroupingValidValues = Numbers(1, 8);
            zone->m_nZnPageGroup = 1;
        }
        if (m_nFeatures & kDoorbell) {
            zone->m_nZnDB = 1;
            zone->m_nZnDBVolume = 75;
        }
    }
    // An R47 has one local source per zone behind its 12 shared ones: one chassis gives 20
    // sources, and index 12 + z belongs to zone index z. An R39 has just its 8 shared sources.
    const int sources = IsR47() ? zones + SharedSources() : SharedSources();
    for (int s = 0; s < sources; ++s) {
        auto* source = new CAudioSource;
        source->SetConfigName(CleanName(source->ConfigName()));
        AddSource(source);
        if (m_nFeatures & kInputLevel) {
            source->SetAudioInputValidValues(IsR47() ? "-6,-5,-4,-3,-2,-1,+0,+1,+2,+3,+4,+5,+6"
                                                     : "-6,-5,-4,-3,-2,-1,0,1,2,3,4,5,6,7,8,9");
            source->SetAudioInputValue(IsR47() ? "+0" : "0");
        }
        if (m_nFeatures & kIRRouting) {
            int routing = source->IRPortRouting();
            GetBitIndex(routing, s, 1);
            source->SetIRPortRouting(routing);
        }
    }
    m_nBaseSettings[0] = SharedSources();
    if (m_nFeatures & kLEDBrightness) m_ledBrightness = "1";
    if (m_nFeatures & kDisplayTimeout) m_displayTimeout = "5";
    if (m_nFeatures & kVideoProgramming) m_nVideoProgramming = 0;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 1;
    m_nBaseSettings[3] = 13;
    SetComponentFlags(ComponentFlags() | 0x40000000);
    m_bPollRequest = 1;
    AddModeCategories();
}

void CKEVAR47::AddModeCategories() {
    CModeCategory* first = AddModeCategory(IsR47() ? "DRC" : "Loudness");
    first->AddOption(IsR47() ? "DRC Off" : "Loud Off", 0);
    first->AddOption(IsR47() ? "DRC On" : "Loud On", 1);
    CModeCategory* house = AddModeCategory("Whole House Mode");
    house->AddOption("Whole House Mode Off", 0);
    house->AddOption("Whole House Mode On", 1);
    CModeCategory* disturb = AddModeCategory("Do Not Disturb");
    disturb->AddOption("Do Not Disturb Off", 0);
    disturb->AddOption("Do Not Disturb On", 1);
}

// The cast holds because Construct adds only CR47Zone objects.
CR47Zone* CKEVAR47::R47Zone(int index) const { return static_cast<CR47Zone*>(Zone(index)); }

CQMString CKEVAR47::CleanName(const CQMString& name) { return IsR47() ? name : CAudioZoneCtlr::CleanName(name); }

CQMString CKEVAR47::SourceName(CAudioSource* source) {
    const int index = SourceIndex(source);
    if (!IsR47() || index <= 11) return CAudioZoneCtlr::SourceName(source);
    // Index 12, the first local source, becomes "Zone 1 Local Source".
    return KevaFormat("Zone %d Local Source", index - 11);
}

int CKEVAR47::LocalZoneIDForSource(CAudioSource* source) {
    const int index = SourceIndex(source);
    CAudioZone* zone = IsR47() && index > 11 ? Zone(index - 12) : nullptr;
    return zone ? zone->ID() : CAudioSource::kNoComponent;
}

int CKEVAR47::GetConfigInt(CAudioZone* zone, int key) {
    const int z = ZoneIndex(zone);
    return key == kTriggerKey && z >= 0 && z < kMaxZones ? m_triggers[z] : 0;
}

void CKEVAR47::SetConfigInt(CAudioZone* zone, int key, int value) {
    // Only the low byte is kept, so 0x1FF is stored as 0xFF; other keys and zones outside the
    // table are ignored.
    const int z = ZoneIndex(zone);
    if (key == kTriggerKey && z >= 0 && z < kMaxZones) m_triggers[z] = static_cast<std::uint8_t>(value & 0xFF);
}

// ReadData takes the parts back in this same order, and the first part that fails ends the write.
int CKEVAR47::WriteData(CQMFile* file, int version) {
    return CBridgeClient::WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) &&
                   file->WriteInt(m_nSavedSetting) && file->WriteBytes(m_triggers, kMaxZones)
               ? 1
               : 0;
}

int CKEVAR47::ReadData(CQMFile* file, int version) {
    if (!CBridgeClient::ReadClientData(file, version)) return 0;
    // The number of stored sources depends on the file version: 12 for both families before 214,
    // then 8 for an R39 and 13 for an R47, and from 246 on an R47 stores all of them, 20 with one
    // chassis.
    int sources = IsR47() ? 13 : 8;
    if (version < 214) sources = 12;
    else if (IsR47() && version >= 246) sources = NZones() + 12;
    if (!CAudioZoneCtlr::ReadData(file, version, sources, -1)) return 0;
    CSystem* system = CSystem::Instance();
    for (int s = 0; s < MaxSources(); ++s) {
        if (Source(s)->ID() != CAudioSource::kNoComponent) continue;
        Source(s)->SetID(CIDServer::NewID());
        if (system) system->NotifyWrite();
    }
    // Files before 224 have no such setting and leave it 0, not the 1 of a new controller; files
    // before 339 leave the triggers as they are.
    std::int32_t saved = 0;
    if (version >= 224 && !file->ReadInt(saved)) return 0;
    m_nSavedSetting = saved;
    if (version >= 339 && !file->ReadBytes(m_triggers, kMaxZones)) return 0;
    for (int z = 0; z < NZones(); ++z) {
        CEventServer::CheckCommand(Zone(z)->ID(), 1334, kKevaEventFamily, 1);
        CEventServer::DeleteCommand(Zone(z)->ID(), 1574);
    }
    CEventServer::CheckCommand(ID(), 1574, kKevaEventFamily, 1);
    CEventServer::CheckCommand(ID(), 1573, kKevaEventFamily, 1);
    return 1;
}

void CKEVAR47::Install() {
    CEventServer::CheckCommand(ID(), 1574, kKevaEventFamily, 1);
    for (int z = 0; z < NZones(); ++z) {
        CAudioZone* zone = Zone(z);
        // The id is set first because the command below is registered under it.
        zone->SetID(CIDServer::NewID());
        zone->SetName(ZoneName(zone));
        CEventServer::CheckCommand(zone->ID(), 1334, kKevaEventFamily, 1);
    }
    CEventServer::CheckCommand(ID(), 1573, kKevaEventFamily, 1);
    for (int s = 0; s < MaxSources(); ++s) {
        Source(s)->SetID(CIDServer::NewID());
        Source(s)->SetConfigName(SourceName(Source(s)));
    }
    CAudioZoneCtlr::Install();
}
