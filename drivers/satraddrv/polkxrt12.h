#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "drivers/satraddrv/polkcommand.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The Polk Audio XM Reference tuner XRt12 on its own serial line: words ended by CR, answered
// with labelled lines, each label's value on the line after it. The driver tunes channels, polls
// the song and channel information every 5 s and re-sends its connect word when a reply fails.
class CPolkXRT12 : public CAudioTuner, public CDeviceInterface {
public:
    static constexpr int kType = 11017;
    static constexpr int kBufferSize = 1024;
    static constexpr std::uint32_t kReplyTimeoutMs = 1000;
    static constexpr std::uint32_t kPollMs = 5000;
    static constexpr int kPollQueueLimit = 10;

    explicit CPolkXRT12(CSystemComponentDef* def);
    ~CPolkXRT12() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    int IsXMTuner() override { return 1; }
    int SeekUp(CAudioZone*) override { return 1; }
    int SeekDown(CAudioZone*) override { return 1; }
    int TuneTo(int value, int param, CAudioZone* zone) override;

    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

private:
    // What the next value line is.
    enum class Pending { kNone, kChannelName, kSongTitle, kArtist };

    void QueueCommand(const std::string& text, bool expectsReply) {
        m_queue.Add(std::make_unique<PolkCommand>(text, expectsReply));
    }
    void QueueConnect() { QueueCommand("ConnectXRt12\r", false); }
    void QueueInformationRequests();
    void ClearQueue() { m_queue.Clear(); }
    void HandleLine(const std::string& line);

    CPacedQueue<PolkCommand> m_queue;
    CQMTimer m_pollTimer;
    CByteBuffer<kBufferSize> m_buffer;
    Pending m_pending = Pending::kNone;
};
