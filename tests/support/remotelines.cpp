#include "tests/support/remotelines.h"

#include <iostream>
#include <thread>

namespace qmtest {

RemoteLines::RemoteLines() {
    // Detached: a blocked read of the standard input ends with the program.
    std::thread([this] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        }
    }).detach();
}

std::deque<std::string> RemoteLines::Take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::deque<std::string> lines;
    lines.swap(m_lines);
    return lines;
}

}  // namespace qmtest
