#pragma once
#include <array>
#include <cstdint>
#include <functional>

class CTraceProducer;

// The receive side of the bus: cuts the incoming bytes into frames, checks their sums, learns the
// house code from the status broadcasts and passes on the frames of our house (and a pump's
// status, whatever its house code).
class CPentairReceiver {
public:
    static constexpr int kBufferSize = 512;
    // Matching status broadcasts it takes to adopt a house code.
    static constexpr int kLearnCount = 3;

    struct CHandlers {
        std::function<void()> frameSeen;                         // any complete frame
        std::function<void(const std::uint8_t*, int)> message;  // a checked frame of our house
        std::function<void(int)> houseCodeChanged;               // learned a new one: save it
    };

    CPentairReceiver(CTraceProducer& trace, CHandlers handlers);

    void ProcessIncomingData(const std::uint8_t* bytes, int count);

    int HouseCode() const { return m_nHouseCode; }
    // A saved house code, kept without learning.
    void SetHouseCode(int code);
    bool Learning() const { return m_bLearning; }
    // Forgets the candidate and learns again from the next broadcasts.
    void ResetHouseCode();

private:
    void ProcessMessage(const std::uint8_t* frame, int size);
    void Learn(int code);
    int FindPreamble() const;
    bool IdleBefore(int at) const;
    void Discard(int n);

    CTraceProducer& m_trace;
    CHandlers m_handlers;
    std::array<std::uint8_t, kBufferSize> m_buffer{};
    int m_nCount = 0;
    int m_nHouseCode = 1;
    int m_nCandidate = 1;
    int m_nCandidateCount = 0;
    bool m_bLearning = false;
};
