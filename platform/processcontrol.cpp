#include "platform/processcontrol.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
namespace {

// The programs started here that have not been collected yet, and the exit codes of the latest
// ones collected (a few are enough: a caller asks soon after the end).
std::mutex g_startedLock;
std::vector<int> g_started;
struct EndedProgram {
    int pid;
    std::uint32_t code;
};
std::deque<EndedProgram> g_ended;
constexpr std::size_t kEndedKept = 32;

std::uint32_t ExitCode(int status) {
    return WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status))
                             : 128u + static_cast<std::uint32_t>(WTERMSIG(status));
}

// With the lock held: true when the program is no longer running (collected or not a child).
bool Collect(int pid) {
    int status = 0;
    const pid_t got = ::waitpid(pid, &status, WNOHANG);
    if (got == 0) return false;
    if (got == pid && (WIFEXITED(status) || WIFSIGNALED(status))) {
        g_ended.push_back({pid, ExitCode(status)});
        if (g_ended.size() > kEndedKept) g_ended.pop_front();
    }
    return true;
}

void CollectEnded() {
    std::lock_guard<std::mutex> lock(g_startedLock);
    std::erase_if(g_started, Collect);
}

bool Forget(int pid) {
    std::lock_guard<std::mutex> lock(g_startedLock);
    auto found = std::find(g_started.begin(), g_started.end(), pid);
    std::erase_if(g_ended, [pid](const EndedProgram& program) { return program.pid == pid; });
    if (found == g_started.end()) return false;
    g_started.erase(found);
    return true;
}

// Reads until the other end closes; false on an error.
bool ReadAll(int fd, int& value, ssize_t& got) {
    got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    for (;;) {
        ssize_t n = ::read(fd, bytes + got, sizeof value - static_cast<std::size_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0 || (got += n) == static_cast<ssize_t>(sizeof value)) return true;
    }
}

}  // namespace

bool StartProgram(const std::filesystem::path& program, const std::filesystem::path& workingFolder,
                  StartedProcess& started, int& error, const std::vector<std::string>& arguments) {
    CollectEnded();
    const std::string path = program.string();
    const std::string folder = workingFolder.string();
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The child reports a failed start through the pipe; a successful exec closes it empty.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A program starts with no signal blocked, whatever this program's console handling blocks.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        int failure = 0;
        int input = ::open("/dev/null", O_RDONLY);
        if (::setsid() < 0 || input < 0 || ::dup2(input, STDIN_FILENO) < 0 || ::chdir(folder.c_str()) != 0)
            failure = errno;
        else
            ::execv(path.c_str(), argv.data());
        failure = failure ? failure : errno;
        (void)!::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        error = errno;
        ::close(report[0]);
        return false;
    }
    int failure = 0;
    ssize_t got = 0;
    const bool read = ReadAll(report[0], failure, got);
    ::close(report[0]);
    if (!read || got != 0) {
        ::waitpid(pid, nullptr, 0);
        error = read ? failure : EIO;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(g_startedLock);
        g_started.push_back(pid);
    }
    started.processId = pid;
    started.threadId = pid;
    error = 0;
    return true;
}

bool GetExitCodeProcess(int processId, std::uint32_t& code) {
    std::lock_guard<std::mutex> lock(g_startedLock);
    const auto started = std::find(g_started.begin(), g_started.end(), processId);
    if (started != g_started.end()) {
        if (!Collect(processId)) {
            code = kStillActive;
            return true;
        }
        g_started.erase(started);
    }
    // The latest entry for the id: an id the system gave out again ended last.
    const auto ended = std::find_if(g_ended.rbegin(), g_ended.rend(),
                                    [processId](const EndedProgram& program) { return program.pid == processId; });
    if (ended == g_ended.rend()) return false;
    code = ended->code;
    return true;
}

KillResult KillProcess(int processId) {
    if (processId <= 0 || (::kill(processId, 0) != 0 && errno == ESRCH)) return KillResult::NoProcess;
    if (::kill(processId, SIGKILL) != 0) return KillResult::Failed;
    if (Forget(processId)) {
        while (::waitpid(processId, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return KillResult::Killed;
}

bool ProcessRunsProgram(int processId, const std::filesystem::path& program) {
    if (processId <= 0) return false;
    std::error_code error;
    const std::filesystem::path running = std::filesystem::read_symlink("/proc/" + std::to_string(processId) + "/exe", error);
    if (error) return false;
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(program, error);
    return !error && running == wanted;
}

}  // namespace platform
