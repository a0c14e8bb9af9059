/*
 * Keeps the remote's one page, its tab positions and its command stream in step with the core. The
 * current zone, climate system, partition and keypad are looked up by id from the tab lists at
 * each call, so they follow the indexes and may be null. ShowPage and ReplacePage destroy the old
 * page before they make the next one, then set kRedraw for a later service turn. Zone notices
 * leave their news in atomics, m_lock guards the page and the receiver, and m_queueLock guards the
 * clients waiting for the idle pass.
 */
#include "drivers/pk7drv/pk7device.h"

#include <algorithm>
#include <cstring>

#include "drivers/devicepages/layoutbutton.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7server.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/links/bridge.h"
#include "varkel/security/securityserver.h"
#include "varkel/system/system.h"
#include "varkel/system/tabletserver.h"

namespace {

constexpr std::uint32_t kDrawLagWindowMs = 1000;
// Indexed by option bit, counted from kIdleReturnFirstBit: bit 7 picks 10 seconds, bit 10 picks
// 120.
constexpr std::uint32_t kIdleReturns[] = {10000, 30000, 60000, 120000};
constexpr int kIdleReturnFirstBit = 7;

}  // namespace

CPK7Device::CPK7Device(CSystemComponentDef* def) : CUIComponent(def), CTraceProducer(CQMString("PK7")) {
    m_tabs[kOverviewTabs] = CTabLayout({0, 1, 2});
}

CPK7Device::~CPK7Device() = default;

void CPK7Device::SetBridge(CBridge* bridge) {
    CBridgeClient::SetBridge(bridge);
    // A null bridge, or one whose interface is not a CPK7Server, leaves the server null. The
    // methods that use it test for that and then send nothing or return null.
    m_pServer = bridge ? dynamic_cast<CPK7Server*>(bridge->DeviceInterface()) : nullptr;
}

void CPK7Device::SetMacAddress(const HardwareAddress& mac) { m_mac = mac; }

void CPK7Device::UpdateTraceName() {
    CQMString name("PK7:");
    CQMString own = Name();
    name += static_cast<const char16_t*>(own);
    SetProducerName(name);
}

void CPK7Device::Receive(const std::uint8_t* bytes, int n) {
    // The mutex is recursive, so callbacks the receiver makes into this device may take it again.
    std::lock_guard lock(m_lock);
    m_receiver.Receive(bytes, n);
}

CPK7Stream* CPK7Device::FindStream(std::uint8_t streamId) {
    for (const auto& stream : m_streams)
        if (stream->StreamID() == streamId) return stream.get();
    return nullptr;
}

void CPK7Device::SendAck(std::uint8_t streamId, std::uint8_t sequence) {
    if (m_pServer) m_pServer->SendAck(streamId, sequence, m_peer);
}

const CPK7ResourceFile* CPK7Device::FontFile() { return m_pServer ? m_pServer->FontFile(false) : nullptr; }

std::uint16_t CPK7Device::NextDrawingNumber() {
    // The restart opens the window in which DrawLag reports a lag; without it the lag would read 0
    // a second later.
    m_drawingTimer.Restart();
    return ++m_nDrawingNumber;
}

int CPK7Device::DrawLag() const {
    // A second after the last drawing number was handed out the lag counts as 0, whatever the
    // remote has reported. Within that second, 120 handed out and 117 reported give 3.
    if (m_drawingTimer.Elapsed() > kDrawLagWindowMs) return 0;
    const int lag = static_cast<int>(m_nDrawingNumber) - static_cast<int>(m_nReportedDrawing & 0xFFFF);
    return lag < 0 ? lag + 65535 : lag;
}

void CPK7Device::OnInboundStream() {
    // The remote started again: it shows the start page anew.
    m_page.reset();
    // EnsurePage returns at once while a page exists, so the reset has to come first.
    EnsurePage();
}

// ---- the command stream

CPK7Stream* CPK7Device::CommandStream(bool forced) {
    const int state = m_nState.load();
    // Forced drawing gets past a link measurement and a due hash, but not past a sleeping remote
    // or a running download. Callers must be ready for null.
    if ((m_bMeasuring || (state & kHashDue)) && !forced) return nullptr;
    if (!(state & kAwake)) return nullptr;
    if (std::any_of(m_streams.begin(), m_streams.end(), [](const auto& s) { return CPK7Stream::IsDownload(s->StreamID()); })) return nullptr;
    // Stream 0 is the command stream: made on first use, then kept and restarted only after it
    // failed.
    CPK7Stream* stream = FindStream(0);
    if (!stream) {
        m_streams.push_back(std::make_unique<CPK7Stream>(0, this, CPK7Stream::kCommand));
        stream = m_streams.back().get();
    } else if (stream->State() == CPK7Stream::kFailed) {
        stream->Restart();
    }
    stream->ClearTexts();
    return stream;
}

