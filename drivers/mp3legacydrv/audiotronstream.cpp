// The AudioTron's stream side: the MP3 packets the core hands in, sent on the device's stream
// connection with a title block every kMetaInterval bytes, and the buffer questions of the core.
#include <algorithm>
#include <cstring>
#include <thread>

#include "drivers/mp3legacydrv/audiotron.h"
#include "platform/socket.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "audiotron";
// Packets the core may queue ahead of the device: enough for the pre-buffer.
constexpr int kReadyBytes = 96 * 1024;
constexpr std::uint32_t kMinBufferMs = 5000;
// The block's length byte counts units of 16 bytes: the text and at least one zero fit in 255.
constexpr std::size_t kMaxMetaText = 255 * 16 - 1;

}  // namespace

std::vector<std::uint8_t> CAudioTron::MetadataBlock(const std::string& title) {
    std::string text = "StreamTitle='" + title + "';";
    if (text.size() > kMaxMetaText) text.resize(kMaxMetaText);
    const std::size_t units = text.size() / 16 + 1;
    std::vector<std::uint8_t> block(1 + units * 16, 0);
    block[0] = static_cast<std::uint8_t>(units);
    std::memcpy(block.data() + 1, text.data(), text.size());
    return block;
}

int CAudioTron::NormBufferOK() { return MP3Buffer().BytesInBuffer() >= kReadyBytes ? 1 : 0; }

int CAudioTron::MinBufferOK() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return MP3Buffer().Count() > 0 || m_lastPacketTimer.Elapsed() < kMinBufferMs ? 1 : 0;
}

int CAudioTron::PreBufferPct() {
    constexpr float kPerByte = 0.0000125f;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_nBytesSent >= kPrebufferBytes) return 100;
    return static_cast<int>(m_nBytesSent * static_cast<double>(kPerByte) * 100.0);
}

int CAudioTron::IsDeviceIP(int a, int b, int c, int d) {
    platform::SocketAddress address;
    if (!GetSOCKADDR_IN(&address)) return 0;
    const std::uint32_t ip = address.address;
    return static_cast<int>(ip & 0xFF) == a && static_cast<int>((ip >> 8) & 0xFF) == b &&
                   static_cast<int>((ip >> 16) & 0xFF) == c && static_cast<int>(ip >> 24) == d
               ? 1
               : 0;
}

void CAudioTron::ClearMP3Stream() {
    MP3Buffer().ClearAll();
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_nBytesSent = 0;
    m_bPrebufferWait = 1;
}

int CAudioTron::ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int, int) {
    if (!data || length <= 0) return 0;
    MP3Buffer().AddNewPacket(new CMP3Packet(info, length, data));
    return 1;
}

void CAudioTron::SetStreamSocket(int socket) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_nBytesSinceMeta = 0;
    if (m_streamSocket >= 0 && m_streamSocket != socket) {
        platform::ShutdownSocketReceive(m_streamSocket);
        platform::CloseSocketHandle(m_streamSocket);
    }
    m_streamSocket = socket;
    if (socket >= 0) platform::SetSocketNonBlocking(socket, false);
}

void CAudioTron::CloseStreamSocket() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_streamSocket < 0) return;
    platform::ShutdownSocketBoth(m_streamSocket);
    platform::CloseSocketHandle(m_streamSocket);
    m_streamSocket = -1;
}

bool CAudioTron::HasStreamSocket() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_streamSocket >= 0;
}

int CAudioTron::BytesSinceMeta() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_nBytesSinceMeta;
}

int CAudioTron::SendStreamBytes(const std::uint8_t* data, int length) {
    if (platform::SendOnSocket(m_streamSocket, data, length) == length) {
        m_nBytesSent += length;
        return 1;
    }
    Trace("Stream send failed, closing the stream");
    CloseStreamSocket();
    MP3Source().PlaylistCommand(5006);
    return 0;
}

std::string CAudioTron::StreamTitle() {
    const CQMString title = MP3Source().CurrentTrackTitle();
    return NarrowText(title.IsEmpty() ? CSystem::SystemName() : title);
}

int CAudioTron::FeedStream() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    CMP3Packet* packet = m_streamSocket >= 0 ? MP3Buffer().GetFirstPacket() : nullptr;
    if (!packet) return 0;
    m_lastPacketTimer.Restart();
    if (m_bPrebufferWait && m_nBytesSent > kPrebufferBytes) {
        std::this_thread::yield();
        m_bPrebufferWait = 0;
        MP3Source().SetPlayerReady(1);
    }
    // A device that takes no more now paces the stream: nothing went out.
    if (!ReadyToSend(m_streamSocket)) return 0;
    const int length = packet->Size();
    if (m_nBytesSinceMeta + length < kMetaInterval) {
        if (!SendStreamBytes(packet->Data(), length)) return 0;
        m_nBytesSinceMeta += length;
        MP3Buffer().GetNextPacket();
        return 1;
    }
    const std::string title = StreamTitle();
    if (TraceOn()) Trace("StreamTitle='%s';", title.c_str());
    if (m_nBytesSinceMeta > kMetaInterval) {
        Trace("ERROR Meta count");
        return 0;
    }
    const std::vector<std::uint8_t> block = MetadataBlock(title);
    const int before = kMetaInterval - m_nBytesSinceMeta;
    const int rest = length - before;
    if (before > 0 && !SendStreamBytes(packet->Data(), before)) return 0;
    if (!SendStreamBytes(block.data(), static_cast<int>(block.size()))) return 0;
    if (rest > 0 && !SendStreamBytes(packet->Data() + before, rest)) return 0;
    m_nBytesSinceMeta = rest;
    MP3Buffer().GetNextPacket();
    return 1;
}
