#pragma once
#include <cstdint>
#include <string>

#include "varkel/displays/display.h"

// The VPL-VW100 projector as either of its lines shows it: 58 picture and adjustment modes and six
// inputs, each a set command that is followed by the read of what it changed, and power on and
// off reported as rule events from the requests themselves. Replies are traced with their meaning
// and change no state. The line classes queue the commands and carry them.
class CSonyVW100 : public CDisplay {
public:
    static constexpr int kModes = 58;
    static constexpr int kInputs = 6;
    // Reads.
    static constexpr std::uint16_t kInputItem = 0x0001;
    static constexpr std::uint16_t kModeItem = 0x0002;
    static constexpr std::uint16_t kPowerItem = 0x0102;
    static constexpr std::uint16_t kTextItem = 0x8001;
    static constexpr int kEventPowerOnRequest = 2951;
    static constexpr int kEventPowerOffRequest = 2952;

    struct CMode {
        std::string name;
        std::uint16_t item;
        std::uint8_t value;
    };
    // Mode n, or null outside the table.
    static const CMode* Mode(int n);
    // The trace of a reply's value for an input, picture-mode or power read; empty otherwise.
    static std::string ReplyText(std::uint16_t item, int value);

    explicit CSonyVW100(CSystemComponentDef* def);

    void Install() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int n) override;
    int SetDisplayActive(int state) override;

protected:
    // The flags the projector's display keeps, set again after its data is read.
    void ResetFlags() { m_nFlag1 = m_nFlag2 = 1; }
    virtual void QueueSet(std::uint16_t item, std::uint8_t value) = 0;
    virtual void QueueGet(std::uint16_t item) = 0;
};
