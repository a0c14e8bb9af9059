/*
 * Reads terminal input without blocking and hands it out as console key codes. KeyWaiting refills
 * the queue from the descriptor when it is empty, and ReadKey takes one code from its front, so a
 * two-code key needs two ReadKey calls. The constructor changes the terminal's mode and the
 * destructor puts it back.
 */
#include "platform/consolekeys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace platform {
namespace {

// The terminal's sequences of the keys that have two codes at the system's console.
constexpr struct {
    std::string_view sequence;
    int first;
    int second;
} kSequences[] = {
    {"\x1b[17~", 0, 64},   {"\x1b[23~", 224, 133}, {"\x1b[24~", 224, 134}, {"\x1b[A", 224, 72},
    {"\x1b[B", 224, 80},   {"\x1b[C", 224, 77},    {"\x1b[D", 224, 75},    {"\x1bOA", 224, 72},
    {"\x1bOB", 224, 80},   {"\x1bOC", 224, 77},    {"\x1bOD", 224, 75},
};

}  // namespace

ConsoleKeys::ConsoleKeys(int inputFd) : m_fd(inputFd) {
    termios settings;
    // For a pipe or file m_saved stays null, which tells the destructor there is nothing to
    // restore.
    if (!::isatty(m_fd) || ::tcgetattr(m_fd, &settings) != 0) return;
    m_saved = std::make_unique<termios>(settings);
    // Without ICANON, bytes arrive before Enter is pressed; zero VMIN and VTIME make a read return
    // at once.
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    ::tcsetattr(m_fd, TCSANOW, &settings);
}

ConsoleKeys::~ConsoleKeys() {
    if (m_saved) ::tcsetattr(m_fd, TCSANOW, m_saved.get());
}

bool ConsoleKeys::KeyWaiting() {
    if (m_codes.empty()) ReadWaitingBytes();
    return !m_codes.empty();
}

int ConsoleKeys::ReadKey() {
    if (!KeyWaiting()) return -1;
    int code = m_codes.front();
    m_codes.pop_front();
    return code;
}

void ConsoleKeys::ReadWaitingBytes() {
    if (m_ended) return;
    pollfd waiting{m_fd, POLLIN, 0};
    // Polled first because an idle terminal in this mode reads as 0 bytes, which is taken below
    // for the end of input.
    if (::poll(&waiting, 1, 0) <= 0 || !(waiting.revents & (POLLIN | POLLHUP))) return;
    char bytes[64];
    ssize_t n = ::read(m_fd, bytes, sizeof bytes);
    // Passing conditions, not the end: a later call tries again.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        m_ended = true;  // end of input: no key will ever wait
        return;
    }
    std::string_view input(bytes, static_cast<std::size_t>(n));
    // The bytes ESC [ A x queue 224, 72, 120. An escape that starts no listed sequence is passed
    // on as plain bytes.
    while (!input.empty()) {
        bool matched = false;
        for (const auto& key : kSequences) {
            if (input.substr(0, key.sequence.size()) != key.sequence) continue;
            m_codes.push_back(key.first);
            m_codes.push_back(key.second);
            input.remove_prefix(key.sequence.size());
            matched = true;
            break;
        }
        if (matched) continue;
        // Unsigned, so that byte 0xFF gives 255 and not -1, ReadKey's answer for no key.
        m_codes.push_back(static_cast<unsigned char>(input.front()));
        input.remove_prefix(1);
    }
}

}  // namespace platform