// ---- pages

void CPK7Device::CreatePage(int pageId, int argument) {
    // The on-screen display overrides the page asked for. The id is settled before ArmIdleReturn
    // sees it, so the timeout fits the page really made, while the argument stays as the caller
    // gave it.
    if (OSDMode() == 2) pageId = kMainMenuPage;
    if (pageId == kMediaPage && !ZoneHasMediaView(CurrentZone())) pageId = kSourcePage;
    m_page = MakePage(pageId, argument);
    ArmIdleReturn(pageId);
}

void CPK7Device::ArmIdleReturn(int pageId) {
    // Tested first because kAllZonesOffPage, 6, also lies in the range 2 to 7 below.
    if (pageId == kMediaPage || pageId == kAllZonesOffPage) {
        m_nIdleReturnMs = 0;
        return;
    }
    const bool returns = pageId == kHomePage || (pageId >= 2 && pageId <= kZonePage) || pageId == kMainMenuPage ||
                         (pageId >= 100 && pageId <= 104);
    // Pages outside the list keep the timeout and the running timer of the page before them.
    if (!returns) return;
    m_nIdleReturnMs = 0;
    // The highest set bit wins: options 0x280 have bits 7 and 9 set, which gives 60000 ms. With
    // none of the four set the timeout stays 0.
    for (int bit = 3; bit >= 0; --bit)
        if (m_nOptions & (1u << (kIdleReturnFirstBit + bit))) {
            m_nIdleReturnMs = kIdleReturns[bit];
            break;
        }
    m_idleReturnTimer.Restart();
}

void CPK7Device::ShowPage(int pageId) {
    CAudioZone* zone = CurrentZone();
    // Here the argument changes along with the page: with the zone off, page 1 becomes page 5 with
    // argument 5. If CreatePage makes the same switch because an active zone has no media view,
    // the argument stays 1.
    if (pageId == kMediaPage && (!zone || !zone->IsOn())) pageId = kSourcePage;
    m_page.reset();
    CreatePage(pageId, pageId);
    SetState(kRedraw);
}

void CPK7Device::ReplacePage(int pageId) {
    // The new page is told which page it replaces, so the id is read before the reset; without a
    // page it is 1.
    const int argument = m_page ? m_page->PageID() : 1;
    m_page.reset();
    CreatePage(pageId, argument);
    SetState(kRedraw);
}

void CPK7Device::EnsurePage() {
    if (m_page) return;
    SetState(kRedraw);
    // With zones configured the start is the media page, which CreatePage turns into the source
    // page when the current zone has no media view.
    if (HasTabs(kZoneTabs)) {
        CreatePage(kMediaPage, kMediaPage);
        return;
    }
    // The home page, made without arming the idle return.
    m_page = MakePage(kHomePage, m_index[kOverviewTabs]);
}

bool CPK7Device::InterfaceHasPages(CAudioInterface* audioInterface) {
    CFormatLayout* layout = audioInterface ? audioInterface->LayoutByFormat(kRemoteLayoutFormat) : nullptr;
    return layout && layout->Page(0);
}

bool CPK7Device::ZoneHasMediaView(CAudioZone* zone) {
    // The three component types below have a view of their own; other sources need an interface
    // with remote pages. MediaInterface looks at the current zone, so the zone passed in has to be
    // that one, as it is from CreatePage.
    if (!zone || !zone->IsOn()) return false;
    CSystemComponent* active = zone->ActiveComponent();
    if (dynamic_cast<CAudioSystem*>(active) || dynamic_cast<CAudioTuner*>(active) || dynamic_cast<CAudioKeypad*>(active)) return true;
    return MediaInterface() != nullptr;
}

// ---- the current objects

int CPK7Device::TabCount(int list) const { return list >= 0 && list < kTabLists ? m_tabs[static_cast<std::size_t>(list)].NTabs() : 0; }

int CPK7Device::CurrentIndex(int list) const { return list >= 0 && list < kTabLists ? m_index[static_cast<std::size_t>(list)] : 0; }

