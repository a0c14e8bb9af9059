/*
 * Runs a simulator program whose standard input is a pipe and whose output is a file, both in the
 * test root. Construction goes step by step and stops at the first failure, leaving the terminal
 * name empty. The destructor signals the program before it closes the pipe.
 */
#include "tests/support/ptysimulator.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "tests/support/waituntil.h"

namespace qmtest {

namespace {
constexpr const char kOutput[] = "simulator.txt";
}  // namespace

PtySimulator::PtySimulator(const TempRoot& root, const std::string& program) : m_root(root) {
    const std::string remote = (root.Path() / "remote").string(), out = (root.Path() / kOutput).string();
    if (::mkfifo(remote.c_str(), 0600) != 0) return;
    // exec replaces the shell, so Pid() is the simulator's own and SIGTERM reaches it.
    m_process = std::make_unique<ChildProcess>(
        "/bin/sh", std::vector<std::string>{"-c", "exec '" + program + "' --pty <'" + remote + "' >'" + out + "'"});
    m_remote = ::open(remote.c_str(), O_WRONLY);  // once the simulator reads its remote control
    if (m_remote < 0 || !WaitUntil([&] { return Output().find('\n') != std::string::npos; })) return;
    const std::string first = Output();
    // "pty /dev/pts/3" and a newline at index 14 give the 10 characters "/dev/pts/3".
    if (first.rfind("pty ", 0) == 0) m_pty = first.substr(4, first.find('\n') - 4);
}

PtySimulator::~PtySimulator() {
    if (m_process) ::kill(m_process->Pid(), SIGTERM);
    if (m_remote >= 0) ::close(m_remote);
}

std::string PtySimulator::Output() const { return m_root.ReadFile(kOutput); }

bool PtySimulator::RemoteControl(const std::string& command) {
    const std::string line = "pty " + command + "\n";
    return m_remote >= 0 && ::write(m_remote, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace qmtest
