#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CKorbixMsg;

// The converter link's frames: a start byte, then escaped the type, the count (bytes that follow,
// checksum included), the payload and a checksum that makes the 8-bit sum of them all 0.
namespace KorbixFrame {

constexpr std::uint8_t kStart = 0xA4;
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kEscapedStart = 0x53;
// A count this large marks a damaged frame.
constexpr int kDamagedCount = 65;

// The message as one frame: its length byte is the count byte, its extra bytes follow its own.
std::vector<std::uint8_t> Encode(const CKorbixMsg& message);
// The escape rule over a run of bytes.
std::vector<std::uint8_t> Escape(const std::uint8_t* bytes, int n);

}  // namespace KorbixFrame

// The non-blocking receiver: bytes as they arrive, frames out as they complete. Frames cut
// over calls wait in the buffer; a bad checksum is dropped without a word.
class CKorbixFrameReceiver {
public:
    static constexpr int kCapacity = 1024;
    using Sink = std::function<void(std::unique_ptr<CKorbixMsg>)>;

    void Take(const std::uint8_t* bytes, int n, const Sink& sink);
    void Clear() { m_nHeld = 0; }
    int Held() const { return m_nHeld; }

private:
    // Decodes the byte at raw position *at; false when the buffer ends first (or inside a pair).
    bool Decode(int* at, std::uint8_t* byte) const;
    void Drop(int n);

    std::uint8_t m_buffer[kCapacity] = {};
    int m_nHeld = 0;
};
