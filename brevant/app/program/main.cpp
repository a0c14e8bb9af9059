// brevant: the touch panel program.
#include <cstdlib>
#include <cstring>
#include <string>

#include "brevant/app/brevantmain.h"
#include "common/crashreport.h"
#include "platform/moduleversionnote.h"
#include "platform/stopsignal.h"

QM_MODULE_VERSION(5, 5, 115, 0);

namespace {

// A password on the command line is readable by every process: once copied, the program's own
// argument memory no longer holds it.
void BlankPasswords(int argc, char** argv) {
    bool blanking = false;
    for (int i = 1; i < argc; ++i) {
        char* at = argv[i];
        if (!blanking) {
            at = std::strstr(argv[i], "/PASS:");
            if (!at) continue;
            at += std::strlen("/PASS:");
            blanking = true;
        }
        // The value runs on over the next arguments (it may hold blanks) up to the next option.
        while (*at && *at != '/') *at++ = ' ';
        if (*at == '/') blanking = false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    InstallCrashReport();
    platform::InstallStopSignals();
    // The original program gets its command line as one text.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    BlankPasswords(argc, argv);
    // Without a screen, or when QM_HEADLESS is set, the window lives in memory only.
    const bool headless = std::getenv("QM_HEADLESS") != nullptr;
    return BrevantMain(commandLine, headless ? platform::DisplayBackEnd::Headless : platform::DisplayBackEnd::Window);
}
