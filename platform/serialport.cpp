#include "platform/serialport.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/fdwait.h"
#include "platform/modemlines.h"

namespace platform {
namespace {

bool BaudConstant(int baud, speed_t* speed) {
    static const struct { int baud; speed_t speed; } kRates[] = {
        {300, B300},       {1200, B1200},     {2400, B2400},     {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
        {115200, B115200}, {230400, B230400},
    };
    for (const auto& rate : kRates)
        if (rate.baud == baud) {
            *speed = rate.speed;
            return true;
        }
    return false;
}

// Unix 98 pseudo-terminal slaves have majors 136 to 143.
bool IsPseudoTerminal(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

bool Configure(int fd, const SerialSettings& s, std::string* error) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        *error = std::string("not a serial line: ") + std::strerror(errno);
        return false;
    }
    const tcflag_t framing = CSIZE | PARENB | PARODD | CSTOPB;
    const tcflag_t ownFraming = tio.c_cflag & framing;
    cfmakeraw(&tio);
    speed_t speed;
    if (!BaudConstant(s.baud, &speed)) {
        *error = "unsupported baud rate " + std::to_string(s.baud);
        return false;
    }
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (s.dataBits) {
        case 5: tio.c_cflag |= CS5; break;
        case 6: tio.c_cflag |= CS6; break;
        case 7: tio.c_cflag |= CS7; break;
        default: tio.c_cflag |= CS8; break;
    }
    if (s.parity == 1) tio.c_cflag |= PARENB | PARODD;
    if (s.parity == 2) tio.c_cflag |= PARENB;
    if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
    if (s.flow == 1) tio.c_cflag |= CRTSCTS;
    if (s.flow == 2) tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &tio) == 0) return true;
    // A pseudo-terminal carries bytes without framing, and some kernels refuse a parity or size
    // for it: it keeps its own, so a simulator stands in for a device of any framing.
    if (errno == EINVAL && IsPseudoTerminal(fd)) {
        tio.c_cflag = (tio.c_cflag & ~framing) | ownFraming;
        if (tcsetattr(fd, TCSANOW, &tio) == 0) return true;
    }
    *error = std::string("cannot set line settings: ") + std::strerror(errno);
    return false;
}

// Port modes 1 and 2 are RS-485 lines: the kernel drives the transmitter with RTS while sending.
// Adapters without the mode (and pseudo-terminals) refuse it and stay as they are.
void SetRs485(int fd, int portMode) {
    if (portMode != 1 && portMode != 2) return;
    serial_rs485 rs485{};
    if (ioctl(fd, TIOCGRS485, &rs485) != 0) return;
    rs485.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
    rs485.flags &= ~static_cast<std::uint32_t>(SER_RS485_RTS_AFTER_SEND);
    ioctl(fd, TIOCSRS485, &rs485);
}

}  // namespace

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(const std::string& device, const SerialSettings& settings, std::string* error) {
    Close();
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = device + ": " + std::strerror(errno);
        return false;
    }
    if (!Configure(fd, settings, error)) {
        *error = device + ": " + *error;
        ::close(fd);
        return false;
    }
    SetRs485(fd, settings.portMode);
    m_fd = fd;
    // A pseudo-terminal's lines: those of this process's device on it, else those a device
    // simulated in another process shares.
    if (IsPseudoTerminal(fd)) {
        m_simulated = RegisteredModemLines(device);
        if (!m_simulated) m_simulated = SimulatedModemLines::Shared(fd);
    }
    return true;
}

void SerialPort::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_simulated.reset();
}

int SerialPort::Write(const void* bytes, int n) {
    if (m_fd < 0 || n < 0) return -1;
    const char* p = static_cast<const char*>(bytes);
    int done = 0;
    while (done < n) {
        ssize_t w = ::write(m_fd, p + done, static_cast<size_t>(n - done));
        if (w > 0) {
            done += static_cast<int>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            pollfd out{m_fd, POLLOUT, 0};
            if (::poll(&out, 1, 1000) > 0) continue;
        }
        return -1;
    }
    return done;
}

int SerialPort::ReadAvailable(void* buffer, int cap) {
    if (m_fd < 0 || cap <= 0) return m_fd < 0 ? -1 : 0;
    for (;;) {
        ssize_t r = ::read(m_fd, buffer, static_cast<size_t>(cap));
        if (r > 0) return static_cast<int>(r);
        if (r == 0) {
            // Nothing to read, or the other end hung up (a pseudo-terminal whose peer closed).
            pollfd p{m_fd, POLLIN, 0};
            return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) ? -1 : 0;
        }
        if (errno == EINTR) continue;
        return errno == EAGAIN ? 0 : -1;
    }
}

int SerialPort::Read(void* buffer, int n, std::uint32_t timeoutMs) {
    char* p = static_cast<char*>(buffer);
    const std::uint32_t start = TickCount();
    int got = 0;
    bool woken = false;
    while (got < n) {
        int r = ReadAvailable(p + got, n - got);
        if (r < 0) return got > 0 ? got : -1;  // the bytes that came, and the failure next time
        if (r == 0 && woken) break;           // end of input
        got += r;
        const std::uint32_t elapsed = TickCount() - start;
        if (got >= n || elapsed >= timeoutMs) break;
        woken = WaitReadable(m_fd, timeoutMs - elapsed);
        if (!woken) break;
    }
    return got;
}

bool SerialPort::GetCts(bool* high) {
    if (m_fd < 0 || !high) return false;
    if (m_simulated) {
        *high = m_simulated->Cts();
        return true;
    }
    int lines = 0;
    if (ioctl(m_fd, TIOCMGET, &lines) != 0) return false;
    *high = (lines & TIOCM_CTS) != 0;
    return true;
}

bool SerialPort::SetRts(bool high) {
    if (m_fd < 0) return false;
    if (m_simulated) return m_simulated->SetRts(high);
    int rts = TIOCM_RTS;
    return ioctl(m_fd, high ? TIOCMBIS : TIOCMBIC, &rts) == 0;
}

bool SerialPort::WaitInput(std::uint32_t ms, int wakeFd) {
    const int fds[] = {m_fd, wakeFd};
    return m_fd >= 0 && WaitAnyReadableReal(fds, 2, ms);
}

}  // namespace platform
