// What the house keeps of a remote and the configuration tool sets: options, default zone, tab
// lists and zone links; the remote's own resource files (its zones' source icons and the pictures
// of their audio interfaces); the IR codes queued on it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/iconname.h"
#include "common/widetext.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7manifest.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7server.h"
#include "platform/utf8.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/layoutpicture.h"
#include "varkel/climate/hvacsystem.h"
#include "varkel/house/controldef.h"
#include "varkel/io/ircode.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securityserver.h"
#include "varkel/security/securitysystem.h"
#include "varkel/system/system.h"

namespace {

// Saved data: the versions that changed the remote's record.
constexpr int kVersionOptionsAndTabs = 327;
constexpr int kVersionZoneLinks = 331;
constexpr int kVersionAudioInterfaceLink = 335;
constexpr int kVersionDefaultZone = 341;
constexpr int kOldTabWords = 5;
constexpr std::uint32_t kUpgradedOptions = 1u << 25 | 1u << 27;
constexpr int kBlockSize = 16;
constexpr int kAddressFamily = 2;
// More zone links than a house has zones: a larger count is a damaged file or record.
constexpr int kMaxZoneLinks = 4096;

constexpr const char* kFileNames[CPK7Device::kRemoteFiles] = {"SOURCE", "SOURCE_SM", "AUDIOI"};
constexpr const char* kCompiling[CPK7Device::kRemoteFiles] = {"Compiling Source Flash Block", "Compiling Small Source Flash Block",
                                                              "Compiling AudioInt FlashBlock"};
constexpr int kSourceIconSizes[2][2] = {{54, 54}, {32, 20}};
constexpr int kNegativeWidthLine = 3205;
constexpr int kNegativeHeightLine = 3206;
constexpr int kSmallestPicture = 32;

// The tab lists as the saved data order them: overview, zones, HVAC, keypads, partitions.
constexpr int kSavedOrder[CPK7Device::kTabLists] = {CPK7Device::kOverviewTabs, CPK7Device::kZoneTabs, CPK7Device::kHVACTabs,
                                                    CPK7Device::kKeypadTabs, CPK7Device::kPartitionTabs};

// A picture's side on the remote from the control's side on the 255-unit grid.
int PictureSide(int units, int scale, int line) {
    if (units < 0) {
        AssertWrap("pk7device", line);
        return 0;
    }
    const int side = (units * scale / 255 + 3) / 4 * 4;
    return side < kSmallestPicture ? side : std::max(kSmallestPicture, side - 4);
}

// A name from the house as a path inside the icon folder, with the extension; null when the name
// would leave the folder.
using IconPath = std::function<std::optional<CQMString>(const CQMString& name, const char16_t* extension)>;

// The pictures a page's controls show: a PNG, or a JPG photo where the PNG is refused.
void AddPagePictures(CPK7Manifest& manifest, const CWndLayout& page, const IconPath& iconPath) {
    for (int c = 0; c < page.NControls(); ++c) {
        const CControlDef& control = page.Control(c);
        const std::optional<CQMString> picture = LayoutPictureName(control);
        if (!picture) continue;
        const CQMString& name = *picture;
        char key[300];
        std::snprintf(key, sizeof key, "%s_%d_%d", NarrowText(name).c_str(), control.m_rect.width, control.m_rect.height);
        const int width = PictureSide(control.m_rect.width, 240, kNegativeWidthLine);
        const int height = PictureSide(control.m_rect.height, 220, kNegativeHeightLine);
        const std::optional<CQMString> png = iconPath(name, u".PNG");
        if (!png || manifest.AddImage(CQMString(key), *png, width, height, 100)) continue;
        if (const std::optional<CQMString> jpg = iconPath(name, u".JPG")) manifest.AddPhoto(CQMString(key), *jpg, width, height);
    }
}

bool ReadBlock(CQMFile* file, std::uint8_t* block) { return file->ReadBytes(block, kBlockSize) != 0; }

}  // namespace

// ---- saved data

