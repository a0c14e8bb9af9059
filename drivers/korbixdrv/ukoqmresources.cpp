// The keypad's resource sets: those of the bus layer for its screen class, and its own sets 7 and
// 8, the icons of its zone's sources and those their layouts name, laid out after set 6.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/iconname.h"
#include "common/widetext.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/ukoaudiocontrol.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "platform/clock.h"
#include "platform/utf8.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/layoutpicture.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridge.h"

namespace {

constexpr const char* kSource = "ukoqm";
constexpr std::uint32_t kLockRetryMs = 50;
constexpr const char16_t* kIcons = u"C:\\QUILLMONT\\APPLET\\ICONS\\";
// Layout units across the page body, whose screen lies below a title of a fifth of the height.
constexpr int kLayoutUnits = 255;

// A side of the loader's box: up to a multiple of 4, then 4 less from 36 on, else at most 32.
int IconSide(int side) {
    const int rounded = (side + 3) / 4 * 4;
    return rounded >= 36 ? rounded - 4 : std::min(rounded, 32);
}

}  // namespace

CUKOQM::~CUKOQM() { *m_alive = false; }

CAudioZone* CUKOQM::Zone() const { return m_nZoneID == kNone ? nullptr : CAudioServer::Instance()->ZoneByID(m_nZoneID); }

CKorbixI* CUKOQM::BusLayer() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CKorbixI*>(bridge->DeviceInterface()) : nullptr;
}

CRV5ResourceFile* CUKOQM::ResourceFile(int set, bool rebuild) {
    CKorbixI* bus = BusLayer();
    if (!bus) return nullptr;
    switch (set) {
        case 0: return bus->WeatherSet(rebuild);
        case 1: return bus->FontSet(rebuild);
        case 3: return bus->TransportIconSet(rebuild, ScreenClass());
        case 4: return bus->SystemIconSet(rebuild, ScreenClass());
        case 5: return bus->WeatherIconSet(rebuild, ScreenClass());
        case 6: return bus->ChannelIconSet(rebuild, ScreenClass());
        case 7: return BuildSourceIcons(rebuild);
        case 8: return BuildLayoutIcons(rebuild);
        default: return nullptr;
    }
}

void CUKOQM::LockOwnSets(int line) {
    while (!m_ownSetsLock.QMLockSilent(kSource, line)) platform::Sleep(kLockRetryMs);
}

CRV5ResourceFile* CUKOQM::BuildOwnSet(std::unique_ptr<CRV5ResourceFile>& set, const CFlashBlock* base, bool rebuild, int line, Filler fill) {
    LockOwnSets(line);
    if (set && (!rebuild || set->IsValid())) {
        m_ownSetsLock.QMUnlock();
        return set.get();
    }
    if (set) set->Reset(base);
    else set = std::make_unique<CRV5ResourceFile>(base);
    CRV5ResourceFile* built = set.get();
    built->AddUser();
    (this->*fill)(*built);
    // Set 8 lies behind set 7.
    if (built == m_sourceIcons.get() && m_layoutIcons) m_layoutIcons->SetValid(0);
    m_ownSetsLock.QMUnlock();
    built->SetValid(1);
    built->RemoveUser();
    return built;
}

CRV5ResourceFile* CUKOQM::DropOwnSet(std::unique_ptr<CRV5ResourceFile>& set) {
    LockOwnSets(__LINE__);
    if (set && set->Users() == 0) set.reset();
    m_ownSetsLock.QMUnlock();
    return nullptr;
}

CRV5ResourceFile* CUKOQM::BuildSourceIcons(bool rebuild) {
    if (!Zone()) return DropOwnSet(m_sourceIcons);
    CKorbixI* bus = BusLayer();
    if (!bus) return nullptr;
    const CRV5ResourceFile* before = bus->ChannelIconSet(false, ScreenClass());
    return BuildOwnSet(m_sourceIcons, before ? before->LastBlock() : nullptr, rebuild, __LINE__, &CUKOQM::AddSourceIcons);
}

