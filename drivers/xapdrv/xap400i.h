#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "varkel/links/devicenetwork.h"
#include "varkel/links/ownedqueue.h"

// The RS-232 line of a XAP400 mixer (38400 baud, 8N1): command lines "#70 ..." ended by CR LF
// go out one by one as queued; the mixer's answers are cut into lines on the comm thread, and the
// idle pass hands every line to each output controller on the bus.
class CXAP400Interface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 48;
    static constexpr int kReceiveCapacity = 1000;
    // The longest run of bytes the buffer takes, with and without what it holds already.
    static constexpr int kMaxBuffered = 999;

    explicit CXAP400Interface(CDeviceInterfaceDef* def);

    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int ProcessStatusQuery() override { return 1; }
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // Queues one command line (with its line end) for the mixer.
    void QueueLine(const std::string& line);

private:
    void CutLines();

    COwnedQueue<std::string> m_send;
    COwnedQueue<std::string> m_replies;
    std::array<char, kReceiveCapacity> m_receive{};
    int m_nReceived = 0;
};
