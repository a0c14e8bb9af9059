#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// One frame for the player: STX, command byte, four parameter bytes, ETX and the checksum as two
// upper-case hex characters.
struct CDenonDVDFrame {
    static constexpr int kMaxBytes = 63;
    std::array<std::uint8_t, kMaxBytes> bytes{};
    int length = 0;

    // A longer block gives an empty frame.
    CDenonDVDFrame(const std::uint8_t* data, int n);
    // The frame of a command byte and its parameters, with its checksum.
    static std::unique_ptr<CDenonDVDFrame> Make(std::uint8_t command, const std::uint8_t (&parameters)[4]);
};

// The Denon DVD-3910/5910 and DVD-1940CI players, each on its own serial line. The controller's
// disc-player commands become 9-byte frames, sent one at a time: a reply with the frame's
// command byte frees the line at once, a player that stays silent holds it 1 s and the frame is
// given up after 2 s. Status frames report the play status.
class CDenon5900 : public CDVDPlayer, public CDeviceInterface {
public:
    static constexpr int kBufferSize = 64;
    static constexpr std::uint32_t kHoldMs = 1000;
    static constexpr std::uint32_t kGiveUpMs = 2000;
    static constexpr std::uint32_t kDigitMs = 4000;

    explicit CDenon5900(CSystemComponentDef* def);
    ~CDenon5900() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int ExecuteCommand(int command, int param) override;
    int CommandValid(int command) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

private:
    void Queue(std::uint8_t command, std::uint8_t parameter = 0);
    int DigitKey(int value);
    void HandleFrame(const std::uint8_t* frame, int length);

    CPacedQueue<CDenonDVDFrame> m_queue;
    int m_nPendingCommand = 0;
    CQMTimer m_sendTimer;
    int m_nPlayStatus = '0';
    int m_nDigitValue = 0;
    CQMTimer m_digitTimer;
    CByteBuffer<kBufferSize> m_buffer;
};
