// The controller's names and setup memory: uploaded after a reset, kept in the cache file and
// applied to the security component's partitions, zones and code table.
#include <cstdio>
#include <filesystem>

#include "drivers/haidrv/haiinterface.h"
#include "drivers/haidrv/hailightingcontroller.h"
#include "drivers/haidrv/haireplies.h"
#include "drivers/haidrv/haisecurity.h"
#include "drivers/haidrv/haitstat.h"
#include "platform/rootfolder.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = ".\\haii.cpp";
constexpr int kNoSetupLine = 2980;
constexpr int kNoLightingFamilyLine = 2261;
constexpr int kNoLightingControllerLine = 2272;
constexpr int kLightingFamily = 1;
constexpr int kClimateFamily = 4;
constexpr int kNoClimateFamilyLine = 2318;
constexpr int kNoThermostatLine = 2325;
constexpr int kFactoryMode = 1;
constexpr int kMaxPartitionNumber = 16;
constexpr int kAreaBits = 8;
enum { kZoneName = 1, kUnitName = 2, kButtonName = 3, kThermostatName = 6, kMessageName = 7 };

void NotifyAll() {
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
        system->NotifyInterfaceChanged();
    }
}

}  // namespace

void CHAIInterface::HandleNameRecord(const std::uint8_t* frame, int length) {
    Trace("NAME DATA: %s", HAIHex(frame, length + 4).c_str());
    if (const std::optional<HAINameRecord> record = HAIParseNameRecord(frame, length)) ApplyName(record->type, record->number, record->name);
    Acknowledge();
}

void CHAIInterface::Acknowledge() { QueueMessage(std::make_unique<CHAIMessage>(CHAIMessage::kAcknowledge)); }

void CHAIInterface::ApplyName(int type, int number, const std::string& name) {
    CHAISecurity* security = SecurityComponent();
    switch (type) {
    case kZoneName: {
        if (!security) return;
        CSecZone* zone = security->ZoneByCtlrID(number);
        if (!zone) {
            zone = security->AddNewZone();
            if (!zone) return;
            zone->CtlrZone(number);
            zone->AlwaysBypassable(true);
            zone->Name(CQMString(name.c_str()), 1);
        } else if (zone->Name().IsEmpty()) {
            zone->Name(CQMString(name.c_str()), 1);
        }
        NotifyAll();
        return;
    }
    case kButtonName:
        if (security) security->ButtonName(number, name);
        return;
    case kMessageName:
        if (security) security->MessageName(number, name);
        return;
    case kUnitName: {
        auto* lighting = LightingController();
        if (!lighting)
            lighting = dynamic_cast<CHAILightingController*>(
                AddComponent(kLightingFamily, CHAILightingController::kType, "HAI Lighting", 1, kNoLightingFamilyLine, kNoLightingControllerLine));
        if (lighting) lighting->AddUnitName(number, name);
        return;
    }
    case kThermostatName:
        if (!ThermostatByNetID(number)) AddComponent(kClimateFamily, CHAITStat::kType, name, number, kNoClimateFamilyLine, kNoThermostatLine);
        return;
    default:
        return;
    }
}

CSystemComponent* CHAIInterface::AddComponent(int familyNumber, int type, const std::string& name, int netId, int noFamilyLine, int failedLine) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(familyNumber) : nullptr;
    if (!family) {
        AssertWrap(kSource, noFamilyLine);
        return nullptr;
    }
    CSystemComponent* component = family->AddNewComponent(type, CQMString(name.c_str()), kFactoryMode);
    auto* client = dynamic_cast<CBridgeClient*>(component);
    if (!client) {
        AssertWrap(kSource, failedLine);
        return nullptr;
    }
    if (component->ID() == 0) component->SetID(CIDServer::NewID());
    client->SetDeviceNetID(netId);
    component->Install();
    AddClient(client);
    client->SetBridge(CommThread());
    component->OnComponentInit();
    NotifyAll();
    return component;
}

