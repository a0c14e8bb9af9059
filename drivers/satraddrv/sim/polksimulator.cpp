/*
 * Plays the tuner's end of a text line from public state that a test sets. A channel selection
 * only stores the number and gives no reply, while the two information requests are built afresh
 * from the current fields, so a changed title shows in the next answer.
 */
#include "drivers/satraddrv/sim/polksimulator.h"

#include <cstdlib>

namespace qmtest {

std::string PolkSimulator::SongInformation() const {
    return Line("Current Channel Artist Name:") + Line("  " + artist + "  ") + Line("Current Channel Song Title:") +
           Line(" " + title);
}

std::string PolkSimulator::ChannelInformation() const {
    return Line("Current Channel Number is: " + std::to_string(channel)) + Line("Current Channel Name is:") +
           Line(channelName + " ");
}

std::string PolkSimulator::Answer(const std::string& line) {
    const std::string select = "ChannelSelect ";
    // Exactly three characters must follow the word: "ChannelSelect 007" sets channel 7,
    // "ChannelSelect 7" is ignored. Selection works even while answering is false.
    if (line.rfind(select, 0) == 0 && line.size() == select.size() + 3) {
        channel = std::atoi(line.c_str() + select.size());
        return {};
    }
    if (!answering) return {};
    if (line == "GetSongInformation") return SongInformation();
    if (line == "GetChannelInformation") return ChannelInformation();
    return {};
}

}  // namespace qmtest
