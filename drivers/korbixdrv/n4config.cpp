// The amplifier's configuration memory as the configuration clients see it: the images against
// the zone and source settings, the requests that start the procedures, and the replies.
#include <cstdlib>
#include <memory>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/n4procs.h"
#include "drivers/korbixdrv/n4volume.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "n4config";
constexpr int kLine = 16;
constexpr int kNames = 256;
constexpr int kSourceLines = 512;
constexpr int kNameChars = 15;
constexpr int kGainOffset = 6;
constexpr const char* kPending = "Operation Pending... Please Wait";

void BroadcastPending(CKorbixI* bus) {
    if (bus->QueuedProcedures() < 2) return;
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(0, CQMString(kPending), 0);
}

}  // namespace

void CN4::ApplyImagesToSettings(const std::array<bool, kMaxChassis>& read) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    // A chassis that was not read holds no values of the amplifier's: its settings stay.
    if (read[0])
        for (int s = 0; s < kSources; ++s) {
            const std::uint8_t* line = m_images[0].data() + kSourceLines + kLine * s;
            CAudioSource* source = Source(s);
            if (m_nFeatures & kIRRouting) source->SetIRPortRouting(line[0]);
            if (m_nFeatures & kInputGain) {
                CQMString value(CQMSTRING_CHAR);
                value.Format("%d", line[1] - kGainOffset);
                source->SetAudioInputValue(value);
            }
        }
    for (int z = 0; z < NZones(); ++z) {
        const int k = z / kZonesPerChassis;
        if (!read[static_cast<std::size_t>(k)]) continue;
        const std::uint8_t* line = m_images[static_cast<std::size_t>(k)].data() + kLine * (z % kZonesPerChassis);
        CAudioZone* zone = Zone(z);
        if (m_nFeatures & kMaxVolume) zone->SetMaxVolume(N4Scale::RawToPercent(line[4]));
        if (m_nFeatures & kMaxTurnOn) zone->m_nMaxVolTurnOn = N4Scale::RawToPercent(line[6]);
        if (m_nFeatures & kMinTurnOn) zone->m_nMinVolTurnOn = N4Scale::RawToPercent(line[5]);
        if (m_nFeatures & kPageTurnOn) zone->m_nPageVolTurnOn = N4Scale::RawToPercent(line[2]);
        if (m_nFeatures & kWholeHouse) zone->m_nWHM = line[10] & 3;
        if (m_nFeatures & kBalance) {
            if (line[9] == 0) zone->m_nBalance = line[8];
            else if (line[8] == 0) zone->m_nBalance = -line[9];
        }
        if (m_nFeatures & kPageGroup) zone->m_nZnPageGroup = line[13] | (line[14] & 7) << 8;
        if (m_nFeatures & kDoorbell) {
            zone->m_nZnDB = (line[14] >> 2) & 1;
            zone->m_nZnDBVolume = N4Scale::RawToPercent(line[3]);
        }
    }
}

void CN4::ApplySourcesToImages() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (int k = 0; k < NChassis(); ++k)
        for (int s = 0; s < kSources; ++s) {
            std::uint8_t* line = m_images[static_cast<std::size_t>(k)].data() + kSourceLines + kLine * s;
            CAudioSource* source = Source(s);
            if (m_nFeatures & kIRRouting) line[0] = static_cast<std::uint8_t>(source->IRPortRouting());
            if (m_nFeatures & kInputGain)
                line[1] = static_cast<std::uint8_t>(std::atoi(NarrowText(source->AudioInputValue()).c_str()) + kGainOffset);
        }
}

