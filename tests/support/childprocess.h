#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qmtest {

// A real child process for tests that need more than one program at once.
class ChildProcess {
public:
    // Runs body in a forked copy of this process; what it answers is the exit code.
    explicit ChildProcess(const std::function<int()>& body);
    // Starts a program with its arguments; returns once the program runs.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();  // a child that still runs is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return m_pid; }
    // The exit code; -1 when the child ended by a signal or could not start.
    int Wait();
    void Kill();

private:
    int m_pid = -1;
};

}  // namespace qmtest