void CPK7Device::SetCurrentIndex(int list, int index) {
    if (list < 0 || list >= kTabLists) return;
    if (list != kZoneTabs) {
        m_index[static_cast<std::size_t>(list)] = index;
        return;
    }
    // The index is stored first because CurrentZone reads it to find the zone to follow.
    m_index[kZoneTabs] = index;
    FollowZone(CurrentZone());
}

void CPK7Device::FollowZone(CAudioZone* zone) {
    // The remote follows one zone at a time, its current one.
    LeaveAll();
    if (!zone) return;
    zone->AddSink(static_cast<CObjectSink*>(this));
    // Takes the volume as it stands, since NotifyState updates it only on a change notice.
    m_nZoneVolume = zone->GetUIVolume();
}

CAudioZone* CPK7Device::CurrentZone() {
    // A negative id means no zone is selected; this and a missing audio server both give null.
    const int id = m_tabs[kZoneTabs].TabID(m_index[kZoneTabs]);
    CAudioServer* audio = CAudioServer::Instance();
    return id >= 0 && audio ? audio->ZoneByID(id) : nullptr;
}

CHVACSystem* CPK7Device::CurrentHVACSystem() {
    CSystem* system = CSystem::Instance();
    const int id = m_tabs[kHVACTabs].TabID(m_index[kHVACTabs]);
    return system && id >= 0 ? system->HVACSystemByID(id) : nullptr;
}

CSecPartition* CPK7Device::CurrentPartition() {
    const int id = m_tabs[kPartitionTabs].TabID(m_index[kPartitionTabs]);
    return id >= 0 ? CSecurityServer::PartitionByID(id) : nullptr;
}

CLightingKeypad* CPK7Device::CurrentKeypad() {
    const int id = m_tabs[kKeypadTabs].TabID(m_index[kKeypadTabs]);
    return id >= 0 ? CLightingServer::KeypadByID(id) : nullptr;
}

const CPK7ZoneLink* CPK7Device::LinkOfZone(int zoneId) const {
    // The first link for the zone counts. The pointer goes into m_zoneLinks and holds only until
    // that vector changes.
    const auto at = std::find_if(m_zoneLinks.begin(), m_zoneLinks.end(), [&](const CPK7ZoneLink& l) { return l.zoneId == zoneId; });
    return at == m_zoneLinks.end() ? nullptr : &*at;
}

CAudioInterface* CPK7Device::MediaInterface() {
    CAudioInterface* own = ActiveSourceInterface(CurrentZone());
    if (InterfaceHasPages(own)) return own;
    CAudioInterface* zones = CurrentAudioInterface();
    return InterfaceHasPages(zones) ? zones : nullptr;
}

CAudioInterface* CPK7Device::CurrentAudioInterface() {
    const CAudioZone* zone = CurrentZone();
    const CPK7ZoneLink* link = zone ? LinkOfZone(zone->ID()) : nullptr;
    CAudioServer* audio = CAudioServer::Instance();
    return link && audio ? audio->InterfaceByID(link->audioInterfaceId) : nullptr;
}

void CPK7Device::SelectTabFromZone(int list) {
    const CAudioZone* zone = CurrentZone();
    const CPK7ZoneLink* link = zone ? LinkOfZone(zone->ID()) : nullptr;
    if (!link) return;
    const int id = list == kHVACTabs ? link->hvacId : list == kPartitionTabs ? link->partitionId : list == kKeypadTabs ? link->keypadId : -1;
    // This stops lists that have no link, such as the zone list. An unset link is 0x7fff and gets
    // past it, so the index test below is what keeps the old position when the id is not in the
    // list.
    if (id < 0) return;
    const int index = m_tabs[static_cast<std::size_t>(list)].IndexOf(id);
    if (index >= 0) m_index[static_cast<std::size_t>(list)] = index;
}

int CPK7Device::OSDMode() {
    const CAudioZone* zone = CurrentZone();
    const CTablet* tablet = CTabletServer::FindOSDForZone(zone ? zone->ID() : kNone);
    if (!tablet) return 0;
    return tablet->StateWord() ? 2 : 1;
}

// ---- resources and the configuration hash

