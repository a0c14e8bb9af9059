#include "platform/pseudoterminal.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "platform/fdwait.h"

namespace platform {

PseudoTerminal::~PseudoTerminal() {
    if (m_master >= 0) ::close(m_master);
    if (m_slave >= 0) ::close(m_slave);
}

bool PseudoTerminal::Open() {
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) return false;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_devicePath = name;
    return true;
}

int PseudoTerminal::Write(const void* bytes, int n) {
    const char* p = static_cast<const char*>(bytes);
    int done = 0;
    while (done < n) {
        ssize_t w = ::write(m_master, p + done, static_cast<size_t>(n - done));
        if (w > 0) done += static_cast<int>(w);
        else if (w < 0 && errno != EINTR && errno != EAGAIN) return -1;
    }
    return done;
}

int PseudoTerminal::ReadAvailable(void* buffer, int cap) {
    ssize_t r = ::read(m_master, buffer, static_cast<size_t>(cap));
    return r > 0 ? static_cast<int>(r) : 0;
}

bool PseudoTerminal::WaitInput(std::uint32_t realMs, int wakeFd) {
    const int fds[] = {m_master, wakeFd};
    return WaitAnyReadableReal(fds, 2, realMs);
}

std::string PseudoTerminal::ReadUntil(const std::string& terminator, std::uint32_t realMs) {
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::milliseconds(realMs);
    std::string text;
    char c;
    while (text.size() < terminator.size() ||
           text.compare(text.size() - terminator.size(), terminator.size(), terminator) != 0) {
        if (ReadAvailable(&c, 1) == 1) {
            text.push_back(c);
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
        if (left.count() <= 0 || !WaitInput(static_cast<std::uint32_t>(left.count()))) break;
    }
    return text;
}

}  // namespace platform
