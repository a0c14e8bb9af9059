#pragma once
#include <array>
#include <cstdint>

#include "drivers/sonydrv/sonycommand.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The 400-disc DVD changer on its own RS-232 line. The controller's disc-player commands go out
// as Sony packets, one at a time: each waits up to 250 ms for the changer's answer and is written
// again after each time-out, six times at most. The changer's reports keep the table of the 400
// slots (which are loaded, their names, titles and chapters), saved in the disc information, and
// the play state; the idle pass broadcasts what changed and asks for the loaded discs every 10 s.
class CSony400 : public CDVDPlayer, public CDeviceInterface {
public:
    static constexpr int kType = 18003;
    static constexpr int kSlots = 400;
    static constexpr int kBufferSize = 256;
    static constexpr std::uint32_t kAckTimeoutMs = 250;
    static constexpr int kMaxRetries = 5;
    static constexpr std::uint32_t kIdlePollMs = 9999;
    static constexpr std::uint8_t kAck = 0xFD;
    static constexpr std::uint8_t kNack = 0xFE;
    static constexpr int kDiscEvent = 2295;

    explicit CSony400(CSystemComponentDef* def);

    int ExecuteCommand(int commandId, int parameter) override;
    int CommandValid(int commandId) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int ReadDiscInfo(CQMFile* file, int version) override;
    int WriteDiscInfo(CQMFile* file, int version) override;
    using CDVDPlayer::ReadDiscInfo;
    using CDVDPlayer::WriteDiscInfo;
    CDisc* Disc(int position) override;
    int LoadList(CQMMSG* record) override;
    void OnComponentIdle() override;

    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // The changer's code of a command sent as a plain code packet; -1 for other ids.
    static int CommandCode(int commandId);
    // Four-digit BCD in two bytes, high byte first.
    static void ToBCD(int number, std::uint8_t* bytes);
    static int FromBCD(const std::uint8_t* bytes);

protected:
    // One complete packet or single byte at the start of the receive buffer.
    virtual void ProcessPacket(int length);
    // A received packet: its command code and its parameters.
    virtual void HandleMessage(std::uint8_t code, const std::uint8_t* p, int length);
    void Queue(std::unique_ptr<CSonyCommand> command) { m_queue.Add(std::move(command)); }
    // The unsent commands are deleted (the one in flight too: its answer is no longer awaited).
    void ClearQueue() {
        m_queue.Clear();
        m_queue.EndWait();
    }
    // A chapter report (8B) for the disc: the first of a disc empties its titles; true when it
    // was the disc's last.
    bool AddChapters(CDisc& disc, const std::uint8_t* p, int length);
    // How long a written command waits for the changer's answer before it is written again.
    std::uint32_t m_nAckTimeoutMs = kAckTimeoutMs;
    int m_bStatusChanged = 0;
    int m_bTitlesCleared = 0;

private:
    // Hands each complete packet or single byte at the buffer's start on; a packet begun waits.
    void CutPackets();
    void Acknowledge(std::uint8_t answer);
    // The disc a report names in p[0..1], or null when the slot is outside 1-400.
    CDisc* ReportedDisc(const std::uint8_t* p, int length);
    void OnStatus(const std::uint8_t* p, int length);
    void OnDiscType(const std::uint8_t* p, int length);
    void OnChapters(const std::uint8_t* p, int length);
    void OnText(const std::uint8_t* p, int length);
    void OnLoadedDiscs(const std::uint8_t* p, int length);
    // A disc's change goes into the disc information and the next idle pass broadcasts it.
    void DiscChanged();

    std::array<CDisc, kSlots> m_discs;
    CPacedQueue<CSonyCommand> m_queue;
    CQMTimer m_idlePoll;
    CByteBuffer<kBufferSize> m_buffer;
    int m_bDiscInfoChanged = 0;
};
