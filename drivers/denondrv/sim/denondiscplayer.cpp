/*
 * Plays the disc player's side of a serial line: Receive collects bytes, cuts out whole frames and
 * lets Answer change the play status and build the reply. A frame may arrive in pieces, because
 * what is left over stays in m_pending until the next call. Frame and StatusFrame build outgoing
 * frames, and WithChecksum serves both directions.
 */
#include "drivers/denondrv/sim/denondiscplayer.h"

namespace qmtest {
namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

// Summing starts at index 1 to leave out STX. Frame(0x20, "0") adds 0x20 + 0x30 + 0x03 = 0x53 and
// so ends in "53"; anything above the low byte is dropped.
std::string WithChecksum(std::string frame) {
    int sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) sum += static_cast<unsigned char>(frame[i]);
    const char* hex = "0123456789ABCDEF";
    frame.push_back(hex[sum >> 4 & 0xF]);
    frame.push_back(hex[sum & 0xF]);
    return frame;
}

bool ChecksumHolds(const std::string& frame) {
    return WithChecksum(frame.substr(0, DenonDiscPlayer::kFrameSize - 2)) == frame;
}

}  // namespace

std::string DenonDiscPlayer::Frame(std::uint8_t command, const std::string& parameters) {
    std::string frame(1, kStx);
    frame.push_back(static_cast<char>(command));
    std::string four = parameters.substr(0, 4);
    four.resize(4, '\0');
    return WithChecksum(frame + four + kEtx);
}

// Thirteen bytes in all, so longer than the kFrameSize frames that Receive takes.
std::string DenonDiscPlayer::StatusFrame(char status) {
    // The status sits at the tenth byte, behind a blank and six fillers.
    return WithChecksum(std::string{kStx, '0', ' '} + "000000" + status + kEtx);
}

std::string DenonDiscPlayer::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string answer;
    for (;;) {
        const std::size_t start = m_pending.find(kStx);
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < kFrameSize) break;
        const std::string frame = m_pending.substr(0, kFrameSize);
        if (frame[6] != kEtx || !ChecksumHolds(frame)) {
            ++m_nBadFrames;
            // Only the STX goes, not nine bytes, so a real frame that begins inside the broken one
            // is still found.
            m_pending.erase(0, 1);
            continue;
        }
        m_pending.erase(0, kFrameSize);
        m_frames.push_back(frame);
        answer += Answer(frame);
    }
    return answer;
}

// The reply carries the command byte back; a status change follows it.
std::string DenonDiscPlayer::Answer(const std::string& frame) {
    const auto command = static_cast<std::uint8_t>(frame[1]);
    const char parameter = frame[2];
    const char before = m_status;
    switch (command) {
        case 0x20: if (m_status == kOff) m_status = kStopped; break;
        case 0x21: m_status = kOff; break;
        case 0x40: if (m_status != kOff) m_status = kPlaying; break;
        case 0x41: if (m_status != kOff) m_status = kStopped; break;
        case 0x42: if (m_status == kPlaying || m_status == kScanning || m_status == kSlow) m_status = kPaused; break;
        case 0x44:
            // Scanning runs from play, slow play from pause.
            if (m_status == kPlaying || m_status == kScanning) m_status = kScanning;
            else if (m_status == kPaused || m_status == kSlow) m_status = kSlow;
            break;
        default: break;
    }
    std::string answer = Frame(command, std::string(1, parameter == 0 ? '0' : parameter));
    // A command that leaves the status as it was, such as play while playing, gets the reply
    // alone.
    if (m_status != before) answer += StatusFrame(m_status);
    return answer;
}

}  // namespace qmtest
