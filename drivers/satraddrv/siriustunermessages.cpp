// The module's responses and reports: start-up answers, channel information and program data.
#include <algorithm>

#include "drivers/satraddrv/siriustuner.h"
#include "drivers/satraddrv/tunertext.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr std::uint16_t kPowerModeResponse = 0x2008;
constexpr std::uint16_t kSetChannelResponse = 0x200A;
constexpr std::uint16_t kGetChannelResponse = 0x6008;
constexpr std::uint16_t kCurrentChannelResponse = 0x600A;
constexpr std::uint16_t kFeatureMonitorResponse = 0x6014;
constexpr std::uint16_t kStatusMonitorResponse = 0x6015;
constexpr std::uint16_t kModuleReady = 0x8000;
constexpr std::uint16_t kProgramData = 0x8001;
constexpr std::uint16_t kStatusUpdate = 0x8004;

constexpr int kNotTuned = 0x0100;
// Above anything one byte can hold, so a later report from the module for any channel differs from
// it and triggers a channel request.
constexpr int kNotTunedChannel = 999;
// Offsets count from the start of the payload: code at 0 and 1, status at 2 and 3, then the
// channel number.
constexpr int kChannelAt = 4;
constexpr int kNamesAt = 9;
constexpr int kShortNameMax = 8;
constexpr int kLongNameMax = 20;
constexpr int kCategoryShortMax = 8;
constexpr int kCategoryLongMax = 16;
constexpr int kItemMax = 36;
constexpr std::uint8_t kArtist = 1;
constexpr std::uint8_t kTitle = 2;

// A length byte and its text at position: a length above max is taken as max, and only the bytes
// inside the payload are copied, up to a NUL as the tuner state keeps C texts. The position moves
// past what the length claims.
std::string LengthText(const std::uint8_t* payload, int n, int& position, int max) {
    if (position >= n) return {};
    const int length = std::min<int>(payload[position++], max);
    // Both ends are clamped to the payload. With n at 12 and a length byte of 5 at position 9,
    // bytes 10 and 11 are copied and the position moves to 15, so further reads return empty text.
    const int from = std::min(position, n);
    const int to = std::min(position + length, n);
    position += length;
    return std::string(reinterpret_cast<const char*>(payload + from), static_cast<std::size_t>(to - from)).c_str();
}

struct ChannelError {
    int status;
    const char* station;  // null: the station name stays
    const char* trace;
};

// Statuses that say nothing about the requested channel itself have a null station, so they are
// traced without replacing the name shown.
constexpr ChannelError kChannelErrors[] = {
    {0x0201, "Out of Range", ". Err: Parameter out of range"},
    {0x0302, nullptr, ". Err: unsupported Power Mode"},
    {0x0303, nullptr, ". Err: unsupported Op Mode"},
    {0x0400, nullptr, ". Err: no channels available"},
    {0x0401, "Invalid Channel", ". Err: Invalid Channel"},
    {0x0402, "Unsubscribed Channel", ". Err: Unsubscribed Channel"},
    {0x0403, "Locked Channel", ". Err: Locked Channel"},
    {0x0404, "Skipped Channel", ". Err: Skipped Channel"},
};

}  // namespace

