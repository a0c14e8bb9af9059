// Plays the panel program for the monitor's tests: holds "BrevantMutex" as the panel program
// does, appends its command line to QM_ROOT/brevant-starts.txt and ends when QM_ROOT/brevant-stop
// appears (or after 20 s, so that it never outlives a test for long).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/moduleversionnote.h"
#include "platform/namedmutex.h"
#include "platform/rootfolder.h"

QM_MODULE_VERSION(5, 5, 115, QM_STUB_VERSION_BUILD);

int main(int argc, char** argv) {
    platform::NamedMutex mutex("BrevantMutex");
    if (!mutex.Lock(1000)) return 1;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    const std::filesystem::path root = platform::RootFolder();
    std::ofstream(root / "brevant-starts.txt", std::ios::app) << commandLine << '\n';
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(root / "brevant-stop") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
}
