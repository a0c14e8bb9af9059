/*
 * Plays an internet radio station to its listeners. The constructor cuts an MP3 into frames;
 * Answer checks a request, picks the header the script asks for and gives the reply a CListener,
 * whose Next supplies the stream piece by piece. Each listener keeps its own position and a copy
 * of the script, so script changes reach only later requests, while titles are read from the
 * station at each block. The mutex guards script, titles and requests; the frames stay unchanged
 * after construction and are read without it.
 */
#include "drivers/netaudiodrv/sim/icyradioserver.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace qmtest {

// One listener's stream: the frames in turn, garbage after every so many, and a metadata block
// after every interval of bytes the listener counts as audio.
class IcyRadioServer::CListener {
public:
    CListener(IcyRadioServer& station, CScript script, bool metadata)
        : m_station(station), m_script(std::move(script)), m_bMetadata(metadata) {}

    // False once the link is to close.
    bool Next(std::string* part) {
        // Close is tested before stall, so it wins when both are reached. A stall returns true and
        // leaves the part as it is, which keeps the link open.
        if (m_script.closeAfter >= 0 && m_nAudio >= m_script.closeAfter) return false;
        if (m_script.stallAfter >= 0 && m_nAudio >= m_script.stallAfter) return true;
        if (m_script.headStartSeconds >= 0) {
            const double played = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
            // At 44.1 kHz an MPEG 1 frame plays 26.12 ms, so with a head start of 4 seconds about
            // 154 frames (4023 ms) go out at once; after that one follows whenever the clock has
            // caught up.
            if (m_playedMs > played + 1000.0 * m_script.headStartSeconds) return true;
        }
        std::string audio = m_station.m_frames[m_nFrame % m_station.m_frames.size()];
        ++m_nFrame;
        // Taken before garbage is added, so garbage costs no playing time, though it does count as
        // audio bytes for the limits and the metadata interval.
        m_playedMs += PlayMs(audio);
        if (m_script.garbageEvery > 0 && m_nFrame % static_cast<std::size_t>(m_script.garbageEvery) == 0) audio += m_script.garbage;
        // With one limit set, the other is -1 and the maximum picks the set one. The last piece is
        // cut to end exactly there: a limit of 1000 with 417-byte frames sends 417, 417 and 166.
        const long limit = std::max(m_script.closeAfter, m_script.stallAfter);
        if (limit >= 0) audio.resize(static_cast<std::size_t>(std::min<long>(static_cast<long>(audio.size()), limit - m_nAudio)));
        m_nAudio += static_cast<long>(audio.size());
        if (!m_bMetadata) {
            *part = audio;
            return true;
        }
        // Goes byte by byte because a block may fall inside a frame: with an interval of 8192 and
        // 417-byte frames, the first comes 269 bytes into the 20th. The count carries over between
        // calls.
        for (char c : audio) {
            part->push_back(c);
            if (++m_nSinceMeta == m_station.m_nMetaInterval) {
                *part += Block();
                m_nSinceMeta = 0;
            }
        }
        return true;
    }

private:
    std::string Block() {
        const std::string title = m_station.Title(m_nBlock);
        ++m_nBlock;
        if (title.empty()) return std::string(1, '\0');
        std::string text = "StreamTitle='" + title + "';StreamUrl='';";
        // Rounds up to units of 16 bytes: the title "Hi" makes 30 bytes of text, so 2 units,
        // padded with two zeros to 32. The length byte holds at most 255 units, which leaves 4052
        // bytes for a title.
        const std::size_t units = (text.size() + 15) / 16;
        text.resize(units * 16, '\0');
        return std::string(1, static_cast<char>(units)) + text;
    }

    // What the frame plays for: 1152 samples at MPEG 1's rate, 576 at the others'.
    static double PlayMs(const std::string& frame) {
        if (frame.size() < 4) return 0.0;
        static constexpr int kSampleRates[4] = {44100, 48000, 32000, 0};
        const int version = (static_cast<unsigned char>(frame[1]) >> 3) & 3;
        int rate = kSampleRates[(static_cast<unsigned char>(frame[2]) >> 2) & 3];
        if (version != 3) rate /= version == 2 ? 2 : 4;
        return rate == 0 ? 0.0 : 1000.0 * (version == 3 ? 1152 : 576) / rate;
    }

    IcyRadioServer& m_station;
    const CScript m_script;
    const bool m_bMetadata;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    double m_playedMs = 0.0;
    std::size_t m_nFrame = 0;
    std::size_t m_nBlock = 0;
    long m_nAudio = 0;
    int m_nSinceMeta = 0;
};

// Splitting stops at the first bytes that start no frame or at a frame cut short, and the rest is
// dropped.
IcyRadioServer::IcyRadioServer(std::string mp3, int metaInterval, std::string mount)
    : m_mount(std::move(mount)), m_nMetaInterval(metaInterval) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(mp3.data());
    for (std::size_t at = 0; at < mp3.size();) {
        const std::size_t length = FrameLength(bytes + at, mp3.size() - at);
        if (length == 0 || at + length > mp3.size()) break;
        m_frames.push_back(mp3.substr(at, length));
        at += length;
    }
    // Next takes the frame number modulo the count, so the list must not be empty; data without a
    // leading frame is sent whole.
    if (m_frames.empty()) m_frames.push_back(std::move(mp3));
    // Set last, so that no request is answered before the frames are there.
    m_server.Answer([this](const std::string& request) { return Answer(request); });
}

