// tessel: keeps the panel program installed at the controller's version and running. Built once
// per panel kind: QM_TESSEL_PXA310 makes the ARM PXA310 in-wall panel's program.
#include <cstdlib>
#include <string>

#include "common/crashreport.h"
#include "platform/stopsignal.h"
#include "platform/utf8.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselmain.h"

#ifdef QM_TESSEL_PXA310
constexpr const TesselBuild& kThisBuild = kPxa310InWallPanel;
#else
constexpr const TesselBuild& kThisBuild = kX86InWallPanel;
#endif

int main(int argc, char** argv) {
    InstallCrashReport();
    // Before SDL starts, which leaves handlers that are already set alone.
    platform::InstallStopSignals();
    // The original program gets its command line as one text.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    // Without a screen, or when QM_HEADLESS is set, the window lives in memory only.
    const bool headless = std::getenv("QM_HEADLESS") != nullptr;
    return TesselMain(CQMString(platform::FromUtf8(commandLine).c_str()),
                      headless ? platform::DisplayBackEnd::Headless : platform::DisplayBackEnd::Window, kThisBuild);
}
