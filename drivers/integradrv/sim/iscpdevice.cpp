/*
 * Routes a command to the unit named by its second character and puts that unit's prefix back on
 * each report.
 */
#include "drivers/integradrv/sim/iscpdevice.h"

namespace qmtest {

IscpUnit* IscpDevice::UnitFor(char unit) {
    // A unit can exist as a member and still be absent from this line, so the configured list
    // decides first.
    if (m_units.find(unit) == std::string::npos) return nullptr;
    for (IscpUnit* candidate : {static_cast<IscpUnit*>(&receiver), static_cast<IscpUnit*>(&discPlayer),
                                static_cast<IscpUnit*>(&tuner37)})
        if (candidate->Unit() == unit) return candidate;
    return nullptr;
}

std::vector<std::string> IscpDevice::Answer(const std::string& command) {
    IscpUnit* unit = command.size() >= 3 && command[0] == '!' ? UnitFor(command[1]) : nullptr;
    if (!unit) return {};
    // "!1PWR01" becomes word "PWR" and parameter "01"; a body of three characters or fewer has an
    // empty parameter.
    const std::string body = command.substr(2);
    std::vector<std::string> messages;
    for (const std::string& report : unit->Answer(body.substr(0, 3), body.size() > 3 ? body.substr(3) : ""))
        messages.push_back(std::string("!") + unit->Unit() + report);
    return messages;
}

}  // namespace qmtest
