#pragma once
#include <utility>
#include <vector>

#include "common/qmstring.h"

// The rows (label, value) at the top of the monitor's window.
using InfoRows = std::vector<std::pair<CQMString, CQMString>>;

struct InfoSources {
    CQMString description;
    CQMString localVersion;
    CQMString gatewayVersion;
    int lastRunning = -1;
    const char* targetCpu = "";
};

InfoRows BuildInfoTable(const InfoSources& sources);
// The text "Desc" of HKEY_LOCAL_MACHINE "Ident"; empty when there is none.
CQMString DeviceDescription();
