#include "drivers/korbixdrv/ukotunerlists.h"

#include "common/qmmsg.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotunerwindow.h"
#include "varkel/audio/audiotuner.h"

namespace {

constexpr int kTextSize = -1;
constexpr int kStationPictures = 6;

}  // namespace

// ---- favourites

CUKOTunerFavsWnd::CUKOTunerFavsWnd(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner)
    : CUKOListWnd(keypad, rect, kTextSize), m_pTuner(tuner), m_client(std::make_unique<CUKOServerClient>()) {
    SetClient(m_client.get());
    if (!m_pTuner) return;
    CQMMSG request(static_cast<std::int16_t>(SinkID()), kMsgTunerFavourites);
    PutFavouritesRequest(request, *m_pTuner, ZoneID());
    m_client->DeliverRecord(&request);
}

// The sink leaves its client before the client goes.
CUKOTunerFavsWnd::~CUKOTunerFavsWnd() { SetClient(nullptr); }

int CUKOTunerFavsWnd::ZoneID() const { return Keypad() ? Keypad()->ZoneID() : CUKOQM::kNone; }

void CUKOTunerFavsWnd::OnRecord(CQMMSG* record) {
    std::optional<FavouriteList> list = record && m_pTuner ? ReadFavourites(*record) : std::nullopt;
    if (!list) return;
    Clear();
    m_entries = std::move(list->entries);
    for (const TunerFavourite& entry : m_entries)
        AddItem(std::make_unique<CUKOListItem>(FavouriteText(*m_pTuner, entry), kStationPictures, FavouritePicture(*m_pTuner, entry)));
    Redraw();
}

void CUKOTunerFavsWnd::Select(int index) {
    if (index < 0 || index >= static_cast<int>(m_entries.size()) || !m_pTuner) return;
    CUKOListWnd::Select(index);
    CQMMSG request = FavouriteTuneRecord(*m_pTuner, m_entries[static_cast<std::size_t>(index)], ZoneID());
    m_client->DeliverRecord(&request);
}

// ---- satellite genres and stations

CUKOSatGenresWnd::CUKOSatGenresWnd(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner, CUKOTunerWindow* tunerWindow)
    : CUKOListWnd(keypad, rect, kTextSize), m_pTuner(tuner), m_pTunerWindow(tunerWindow) {
    for (const CTunerServer::CGenre& genre : SatelliteGenres(tuner)) AddItem(std::make_unique<CUKOListItem>(genre.Name));
}

void CUKOSatGenresWnd::Select(int index) {
    if (index < 0 || index >= Count()) return;
    CUKOListWnd::Select(index);
    if (m_pTunerWindow) m_pTunerWindow->Push(this, std::make_unique<CUKOSatStationsWnd>(Keypad(), Rect(), m_pTuner, index));
}

CUKOSatStationsWnd::CUKOSatStationsWnd(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner, int genre)
    : CUKOListWnd(keypad, rect, kTextSize), m_pTuner(tuner) {
    SatelliteGenre shown = SatelliteGenreStations(tuner, genre);
    m_title = shown.name;
    for (const SatelliteStation& station : shown.stations) {
        AddItem(std::make_unique<CUKOListItem>(station.name, kStationPictures, station.picture));
        m_channels.push_back(station.channel);
    }
}

void CUKOSatStationsWnd::Select(int index) {
    if (index < 0 || index >= static_cast<int>(m_channels.size()) || !m_pTuner) return;
    CUKOListWnd::Select(index);
    m_pTuner->TuneToXMStation(m_channels[static_cast<std::size_t>(index)], Keypad() ? Keypad()->Zone() : nullptr);
}
