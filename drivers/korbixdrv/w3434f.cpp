#include "drivers/korbixdrv/w3434f.h"

#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/senseinputs.h"
#include "drivers/korbixdrv/w3434fzone.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/system/system.h"

namespace {

constexpr int kEventFamily = 10;
constexpr int kSingleZones = 8, kDualZones = 16;

CQMString Text(const char* format, int value) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, value);
    return text;
}

}  // namespace

CW3434F::CW3434F(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def ? def->TypeName() : CQMString("W3434F")) {
    for (int z = 1, n = IsDual() ? kDualZones : kSingleZones; z <= n; ++z) NewZone(z);
    for (int s = 1; s <= kSources; ++s) NewSource(s);
    static constexpr const char* kModes[][3] = {{"Loudness", "Loud Off", "Loud On"},
                                                 {"WHM", "Whole House Mode Off", "Whole House Mode On"},
                                                 {"Group", "Disable Group", "Group On"},
                                                 {"DND", "Do Not Disturb Off", "Do Not Disturb On"}};
    for (const auto& mode : kModes) {
        CModeCategory* category = AddModeCategory(mode[0]);
        category->AddOption(mode[1], 0);
        category->AddOption(mode[2], 1);
    }
    if (IsDual())
        for (int i = 0; i < kMaxUnits; ++i) {
            m_unitMap[static_cast<std::size_t>(kLineBytes * i)] = static_cast<std::uint8_t>(i + 1);
            m_unitMap[static_cast<std::size_t>(kLineBytes * i + 2)] = 1;
        }
    ResizeUnits(1);
    ResizeArrays();
}

CW3434F::~CW3434F() = default;

CKorbixI* CW3434F::Bus() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CKorbixI*>(bridge->DeviceInterface()) : nullptr;
}

CW3434FZone* CW3434F::MatrixZone(int z) const { return static_cast<CW3434FZone*>(Zone(z)); }

void CW3434F::NewZone(int number) {
    auto* zone = new CW3434FZone(this);
    CAudioZoneCtlr::AddZone(zone);
    zone->SetName(Text("Zone %d", number));
    zone->SetLogicalID(number - 1);
}

void CW3434F::NewSource(int number) {
    auto* source = new CAudioSource;
    CAudioZoneCtlr::AddSource(source);
    NameSource(source, number);
}

void CW3434F::NameSource(CAudioSource* source, int number) {
    source->SetConfigName(Text("IN %d", number));
    source->SetDisplayName(source->ConfigName());
}

void CW3434F::ResizeUnits(int units) {
    // A new unit's outputs feed nothing yet, at the matrix's own settings.
    static constexpr Line kNewLine{0x00, 0x64, 0x01, 0x64, 0x4B, 0x4B, 0x00, 0x7F, 0x7F, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02, 0x00};
    Block fresh{};
    for (int line = 0; line < kBlockBytes; line += kLineBytes) std::copy(kNewLine.begin(), kNewLine.end(), fresh.begin() + line);
    m_images.resize(static_cast<std::size_t>(units), fresh);
    m_nUnits = units;
}

void CW3434F::ResizeArrays() {
    // The zone settings' values for a zone new to the matrix, by array.
    static constexpr std::uint8_t kInitial[kArrays] = {0, 1, 0, 100, 100, 1, 127, 127, 2, 2, 1, 0, 75, 75};
    const auto n = static_cast<std::size_t>(NZones());
    for (int a = 1; a <= kArrays; ++a) Array(a).resize(a == 12 ? 2 * n : n, kInitial[a - 1]);
}

// ---- installation

void CW3434F::Install() {
    ResizeUnits(1);
    for (int z = 0; z < NZones(); ++z) {
        Zone(z)->SetID(CIDServer::NewID());
        Zone(z)->SetLogicalID(z);
        Zone(z)->SetName(Text("Zone %d", z + 1));
    }
    for (int s = 0; s < MaxSources(); ++s) {
        Source(s)->SetID(CIDServer::NewID());
        NameSource(Source(s), s + 1);
    }
    CAudioZoneCtlr::Install();
    ResizeArrays();
    ApplyArraysToZones();
    SelectBusBridge(ComponentType(), ID());
}

void CW3434F::RegisterEventServer() {
    CAudioZoneCtlr::RegisterEventServer();
    CEventServer::CheckCommand(ID(), 1573, kEventFamily, 1);
}

void CW3434F::OnPostSystemInit() {
    m_pSenseInputs = CSenseInputs::Find(CSenseInputs::kMatrixType, *this);
    if (!m_pSenseInputs) {
        m_pSenseInputs = CSenseInputs::Create(CSenseInputs::kMatrixType, *this);
        if (m_pSenseInputs) {
            for (int s = 1; s <= kSources; ++s) m_pSenseInputs->AddNewIO(Text("Audio Detect Source %d", s), s - 1);
            m_pSenseInputs->Install();
            CSystem::Instance()->NotifyWrite();
        }
    }
    if (!m_bStartup.exchange(false)) return;
    Trace(">>> Startup");
    m_counters = {};
    for (int z = 0; z < NZones(); ++z) {
        if (!HasWholeHouseMode(z)) Zone(z)->SoundAttrib(kAttrWholeHouse, -1);
        if (GroupOf(z) == 0) Zone(z)->SoundAttrib(kAttrGroup, -1);
    }
}

void CW3434F::UnInstall() {
    m_pSenseInputs = nullptr;
    CSenseInputs::Remove(CSenseInputs::kMatrixType, *this);
    CAudioZoneCtlr::UnInstall();
}

// ---- packets

std::unique_ptr<CKorbixPacket> CW3434F::Packet(std::uint8_t command, std::uint8_t target, std::uint8_t value) {
    auto packet = std::make_unique<CKorbixPacket>();
    packet->destination = kDestination;
    packet->subAddress = kCommandSub;
    for (std::uint8_t byte : {command, target, value}) packet->payload.Push(byte);
    return packet;
}

std::unique_ptr<CKorbixPacket> CW3434F::Query(int unit, int subTag) {
    auto packet = std::make_unique<CKorbixPacket>();
    packet->destination = kDestination;
    packet->subAddress = kQuerySub;
    packet->payload.PushEscaped(static_cast<std::uint8_t>(unit + kFirstUnitSource));
    packet->payload.PushEscaped(static_cast<std::uint8_t>(subTag));
    return packet;
}

bool CW3434F::Queue(std::uint8_t command, std::uint8_t target, std::uint8_t value) {
    CKorbixI* bus = Bus();
    if (!bus) return false;
    bus->QueuePacket(Packet(command, target, value));
    return true;
}
