#pragma once
#include "common/qmstring.h"

// A station of the core's list that tuners browse: its name and frequency (FM MHz x 10, AM kHz
// x 10), or, for a satellite preset, its channel.
struct CTunerStation {
    CQMString Name;
    int FrequencyX10 = 0;
};

// The core's tuner server as the drivers ask it: the names of satellite channels and the station
// lists tuners browse. The stand-in knows the names and stations the house (or a test) gave it.
class CTunerServer {
public:
    // The channel's name in *name; false when none is known.
    static bool XMStationByStation(int channel, CQMString* name);
    static bool SiriusStationByStation(int channel, CQMString* name);
    static void SetXMStation(int channel, const CQMString& name);
    static void SetSiriusStation(int channel, const CQMString& name);
    static void Clear();

    // The station after (Next) or before (Prev) the value in the AM or FM list, in frequency
    // order; false when there is none.
    static bool NextStation(int fm, int value, CTunerStation* station);
    static bool PrevStation(int fm, int value, CTunerStation* station);
    static void AddStation(int fm, const CTunerStation& station);
    // The same through the satellite presets of a band (its status id), by channel.
    static bool NextSatPreset(int status, int channel, CTunerStation* preset);
    static bool PrevSatPreset(int status, int channel, CTunerStation* preset);
    static void AddSatPreset(int status, const CTunerStation& preset);
    static void ClearStations();
};