void CHAIInterface::StoreSetupBlock(const std::uint8_t* frame, int length) {
    Trace("Setup Data");
    m_bSetupPending = false;
    m_bSetupInProgress = true;
    if (m_setup.empty()) m_setup.assign(kHAISetupSize, 0);
    const int address = frame[3] << 8 | frame[4];
    for (int i = 0; i < length - 3 && address + i < kHAISetupSize; ++i) m_setup[static_cast<std::size_t>(address + i)] = frame[5 + i];
    Acknowledge();
}

bool CHAIInterface::EndOfData() {
    if (m_bSetupInProgress) {
        Trace("Setup Data Complete!");
        m_bSetupInProgress = false;
        SaveCache();
        ApplySetup();
    }
    if (!m_bNamesInProgress) return false;
    Trace("Name Data End");
    m_bNamesWanted = false;
    m_bNamesInProgress = false;
    m_bSetupPending = true;
    return true;
}

std::string CHAIInterface::CachePath() const {
    const CBridge* bridge = CommThread();
    char name[32];
    std::snprintf(name, sizeof name, "HAI%04d.DAT", bridge ? BridgeID() : 1);
    return (platform::MapPath(u"C:\\QUILLMONT\\HAI") / name).string();
}

bool CHAIInterface::SaveCache() {
    if (m_setup.empty()) {
        AssertWrap(kSource, kNoSetupLine);
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(CachePath()).parent_path(), error);
    if (HAIWriteCache(CachePath(), m_nModel, m_setup)) return true;
    Trace("The setup cache could not be written");
    return false;
}

bool CHAIInterface::LoadCache() {
    m_setup.clear();
    std::optional<HAICache> cache = HAIReadCache(CachePath());
    if (!cache) return false;
    m_nModel = cache->model;
    m_setup = std::move(cache->setup);
    return true;
}

void CHAIInterface::ApplySetup() {
    CHAISecurity* security = SecurityComponent();
    const std::optional<HAISetupLayout> layout = HAISetupLayoutOf(m_nModel);
    if (!security || !layout || m_setup.empty()) {
        m_setup.clear();
        return;
    }
    const int areas = HAISetupAreaCount(m_setup, *layout);
    for (int i = 0; i < 16; ++i) m_unitGroups[static_cast<std::size_t>(i)] = m_setup[static_cast<std::size_t>(layout->unitGroups + i)];
    CHAILightingController* lighting = LightingController();
    bool changed = lighting && lighting->ApplyUnitGroups(m_unitGroups.data());
    while (security->NPartitions() < areas) {
        int number = 1;
        while (number <= kMaxPartitionNumber && security->PartitionByCtlrID(number)) ++number;
        if (number > kMaxPartitionNumber || !security->AddPartition(number)) break;
        changed = true;
    }
    for (int number = 1; number <= Figures().zones; ++number) {
        CSecZone* zone = security->ZoneByCtlrID(number);
        if (!zone) continue;
        CHAISecurity::ZoneSetup setup = security->SetupOf(number);
        const std::uint8_t type = HAISetupZoneType(m_setup, *layout, number);
        changed = changed || setup.type != type;
        setup.type = type;
        const std::uint8_t zoneAreas = HAISetupZoneAreas(m_setup, *layout, number);
        if (setup.known && setup.areas == zoneAreas) {
            security->SetSetupOf(number, setup);
            continue;
        }
        zone->RemoveAllPartitions();
        for (int area = 1; area <= kAreaBits; ++area)
            if (zoneAreas >> (area - 1) & 1)
                if (CSecPartition* partition = security->PartitionByCtlrID(area); partition && !CHAISecurity::IsNumericType(type))
                    zone->AddToPartition(partition->ID());
        setup.areas = zoneAreas;
        setup.known = true;
        security->SetSetupOf(number, setup);
        changed = true;
    }
    {
        CQMCriticalLock lock(*this, "haii", __LINE__);
        m_userCodes = HAISetupUserCodes(m_setup, *layout);
    }
    m_setup.clear();
    m_setup.shrink_to_fit();
    if (changed) NotifyAll();
}
