#pragma once
#include <cstdint>
#include <string_view>

#include "drivers/displayframe/sendonlydisplay.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/runtime/qmtimer.h"

// The InFocus 7210 projector on its own RS-232 line (19200 8N1): "(" text ")" commands sent back
// to back, each change followed by its query; its "(...)" replies are only traced, and a
// projector silent for 20 s is asked its power and source.
class CInFocus7210 : public CSendOnlyDisplay {
public:
    static constexpr int kType = 19008;
    static constexpr int kBufferSize = 128;
    static constexpr std::uint32_t kPollMs = 20000;

    explicit CInFocus7210(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

protected:
    void QueuePower(int on) override;

private:
    // "(" text ")", cut to what a record holds.
    void Queue(std::string_view text);
    void TraceReply(const std::uint8_t* frame, int length);

    CQMTimer m_idle;
    CByteBuffer<kBufferSize> m_buffer;
};
