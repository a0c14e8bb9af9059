#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The running processes and threads, read from the process table (/proc).
namespace platform {

struct ProcessEntry {
    int processId = 0;
    std::u16string exeFile;  // the executable's file name as a Windows module name ("BREVANT.EXE")
};

struct ThreadEntry {
    int threadId = 0;
    int ownerProcessId = 0;
};

// Each is false when there is no process table to read; procFolder is for tests.
bool SnapshotProcesses(std::vector<ProcessEntry>& processes, const std::filesystem::path& procFolder = "/proc");
bool SnapshotThreads(std::vector<ThreadEntry>& threads, const std::filesystem::path& procFolder = "/proc");

}  // namespace platform
