// The matrix's configuration: its saved data, the custom data it exchanges with the
// configuration clients, its zone and source counts and the memory procedures it queues.
#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/w3434f.h"
#include "drivers/korbixdrv/w3434fzone.h"
#include "drivers/korbixdrv/w3434procs.h"
#include "varkel/house/idserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "w3434fconfig";
constexpr int kTooManyUnitsLine = 30;
constexpr int kUnitBlocksVersion = 365;
constexpr int kZoneNumbersVersion = 368;
constexpr int kZoneLinesVersion = 363;
// Counts a saved or sent configuration can hold; more is damage.
constexpr int kMaxZones = 2 * CW3434F::kMaxUnits * CW3434F::kLineBytes;
constexpr int kMaxSources = 256;
constexpr int kMaxNames = 32 * CW3434F::kMaxUnits;
constexpr std::uint8_t kInUse = 0x81;
constexpr std::uint8_t kNoZoneNumber = 255;
constexpr const char* kPending = "Operation Pending... Please Wait";

int CutUnits(std::int32_t units) {
    if (units <= CW3434F::kMaxUnits) return std::max(units, 1);
    AssertWrap(kSource, kTooManyUnitsLine);
    return CW3434F::kMaxUnits;
}

bool ReadBlock(CQMFile* file, std::uint8_t* bytes, int n) { return file->ReadBytes(bytes, n) != 0; }

void Pending() {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(0, CQMString(kPending), 1);
}

}  // namespace

// ---- counts

int CW3434F::ResetNZones(int n) {
    n = std::clamp(n, 1, kMaxZones);
    const int change = n - NZones();
    while (NZones() < n) {
        NewZone(NZones() + 1);
        CAudioZone* zone = Zone(NZones() - 1);
        zone->SetID(CIDServer::NewID());
        zone->SetLogicalID(NZones() - 1);
        zone->RegisterEventServer();
    }
    while (NZones() > n) RemoveLastZone();
    ResizeArrays();
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
    }
    return change;
}

int CW3434F::ResetNSources(int n) {
    n = std::clamp(n, 1, kMaxSources);
    const int change = n - MaxSources();
    while (MaxSources() < n) {
        NewSource(MaxSources() + 1);
        Source(MaxSources() - 1)->SetID(CIDServer::NewID());
    }
    while (MaxSources() > n) RemoveLastSource();
    return change;
}

// ---- zone settings from the arrays and the images

void CW3434F::ApplyArraysToZones() {
    for (int z = 0; z < NZones(); ++z) {
        CW3434FZone* zone = MatrixZone(z);
        const auto at = static_cast<std::size_t>(z);
        zone->SetMaxVolume(Array(4)[at]);
        zone->m_nWHM = Array(2)[at];
        zone->m_nGroup = Array(3)[at];
    }
}

void CW3434F::DeriveUnitBlocks() {
    m_unitBlocks = {};
    for (int line = 0; line < kBlockBytes; line += kLineBytes) {
        const std::uint8_t* l = m_unitMap.data() + line;
        const int u = l[0] - 1;
        if (u < 0 || u >= kMaxUnits) continue;
        const auto at = static_cast<std::size_t>(u);
        m_unitBlocks[0][at] = l[2] == 1 || l[2] == 2 ? 2 : l[2] == 3 ? 1 : 0;
        m_unitBlocks[1][at] = l[3];
        m_unitBlocks[2][at] = l[1];
    }
}

void CW3434F::ResizeNames() {
    m_names.resize(static_cast<std::size_t>(m_nUnits * (IsDual() ? 32 : 16)), CQMString(CQMSTRING_CHAR));
}

// ---- saved data