int CPK7Device::WriteData(CQMFile* file, int version) {
    std::lock_guard lock(m_lock);
    if (!file || !WriteClientData(file, version) || !CSystemComponent::WriteData(file, version) || !file->WriteDWORD(m_nOptions)) return 0;
    for (int list : kSavedOrder)
        if (!m_tabs[static_cast<std::size_t>(list)].Write(file)) return 0;
    if (!file->WriteInt(m_nDefaultZone) || !file->WriteInt(static_cast<int>(m_zoneLinks.size()))) return 0;
    for (const CPK7ZoneLink& link : m_zoneLinks)
        for (int value : {link.zoneId, link.keypadId, link.hvacId, link.partitionId, link.audioInterfaceId})
            if (!file->WriteInt(value)) return 0;
    std::uint8_t hardware[kBlockSize] = {};
    std::copy(m_mac.begin(), m_mac.end(), hardware);
    std::uint8_t address[kBlockSize] = {kAddressFamily, 0};
    std::memcpy(address + 2, &m_peer.port, 2);
    std::memcpy(address + 4, &m_peer.address, 4);
    return file->WriteBytes(hardware, kBlockSize) && file->WriteBytes(m_reserved.data(), kBlockSize) && file->WriteBytes(address, kBlockSize) ? 1 : 0;
}

int CPK7Device::ReadData(CQMFile* file, int version) {
    std::lock_guard lock(m_lock);
    if (!file || !ReadClientData(file, version) || !CSystemComponent::ReadData(file, version)) return 0;
    if (version < kVersionOptionsAndTabs) {
        std::int32_t skipped = 0;
        for (int i = 0; i < kOldTabWords; ++i)
            if (!file->ReadInt(skipped)) return 0;
    } else {
        std::uint32_t options = 0;
        if (!file->ReadDWORD(options)) return 0;
        m_nOptions = version < kVersionDefaultZone ? options | kUpgradedOptions : options;
        if (!m_tabs[kOverviewTabs].Read(file)) {
            m_tabs[kOverviewTabs] = CTabLayout({0, 1, 2});
            return 0;
        }
        for (int list : kSavedOrder)
            if (list != kOverviewTabs && !m_tabs[static_cast<std::size_t>(list)].Read(file)) return 0;
    }
    std::int32_t value = kNone;
    if (version >= kVersionDefaultZone) {
        if (!file->ReadInt(value)) return 0;
        m_nDefaultZone = value;
    }
    if (version >= kVersionZoneLinks) {
        std::int32_t n = 0;
        if (!file->ReadInt(n) || n < 0 || n > kMaxZoneLinks) return 0;
        std::vector<CPK7ZoneLink> links;
        for (std::int32_t i = 0; i < n; ++i) {
            CPK7ZoneLink link;
            std::int32_t v[5] = {kNone, kNone, kNone, kNone, kNone};
            const int count = version >= kVersionAudioInterfaceLink ? 5 : 4;
            for (int k = 0; k < count; ++k)
                if (!file->ReadInt(v[k])) return 0;
            link = {v[0], v[1], v[2], v[3], v[4]};
            links.push_back(link);
        }
        m_zoneLinks = std::move(links);
    }
    std::uint8_t hardware[kBlockSize], address[kBlockSize];
    if (!ReadBlock(file, hardware) || !ReadBlock(file, m_reserved.data()) || !ReadBlock(file, address)) return 0;
    std::copy(hardware, hardware + kHardwareAddressSize, m_mac.begin());
    std::memcpy(&m_peer.port, address + 2, 2);
    std::memcpy(&m_peer.address, address + 4, 4);
    UpdateTraceName();
    return 1;
}

// ---- the configuration tool

