#pragma once
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Polk XRt12 tuner's side of its line (9600 8N1). It takes words ended by CR: the connect
// word, "ChannelSelect nnn" and the two information requests, which it answers with its labelled
// lines, each followed by its value line (padded with spaces), every line ended as set.
class PolkSimulator : public LineDevice {
public:
    // Device state; under the wire's lock.
    bool answering = true;
    std::string lineEnd = "\r\n";
    int channel = 1;
    std::string channelName = "XM Preview";
    std::string artist;
    std::string title;

    std::string SongInformation() const;
    std::string ChannelInformation() const;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Line(const std::string& text) const { return text + lineEnd; }
};

}  // namespace qmtest