int CW3434F::WriteData(CQMFile* file, int version) {
    if (!file || !WriteClientData(file, version) || !file->WriteInt(m_nUnits) || !file->WriteInt(MaxSources()) ||
        !file->WriteInt(NZones()) || !CAudioZoneCtlr::WriteData(file, version))
        return 0;
    if (version >= kZoneLinesVersion)
        for (int z = 0; z < NZones(); ++z)
            if (!file->WriteInt(MatrixZone(z)->m_nUnit) || !file->WriteInt(MatrixZone(z)->m_nOutput)) return 0;
    if (!file->WriteInt(m_nSettingA) || !file->WriteInt(m_nSettingB) || !file->WriteBytes(m_unitMap.data(), kBlockBytes)) return 0;
    for (const Block& image : m_images)
        if (!file->WriteBytes(image.data(), kBlockBytes)) return 0;
    if (!file->WriteInt(NZones())) return 0;
    for (const auto& array : m_arrays)
        if (!array.empty() && !file->WriteBytes(array.data(), static_cast<int>(array.size()))) return 0;
    ResizeNames();
    if (!file->WriteInt(static_cast<int>(m_names.size()))) return 0;
    for (const CQMString& name : m_names)
        if (!file->WriteString(name)) return 0;
    if (version >= kUnitBlocksVersion)
        for (const auto& block : m_unitBlocks)
            if (!file->WriteBytes(block.data(), kLineBytes)) return 0;
    return 1;
}

bool CW3434F::ReadArrays(CQMFile* file, int n) {
    for (int a = 1; a <= kArrays; ++a) {
        std::vector<std::uint8_t>& array = Array(a);
        const int length = a == 12 ? 2 * n : n;
        array.assign(static_cast<std::size_t>(std::max(length, a == 12 ? 2 * NZones() : NZones())), 0);
        if (!ReadBlock(file, array.data(), length)) return false;
    }
    return true;
}

bool CW3434F::ReadNames(CQMFile* file) {
    std::int32_t count = 0;
    if (!file->ReadInt(count) || count < 0 || count > kMaxNames) return false;
    m_names.assign(static_cast<std::size_t>(count), CQMString(CQMSTRING_CHAR));
    for (CQMString& name : m_names)
        if (!file->ReadString(name)) return false;
    return true;
}

int CW3434F::ReadData(CQMFile* file, int version) {
    std::int32_t units = 0, sources = 0, zones = 0, a = 0, b = 0, n = 0;
    if (!file || !ReadClientData(file, version) || !file->ReadInt(units) || !file->ReadInt(sources) || !file->ReadInt(zones) ||
        sources < 1 || sources > kMaxSources || zones < 1 || zones > kMaxZones)
        return 0;
    while (MaxSources() < sources) NewSource(MaxSources() + 1);
    while (MaxSources() > sources) RemoveLastSource();
    while (NZones() < zones) NewZone(NZones() + 1);
    while (NZones() > zones) RemoveLastZone();
    if (!CAudioZoneCtlr::ReadData(file, version)) return 0;
    if (version >= kZoneLinesVersion)
        for (int z = 0; z < NZones(); ++z) {
            std::int32_t unit = 0, output = 0;
            if (!file->ReadInt(unit) || !file->ReadInt(output)) return 0;
            MatrixZone(z)->m_nUnit = unit;
            MatrixZone(z)->m_nOutput = output;
        }
    ResizeUnits(CutUnits(units));
    if (!file->ReadInt(a) || !file->ReadInt(b) || !ReadBlock(file, m_unitMap.data(), kBlockBytes)) return 0;
    m_nSettingA = a;
    m_nSettingB = b;
    for (Block& image : m_images)
        if (!ReadBlock(file, image.data(), kBlockBytes)) return 0;
    if (!file->ReadInt(n) || n < 0 || n > kMaxZones) return 0;
    if (n > 0 && !ReadArrays(file, n)) return 0;
    ResizeArrays();
    if (!ReadNames(file)) return 0;
    if (version >= kUnitBlocksVersion) {
        for (auto& block : m_unitBlocks)
            if (!ReadBlock(file, block.data(), kLineBytes)) return 0;
    } else {
        DeriveUnitBlocks();
    }
    if (version <= kZoneNumbersVersion) {
        // Older files numbered the zones the other way round: the zone a number names is marked.
        std::vector<std::uint8_t>& numbers = Array(1);
        for (int z = 0; z < NZones(); ++z) {
            const int g = numbers[static_cast<std::size_t>(z)];
            if (g >= 1 && g <= kMaxZoneNumber && g <= n) numbers[static_cast<std::size_t>(g - 1)] = kNoZoneNumber;
        }
    }
    ApplyArraysToZones();
    RegisterEventServer();
    return 1;
}

// ---- custom data

void CW3434F::PutArrays(CQMMSG* reply) {
    reply->PutInt(NZones());
    for (const auto& array : m_arrays) reply->PutData(array.data(), static_cast<int>(array.size()));
}

