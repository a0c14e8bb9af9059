/*
 * Shows three lists for one tuner on the remote: its favourites, its satellite genres, and the
 * stations of one genre. The favourites list works by messages: it sends a request through its own
 * client, and OnRecord replaces the rows when a record with a list comes in. The two satellite
 * lists fill themselves in their constructors, and picking a genre pushes a station list built for
 * that row number. A row index is also the position in the data behind it, so rows and data must
 * keep the same order.
 */
#include "drivers/pk7drv/pk7tunerlists.h"

#include <algorithm>

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "drivers/devicepages/tunerpages.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7stackwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/tunerserver.h"

namespace {

constexpr int kSatellitePictures = 5;
constexpr int kDefaultFont = -1;
constexpr int kSatelliteFont = 18;
constexpr int kGenreRows = 0;
constexpr int kStationRows = 1;
constexpr int kDeleteRows = 3;
constexpr int kStripFont = 21;
constexpr std::uint32_t kStripText = 0xBEBEBE;
// Sent as the zone ID when the window has no device or the device has no current zone.
constexpr int kNoZone = 0x7FFF;

// Looked up on every call, so a selection acts on the zone that is current at that moment; the
// result is null without a device.
CAudioZone* ZoneOf(const CPK7Window& window) {
    CPK7Device* device = window.Device();
    return device ? device->CurrentZone() : nullptr;
}

int RowFont(CAudioTuner* tuner) { return tuner && tuner->IsBandSAT() ? kSatelliteFont : kDefaultFont; }

}  // namespace

// ---- favourites

CPK7TunerFavsWnd::CPK7TunerFavsWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner)
    : CPK7ListWnd(page, rect, RowFont(tuner), kStationRows, nullptr),
      CPK7SocketSink(nullptr, false),
      m_pTuner(tuner),
      m_client(std::make_unique<CPK7ServerClient>()) {
    // The sink base is built before m_client exists, so it starts without a client and gets it
    // here, ahead of the first request.
    SetClient(m_client.get());
    // Without this strip there is no delete mode, because OnKeyDown tests m_pDeleteStrip before it
    // toggles. The strip takes the last of three sections of the bottom bar.
    if (page && m_pTuner && m_pTuner->PresetKind() != CAudioTuner::kPresetKindDevice) {
        const CQMRect bar = page->BottomBarRect();
        m_pDeleteStrip = AddChild(std::make_unique<CPK7HighlightWindow>(page, bar.CreateXSection(2, 3, 0), true, 0));
        CPK7BaseWindow::ApplyBarColours(m_pDeleteStrip);
        m_pDeleteStrip->AddTextWindow(m_pDeleteStrip->Rect(), kStripFont, kStripText, LoadLocalString("Delete", "Media", 1),
                                      CPK7TextWindow::kShorten);
    }
    RequestList();
}

// The sink leaves its client before the client goes.
CPK7TunerFavsWnd::~CPK7TunerFavsWnd() { SetClient(nullptr); }

CQMString CPK7TunerFavsWnd::Title() { return LoadLocalString("Favorites", "Media", 0); }

int CPK7TunerFavsWnd::ZoneID() const {
    const CAudioZone* zone = ZoneOf(*this);
    return zone ? zone->ID() : kNoZone;
}

// Only asks for the list; the rows change in OnRecord. Without a tuner nothing is sent and the
// list stays empty.
void CPK7TunerFavsWnd::RequestList() {
    if (!m_pTuner) return;
    CQMMSG request(static_cast<std::int16_t>(SinkID()), kMsgList);
    PutFavouritesRequest(request, *m_pTuner, ZoneID());
    m_client->DeliverRecord(&request);
}