CRV5ResourceFile* CUKOQM::BuildLayoutIcons(bool rebuild) {
    if (!Zone()) return DropOwnSet(m_layoutIcons);
    if (!BusLayer()) return nullptr;
    const CRV5ResourceFile* before = BuildSourceIcons(false);
    return BuildOwnSet(m_layoutIcons, before ? before->LastBlock() : nullptr, rebuild, __LINE__, &CUKOQM::AddLayoutIcons);
}

void CUKOQM::AddSourceIcons(CRV5ResourceFile& set) {
    const bool large = ScreenClass() == 1;
    const int width = large ? 48 : 32, height = large ? 32 : 22;
    for (const CNestedSource& source : CAudioServer::Instance()->LoadAllSources(Zone())) {
        const std::optional<std::u16string> file = ReduceIconName(WideText(source.iconName));
        if (!file) {
            Trace("Icon name refused: %s", platform::ToUtf8(WideText(source.iconName)).c_str());
            continue;
        }
        set.AddPNG(source.iconName, CQMString((kIcons + *file + u".PNG").c_str()), width, height);
    }
}

void CUKOQM::AddLayoutIcons(CRV5ResourceFile& set) {
    CAudioZone* zone = Zone();
    CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr;
    CAudioServer* server = CAudioServer::Instance();
    for (const CNestedSource& nested : server->LoadAllSources(zone)) {
        const CAudioSource* source = controller ? controller->SourceByID(nested.sourceId) : nullptr;
        CAudioInterface* face = source ? server->InterfaceByID(source->InterfaceID()) : nullptr;
        CFormatLayout* layout = face ? face->LayoutByFormat(kKeypadLayoutFormat) : nullptr;
        for (int p = 0; layout && p < layout->NPages(); ++p) {
            const CWndLayout& page = *layout->Page(p);
            for (int c = 0; c < page.NControls(); ++c) {
                const CControlDef& def = page.Control(c);
                const std::optional<CQMString> name = LayoutPictureName(def);
                if (!name) continue;
                const std::u16string wideName = WideText(*name);
                char size[32];
                std::snprintf(size, sizeof size, "_%d_%d", def.m_rect.width, def.m_rect.height);
                const CQMString chunk((wideName + platform::FromUtf8(size)).c_str());
                if (set.FindChunk(chunk)) continue;
                const std::optional<std::u16string> file = ReduceIconName(wideName);
                if (!file) {
                    Trace("Icon name refused: %s", platform::ToUtf8(wideName).c_str());
                    continue;
                }
                AddIconImage(set, chunk, CQMString((kIcons + *file).c_str()), def.m_rect.width * m_nWidth / kLayoutUnits,
                             def.m_rect.height * (m_nHeight * 4 / 5) / kLayoutUnits);
            }
        }
    }
}

bool CUKOQM::AddIconImage(CRV5ResourceFile& set, const CQMString& chunk, const CQMString& path, int maxWidth, int maxHeight) {
    const std::u16string base = WideText(path);
    const int width = IconSide(maxWidth), height = IconSide(maxHeight);
    return set.AddPNG(chunk, CQMString((base + u".PNG").c_str()), width, height) ||
           set.AddJPEG(chunk, CQMString((base + u".JPG").c_str()), width, height);
}

std::pair<int, int> CUKOQM::TextWidth(int size, const CQMString& text) {
    const CRV5ResourceFile* fonts = ResourceFile(1, false);
    const CFlashChunk* font = fonts ? fonts->FindChunk(CQMString(std::to_string(size).c_str())) : nullptr;
    if (!font) return {0, 0};
    return {font->TextWidth(text), size};
}

void CUKOQM::InvalidateOwnSets() {
    LockOwnSets(__LINE__);
    for (auto* set : {m_sourceIcons.get(), m_layoutIcons.get()})
        if (set) set->SetValid(0);
    m_ownSetsLock.QMUnlock();
}
