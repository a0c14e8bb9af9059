/*
 * Runs the tuner's serial line through a paced queue: HasCommand reports whether a command may go
 * out, ProcessCommand sends it and notes the reply wait, and ProcessIncomingData cuts the received
 * bytes into lines for HandleLine, which ends the wait. A label for a name, artist or title
 * decides where the next unlabelled line is stored, so lines must be handled in the order they
 * arrive. The queue's lock also covers the tuner state that TuneTo and the comm thread both write.
 * A new connection, a tune and a reply timeout each empty the queue before adding their own
 * commands.
 */
#include "drivers/satraddrv/polkxrt12.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "varkel/runtime/assertwrap.h"
#include "drivers/satraddrv/tunertext.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "polkxrt12";
constexpr int kOverflowLine = 183;
constexpr const char* kChannelNumberLabel = "Current Channel Number is:";
constexpr const char* kChannelNameLabel = "Current Channel Name is:";
constexpr const char* kArtistLabel = "Current Channel Artist Name:";
constexpr const char* kSongTitleLabel = "Current Channel Song Title:";

bool StartsWith(const std::string& line, const char* label) { return line.rfind(label, 0) == 0; }

std::string TrimSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // The first search found a non-space character, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The decimal number that starts the text (after spaces), 0 when none; out of range is clamped.
int ChannelNumber(const char* text) {
    // strtol limits the value to the range of long, which can be wider than int, so it is clamped
    // again before the cast.
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

CPolkXRT12::CPolkXRT12(CSystemComponentDef* def)
    : CAudioTuner(def), CDeviceInterface(1024, 2000, def->TypeName()), m_queue(*this, "ERROR: Response Timeout") {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CPolkXRT12::~CPolkXRT12() { ClearQueue(); }

// The bridge client's own data, not the port's.
int CPolkXRT12::ReadData(CQMFile* file, int version) {
    // Client data comes before tuner data, as in WriteData; the two orders must stay the same or
    // saved data is misread.
    return CBridgeClient::ReadClientData(file, version) && CAudioTuner::ReadData(file, version) ? 1 : 0;
}

int CPolkXRT12::WriteData(CQMFile* file, int version) {
    return CBridgeClient::WriteClientData(file, version) && CAudioTuner::WriteData(file, version) ? 1 : 0;
}

void CPolkXRT12::QueueInformationRequests() {
    QueueCommand("GetSongInformation\r", true);
    QueueCommand("GetChannelInformation\r", true);
}

void CPolkXRT12::Connected(int connected) {
    if (!connected) return;
    // Whatever was queued for the earlier connection is dropped, so the connect word goes out
    // first.
    ClearQueue();
    QueueConnect();
}

int CPolkXRT12::TuneTo(int value, int, CAudioZone* zone) {
    // The comm thread writes the same tuner state from the tuner's lines.
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // Drops waiting polls and earlier channel selections, so the newest channel is not held up
    // behind them.
    ClearQueue();
    char text[32];
    // Pads to at least three digits: 7 is sent as "ChannelSelect 007".
    std::snprintf(text, sizeof text, "ChannelSelect %03d\r", value);
    QueueCommand(text, false);
    QueueInformationRequests();
    QueueInformationRequests();
    // Puts the next idle poll a full kPollMs away, as the requests were just queued.
    m_pollTimer.Restart();
    return CAudioTuner::TuneTo(value, 0, zone);
}

void CPolkXRT12::OnComponentIdle() {
    // The limit keeps polls from piling up on a slow line. With 9 commands waiting a poll still
    // adds its two, making 11; with 10 it is put off, and as the timer is not restarted it runs on
    // the first idle pass that finds room.
    if (m_pollTimer.Elapsed() > kPollMs && m_queue.Count() < kPollQueueLimit) {
        QueueInformationRequests();
        m_pollTimer.Restart();
    }
    CAudioTuner::OnComponentIdle();
}

int CPolkXRT12::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    switch (m_queue.PollSendState()) {
        case CPacedQueue<PolkCommand>::kHolding: return 0;
        case CPacedQueue<PolkCommand>::kTimedOut:
            // The commands behind an unanswered request are given up and the connect word takes
            // their place; it is offered on a later call, since this one returns 0.
            ClearQueue();
            QueueConnect();
            return 0;
        case CPacedQueue<PolkCommand>::kReady: break;
    }
    return m_queue.IsEmpty() ? 0 : 1;
}

int CPolkXRT12::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // Nothing is taken while a reply is awaited, so the next command keeps its place in the queue.
    if (m_queue.Awaiting()) return 1;
    std::unique_ptr<PolkCommand> command = m_queue.Take();
    if (!command) return 0;
    if (!CommThread()) return 0;
    Trace("SEND: %s", command->m_strText.c_str());
    const int written = Write(command->m_strText.data(), static_cast<int>(command->m_strText.size()));
    // The two information requests wait up to kReplyTimeoutMs; the connect word and ChannelSelect
    // expect no line and pass 0.
    m_queue.NoteSent(0, command->m_bExpectsReply ? kReplyTimeoutMs : 0);
    return written;
}

int CPolkXRT12::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (n <= 0) return 1;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // Reaching the full size already counts as overflow: 1000 bytes held and 24 new ones clear the
    // buffer. The held bytes are lost and the new ones are then appended.
    if (m_buffer.Size() + n >= kBufferSize) {
        AssertWrap(kSource, kOverflowLine);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    auto isEnd = [](std::uint8_t byte) { return byte == '\r' || byte == '\n'; };
    for (;;) {
        const std::uint8_t* data = m_buffer.Data();
        // Skipping leading line ends means that a CR LF pair yields one line and no empty one
        // after it.
        m_buffer.DropFront(static_cast<int>(std::find_if_not(data, data + m_buffer.Size(), isEnd) - data));
        if (m_buffer.Size() == 0) break;
        data = m_buffer.Data();
        const int end = static_cast<int>(std::find_if(data, data + m_buffer.Size(), isEnd) - data);
        // No line end yet, so the partial line stays in the buffer until more bytes arrive.
        if (end == m_buffer.Size()) break;
        HandleLine(m_buffer.Text(0, end).c_str());
        m_buffer.DropFront(end + 1);
    }
    return 1;
}

void CPolkXRT12::HandleLine(const std::string& line) {
    Trace("RECV %s", line.c_str());
    // A label line ends the wait as well as a value line, so the first line of an answer is enough
    // to prevent the timeout.
    m_queue.EndWait();
    if (StartsWith(line, kChannelNumberLabel)) {
        // The number is read from the rest of the label line itself, so m_pending is left alone
        // here.
        const int channel = ChannelNumber(line.c_str() + std::char_traits<char>::length(kChannelNumberLabel));
        if (channel != m_nChannel)
            MarkChanged();
        else
            m_bChanged = 0;
        m_nChannel = channel;
        m_nFMFreq = channel;
        SetStatus(kStatusXM, channel);
    } else if (StartsWith(line, kChannelNameLabel)) {
        m_pending = Pending::kChannelName;
    } else if (StartsWith(line, kArtistLabel)) {
        m_pending = Pending::kArtist;
    } else if (StartsWith(line, kSongTitleLabel)) {
        m_pending = Pending::kSongTitle;
    } else if (m_pending != Pending::kNone) {
        CLockedText& stored = m_pending == Pending::kChannelName ? m_strStation
                            : m_pending == Pending::kSongTitle ? m_strTitle
                                                               : m_strArtist;
        StoreTunerText(*this, stored, TrimSpaces(line));
        // One label covers one value line; further unlabelled lines are ignored until the next
        // label.
        m_pending = Pending::kNone;
    }
}
