#include "drivers/pk7drv/pk7ircommand.h"

#include "drivers/pk7drv/pk7stream.h"
#include "varkel/io/ircode.h"

namespace {

constexpr int kClock = 41450;  // the emitter's clock, in units of 100 Hz
constexpr int kLargestDivisor = 65520;
constexpr int kLongLength = 255;
constexpr int kSettleMs = 10;

// The carrier of a divisor, rounded to whole kHz, in Hz.
long long Carrier(int divisor) { return divisor > 0 ? (kClock / divisor + 5) / 10 * 1000LL : 1LL << 40; }

}  // namespace

std::uint16_t CPK7IR_Command::CarrierDivisor(int frequencyHz) {
    if (frequencyHz < kNoCarrierBelowHz) return 0;
    int d = static_cast<std::uint16_t>(kClock / (frequencyHz / 100));
    while (d != 0 && Carrier(d) > frequencyHz && d < kLargestDivisor) ++d;
    while (Carrier(d) < frequencyHz && d > 0) --d;
    return static_cast<std::uint16_t>(d);
}

CPK7IR_Command::CPK7IR_Command(CIRCode* code, int repeat, int delayMs) : m_bRepeat(repeat != 0 ? 1 : 0), m_nDuration(delayMs) {
    if (!code) return;
    m_nKind = code->Kind();
    const int frequency = code->CarrierFrequency();
    if (frequency >= kNoCarrierBelowHz && (frequency < kLowestCarrierHz || frequency > kHighestCarrierHz)) {
        m_refusal = "carrier " + std::to_string(frequency) + " Hz is outside 10-500 kHz";
        return;
    }
    const CIRCodeWaveform* waveform = code->NextWaveForm();
    if (!waveform) {
        m_nDuration += kSettleMs;
        return;
    }
    const int n = waveform->NPairs();
    const int leadIn = code->LeadInPairs();
    m_words.reserve(static_cast<std::size_t>(2 * n + 4));
    m_words.push_back(0);
    m_words.push_back(CarrierDivisor(frequency));
    m_words.push_back(static_cast<std::uint16_t>(leadIn));
    m_words.push_back(static_cast<std::uint16_t>(n - leadIn));
    long long cycles = 0;
    for (int i = 0; i < n; ++i) {
        m_words.push_back(static_cast<std::uint16_t>(waveform->On(i)));
        m_words.push_back(static_cast<std::uint16_t>(waveform->Off(i)));
        cycles += waveform->On(i) + waveform->Off(i);
    }
    if (frequency > 0) m_nDuration += static_cast<int>(cycles * 1000 / frequency);
    m_nDuration += kSettleMs;
    if (EncodedSize() >= CPK7Stream::kPacketRoom) {
        m_refusal = "a code of " + std::to_string(n) + " pairs does not fit one packet";
        m_words.clear();
    }
}

int CPK7IR_Command::EncodedSize() const {
    const int length = 2 * static_cast<int>(m_words.size()) + 2;
    return 1 + (length < kLongLength ? 1 : 3) + length;
}

void CPK7IR_Command::Encode(CPK7Stream& stream) const {
    if (IsPause() || !m_refusal.empty()) return;
    const int length = 2 * static_cast<int>(m_words.size()) + 2;
    CPK7Packet* packet = stream.LastOpenPacket(EncodedSize());
    packet->PutByte(kOpcode);
    if (length < kLongLength) {
        packet->PutByte(static_cast<std::uint8_t>(length));
    } else {
        packet->PutByte(kLongLength);
        packet->PutShort(static_cast<std::uint16_t>(length));
    }
    packet->PutByte(static_cast<std::uint8_t>(m_bRepeat));
    packet->PutByte(m_nKind);
    for (std::uint16_t word : m_words) packet->PutShort(word);
}