CPK7ResourceFile* CPK7Device::ResourceFile(int index, bool rebuild) {
    // Buttons pass their picture set as this index, and the hash asks for sizes and digests by the
    // same numbers, so an index cannot be renumbered in one place alone.
    if (!m_pServer) return nullptr;
    switch (index) {
        case 0: return m_pServer->WeatherFile(rebuild);
        case 1: return m_pServer->FontFile(rebuild);
        case 2: return m_pServer->TransportFile(rebuild);
        case 3: return m_pServer->SystemFile(rebuild);
        case 4: return m_pServer->SmallWeatherFile(rebuild);
        case 5: return m_pServer->ChannelIconFile(rebuild);
        case 6: return RemoteFile(kSourceFile, rebuild);
        case 7: return RemoteFile(kSmallSourceFile, rebuild);
        case 8: return RemoteFile(kAudioInterfaceFile, rebuild);
        case 9: return m_pServer->LargeSystemFile(rebuild);
        default: return nullptr;
    }
}

std::pair<int, int> CPK7Device::TextExtent(const CQMString& text, int fontSize) {
    const CPK7ResourceFile* fonts = ResourceFile(1, false);
    const CPK7Resource* font = fonts ? fonts->NearestFont(fontSize) : nullptr;
    if (!font) return {0, 0};
    // The width is measured in the nearest font, but the height is the size asked for, even when
    // that font differs.
    return {font->TextWidth(text), fontSize};
}

int CPK7Device::ResourceDataSize(int index) {
    const CPK7ResourceFile* file = ResourceFile(index, false);
    return file ? static_cast<int>(file->DataSize()) : 0;
}

void CPK7Device::ResourceDigest(int index, std::uint8_t* digest) {
    // Without a file the digest is left untouched, so the caller has to fill it beforehand.
    if (const CPK7ResourceFile* file = ResourceFile(index, false)) std::memcpy(digest, file->Digest(), CMD5::kDigestSize);
}

std::array<std::uint8_t, CMD5::kDigestSize> CPK7Device::ConfigHash() {
    const CPK7ResourceHash hash(*this);
    std::array<std::uint8_t, CMD5::kDigestSize> digest{};
    std::memcpy(digest.data(), hash.Digest(), digest.size());
    return digest;
}

// ---- the core's side

int CPK7Device::NotifyState(int sender, int flags, void*) {
    // One notice can carry several flags, so each is tested by itself. Only atomics are written,
    // which lets this run without m_lock; a zone that is not found leaves the old volume.
    if (flags & CAudioZone::kVolumeChanged) {
        CAudioServer* audio = CAudioServer::Instance();
        if (const CAudioZone* zone = audio ? audio->ZoneByID(sender) : nullptr) m_nZoneVolume = zone->GetUIVolume();
        Trace("VOLUME NOW %d\n", m_nZoneVolume.load());
    }
    if (flags & CAudioZone::kSourceChanged) m_bSourceChanged = true;
    if (flags & CAudioZone::kPowerChanged) m_bZonePowerChanged = true;
    return 1;
}

void CPK7Device::OnComponentIdle() {
    for (;;) {
        CPK7ServerClient* client = nullptr;
        {
            // The client is taken off the queue under the lock and processed outside it. This
            // mutex is not recursive, so a client that queued itself again from ProcessNext would
            // otherwise deadlock; as it is, it gets another round.
            std::lock_guard lock(m_queueLock);
            if (m_pendingClients.empty()) break;
            client = m_pendingClients.front();
            m_pendingClients.erase(m_pendingClients.begin());
        }
        while (client->ProcessNext()) {
        }
    }
    // Key events go out after the client queue has been found empty.
    DeliverKeyEvents();
}

void CPK7Device::AddPendingClient(CPK7ServerClient* client) {
    std::lock_guard lock(m_queueLock);
    // A client waits at most once, which is enough because the idle pass calls ProcessNext until
    // it returns false.
    if (client && std::find(m_pendingClients.begin(), m_pendingClients.end(), client) == m_pendingClients.end())
        m_pendingClients.push_back(client);
}

void CPK7Device::RemovePendingClient(CPK7ServerClient* client) {
    std::lock_guard lock(m_queueLock);
    std::erase(m_pendingClients, client);
}

void CPK7Device::OnComponentExit() {
    // The comm thread may be working with the page, so it is destroyed under the lock.
    std::lock_guard lock(m_lock);
    m_page.reset();
}

void CPK7Device::OnLanguageChanged() {
    std::lock_guard lock(m_lock);
    if (m_pServer) m_pServer->DropFontFile();
    // The fonts count towards the configuration hash, and until this bit is cleared CommandStream
    // refuses unforced drawing.
    SetState(kHashDue);
}