void CN4::ApplyZonesToImages() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (int z = 0; z < NZones(); ++z) {
        Image& image = m_images[static_cast<std::size_t>(z / kZonesPerChassis)];
        std::uint8_t* line = image.data() + kLine * (z % kZonesPerChassis);
        CAudioZone* zone = Zone(z);
        line[2] = static_cast<std::uint8_t>(N4Scale::PercentToRaw(zone->m_nPageVolTurnOn));
        line[3] = static_cast<std::uint8_t>(N4Scale::PercentToRaw(zone->m_nZnDBVolume));
        line[4] = static_cast<std::uint8_t>(N4Scale::PercentToRaw(zone->MaxVolume()));
        line[5] = static_cast<std::uint8_t>(N4Scale::PercentToRaw(zone->m_nMinVolTurnOn));
        line[6] = static_cast<std::uint8_t>(N4Scale::PercentToRaw(zone->m_nMaxVolTurnOn));
        line[7] = 0;
        line[8] = static_cast<std::uint8_t>(zone->m_nBalance > 0 ? zone->m_nBalance : 0);
        line[9] = static_cast<std::uint8_t>(zone->m_nBalance < 0 ? -zone->m_nBalance : 0);
        line[10] = static_cast<std::uint8_t>(zone->m_nWHM & 3);
        line[11] &= 0xFC;
        line[12] &= 0xFC;
        line[13] = static_cast<std::uint8_t>(zone->m_nZnPageGroup & 0xFF);
        line[14] = static_cast<std::uint8_t>((line[14] & ~7) | ((zone->m_nZnPageGroup >> 8) & 7));
        line[14] = static_cast<std::uint8_t>(zone->m_nZnDB ? line[14] | 4 : line[14] & ~4);
        CQMString name = zone->Name();
        name.TrimLeft(" ");
        name.TrimRight(" ");
        const std::string text = NarrowText(name).substr(0, kNameChars);
        std::uint8_t* field = image.data() + kNames + kLine * (z % kZonesPerChassis);
        for (std::size_t i = 0; i < text.size(); ++i) field[i] = static_cast<std::uint8_t>(text[i]);
        field[text.size()] = 0;
    }
}

void CN4::PutSources(CQMMSG& record) {
    record.PutInt(kSources);
    for (int s = 0; s < kSources; ++s) {
        CAudioSource* source = Source(s);
        record.PutString(SourceName(source));
        if (m_nFeatures & kIRRouting) record.PutInt(source->IRPortRouting());
        if (m_nFeatures & kInputGain) record.PutString(source->AudioInputValue());
    }
}

void CN4::PutZones(CQMMSG& record) {
    for (int z = 0; z < NZones(); ++z) {
        CAudioZone* zone = Zone(z);
        record.PutString(zone->Name());
        const std::pair<int, int> settings[] = {
            {kMaxVolume, zone->MaxVolume()},        {kMaxTurnOn, zone->m_nMaxVolTurnOn}, {kMinTurnOn, zone->m_nMinVolTurnOn},
            {kPageTurnOn, zone->m_nPageVolTurnOn}, {kWholeHouse, zone->m_nWHM},        {kGroup, zone->m_nGroup},
            {kBalance, zone->m_nBalance},          {kPageGroup, zone->m_nZnPageGroup}};
        for (const auto& [flag, value] : settings)
            if (m_nFeatures & flag) record.PutInt(value);
        if (m_nFeatures & kDoorbell) {
            record.PutInt(zone->m_nZnDB);
            record.PutInt(zone->m_nZnDBVolume);
        }
    }
}

void CN4::Reply(CServerClient* client, std::int16_t sinkId, int messageId, bool success) {
    CQMMSG record(sinkId, static_cast<std::int16_t>(messageId + 1));
    record.PutInt(success ? 1 : 0);
    if (messageId == kSourcesPage) PutSources(record);
    else if (messageId == kZonesPage) PutZones(record);
    CServerHost::SendToClient(client, sinkId, record);
}

int CN4::LoadConfigData(int messageId, CServerClient* client, std::int16_t sinkId, void*) {
    CKorbixI* bus = Bus();
    if (!bus) return 0;
    const CN4ReadE2Memory::Request request{client, sinkId, messageId};
    if (bus->JoinQueued<CN4ReadE2Memory>(this, [&](CN4ReadE2Memory& read) { read.AddRequest(request); })) return 1;
    auto read = std::make_unique<CN4ReadE2Memory>(this);
    read->AddRequest(request);
    bus->QueueProcedure(std::move(read));
    BroadcastPending(bus);
    return 1;
}

void CN4::NotifyAZCConfigChanged(int, CQMMSG*, CServerClient*, std::int16_t, CQMObList*) {
    CKorbixI* bus = Bus();
    if (!bus) return;
    if (bus->JoinQueued<CN4WriteE2Memory>(this)) return;
    bus->QueueProcedure(std::make_unique<CN4WriteE2Memory>(this));
    BroadcastPending(bus);
}
