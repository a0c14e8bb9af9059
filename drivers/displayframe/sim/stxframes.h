#pragma once
#include <string>
#include <vector>

namespace qmtest {

// The STX ... ETX frames a display has received so far, their bodies in order; the bytes of a
// frame not yet complete stay in pending, and bytes outside a frame are dropped.
inline std::vector<std::string> TakeSTXFrames(std::string& pending) {
    std::vector<std::string> bodies;
    while (true) {
        const std::size_t start = pending.find('\x02');
        if (start == std::string::npos) {
            pending.clear();
            break;
        }
        const std::size_t end = pending.find('\x03', start);
        if (end == std::string::npos) {
            pending.erase(0, start);
            break;
        }
        bodies.push_back(pending.substr(start + 1, end - start - 1));
        pending.erase(0, end + 1);
    }
    return bodies;
}

}  // namespace qmtest
