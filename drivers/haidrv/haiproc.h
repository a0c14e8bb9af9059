#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drivers/haidrv/haimessage.h"

class CHAILine;
class CTraceProducer;

// An exchange run once, directly on the port and outside the link's queue, blocking the comm
// thread while it waits for the controller.
class CHAIProc {
public:
    CHAIProc(CHAILine& line, CTraceProducer& trace) : m_line(line), m_trace(trace) {}
    virtual ~CHAIProc() = default;
    virtual int Run() { return 0; }

protected:
    // One whole frame with a good CRC, or none after 5000 ms without a start byte, a short read or
    // a bad CRC.
    std::optional<std::vector<std::uint8_t>> ReadFrame();
    // The next frame of the expected type or a negative acknowledge; none when frames stop.
    std::optional<std::vector<std::uint8_t>> WaitReply(int expectedType);
    // Sends the message with its CRC: 0 no answer (or the send failed), 1 answered, 2 refused.
    int SendAndWait(CHAIMessage& message, int expectedType);

    CHAILine& m_line;
    CTraceProducer& m_trace;
};

// Logout, a pause and the login with the user code's four digits.
class CHAILoginProc : public CHAIProc {
public:
    enum Result { kNoResponse = 0, kAccepted = 1, kRefused = 2, kNotDigits = 3 };
    static constexpr std::uint32_t kLogoutPauseMs = 500;

    CHAILoginProc(CHAILine& line, CTraceProducer& trace, std::string code) : CHAIProc(line, trace), m_code(std::move(code)) {}
    // kNotDigits, with nothing sent, for a code holding anything but '0'-'9'.
    int Run() override;

private:
    std::string m_code;
};

// The first four characters of the code as digit values, missing ones 0; none when a character is
// not a digit.
std::optional<std::vector<std::uint8_t>> HAICodeDigits(const std::string& code);
