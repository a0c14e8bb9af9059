// Plays the panel's OS updater for the tablet monitor's tests. It notes each start as a line of
// QM_ROOT/stubupdater-starts.txt (its process id and the number of arguments), then does what
// QM_ROOT/stubupdater.txt says: "exit N" ends it at once with code N, "hang" keeps it running
// until it is killed or QM_ROOT goes (after 60 s at the latest, so that it never outlives a test
// for long).
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/rootfolder.h"

int main(int argc, char**) {
    const std::filesystem::path root = platform::RootFolder();
    std::ofstream(root / "stubupdater-starts.txt", std::ios::app) << ::getpid() << ' ' << argc - 1 << '\n';
    std::ifstream behaviour(root / "stubupdater.txt");
    std::string what;
    int code = 0;
    behaviour >> what >> code;
    if (what != "hang") return code;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::filesystem::exists(root) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
