#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The in-band titles of an ICY stream: after every interval of audio bytes the station sends a
// length byte (in units of 16) and that many bytes of metadata text. The cutter splits the bytes
// as they come, over any split of reads: a block not all received yet waits for the next read.
class CIcyMetadataCutter {
public:
    // 0: the stream carries no metadata. Starts the count of a new stream.
    void SetInterval(int interval);
    int Interval() const { return m_nInterval; }
    // Audio bytes since the last block.
    int SinceBlock() const { return m_nSinceBlock; }

    // Hands every run of audio bytes to audio(data, count) and every whole block's text, up to
    // its first zero byte, to block(text).
    template <typename Audio, typename Block>
    void Cut(const std::uint8_t* data, int count, Audio&& audio, Block&& block);

private:
    int m_nInterval = 0;
    int m_nSinceBlock = 0;
    int m_nBlockLeft = 0;
    std::string m_block;
};

// A block's StreamTitle: the artist before its first "-", the title after its first "- ".
struct CIcyStreamTitle {
    std::string artist;
    std::string title;
};
// None when the block holds no StreamTitle.
std::optional<CIcyStreamTitle> ReadStreamTitle(const std::string& block);

template <typename Audio, typename Block>
void CIcyMetadataCutter::Cut(const std::uint8_t* data, int count, Audio&& audio, Block&& block) {
    while (count > 0) {
        if (m_nBlockLeft > 0) {
            const int n = count < m_nBlockLeft ? count : m_nBlockLeft;
            m_block.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
            m_nBlockLeft -= n;
            data += n;
            count -= n;
            if (m_nBlockLeft == 0) block(std::string(m_block.c_str()));
            continue;
        }
        if (m_nInterval > 0 && m_nSinceBlock == m_nInterval) {
            m_nBlockLeft = *data * 16;
            m_nSinceBlock = 0;
            m_block.clear();
            ++data;
            --count;
            continue;
        }
        const int n = m_nInterval > 0 && m_nInterval - m_nSinceBlock < count ? m_nInterval - m_nSinceBlock : count;
        audio(data, n);
        m_nSinceBlock += n;
        data += n;
        count -= n;
    }
}
