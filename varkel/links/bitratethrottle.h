#pragma once
#include <cstdint>

#include "varkel/runtime/qmtimer.h"

// The pace of a stream a link's thread reads: at most so many bytes a second (the controller's
// setting "Cameras" "StreamBytesPerSecond", default 1000000), counted over whole seconds of the
// process clock since the throttle was made.
class CBitrateThrottle {
public:
    static constexpr int kDefaultBytesPerSecond = 1000000;

    CBitrateThrottle();

    int BytesPerSecond() const { return m_nRate; }
    // How many bytes may be read now (0: none until the next second).
    int AvailableBytesToRecv();
    void RegisterBytesReceived(int bytes);

private:
    void Roll();

    int m_nRate;
    CQMTimer m_second;
    long long m_nThisSecond = 0;
};
