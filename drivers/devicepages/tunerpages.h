#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "common/qmstring.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/runtime/qmtimer.h"

class CAudioTuner;
class CQMMSG;

// The tuner as the remotes' and the keypads' tuner pages show and move it: its bands, its
// favourites' records, its satellite genres and the tuning ramp.

enum TunerBand { kNoTunerBand = -1, kTunerBandAM = 3102, kTunerBandFM = 3103, kTunerBandXM = 3104, kTunerBandSirius = 3105 };

// The band after the one shown: AM, FM and (on a tuner with a satellite band too) the satellite
// band in turn; 0 from a band the tuner does not step from.
int NextTunerBand(CAudioTuner& tuner, int band);

// The genres of the tuner's satellite service (none without a tuner).
std::vector<CTunerServer::CGenre> SatelliteGenres(CAudioTuner* tuner);
// The stations of the i-th genre, each with its channel and its icon's picture, under the
// genre's name; none and no name for a genre that is not there.
struct SatelliteStation {
    CQMString name;
    CQMString picture;
    int channel = 0;
};
struct SatelliteGenre {
    CQMString name;
    std::vector<SatelliteStation> stations;
};
SatelliteGenre SatelliteGenreStations(CAudioTuner* tuner, int genre);
// "%s.PNG" of the name.
CQMString PngName(CQMString name);

// One favourite of the core's list.
struct TunerFavourite {
    int id = 0;
    CQMString name;
    CQMString picture;
    int first = 0;
    int second = 0;
    int index = 0;
};
inline constexpr std::int16_t kMsgTunerFavourites = 4580;
inline constexpr std::int16_t kMsgTunerFavouritesAnswer = 4581;
inline constexpr std::int16_t kMsgTuneFavourite = 4588;
inline constexpr std::int16_t kMsgTuneSatelliteFavourite = 4606;

// The tuner's favourites are numbered by the device.
bool IndexedFavourites(CAudioTuner& tuner);
// The list request for the zone.
void PutFavouritesRequest(CQMMSG& request, CAudioTuner& tuner, int zoneId);
// The entries of a list answer, as far as the record holds whole ones (whole: to its end); none
// for another record or one without its count.
struct FavouriteList {
    std::vector<TunerFavourite> entries;
    bool whole = true;
};
std::optional<FavouriteList> ReadFavourites(CQMMSG& record);
// A row's text ("n. name" when indexed) and picture (a satellite favourite's is its file name
// as a PNG).
CQMString FavouriteText(CAudioTuner& tuner, TunerFavourite entry);
CQMString FavouritePicture(CAudioTuner& tuner, const TunerFavourite& entry);
// The record that tunes the favourite for the zone.
CQMMSG FavouriteTuneRecord(CAudioTuner& tuner, const TunerFavourite& entry, int zoneId);

// A held tune button or key: a step at once, after 500 ms one every 100 ms, from 1501 ms one every
// 50 ms, wrapping between the band's ends; the frequency is tuned when it is let go. A press
// within 5 s of the last goes on from the frequency the last reached.
class CTuningRamp {
public:
    static constexpr std::uint32_t kHoldMs = 500;
    static constexpr std::uint32_t kStepMs = 100;
    static constexpr std::uint32_t kFastStepMs = 50;
    static constexpr std::uint32_t kFastAfterMs = 1501;
    static constexpr std::uint32_t kKeepMs = 5000;

    // Returns the first step's frequency.
    std::optional<int> Start(CAudioTuner& tuner, bool down);
    // The frequency of a step due now.
    std::optional<int> Step();
    // Let go: the frequency to tune, when one was stepped to; the ramp stops.
    std::optional<int> Release();
    bool Running() const { return m_nStep != 0; }

private:
    int m_nStep = 0;
    int m_nFrequency = 0;
    int m_nMinimum = 0;
    int m_nMaximum = 0;
    bool m_bTunePending = false;
    bool m_bStepped = false;
    bool m_bKept = false;
    CQMTimer m_stepTimer;
    CQMTimer m_holdTimer;
    CQMTimer m_pressTimer;
};