void IcyRadioServer::SetHeader(Header header) {
    std::lock_guard lock(m_mutex);
    m_script.header = header;
}

void IcyRadioServer::SetTitles(std::vector<std::string> titles) {
    std::lock_guard lock(m_mutex);
    m_titles = std::move(titles);
}

std::string IcyRadioServer::Title(std::size_t block) {
    std::lock_guard lock(m_mutex);
    // Two titles give blocks 0, 1, 2 the first, the second and the second again. The empty check
    // also keeps size() - 1 from wrapping around.
    return m_titles.empty() ? std::string() : m_titles[std::min(block, m_titles.size() - 1)];
}

void IcyRadioServer::StallAfter(long bytes) {
    std::lock_guard lock(m_mutex);
    m_script.stallAfter = bytes;
}

void IcyRadioServer::CloseAfter(long bytes) {
    std::lock_guard lock(m_mutex);
    m_script.closeAfter = bytes;
}

void IcyRadioServer::GarbageAfterFrames(int frames, std::string garbage) {
    std::lock_guard lock(m_mutex);
    m_script.garbageEvery = frames;
    m_script.garbage = std::move(garbage);
}

void IcyRadioServer::PlayInRealTime(int headStartSeconds) {
    std::lock_guard lock(m_mutex);
    // A negative head start becomes 0, since -1 in the script means no pacing at all.
    m_script.headStartSeconds = std::max(headStartSeconds, 0);
}

std::vector<std::string> IcyRadioServer::Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> IcyRadioServer::Lines(const std::string& request) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < request.size();) {
        const std::size_t end = request.find("\r\n", at);
        // Ends at the blank line; a last line without CR LF is left out.
        if (end == std::string::npos || end == at) break;
        lines.push_back(request.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::size_t IcyRadioServer::FrameLength(const unsigned char* bytes, std::size_t n) {
    // Layer III only, which is what the station sends: kbit/s by bit-rate index, Hz by rate index.
    static constexpr int kMpeg1Rates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kMpeg2Rates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int kSampleRates[4] = {44100, 48000, 32000, 0};
    // A frame header is 4 bytes and starts with 11 set bits, the sync word.
    if (n < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return 0;
    const int version = (bytes[1] >> 3) & 3;  // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5
    const int layer = (bytes[1] >> 1) & 3;    // 1 Layer III
    if (version == 1 || layer != 1) return 0;
    const int kbits = (version == 3 ? kMpeg1Rates : kMpeg2Rates)[bytes[2] >> 4];
    int rate = kSampleRates[(bytes[2] >> 2) & 3];
    // Index 0 (free format) and the reserved indexes give no length, and a zero rate must not
    // reach the division below.
    if (kbits == 0 || rate == 0) return 0;
    if (version != 3) rate /= version == 2 ? 2 : 4;
    const int padding = (bytes[2] >> 1) & 1;
    // 128 kbit/s at 44.1 kHz gives 144 * 128000 / 44100 = 417 bytes, rounded down, or 418 with the
    // padding bit.
    return static_cast<std::size_t>((version == 3 ? 144 : 72) * kbits * 1000 / rate + padding);
}

std::optional<FakeHttpServer::Reply> IcyRadioServer::Answer(const std::string& request) {
    std::lock_guard lock(m_mutex);
    // Recorded before any check, so refused requests show in Requests() too.
    m_requests.push_back(request);
    const std::vector<std::string> lines = Lines(request);
    FakeHttpServer::Reply reply;
    if (lines.empty() || lines[0].rfind("GET " + m_mount + " HTTP/1.", 0) != 0) {
        reply.bytes = "ICY 404 Resource Not Found\r\n\r\n";
        reply.close = true;
        return reply;
    }
    switch (m_script.header) {
    case Header::WithoutOk:
        reply.bytes = "ICY 401 Service Unavailable\r\nicy-notice1:This stream is full\r\n\r\n";
        reply.close = true;
        return reply;
    case Header::Endless:
        reply.bytes = "ICY 200 OK\r\n";
        reply.stream = [](std::string* part) {
            *part = "icy-notice2:The station's notice goes on and on and on\r\n";
            return true;
        };
        return reply;
    case Header::Ok:
    case Header::WithoutMetadata:
    case Header::MetadataUnasked:
        break;
    }
    // The line must match exactly, in case and spacing, to count as asking.
    const bool asked = std::find(lines.begin(), lines.end(), "Icy-MetaData: 1") != lines.end();
    const bool metadata = (asked && m_script.header == Header::Ok) || m_script.header == Header::MetadataUnasked;
    reply.bytes = "ICY 200 OK\r\nicy-notice1:<BR>This stream requires an MP3 player<BR>\r\nicy-name:Loopback Radio\r\n"
                  "icy-genre:Test\r\nicy-pub:0\r\nicy-br:128\r\n";
    if (metadata) reply.bytes += "icy-metaint:" + std::to_string(m_nMetaInterval) + "\r\n";
    reply.bytes += "\r\n";
    // The mutex is still held here, so the listener's constructor must not call Title, which locks
    // it; Next calls it later, from the stream.
    auto listener = std::make_shared<CListener>(*this, m_script, metadata);
    // Copies of the lambda share the one listener, so its position in the stream carries on
    // whichever copy is called.
    reply.stream = [listener](std::string* part) { return listener->Next(part); };
    return reply;
}

}  // namespace qmtest