void CW3434F::GetCustomData(CQMMSG* request, CQMMSG* reply) {
    std::int32_t kind = -1;
    if (!request || !reply || !request->GetInt(&kind) || kind != 0) return;
    if (TraceOn()) Trace("QMM_AUDIO_GETCUSTOMDATAQ(%d)", kind);
    reply->PutInt(m_nUnits);
    reply->PutInt(m_nSettingA);
    reply->PutInt(m_nSettingB);
    reply->PutData(m_unitMap.data(), kBlockBytes);
    for (const Block& image : m_images) reply->PutData(image.data(), kBlockBytes);
    reply->PutInt(1);
    for (const auto& block : m_unitBlocks) reply->PutData(block.data(), kLineBytes);
    PutArrays(reply);
    ResizeNames();
    reply->PutInt(static_cast<int>(m_names.size()));
    for (const CQMString& name : m_names) reply->PutString(name);
}

void CW3434F::SetCustomData(CQMMSG* record) {
    std::int32_t units = 0, skipped = 0, a = 0, b = 0, hasMap = 0, images = 0, hasBlocks = 0, n = 0, names = 0;
    if (!record || !record->GetInt(&units) || !record->GetInt(&skipped) || !record->GetInt(&a) || !record->GetInt(&b) ||
        !record->GetInt(&hasMap))
        return;
    ResizeUnits(CutUnits(units));
    m_nSettingA = a;
    m_nSettingB = b;
    if (hasMap > 0 && !record->GetData(m_unitMap.data(), kBlockBytes)) return;
    if (!record->GetInt(&images) || images < 0 || images > kMaxUnits) return;
    for (int i = 0; i < images; ++i) {
        Block image{};
        if (!record->GetData(image.data(), kBlockBytes)) return;
        if (i < m_nUnits) m_images[static_cast<std::size_t>(i)] = image;
    }
    if (!record->GetInt(&hasBlocks)) return;
    for (auto& block : m_unitBlocks)
        if (hasBlocks > 0 && !record->GetData(block.data(), kLineBytes)) return;
    if (!record->GetInt(&n) || n < 0 || n > kMaxZones) return;
    for (int i = 1; n > 0 && i <= kArrays; ++i) {
        std::vector<std::uint8_t>& array = Array(i);
        const int length = i == 12 ? 2 * n : n;
        array.assign(static_cast<std::size_t>(std::max(length, i == 12 ? 2 * NZones() : NZones())), 0);
        if (!record->GetData(array.data(), length)) return;
    }
    ResizeArrays();
    if (record->GetInt(&names) && names > 0 && names <= kMaxNames) {
        m_names.assign(static_cast<std::size_t>(names), CQMString(CQMSTRING_CHAR));
        for (CQMString& name : m_names) name = record->GetString();
    }
    ApplyArraysToZones();
    for (int z = 0; z < NZones(); ++z) MatrixZone(z)->m_nUnit = MatrixZone(z)->m_nOutput = CW3434FZone::kNoLine;
    for (int u = 0; u < m_nUnits; ++u)
        for (int line = 0; line < kBlockBytes / kLineBytes; ++line) {
            const std::uint8_t* l = m_images[static_cast<std::size_t>(u)].data() + kLineBytes * line;
            if (!(l[14] & kInUse) || l[0] < 1 || l[0] > NZones()) continue;
            MatrixZone(l[0] - 1)->m_nUnit = u;
            MatrixZone(l[0] - 1)->m_nOutput = line;
        }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// ---- the memory procedures

int CW3434F::LoadConfigData(int, CServerClient* client, std::int16_t sinkId, void*) {
    CKorbixI* bus = Bus();
    if (!bus) return 0;
    const CW3434ReadE2Memory::Request request{client, sinkId};
    if (bus->JoinQueued<CW3434ReadE2Memory>(this, [&](CW3434ReadE2Memory& read) { read.AddRequest(request); })) return 1;
    auto read = std::make_unique<CW3434ReadE2Memory>(this);
    read->AddRequest(request);
    bus->QueueProcedure(std::move(read));
    Pending();
    return 1;
}

void CW3434F::ExeConfigProc() {
    CKorbixI* bus = Bus();
    if (!bus) return;
    if (bus->JoinQueued<CW3434WriteE2Memory>(this)) return;
    bus->QueueProcedure(std::make_unique<CW3434WriteE2Memory>(this));
    Pending();
}