void CPK7Device::GetUIConfig(CQMMSG* msg) {
    if (!msg) return;
    std::lock_guard lock(m_lock);
    msg->PutInt(static_cast<std::int32_t>(m_nOptions));
    msg->PutInt(m_nDefaultZone);
    using Choice = std::pair<int, CQMString>;
    const auto putChoices = [&](const std::vector<Choice>& choices) {
        msg->PutInt(static_cast<int>(choices.size()));
        for (const auto& [id, name] : choices) {
            msg->PutInt(id);
            msg->PutString(name);
        }
    };
    putChoices({{0, CQMString("Weather Current")}, {1, CQMString("Weather Forecast")}, {2, CQMString("System Modes")}});
    CSystem* system = CSystem::Instance();
    std::vector<Choice> zones, hvac, partitions, keypads;
    for (int c = 0, n = system ? system->NAudioZoneCtlr() : 0; c < n; ++c)
        if (CAudioZoneCtlr* controller = system->AudioZoneCtlr(c))
            for (int z = 0; z < controller->NZones(); ++z)
                if (const CAudioZone* zone = controller->Zone(z); zone && zone->ID() != 0) zones.emplace_back(zone->ID(), zone->Name());
    if (system) {
        for (CSystemComponent* component : system->Components())
            if (dynamic_cast<CHVACSystem*>(component)) hvac.emplace_back(component->ID(), component->Name());
        for (CSecuritySystem* security : system->SecuritySystems())
            for (int p = 0; p < security->NPartitions(); ++p)
                if (const CSecPartition* partition = security->Partition(p)) partitions.emplace_back(partition->ID(), partition->Name());
    }
    for (int k = 0; k < CLightingServer::NKeypads(); ++k)
        if (const CLightingKeypad* keypad = CLightingServer::Keypad(k)) {
            CQMString name("KEYPAD: ");
            name += static_cast<const char16_t*>(CQMString(keypad->Name()));
            keypads.emplace_back(keypad->ID(), name);
        }
    putChoices(zones);
    putChoices(hvac);
    putChoices(partitions);
    putChoices(keypads);
    for (int list = 0; list < kTabLists; ++list) m_tabs[static_cast<std::size_t>(list)].LoadCurrentTabID(msg);
    msg->PutInt(static_cast<int>(m_zoneLinks.size()));
    for (const CPK7ZoneLink& link : m_zoneLinks)
        for (int value : {link.zoneId, link.keypadId, link.hvacId, link.partitionId, link.audioInterfaceId}) msg->PutInt(value);
}