// Returns 0 for a null or too short frame as well as for another address; a frame for this tuner
// gives 1 even if its content is ignored. It runs on the comm thread under the queue's lock, taken
// by ProcessIncomingData.
int CSiriusTuner::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length < SiriusFrame::kHeader + 1 || frame[2] != m_address) return 0;
    Trace("receive SSP MSG: %s  :%d", NarrowText(CTraceServer::HEXString(frame, length)).c_str(), length);
    const std::uint8_t* payload = frame + SiriusFrame::kHeader;
    // The length byte is trusted only as far as the frame reaches, less the six header bytes and
    // the checksum, so offsets tested against n stay inside it.
    const int n = std::min<int>(frame[5], length - SiriusFrame::kHeader - 1);
    if (n < 2) return 1;
    const int code = payload[0] << 8 | payload[1];
    switch (code) {
        // The three reports handled in this switch come unasked and have their own layouts; they
        // must return before the status check meant for responses.
        case kModuleReady:
            // A ready value of 0 starts the power-on chain again; other values are ignored.
            if (n > 2 && payload[2] == 0) QueuePowerOn();
            return 1;
        case kProgramData:
            if (n <= 2) return 1;
            // The texts are taken only for the channel being kept. For another one the whole
            // channel information is requested, so its title never joins the old station name.
            if (payload[2] == m_nChannel)
                ParseProgramData(payload, n, 3);
            else
                QueueGetChannel(payload[2]);
            return 1;
        case kStatusUpdate:
            // A report of the channel already kept needs no request.
            if (n > kChannelAt && payload[2] == 0 && payload[3] == 0 && payload[kChannelAt] != m_nChannel)
                QueueGetChannel(payload[kChannelAt]);
            return 1;
        default: break;
    }
    // Responses carry a 16-bit status after the code, so four bytes are the least that can be
    // judged.
    if (n < 4) return 1;
    const int status = payload[2] << 8 | payload[3];
    switch (code) {
        case kPowerModeResponse:
            // Second step of start-up: each answer to these queries decides on its own whether
            // another command is needed.
            if (status == 0)
                for (std::uint16_t query : {kGetFeatureMonitor, kGetStatusMonitor, kGetCurrentChannel}) QueueCommand(query);
            break;
        case kFeatureMonitorResponse:
        case kStatusMonitorResponse: {
            if (status != 0) {
                Trace(". Error %04X", status);
                break;
            }
            const bool feature = code == kFeatureMonitorResponse;
            // The bit tells that the monitor already runs, 0x04 for feature and 0x01 for status,
            // and then nothing is sent. A reply too short to hold byte 7 is ignored too.
            if (n <= 7 || (payload[7] & (feature ? 0x04 : 0x01))) break;
            if (feature)
                QueueCommand(kSetFeatureMonitor, {0, 0, 0, 4, 0});
            else
                QueueCommand(kSetStatusMonitor, {0, 0, 0, 3});
            break;
        }
        case kCurrentChannelResponse:
            // This reply gives only the number; the names and program data come with the channel
            // request it leads to.
            if (status == 0 && n > kChannelAt) {
                QueueGetChannel(payload[kChannelAt]);
            } else if (status == kNotTuned) {
                ClearTexts();
                m_strStation = "Not Tuned";
                SetStatus(kStatusSirius, kNotTunedChannel);
                MarkChanged();
            }
            break;
        // Tuning and querying are answered in the same layout, so both refresh the whole channel
        // state.
        case kSetChannelResponse:
        case kGetChannelResponse:
            if (status == 0)
                OnChannelResponse(payload, n);
            else
                OnChannelError(status);
            break;
        default: break;
    }
    return 1;
}

void CSiriusTuner::OnChannelResponse(const std::uint8_t* payload, int n) {
    if (n <= kChannelAt) return;
    SetStatus(kStatusSirius, payload[kChannelAt]);
    // Bytes 5 to 8 are skipped unread. A short name "Hits" has its length at 9 and text at 10 to
    // 13, so the long name's length is at 14.
    int position = kNamesAt;
    const std::string shortName = LengthText(payload, n, position, kShortNameMax);
    const std::string longName = LengthText(payload, n, position, kLongNameMax);
    // The long name is preferred; the short one serves when it is empty.
    StoreTunerText(*this, m_strStation, longName.empty() ? shortName : longName);
    // The categories aren't kept, but both must be read to move the position on to the program
    // data.
    LengthText(payload, n, position, kCategoryShortMax);
    LengthText(payload, n, position, kCategoryLongMax);
    ParseProgramData(payload, n, position);
}

void CSiriusTuner::OnChannelError(int status) {
    // A status missing from the table isn't traced and changes no text, yet still leads to the
    // re-query below.
    const auto* error = std::find_if(std::begin(kChannelErrors), std::end(kChannelErrors),
                                     [&](const ChannelError& e) { return e.status == status; });
    if (error != std::end(kChannelErrors)) {
        Trace("%s", error->trace);
        if (error->station) {
            m_strStation = error->station;
            MarkChanged();
        }
    }
    // After a refusal the kept channel may not be the module's. OnComponentIdle later asks for the
    // current one, and its information then replaces the error text.
    RequestRequery();
}

// Reads an item count, then for each item a type byte and a length-prefixed text. The bytes 2, 1,
// 3, A, B, C, 2, 1, D give artist "ABC" and title "D". An artist or title that isn't among the
// items keeps its former text.
void CSiriusTuner::ParseProgramData(const std::uint8_t* payload, int n, int position) {
    if (position >= n) return;
    const int count = payload[position++];
    // The count is only a claim; the loop also ends where the payload does.
    for (int i = 0; i < count && position < n; ++i) {
        const std::uint8_t type = payload[position++];
        // The text is read before the type is looked at, so an unknown item is stepped over and
        // the next one is still found.
        const std::string text = LengthText(payload, n, position, kItemMax);
        if (type == kArtist) StoreTunerText(*this, m_strArtist, text);
        if (type == kTitle) StoreTunerText(*this, m_strTitle, text);
    }
}
