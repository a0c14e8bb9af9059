#include "platform/processsnapshot.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "platform/modulename.h"

namespace platform {
namespace {

// The number a /proc entry is named by; 0 for every other entry.
int EntryId(const std::filesystem::directory_entry& entry) {
    std::string name = entry.path().filename().string();
    int id = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    return error == std::errc() && end == name.data() + name.size() ? id : 0;
}

// The executable's file name; for a process whose executable is hidden from us (another user's,
// a kernel thread) the name the kernel keeps for it.
std::string ExecutableName(const std::filesystem::path& process) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink(process / "exe", error);
    if (!error) return exe.filename().string();
    std::ifstream comm(process / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

template <typename Visit>
bool ForEachNumbered(const std::filesystem::path& folder, Visit visit) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return false;
    for (const auto& entry : entries)
        if (int id = EntryId(entry)) visit(entry.path(), id);
    return true;
}

}  // namespace

bool SnapshotProcesses(std::vector<ProcessEntry>& processes, const std::filesystem::path& procFolder) {
    processes.clear();
    return ForEachNumbered(procFolder, [&](const std::filesystem::path& path, int pid) {
        std::string name = ExecutableName(path);
        if (!name.empty()) processes.push_back({pid, WindowsModuleName(name)});
    });
}

bool SnapshotThreads(std::vector<ThreadEntry>& threads, const std::filesystem::path& procFolder) {
    threads.clear();
    return ForEachNumbered(procFolder, [&](const std::filesystem::path& path, int pid) {
        ForEachNumbered(path / "task", [&](const std::filesystem::path&, int tid) { threads.push_back({tid, pid}); });
    });
}

}  // namespace platform
