#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qmtest {

// A simulator program's remote control: the lines of its standard input, read on a thread of
// their own and taken in turns by the program's loop.
class RemoteLines {
public:
    RemoteLines();
    std::deque<std::string> Take();

private:
    std::mutex m_mutex;
    std::deque<std::string> m_lines;
};

// The lines of a device's list from the n-th on.
inline std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, std::size_t n) {
    return std::vector<std::string>(lines.begin() + static_cast<long>(n < lines.size() ? n : lines.size()), lines.end());
}

// A whole number of at most five digits, up to 65535: a port or a count a simulator's command
// line or remote control gives.
inline bool IsShortNumber(const std::string& text) {
    return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos &&
           std::stoi(text) <= 65535;
}

// A simulator program's turns, 10 ms apart, until SIGINT or SIGTERM: each line of its remote
// control goes to take (a line not taken is reported on the standard error under the program's
// name), turn does the device's own work, and taken(n) gives the lines the device took from the
// n-th on, each printed once as "received LINE".
void RunRemoteControlled(const char* program, const std::function<bool(const std::string&)>& take,
                         const std::function<std::vector<std::string>(std::size_t)>& taken, const std::function<void()>& turn = {});

}  // namespace qmtest
