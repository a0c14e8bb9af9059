/*
 * Runs a simulator as a child process and talks to it through two files of the root: a named pipe
 * for commands and a text file for output. The constructor returns once the first output line is
 * there or a step has failed; later calls reread the whole output file.
 */
#include "tests/support/simulatorprogram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/waituntil.h"

namespace qmtest {

SimulatorProgram::SimulatorProgram(const TempRoot& root, const std::string& name, const std::string& program,
                                   const std::vector<std::string>& arguments, const std::string& lineOption)
    : m_root(root), m_name(name) {
    const std::string remote = (root.Path() / (name + "-remote")).string(), out = (root.Path() / (name + ".txt")).string();
    if (::mkfifo(remote.c_str(), 0600) != 0) return;
    // With exec the program takes the shell's place and process id, so the destructor's SIGTERM
    // reaches the program itself.
    std::string command = "exec '" + program + "'";
    if (!lineOption.empty()) command += " " + lineOption;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    m_process = std::make_unique<ChildProcess>("/bin/sh", std::vector<std::string>{"-c", command + " <'" + remote + "' >'" + out + "'"});
    // Opening a pipe for writing blocks until its reading end is open, so the child must be
    // started first.
    m_remote = ::open(remote.c_str(), O_WRONLY);  // once the program reads its remote control
    if (m_remote < 0 || !WaitUntil([&] { return Output().find('\n') != std::string::npos; })) return;
    const std::string first = Output();
    // From "pty /dev/pts/7" the newline is found at 14, and the 10 characters after the prefix are
    // kept.
    if (first.rfind("pty ", 0) == 0) m_pty = first.substr(4, first.find('\n') - 4);
    if (first.rfind("tcp ", 0) == 0) m_nTcpPort = std::atoi(first.c_str() + 4);
}

SimulatorProgram::~SimulatorProgram() {
    if (m_process) ::kill(m_process->Pid(), SIGTERM);
    if (m_remote >= 0) ::close(m_remote);
}

std::string SimulatorProgram::Output() const { return m_root.ReadFile(m_name + ".txt"); }

// The newline in the search text keeps "received ON" from matching "received ONE".
bool SimulatorProgram::Received(const std::string& line) const { return Output().find("received " + line + "\n") != std::string::npos; }

bool SimulatorProgram::Remote(const std::string& line) {
    const std::string text = line + "\n";
    return m_remote >= 0 && ::write(m_remote, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace qmtest