// A record without a readable favourites list leaves the rows and m_entries as they were.
void CPK7TunerFavsWnd::OnRecord(CQMMSG* record) {
    std::optional<FavouriteList> list = record && m_pTuner ? ReadFavourites(*record) : std::nullopt;
    if (!list) return;
    const int top = Top();
    Clear();
    // Rows and m_entries are replaced together, since Select uses the row index to find the entry.
    m_entries = std::move(list->entries);
    for (const TunerFavourite& entry : m_entries)
        AddItem(std::make_unique<CPK7ListItem>(FavouriteText(*m_pTuner, entry), kSatellitePictures, FavouritePicture(*m_pTuner, entry)));
    const int count = static_cast<int>(m_entries.size());
    // The upper bound is kept at 0 or more, as std::clamp needs it not to lie below the lower one.
    // With 8 entries, 5 visible rows and an old top of 6, the list scrolls by 3.
    if (list->whole) ScrollBy(std::clamp(top, 0, std::max(count - VisibleRows(), 0)));
    RedrawPage();
}

void CPK7TunerFavsWnd::Select(int index) {
    if (index < 0 || index >= static_cast<int>(m_entries.size()) || !m_pTuner) return;
    const TunerFavourite entry = m_entries[static_cast<std::size_t>(index)];
    const bool satellite = m_pTuner->IsBandSAT();
    // Delete mode lasts for one deletion: the mode, row style, selection and strip colours are
    // reset, then the list is requested again, after the deletion was passed on.
    if (m_bDeleteMode) {
        if (satellite) CTunerServer::DeleteSatPreset(entry.id);
        else CTunerServer::DeleteStation(entry.id);
        m_bDeleteMode = false;
        SetRowStyle(kStationRows);
        SetSelection(-1, false);
        if (m_pDeleteStrip) CPK7BaseWindow::ApplyBarColours(m_pDeleteStrip);
        RequestList();
        CAudioServer::BroadcastNewPresets(m_pTuner);
        return;
    }
    CQMMSG request = FavouriteTuneRecord(*m_pTuner, entry, ZoneID());
    m_client->DeliverRecord(&request);
}

bool CPK7TunerFavsWnd::OnKeyDown(int code) {
    if (code != CPK7Device::kRight || !m_pDeleteStrip) return CPK7ListWnd::OnKeyDown(code);
    m_bDeleteMode = !m_bDeleteMode;
    SetRowStyle(m_bDeleteMode ? kDeleteRows : kStationRows);
    if (m_bDeleteMode) m_pDeleteStrip->SetLitColor(kDeleteColour);
    else CPK7BaseWindow::ApplyBarColours(m_pDeleteStrip);
    RedrawPage();
    return true;
}

// ---- satellite genres and stations

CPK7SatGenresWnd::CPK7SatGenresWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, CPK7StackWindow* stack)
    : CPK7ListWnd(page, rect, kDefaultFont, kGenreRows, nullptr), m_pTuner(tuner), m_pStack(stack) {
    // Rows follow the order of SatelliteGenres, because Select hands the bare row index to the
    // station list as its genre.
    for (const CTunerServer::CGenre& genre : SatelliteGenres(tuner))
        AddItem(std::make_unique<CPK7ListItem>(genre.Name, kSatellitePictures, CQMString()));
}

CQMString CPK7SatGenresWnd::Title() { return LoadLocalString("Genres", "Media", 0); }

// Pushed over this list, which the stack keeps.
void CPK7SatGenresWnd::Select(int index) {
    if (index < 0 || index >= Count() || !m_pStack) return;
    m_pStack->Push(this, std::make_unique<CPK7SatStationsWnd>(Owner(), Rect(), m_pTuner, index));
}

CPK7SatStationsWnd::CPK7SatStationsWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, int genre)
    : CPK7ListWnd(page, rect, RowFont(tuner), kStationRows, nullptr), m_pTuner(tuner) {
    SatelliteGenre shown = SatelliteGenreStations(tuner, genre);
    m_title = shown.name;
    for (const SatelliteStation& station : shown.stations) {
        AddItem(std::make_unique<CPK7ListItem>(station.name, kSatellitePictures, station.picture));
        // One channel per row, pushed in step with AddItem, so that Select can tune by row index.
        m_channels.push_back(station.channel);
    }
}

void CPK7SatStationsWnd::Select(int index) {
    if (index < 0 || index >= static_cast<int>(m_channels.size()) || !m_pTuner) return;
    CPK7ListWnd::Select(index);
    m_pTuner->TuneToXMStation(m_channels[static_cast<std::size_t>(index)], ZoneOf(*this));
}
