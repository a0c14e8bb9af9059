#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qmtest {

// A panel's side of an ASCII packet line: the packets that end in CR LF are cut from what has
// arrived and answered in order; bytes held without one are dropped beyond most of them.
inline std::string AnswerPackets(std::string& pending, const std::string& bytes, std::size_t most,
                                 const std::function<std::string(const std::string&)>& answer) {
    pending += bytes;
    std::string out;
    for (std::size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
        const std::string packet = pending.substr(0, end);
        pending.erase(0, end + 2);
        out += answer(packet);
    }
    if (pending.size() > most) pending.clear();
    return out;
}

// How many of the packets carry the two command letters after their two length digits.
inline int CountPackets(const std::vector<std::string>& packets, const std::string& command) {
    int n = 0;
    for (const std::string& packet : packets) n += packet.size() >= 4 && packet.compare(2, 2, command) == 0;
    return n;
}

}  // namespace qmtest
