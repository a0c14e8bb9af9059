#pragma once
#include <string>
#include <vector>

#include "drivers/integradrv/sim/iscpdiscplayer.h"
#include "drivers/integradrv/sim/iscpreceiver.h"
#include "drivers/integradrv/sim/iscptuner37.h"

namespace qmtest {

// The devices behind one ISCP line: the units it carries (receiver "1", disc player "2", tuner
// "6") answer the commands addressed to them; commands for any other unit go unanswered.
class IscpDevice {
public:
    explicit IscpDevice(std::string units = "126") : m_units(std::move(units)) {}

    // Answers one command ("!1PWR01") with the unit's reports as whole messages ("!1PWR01").
    std::vector<std::string> Answer(const std::string& command);

    IscpReceiver receiver;
    IscpDiscPlayer discPlayer;
    IscpTuner37 tuner37;

private:
    IscpUnit* UnitFor(char unit);

    std::string m_units;
};

}  // namespace qmtest
