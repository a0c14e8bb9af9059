#pragma once
#include <vector>

#include "common/qmstring.h"

class CAudioTuner;
class CQMFile;
struct CHouse;

// A station of the core's list that tuners browse and panels show as favourites: its name and
// frequency (FM MHz x 10, AM kHz x 10) with the HD sub-channel (0 the main programme), or, for a
// satellite preset, its channel; and its id among all favourites (0 until listed).
struct CTunerStation {
    CQMString Name;
    int FrequencyX10 = 0;
    int SubChannel = 0;
    int ID = 0;
};

// The core's tuner server as the drivers ask it: the names of satellite channels, their genres,
// and the favourites, one list for AM, one for FM and one per satellite band (by its status id),
// shared by every tuner that has no presets of its own. The stand-in knows the names and genres
// the house (or a test) gave it, and saves the favourites with the core's data.
class CTunerServer {
public:
    // The channel's name in *name; false when none is known.
    static bool XMStationByStation(int channel, CQMString* name);
    static bool SiriusStationByStation(int channel, CQMString* name);
    static void SetXMStation(int channel, const CQMString& name);
    static void SetSiriusStation(int channel, const CQMString& name);
    // The name of the TV station of the id (the house's TV channel list) in *name; false when none.
    static bool TVStationByID(int id, CQMString* name);
    static void SetTVStation(int id, const CQMString& name);
    static void Clear();

    // A satellite service's genre with its channels (number, name).
    struct CGenre {
        CQMString Name;
        std::vector<CTunerStation> Channels;
    };
    static std::vector<CGenre> XMGenreList();
    // The picture name of a satellite service's channel (its status id): "XM8", "SIRIUS8".
    static CQMString SatelliteIconName(int status, int channel);
    static std::vector<CGenre> SiriusGenreList();
    // The house's genres of a service (its status id), which also name their channels.
    static void SetGenres(int status, std::vector<CGenre> genres);
    // The genres the house file lists.
    static void TakeHouse(const CHouse& house);

    // The station after (Next) or before (Prev) the value in the AM or FM list, in frequency
    // order; false when there is none.
    static bool NextStation(int fm, int value, CTunerStation* station);
    static bool PrevStation(int fm, int value, CTunerStation* station);
    // Adds a station (it gets an id) unless the list holds it; its id either way.
    static int AddStation(int fm, const CTunerStation& station);
    // The same through the satellite presets of a band (its status id), by channel.
    static bool NextSatPreset(int status, int channel, CTunerStation* preset);
    static bool PrevSatPreset(int status, int channel, CTunerStation* preset);
    static int AddSatPreset(int status, const CTunerStation& preset);
    static void ClearStations();

    // The tuner's station, named by its station text or else its frequency (channel), as a
    // favourite of its band; its id, or 0 when the tuner is on no station.
    static int AddNewStation(CAudioTuner* tuner);
    static int AddNewSatPreset(CAudioTuner* tuner);
    // False when no favourite of that kind has the id.
    static bool DeleteStation(int id);
    static bool DeleteSatPreset(int id);
    static bool RenameStation(int id, const CQMString& name);
    // The favourite with the id: its list (AM 0, FM 1, or a satellite status id) and station.
    static bool StationByID(int id, int* list, CTunerStation* station);
    // The favourite the tuner plays now, or -1.
    static int FindFavorite(CAudioTuner* tuner);
    // The favourites a panel lists: the AM, then the FM ones; or those of a satellite band.
    static std::vector<CTunerStation> Favorites(int satelliteStatus);

    // The favourites as the core's data keeps them; HasData is false while there are none.
    static bool HasData();
    static int WriteData(CQMFile* file);
    static int ReadData(CQMFile* file);
};
