#include "drivers/kevadrv/sim/kevavideoprogrammer.h"

namespace qmtest {

std::string KevaVideoProgrammer::Answer(const std::string& command) {
    const KevaCommandFields f(command);
    const std::optional<int> number = f.Number(1);
    const std::optional<int> value = f.Number(2);
    const std::string error = m_prefix + "ERROR\r";
    const std::string& key = f.Keyword();
    if (f.query || !number || (key != "VOT" && !value)) return error;
    if ((key == "SRCVID" || key == "SRCCPN") && (*number < 1 || *number > KevaZoneControllerSim::kSharedSources))
        return error;
    if (key == "SRCVID") {
        m_controller.SourceVideo(*number) = *value;
    } else if (key == "VOT") {
        if (*number < 1 || *number > m_controller.ChassisCount() || f.Text(2).size() != 32) return error;
        m_controller.VideoRow(*number) = f.Text(2);
    } else if (key != "SRCCPN") {
        return error;
    }
    return m_prefix + "ACK\r";
}

}  // namespace qmtest
