#pragma once
// The frame lengths of an MP3 body, and those the recording audio system was fed, in order.
#include <string>
#include <vector>

#include "varkel/audio/mp3frame.h"
#include "varkel/runtime/calllog.h"

namespace netaudiotest {

inline std::vector<int> FrameLengths(const std::string& mp3) {
    std::vector<int> lengths;
    int bitRate = 0, sampleRate = 0, samples = 0;
    for (std::size_t at = 0; at + 4 <= mp3.size();) {
        const int n = CMP3Frame::ParseHeader(reinterpret_cast<const std::uint8_t*>(mp3.data()) + at, &bitRate, &sampleRate, &samples);
        if (n < 5 || at + static_cast<std::size_t>(n) > mp3.size()) break;
        lengths.push_back(n);
        at += static_cast<std::size_t>(n);
    }
    return lengths;
}

inline std::vector<int> FedFrameLengths(int recorderId) {
    std::vector<int> lengths;
    const std::string prefix = "ProcessMP3Frame(" + std::to_string(recorderId) + ", ";
    for (const std::string& entry : CCallLog::Entries())
        if (entry.rfind(prefix, 0) == 0) lengths.push_back(std::stoi(entry.substr(prefix.size())));
    return lengths;
}

}  // namespace netaudiotest
