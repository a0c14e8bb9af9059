#include "testthermostat.h"

int CTestThermostat::SetSetting(const std::string& name, const std::string& text) {
    if (name != "own schedule") return 0;
    m_bOwnSchedule = text == "1";
    return 1;
}
