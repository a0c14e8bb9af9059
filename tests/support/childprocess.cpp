/*
 * Forks a child, either to run a function or to exec a program, and reaps it with waitpid. In the
 * parent, m_pid above zero means a child not yet reaped; Wait sets it back to -1. The destructor
 * kills before it waits, since waiting on a child that keeps running would block.
 */
#include "tests/support/childprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace qmtest {

ChildProcess::ChildProcess(const std::function<int()>& body) {
    m_pid = ::fork();
    // _exit skips the atexit handlers and static destructors that the copy inherited from the test
    // process.
    if (m_pid == 0) ::_exit(body());
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    // The write end closes on a successful exec: reading end of file means the program runs.
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::execv(program.c_str(), argv.data());
        char failed = 1;
        (void)!::write(ready[1], &failed, 1);
        ::_exit(127);
    }
    ::close(ready[1]);
    char failed = 0;
    ssize_t n;
    do {
        n = ::read(ready[0], &failed, 1);
    } while (n < 0 && errno == EINTR);
    ::close(ready[0]);
    // A byte came, so the exec failed: the child is reaped here and Pid answers -1.
    if (n > 0) Wait();
}

ChildProcess::~ChildProcess() {
    Kill();
    Wait();
}

void ChildProcess::Kill() {
    if (m_pid > 0) ::kill(m_pid, SIGKILL);
}

int ChildProcess::Wait() {
    if (m_pid <= 0) return -1;
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(m_pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    m_pid = -1;
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qmtest
