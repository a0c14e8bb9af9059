#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "drivers/displayframe/serialdisplay.h"
#include "varkel/links/pacedqueue.h"

// What an Olevia display is asked for: its power (kind 0, the wanted on/off) or a source (kind
// 1, the source's index).
struct COleviaRequest {
    static constexpr int kPower = 0;
    static constexpr int kSource = 1;
    int kind = kPower;
    int value = 0;
};

// The Olevia Series-3 displays on their own RS-232 line (19200 8N1). The display has no direct
// input select and only a power toggle for power on, so each request runs as a closed loop on the
// comm thread: read the display's state, compare it with the wanted one, send the change
// command, wait, and read again until the state matches or the attempt runs out of time.
class COlevia : public CSerialDisplay {
public:
    static constexpr int kType = 19013;
    static constexpr int kSources = 7;
    using Frame = std::array<std::uint8_t, 5>;
    static constexpr Frame kQueryPower{0xBE, 0x05, 0x90, 0x00, 0x53};
    static constexpr Frame kTogglePower{0xBE, 0x05, 0x25, 0x08, 0xF0};
    static constexpr Frame kPowerOff{0xBE, 0x05, 0x27, 0x00, 0xEA};
    static constexpr Frame kQuerySource{0xBE, 0x05, 0x90, 0x01, 0x54};
    static constexpr Frame kNextSource{0xBE, 0x05, 0x25, 0x0B, 0xF3};
    // The state byte of each source, by index.
    static constexpr std::array<int, kSources> kSourceStates{0x00, 0x02, 0x05, 0x08, 0x0C, 0x0A, 0x0B};
    static constexpr int kPowerOnState = 1;
    // A state read: reads of up to 5 bytes, each waiting 25 ms, until 1 s passes without bytes.
    static constexpr int kReadBytes = 5;
    static constexpr std::uint32_t kReadWaitMs = 25;
    static constexpr std::uint32_t kQuietMs = 1000;
    // The loop: the display's time to change after a change command, how long it may stay
    // silent, and how long a request may take.
    static constexpr std::uint32_t kChangeWaitMs = 2000;
    static constexpr std::uint32_t kNoAnswerMs = 10000;
    static constexpr std::uint32_t kRequestMs = 45000;

    explicit COlevia(CSystemComponentDef* def);
    ~COlevia() override;

    void Install() override;
    int SetDisplaySourceActive(int index) override;
    int SetDisplayActive(int on) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }

    int HasCommand() override { return m_queue.IsEmpty() ? 0 : 1; }
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    // A new line: what was asked of the old one is dropped.
    void Connected(int connected) override;

    int QueuedRequests() { return m_queue.Count(); }

protected:
    void QueuePower(int on) override;

private:
    void Queue(int kind, int value);
    // The state loop of one request; true when the display reached the wanted state.
    bool RunRequest(const COleviaRequest& request);
    bool Send(const Frame& frame);
    // One state read; nothing when the display gave none.
    std::optional<std::uint32_t> ReadState();
    // The loop's traces, written whether tracing is on or not.
    void Say(const char* format, ...);

    CPacedQueue<COleviaRequest> m_queue{*this, ""};
};
