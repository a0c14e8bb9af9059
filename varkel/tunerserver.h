#pragma once
#include "common/qmstring.h"

// The core's tuner server as the drivers ask it: the names of satellite channels. The stand-in
// knows the names the house (or a test) gave it.
class CTunerServer {
public:
    // The channel's name in *name; false when none is known.
    static bool XMStationByStation(int channel, CQMString* name);
    static bool SiriusStationByStation(int channel, CQMString* name);
    static void SetXMStation(int channel, const CQMString& name);
    static void SetSiriusStation(int channel, const CQMString& name);
    static void Clear();
};
