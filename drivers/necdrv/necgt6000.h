#pragma once
#include <cstdint>
#include <initializer_list>

#include "drivers/displayframe/sendonlydisplay.h"

// The NEC GT-6000 projector on its own RS-232 line (38400 8N1): byte frames whose last byte is
// the low byte of the sum of the others, sent back to back; whatever it sends back is ignored.
// It raises no power events.
class CNECGT6000 : public CSendOnlyDisplay {
public:
    static constexpr int kType = 19009;

    explicit CNECGT6000(CSystemComponentDef* def);

    void Install() override;
    int SetDisplaySourceActive(int index) override;
    int SetDisplayActive(int on) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }
    int ProcessIncomingData(const std::uint8_t*, int) override { return 1; }

protected:
    void QueuePower(int on) override;

private:
    // The bytes with their sum after them.
    void QueueFrame(std::initializer_list<std::uint8_t> bytes);
};
