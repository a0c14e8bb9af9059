#pragma once
#include <string>
#include <vector>

#include "drivers/marantzdrv/sim/marantzdevice.h"

namespace qmtest {

// The stand-alone ST7001 tuner (AM/FM or XM) as it keeps its state: power, band ("1" FM, "2" AM,
// "4" XM, where choosing a band also switches it on), frequency or channel, and the XM texts. It
// reports its frequency in 10 kHz on FM, kHz on AM and the channel on XM, and 0 while off.
class MarantzST7001 : public MarantzDevice {
public:
    explicit MarantzST7001(bool xm = false) : xm(xm), band(xm ? '4' : '1') {}

    std::vector<std::string> Handle(const std::string& command) override;

    bool xm;
    bool on = false;
    char band;
    int fm10kHz = 9850;
    int amKHz = 1010;
    int channel = 1;
    std::string channelName = "Hits 1", artist, song;

    std::string FrequencyReport() const;
};

}  // namespace qmtest