void CPK7Device::SetUIConfig(CQMMSG* msg) {
    if (!msg) return;
    std::lock_guard lock(m_lock);
    // Read whole before anything changes: a record cut short leaves the remote as it was.
    std::int32_t options = 0, defaultZone = kNone, n = 0;
    std::array<CTabLayout, kTabLists> tabs;
    std::vector<CPK7ZoneLink> links;
    bool whole = msg->GetInt(&options) && msg->GetInt(&defaultZone);
    for (auto& tab : tabs) whole = whole && tab.SaveCurrentTabID(msg);
    whole = whole && msg->GetInt(&n) && n >= 0 && n <= kMaxZoneLinks;
    for (std::int32_t i = 0; whole && i < n; ++i) {
        std::int32_t v[5] = {};
        for (auto& value : v) whole = whole && msg->GetInt(&value);
        links.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    if (!whole) {
        Trace("WARNING: Configuration record cut short, nothing changed");
        return;
    }
    m_nOptions = static_cast<std::uint32_t>(options);
    m_nDefaultZone = defaultZone;
    m_tabs = std::move(tabs);
    m_zoneLinks = std::move(links);
    m_index.fill(0);
    FollowZone(CurrentZone());
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    // The service turn builds the remote's files again; the comm thread may be sending them now.
    InvalidateResources();
    SetState(kCheckTabs);
}

// ---- tab lists

bool CPK7Device::ValidateTabs() {
    CSystem* system = CSystem::Instance();
    CAudioServer* audio = CAudioServer::Instance();
    int removed = 0;
    removed += m_tabs[kZoneTabs].RemoveIf([&](int id) { return !audio || !audio->ZoneByID(id); });
    removed += m_tabs[kHVACTabs].RemoveIf([&](int id) { return !system || !system->HVACSystemByID(id); });
    removed += m_tabs[kPartitionTabs].RemoveIf([](int id) { return !CSecurityServer::PartitionByID(id); });
    removed += m_tabs[kKeypadTabs].RemoveIf([](int id) { return !CLightingServer::KeypadByID(id); });
    for (int list = 0; list < kTabLists; ++list)
        if (m_index[static_cast<std::size_t>(list)] >= TabCount(list)) m_index[static_cast<std::size_t>(list)] = 0;
    return removed > 0;
}

void CPK7Device::OnPostSystemInit() {
    std::lock_guard lock(m_lock);
    if (ValidateTabs())
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    FollowZone(CurrentZone());
}

void CPK7Device::SourceListChanged(int sourceId) {
    std::lock_guard lock(m_lock);
    CAudioServer* audio = CAudioServer::Instance();
    for (int id : m_tabs[kZoneTabs].IDs()) {
        const CAudioZone* zone = audio ? audio->ZoneByID(id) : nullptr;
        if (zone && zone->Controller() && zone->Controller()->SourceByID(sourceId)) {
            InvalidateResources();
            return;
        }
    }
}

// ---- the remote's own resource files

CPK7ResourceFile* CPK7Device::RemoteFile(int which, bool rebuild) {
    if (!m_pServer || which < 0 || which >= kRemoteFiles) return nullptr;
    std::unique_ptr<CPK7ResourceFile>& file = m_files[static_cast<std::size_t>(which)];
    if (file && (!rebuild || file->DataValid())) return file.get();
    if (file) file->Clear();
    CPK7Manifest manifest;
    FillRemoteManifest(which, manifest);
    if (!file) file = std::make_unique<CPK7ResourceFile>(CPK7Server::DeviceResourceFilePath(kFileNames[which], ID()));
    file->Load(rebuild);
    if (!file->IsCurrent(manifest)) {
        Trace("%s", kCompiling[which]);
        file->Build(this, manifest);
        Trace("Done");
    }
    return file.get();
}

void CPK7Device::FillRemoteManifest(int which, CPK7Manifest& manifest) {
    CAudioServer* audio = CAudioServer::Instance();
    if (!audio) return;
    const IconPath iconPath = [&](const CQMString& name, const char16_t* extension) -> std::optional<CQMString> {
        const std::optional<std::u16string> file = ReduceIconName(WideText(name));
        if (!file) {
            Trace("WARNING: Icon name \"%s\" refused", NarrowText(name).c_str());
            return std::nullopt;
        }
        return CQMString((platform::FromUtf8(CPK7Server::kIconFolder) + *file + extension).c_str());
    };
    for (int zoneId : m_tabs[kZoneTabs].IDs()) {
        CAudioZone* zone = audio->ZoneByID(zoneId);
        if (!zone) continue;
        const std::vector<CNestedSource> sources = audio->LoadAllSources(zone);
        if (which != kAudioInterfaceFile) {
            const int* size = kSourceIconSizes[which];
            for (const CNestedSource& source : sources)
                if (const std::optional<CQMString> path = iconPath(source.iconName, u".PNG"))
                    manifest.AddImage(source.iconName, *path, size[0], size[1], 100);
            continue;
        }
        // The zone's own interface, then each selectable source's.
        const CPK7ZoneLink* link = LinkOfZone(zoneId);
        std::vector<int> interfaces{link ? link->audioInterfaceId : kNone};
        CAudioZoneCtlr* controller = zone->Controller();
        for (const CNestedSource& nested : sources)
            if (const CAudioSource* source = controller ? controller->SourceByID(nested.sourceId) : nullptr)
                interfaces.push_back(source->InterfaceID());
        for (int id : interfaces) {
            CAudioInterface* audioInterface = audio->InterfaceByID(id);
            CFormatLayout* layout = audioInterface ? audioInterface->LayoutByFormat(kRemoteLayoutFormat) : nullptr;
            for (int p = 0; layout && p < layout->NPages(); ++p) AddPagePictures(manifest, *layout->Page(p), iconPath);
        }
    }
}

// ---- IR codes

void CPK7Device::SendIRCode(CIRCode* code, int repeat) {
    std::lock_guard lock(m_lock);
    if (!IsAwake()) {
        Trace("Cannot Send Code, I'm Sleeping");
        return;
    }
    if (!code) return;
    Trace("PK7TX IR: %s", NarrowText(code->Name()).c_str());
    auto command = std::make_unique<CPK7IR_Command>(code, repeat, 0);
    if (!command->Refusal().empty()) {
        Trace("WARNING: IR code %s refused: %s", NarrowText(code->Name()).c_str(), command->Refusal().c_str());
        return;
    }
    m_irQueue.push_back(std::move(command));
}

void CPK7Device::QueueIRDelay(int ms) {
    std::lock_guard lock(m_lock);
    if (IsAwake()) m_irQueue.push_back(std::make_unique<CPK7IR_Command>(nullptr, 0, ms));
}

int CPK7Device::QueuedIRCommands() {
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_irQueue.size());
}
