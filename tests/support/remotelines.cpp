/*
 * Connects a simulator's console to its device loop. A reader thread queues the lines of standard
 * input under a mutex, and the loop empties the queue once per turn, so the callbacks run on the
 * loop's thread only. Within a turn, commands come before the device's own work, and its news is
 * printed last.
 */
#include "tests/support/remotelines.h"

#include <cstdio>
#include <iostream>
#include <thread>

#include "platform/clock.h"
#include "platform/stopsignal.h"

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
    // Swapping keeps the lock short and leaves the queue empty, so no line is handed out twice.
    lines.swap(m_lines);
    return lines;
}

void RunRemoteControlled(const char* program, const std::function<bool(const std::string&)>& take,
                         const std::function<std::vector<std::string>(std::size_t)>& taken, const std::function<void()>& turn) {
    RemoteLines remote;
    std::size_t printed = 0;
    while (!platform::StopRequested()) {
        for (const std::string& line : remote.Take())
            if (!take(line)) std::fprintf(stderr, "%s: remote line not taken: %s\n", program, line.c_str());
        if (turn) turn();
        // With 3 lines printed and 5 taken, this yields the last two and printed becomes 5.
        for (const std::string& line : taken(printed)) {
            std::printf("received %s\n", line.c_str());
            ++printed;
        }
        std::fflush(stdout);
        platform::Sleep(10);
    }
}

}  // namespace qmtest
