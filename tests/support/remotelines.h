#pragma once
#include <deque>
#include <mutex>
#include <string>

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

}  // namespace qmtest
