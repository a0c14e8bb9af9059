/*
 * Plays the module's end of the binary line: bytes gather in a pending buffer, whole frames are
 * cut out and recorded, and each gets its acknowledgement and then its response, as the ack and
 * answering settings allow. Responses are built from the public state, which commands also change,
 * so a later query shows what an earlier command set. Frames of the module's own take numbers from
 * a separate counter, while acknowledgements repeat the number of the command they confirm.
 */
#include "drivers/satraddrv/sim/siriussimulator.h"

#include <algorithm>

namespace qmtest {

namespace {

constexpr std::uint8_t kStart = 0xA4;
constexpr int kHeader = 6;
constexpr int kInvalidChannel = 0x0401;
constexpr int kNotTuned = 0x0100;

std::uint8_t Hi(int v) { return static_cast<std::uint8_t>(v >> 8); }
std::uint8_t Lo(int v) { return static_cast<std::uint8_t>(v); }

// The length goes into one byte, so a text must stay below 256 bytes for its length to be true.
void AppendText(std::vector<std::uint8_t>& out, const std::string& text) {
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::string SiriusSimulator::FrameWith(int sequence, int flags, const std::vector<std::uint8_t>& payload) {
    std::string frame = {static_cast<char>(kStart), 0x03, 0x00, static_cast<char>(sequence), static_cast<char>(flags),
                         static_cast<char>(payload.size())};
    frame.append(payload.begin(), payload.end());
    std::uint8_t sum = 0;
    for (char c : frame) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    // The negated sum brings the total to 0 modulo 256. An acknowledgement A4 03 00 05 80 00 sums
    // to 2C in its low byte, so D4 closes it.
    frame += static_cast<char>(-sum);
    return frame;
}

std::string SiriusSimulator::Frame(int code, const std::vector<std::uint8_t>& params) {
    std::vector<std::uint8_t> payload(params.size() + 2);
    payload[0] = Hi(code);
    payload[1] = Lo(code);
    std::copy(params.begin(), params.end(), payload.begin() + 2);
    // Counts 1 to 255 and then 1 again, since 255 % 255 + 1 is 1; 0 is never used.
    m_nSequence = m_nSequence % 255 + 1;
    return FrameWith(m_nSequence, 0, payload);
}

std::string SiriusSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (;;) {
        const std::size_t start = m_pending.find(static_cast<char>(kStart));
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        // Bytes ahead of the start byte can't belong to a frame and are dropped; what follows
        // stays for the next call if it is incomplete.
        m_pending.erase(0, start);
        if (m_pending.size() < kHeader + 1) break;
        // The cast keeps a length byte above 127 from turning negative where char is signed.
        const std::size_t length = kHeader + 1 + static_cast<std::uint8_t>(m_pending[5]);
        if (m_pending.size() < length) break;
        std::uint8_t sum = 0;
        for (std::size_t i = 0; i < length; ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(m_pending[i]));
        const auto* frame = reinterpret_cast<const std::uint8_t*>(m_pending.data());
        // A length below 2 can't hold a command code. Only the start byte is dropped on a bad
        // frame, because it may have been a stray A4 with the real frame beginning inside the
        // length it claimed.
        if (sum != 0 || m_pending[1] != 0x03 || frame[5] < 2) {
            m_pending.erase(0, 1);
            continue;
        }
        // The parameters are copied out here, without the code and checksum, because frame points
        // into m_pending and the erase below invalidates it.
        Command command{frame[6] << 8 | frame[7], frame[3], {frame + 8, frame + length - 1}};
        commands.push_back(command);
        m_pending.erase(0, length);
        // The acknowledgement goes out ahead of the response. The two settings are independent, so
        // a test can have a command answered but not acknowledged, or the reverse.
        if (ack == Ack::kNormal) out += FrameWith(command.sequence, 0x80, {});
        if (ack == Ack::kWrongSequence) out += FrameWith((command.sequence + 1) % 256, 0x80, {});
        if (answering) out += Answer(command);
    }
    return out;
}

std::string SiriusSimulator::Answer(const Command& command) {
    // A missing parameter reads as 0, so a short command can't index past the vector.
    const auto param = [&](std::size_t i) { return i < command.params.size() ? command.params[i] : 0; };
    switch (command.code) {
        case 0x0008:
            powerMode = param(0);
            return Frame(0x2008, {0, 0});
        case 0x000A: return ChannelResponse(0x200A, param(0));
        case 0x000D:
            featureMonitor = true;
            return Frame(0x200D, {0, 0});
        case 0x000E:
            statusMonitor = true;
            return Frame(0x200E, {0, 0});
        case 0x4008: return ChannelResponse(0x6008, param(0));
        case 0x400A:
            // Without a tuned channel the reply carries just the status 01 00 and no channel byte.
            if (currentChannel == 0) return Frame(0x600A, {Hi(kNotTuned), Lo(kNotTuned)});
            return Frame(0x600A, {0, 0, static_cast<std::uint8_t>(currentChannel)});
        // With the two code bytes in front, the last parameter is payload byte 7, where the driver
        // looks for the monitor's bit.
        case 0x4014: return Frame(0x6014, {0, 0, 0, 0, 0, static_cast<std::uint8_t>(featureMonitor ? 4 : 0)});
        case 0x4015: return Frame(0x6015, {0, 0, 0, 0, 0, static_cast<std::uint8_t>(statusMonitor ? 1 : 0)});
        default: return {};
    }
}

std::string SiriusSimulator::ChannelResponse(int code, int number) {
    const auto found = channels.find(number);
    // A number that isn't in the map fails with 0x0401; a known channel fails only if its own
    // status is set.
    const int status = found == channels.end() ? kInvalidChannel : found->second.status;
    if (status != 0) return Frame(code, {Hi(status), Lo(status)});
    // Only the set request moves the tuned channel; a get request for the same number just reads
    // it.
    if (code == 0x200A) currentChannel = number;
    std::vector<std::uint8_t> params = {0, 0};
    const std::vector<std::uint8_t> info = ChannelInfo(number);
    params.insert(params.end(), info.begin(), info.end());
    return Frame(code, params);
}

std::vector<std::uint8_t> SiriusSimulator::ChannelInfo(int number) const {
    // After the code and the status, the number lands at payload byte 4 and the four zeros at 5 to
    // 8, so the names begin at byte 9, where the driver reads them.
    std::vector<std::uint8_t> info = {static_cast<std::uint8_t>(number), 0, 0, 0, 0};
    const auto found = channels.find(number);
    if (found == channels.end()) return info;
    const Channel& channel = found->second;
    for (const std::string* text : {&channel.shortName, &channel.longName, &channel.categoryShort, &channel.categoryLong})
        AppendText(info, *text);
    const std::vector<std::uint8_t> data = ProgramData(channel);
    info.insert(info.end(), data.begin(), data.end());
    return info;
}

std::vector<std::uint8_t> SiriusSimulator::ProgramData(const Channel& channel) const {
    // Two items follow, the first of type 1, the artist; the title is type 2.
    std::vector<std::uint8_t> data = {2, 1};
    AppendText(data, channel.artist);
    data.push_back(2);
    AppendText(data, channel.title);
    return data;
}

std::string SiriusSimulator::ProgramDataReport(int number) {
    std::vector<std::uint8_t> params = {static_cast<std::uint8_t>(number)};
    // The index adds a default channel for a new number, so later requests for it succeed with
    // status 0.
    const std::vector<std::uint8_t> data = ProgramData(channels[number]);
    params.insert(params.end(), data.begin(), data.end());
    return Frame(0x8001, params);
}

int SiriusSimulator::Count(int code) const {
    return static_cast<int>(std::count_if(commands.begin(), commands.end(), [&](const Command& c) { return c.code == code; }));
}

std::vector<int> SiriusSimulator::Codes() const {
    std::vector<int> codes;
    for (const Command& command : commands) codes.push_back(command.code);
    return codes;
}

}  // namespace qmtest
