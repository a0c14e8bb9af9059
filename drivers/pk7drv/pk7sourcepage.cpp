/*
 * Splits the current zone's sources into screens and shows one of them at a time. The constructor
 * builds the screens through BuildConfigs and AddScreens and picks the one with the active source;
 * ShowConfig then puts a CPK7SourceSelectWnd for it on the page. The side keys step m_nShown round
 * the screens. When the zone's source changes, OnSourceChanged leaves for the media page.
 */
#include "drivers/pk7drv/pk7sourcepage.h"

#include "common/localstring.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7sourceselectwnd.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozone.h"
#include "varkel/system/system.h"

namespace {

constexpr int kNoSource = 0x7FFF;
constexpr int kPerScreen = 12;
constexpr int kPerTwoDisplayScreen = 6;

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

CPK7SourcePageConfig::CPK7SourcePageConfig(int kind, int total) : m_nKind(kind) {
    const int perScreen = kind == kTwoDisplays ? kPerTwoDisplayScreen : kPerScreen;
    // 13 sources at 12 a screen need 2 screens, so each takes 7 and they hold 7 and 6 instead of
    // 12 and 1. A total that fits on one screen keeps the full capacity.
    m_nCapacity = total <= perScreen ? perScreen : CeilDiv(total, CeilDiv(total, perScreen));
}

const CPK7SourceEntry* CPK7SourcePageConfig::FindEntry(int sourceId) const {
    for (const CPK7SourceEntry& entry : m_entries)
        if (entry.sourceId == sourceId) return &entry;
    return nullptr;
}

// m_watchLabel copies m_listenLabel, so it must stay declared after it. Both keep this text unless
// the zone has sources of both kinds.
CPK7SourcePage::CPK7SourcePage(CPK7Device* device, const CQMRect& rect, int previousPageId)
    : CPK7BaseWindow(device, rect, CPK7Device::kSourcePage, previousPageId, CQMString("MEDIA"), CQMString()),
      m_listenLabel(LoadLocalString("Source", "Media", 1)),
      m_watchLabel(m_listenLabel) {
    if (CAudioZone* zone = device ? device->CurrentZone() : nullptr) BuildConfigs(*zone);
    if (m_configs.size() < 2) {
        SetBarMode(kPlainBar);
    } else {
        SetBarMode(kTwoPages);
        SetTitle(CQMString(), false);
    }
    m_nShown = ActiveConfigIndex();
    ShowConfig(m_nShown);
}

void CPK7SourcePage::BuildConfigs(CAudioZone& zone) {
    // An off zone is recorded as kNoSource, so that the source it comes on with counts as a change
    // in OnSourceChanged.
    m_nActiveSourceID = zone.IsOn() ? zone.ActiveSourceID() : kNoSource;
    std::vector<CPK7SourceEntry> listen, watch;
    CAudioServer* audio = CAudioServer::Instance();
    for (const CNestedSource& source : audio ? audio->LoadAllSources(&zone) : std::vector<CNestedSource>{})
        (source.mediaKind == CAudioSource::kWatched ? watch : listen)
            .push_back({source.iconName, source.name, source.sourceId, source.subSourceId});
    CSystem* system = CSystem::Instance();
    const bool twoDisplays = system && system->DisplayByID(zone.DisplayID(0)) && system->DisplayByID(zone.DisplayID(1));
    if (!listen.empty() && !watch.empty()) {
        m_listenLabel = LoadLocalString("Listen", "Media", 1);
        m_watchLabel = LoadLocalString("Watch", "Media", 1);
    }
    const int two = CPK7SourcePageConfig::kTwoDisplays;
    AddScreens(watch, twoDisplays ? two : CPK7SourcePageConfig::kWatch);
    // Counted between the two calls: the screens so far are the watched ones, and ShowConfig picks
    // the title by this number.
    m_nWatchScreens = static_cast<int>(m_configs.size());
    AddScreens(listen, twoDisplays ? two : CPK7SourcePageConfig::kListen);
}

// A screen is opened only when an entry needs it, so an empty list adds none.
void CPK7SourcePage::AddScreens(const std::vector<CPK7SourceEntry>& entries, int kind) {
    CPK7SourcePageConfig* open = nullptr;
    for (const CPK7SourceEntry& entry : entries) {
        if (!open) {
            m_configs.push_back(std::make_unique<CPK7SourcePageConfig>(kind, static_cast<int>(entries.size())));
            open = m_configs.back().get();
        }
        open->Add(entry);
        if (open->IsFull()) open = nullptr;
    }
}

int CPK7SourcePage::ActiveConfigIndex() {
    CAudioZone* zone = PageDevice() ? PageDevice()->CurrentZone() : nullptr;
    if (!zone) return 0;
    for (std::size_t i = 0; i < m_configs.size(); ++i)
        if (m_configs[i]->FindEntry(zone->ActiveSourceID())) return static_cast<int>(i);
    return 0;
}

// Leaves m_nShown and the redraw to the caller. An index out of range, as 0 is when there are no
// screens, leaves the page without content.
void CPK7SourcePage::ShowConfig(int index) {
    DeleteContent();
    if (index < 0 || index >= static_cast<int>(m_configs.size())) return;
    const CPK7SourcePageConfig& config = *m_configs[static_cast<std::size_t>(index)];
    AddChild(std::make_unique<CPK7SourceSelectWnd>(this, ClientRect(), PageDevice()->CurrentZone(), &config));
    if (m_configs.size() < 2) return;
    SetBarMode(kTwoPages);
    // A screen for two displays holds either kind: the watched ones come first.
    SetTitle(index < m_nWatchScreens ? m_watchLabel : m_listenLabel, false);
}

bool CPK7SourcePage::OnKeyDown(int code) {
    if (code != CPK7Device::kLeft && code != CPK7Device::kRight) return CPK7BaseWindow::OnKeyDown(code);
    const int last = static_cast<int>(m_configs.size()) - 1;
    int index = m_nShown;
    // The screens form a ring: with three of them, left from 0 goes to 2 and right from 2 goes to
    // 0.
    if (code == CPK7Device::kLeft) index = index <= 0 ? last : index - 1;
    else index = index >= last ? 0 : index + 1;
    // With one screen or none the key is used up and nothing is redrawn.
    if (index == m_nShown || last < 0) return true;
    FlashSoftKey(-1);
    m_nShown = index;
    ShowConfig(m_nShown);
    RedrawPage();
    return true;
}

void CPK7SourcePage::OnSourceChanged(int activeSourceId) {
    CPK7Device* device = PageDevice();
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    if (!zone) return;
    if (!zone->IsOn()) {
        m_nActiveSourceID = kNoSource;
        // Built again so that no button stays latched for the source that was playing.
        ShowConfig(m_nShown);
        RedrawPage();
        return;
    }
    // The page goes with the switch: nothing of it is touched after.
    if (activeSourceId != m_nActiveSourceID) device->ShowPage(CPK7Device::kMediaPage);
}
