#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

struct mpeg2dec_s;

// The MPEG-1 stream of a NetGator input as libmpeg2 decodes it into RGB: the link's thread feeds
// the stream's bytes, the input's idle pass takes pictures. The decoder starts once 10000 bytes
// came, at the stream after the answer's header (the CR LF before its first zero byte).
class CNetGatorDecoder {
public:
    static constexpr int kCapacity = 50000;
    static constexpr int kStartBytes = 10000;
    static constexpr int kDecodeBytes = 5000;
    static constexpr int kHandBytes = 4096;
    static constexpr int kSkipAbove = 40000;
    static constexpr int kCatchUpAbove = 20000;

    CNetGatorDecoder() { m_held.reserve(kCapacity); }
    ~CNetGatorDecoder();
    CNetGatorDecoder(const CNetGatorDecoder&) = delete;
    CNetGatorDecoder& operator=(const CNetGatorDecoder&) = delete;

    // Takes the bytes unless they would fill the buffer (false: the caller drains it first).
    // Before the decoder starts, false also when the stream's start cannot be found.
    enum class Fed { kTaken, kFull, kNoStart };
    Fed Feed(const std::uint8_t* bytes, int n);
    // Decodes without output until fewer than kDecodeBytes wait.
    void Drain();
    bool Started();
    // The next picture, at most room bytes of RGB; false when none came (or it was larger).
    bool Decode(std::vector<std::uint8_t>& rgb, int& width, int& height, std::size_t room);
    // A decoding error since the last call.
    bool TakeError();
    void Reset();

private:
    bool Step(std::vector<std::uint8_t>* rgb, int* width, int* height, std::size_t room);
    void Close();

    std::mutex m_lock;
    std::vector<std::uint8_t> m_held;
    int m_nHanded = 0;
    mpeg2dec_s* m_pDecoder = nullptr;
    bool m_bSequence = false, m_bCatchUp = false, m_bError = false;
};
