// updater: writes the downloaded OS image to the panel's NAND boot partition and restarts.
#include <cstdlib>

#include "common/crashreport.h"
#include "updater/updaterapp.h"

int main() {
    InstallCrashReport();
    // Without a screen, or when QM_HEADLESS is set, the dialog lives in memory only.
    const bool headless = std::getenv("QM_HEADLESS") != nullptr;
    return UpdaterMain(headless ? platform::DisplayBackEnd::Headless : platform::DisplayBackEnd::Window);
}
