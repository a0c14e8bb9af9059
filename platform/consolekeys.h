#pragma once
#include <deque>
#include <memory>

struct termios;

// Keys typed at the program's terminal, one code at a time in the form the system's console
// programs read them: a plain key is its character; F6 is 0 then 64; F11, F12 and the cursor keys
// are 224 then their second code. A terminal is put in character mode without echo while the
// object lives; other input (a pipe) is read as it comes.
namespace platform {

class ConsoleKeys {
public:
    static constexpr int kStandardInput = 0;

    explicit ConsoleKeys(int inputFd = kStandardInput);
    ~ConsoleKeys();
    ConsoleKeys(const ConsoleKeys&) = delete;
    ConsoleKeys& operator=(const ConsoleKeys&) = delete;

    bool KeyWaiting();
    int ReadKey();  // -1 when no key waits

private:
    void ReadWaitingBytes();

    int m_fd;
    bool m_ended = false;
    std::unique_ptr<termios> m_saved;
    std::deque<int> m_codes;
};

}  // namespace platform
