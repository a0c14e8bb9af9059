#pragma once
#include <cstdint>
#include <memory>

// The video window's queue of MPEG-2 bytes not yet decoded. Bytes handed to the decoder stay at
// its head, where the decoder reads them, until it asks for more; only then are they released
// and the rest moves to the front.
class CStreamFifo {
public:
    static constexpr int kCapacity = 120000;

    CStreamFifo();

    // Empties the queue and stamps the tick.
    void Reset();
    // False, with an assertion report and the queue unchanged, when the bytes do not fit.
    bool Append(const std::uint8_t* data, int count);
    // Releases count bytes from the head.
    void Consume(int count);
    // The head's first count bytes are the decoder's until the next Consume.
    void Hand(int count) { m_nHanded = count; }

    const std::uint8_t* Head() const { return m_pBytes.get(); }
    int Held() const { return m_nHeld; }
    int Handed() const { return m_nHanded; }
    int Free() const { return kCapacity - m_nHeld; }
    std::int64_t Total() const { return m_nTotal; }
    std::uint32_t ResetTick() const { return m_dwResetTick; }

private:
    std::unique_ptr<std::uint8_t[]> m_pBytes;
    int m_nHeld = 0;
    int m_nHanded = 0;
    std::int64_t m_nTotal = 0;
    std::uint32_t m_dwResetTick = 0;
};
