#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CIRCode;
class CPK7Stream;

// One IR code or pause queued on a remote: the words of command 11 (0, the carrier divisor, the
// lead-in pair count, the rest of the pairs, then each pair's on and off time in carrier cycles),
// the repeat flag, the code's kind byte, and how long the remote waits after sending it.
class CPK7IR_Command {
public:
    // Carriers outside this range are no IR code's; below 100 Hz the divisor is 0 (none).
    static constexpr int kLowestCarrierHz = 10000;
    static constexpr int kHighestCarrierHz = 500000;
    static constexpr int kNoCarrierBelowHz = 100;
    static constexpr std::uint8_t kOpcode = 11;

    // A null code is a pause of the delay.
    CPK7IR_Command(CIRCode* code, int repeat, int delayMs);

    // Empty when the command can be sent, else why not (a carrier out of range, a code too long
    // for one packet).
    const std::string& Refusal() const { return m_refusal; }
    bool IsPause() const { return m_words.empty(); }
    int Duration() const { return m_nDuration; }
    const std::vector<std::uint16_t>& Words() const { return m_words; }
    // The command's bytes on the stream: opcode, length (one byte up to 254, else 255 and 16
    // bits), repeat, kind and the words.
    int EncodedSize() const;
    // Queues command 11 whole in one packet; a pause queues nothing.
    void Encode(CPK7Stream& stream) const;

    // The largest divisor whose rounded carrier (41450 / d in units of 100 Hz, rounded to whole
    // kHz) is at or above the frequency; 0 below 100 Hz.
    static std::uint16_t CarrierDivisor(int frequencyHz);

private:
    std::vector<std::uint16_t> m_words;
    int m_bRepeat = 0;
    std::uint8_t m_nKind = 0;
    int m_nDuration = 0;
    std::string m_refusal;
};
