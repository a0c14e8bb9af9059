/*
 * Records a reboot request by appending, so lines from earlier requests stay in the log.
 */
#include "updater/powermanager.h"

#include <fstream>

#include "platform/debugoutput.h"
#include "platform/runfolder.h"

void RequestReboot() {
    std::ofstream(platform::RunFolder() + "/power.log", std::ios::app) << "reboot\n";
    platform::DebugOutput(u"Power manager: reboot requested");
}
