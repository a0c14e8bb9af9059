#include "drivers/devicepages/tunerpages.h"

#include "common/qmmsg.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/sourceword.h"

int NextTunerBand(CAudioTuner& tuner, int band) {
    if (tuner.IsAMFMXMTuner() || tuner.IsAMFMSiriusTuner()) {
        if (band == kTunerBandAM) return kTunerBandFM;
        if (band == kTunerBandFM) return tuner.IsAMFMSiriusTuner() ? kTunerBandSirius : kTunerBandXM;
        return kTunerBandAM;
    }
    if (band == kTunerBandFM) return kTunerBandAM;
    if (band == kTunerBandAM) return kTunerBandFM;
    return 0;
}

std::vector<CTunerServer::CGenre> SatelliteGenres(CAudioTuner* tuner) {
    if (!tuner) return {};
    return tuner->IsXMTuner() || tuner->IsAMFMXMTuner() ? CTunerServer::XMGenreList() : CTunerServer::SiriusGenreList();
}

SatelliteGenre SatelliteGenreStations(CAudioTuner* tuner, int genre) {
    const std::vector<CTunerServer::CGenre> genres = SatelliteGenres(tuner);
    if (genre < 0 || genre >= static_cast<int>(genres.size())) return {};
    const CTunerServer::CGenre& shown = genres[static_cast<std::size_t>(genre)];
    SatelliteGenre result{shown.Name, {}};
    for (const CTunerStation& station : shown.Channels)
        result.stations.push_back(
            {station.Name, PngName(CTunerServer::SatelliteIconName(tuner->SatelliteStatus(), station.FrequencyX10)), station.FrequencyX10});
    return result;
}

CQMString PngName(CQMString name) {
    CQMString picture;
    picture.Format(u"%s.PNG", static_cast<const char16_t*>(name));
    return picture;
}

bool IndexedFavourites(CAudioTuner& tuner) { return (tuner.SubSourceType() & sourceword::kDevicePresets) != 0; }

void PutFavouritesRequest(CQMMSG& request, CAudioTuner& tuner, int zoneId) {
    request.PutInt(tuner.IsBandSAT());
    request.PutInt(tuner.SubSourceType());
    request.PutInt(zoneId);
}

std::optional<FavouriteList> ReadFavourites(CQMMSG& record) {
    std::int32_t count = 0;
    if (record.MessageID() != kMsgTunerFavouritesAnswer || !record.GetInt(&count)) return std::nullopt;
    FavouriteList list;
    for (int i = 0; i < count; ++i) {
        TunerFavourite entry;
        std::int32_t id = 0, first = 0, second = 0;
        if (!record.GetInt(&id) || !record.GetString(entry.name) || !record.GetString(entry.picture) || !record.GetInt(&first) ||
            !record.GetInt(&second)) {
            list.whole = false;
            break;
        }
        entry.id = id;
        entry.first = first;
        entry.second = second;
        entry.index = i;
        list.entries.push_back(entry);
    }
    return list;
}

CQMString FavouriteText(CAudioTuner& tuner, TunerFavourite entry) {
    if (!IndexedFavourites(tuner)) return entry.name;
    CQMString text;
    text.Format(u"%d. %s", entry.index + 1, static_cast<const char16_t*>(entry.name));
    return text;
}

CQMString FavouritePicture(CAudioTuner& tuner, const TunerFavourite& entry) {
    if (!tuner.IsBandSAT()) return entry.picture;
    return PngName(entry.picture.Mid(entry.picture.ReverseFind('\\') + 1, entry.picture.GetLength()));
}

CQMMSG FavouriteTuneRecord(CAudioTuner& tuner, const TunerFavourite& entry, int zoneId) {
    const bool indexed = IndexedFavourites(tuner);
    CQMMSG request(0, indexed || !tuner.IsBandSAT() ? kMsgTuneFavourite : kMsgTuneSatelliteFavourite);
    request.PutInt(zoneId);
    request.PutInt(indexed ? entry.index : entry.id);
    return request;
}

std::optional<int> CTuningRamp::Start(CAudioTuner& tuner, bool down) {
    int step = 0, frequency = 0;
    tuner.GetTuneParams(&step, &frequency, &m_nMinimum, &m_nMaximum);
    if (m_bKept && m_pressTimer.Elapsed() < kKeepMs) frequency = m_nFrequency;
    if (frequency > 87000) frequency = frequency / 100 * 100;
    m_nStep = down ? -step : step;
    m_nFrequency = frequency;
    m_bKept = true;
    m_stepTimer.Restart();
    m_holdTimer.Restart();
    m_pressTimer.Restart();
    m_bStepped = false;
    return Step();
}

std::optional<int> CTuningRamp::Step() {
    if (m_nStep == 0) return std::nullopt;
    const std::uint32_t held = m_holdTimer.Elapsed();
    if (m_bStepped && held < kHoldMs) return std::nullopt;
    const std::uint32_t interval = held >= kFastAfterMs ? kFastStepMs : kStepMs;
    if (m_bStepped && m_stepTimer.Elapsed() < interval) return std::nullopt;
    m_nFrequency += m_nStep;
    if (m_nFrequency > m_nMaximum) m_nFrequency = m_nMinimum;
    else if (m_nFrequency < m_nMinimum) m_nFrequency = m_nMaximum;
    m_bTunePending = true;
    m_bStepped = true;
    m_stepTimer.Restart();
    return m_nFrequency;
}

std::optional<int> CTuningRamp::Release() {
    const bool pending = m_bTunePending;
    m_bTunePending = false;
    m_nStep = 0;
    if (!pending) return std::nullopt;
    return m_nFrequency;
}
