#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Starting a program as a process of its own, and ending a process.
namespace platform {

struct StartedProcess {
    int processId = 0;
    int threadId = 0;  // its main thread
};

// Starts the program with the arguments given (none by default) in the working folder, in a session of its own and with
// no input, so keys and Ctrl+C at this program's terminal never reach it, and it outlives this
// program. False with an error number when it cannot be started (2: there is no such program).
// The program is never waited for; once it has ended its exit status is collected.
bool StartProgram(const std::filesystem::path& program, const std::filesystem::path& workingFolder,
                  StartedProcess& started, int& error, const std::vector<std::string>& arguments = {});

// The exit code of a program that still runs.
inline constexpr std::uint32_t kStillActive = 259;

// The exit code of a program started here: kStillActive while it runs, its exit status once it
// has ended (128 + the signal's number when a signal ended it). False when the process was not
// started here, was ended by KillProcess, or ended so long ago that its code is forgotten.
bool GetExitCodeProcess(int processId, std::uint32_t& code);

enum class KillResult {
    Killed,
    NoProcess,  // no process has that id
    Failed,
};

// Ends the process at once; a program started here is gone when this returns.
KillResult KillProcess(int processId);

// Whether the live process runs that program file (native path).
bool ProcessRunsProgram(int processId, const std::filesystem::path& program);

}  // namespace platform
