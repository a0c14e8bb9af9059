#pragma once
#include <cstdint>

#include "drivers/displayframe/replywaitdisplay.h"

// The LG plasma and LCD displays on their own RS-232 line (9600 8N1): two command letters and a
// value, sent as text to every set (set id 00), each waiting up to 1 s for the display's reply,
// which ends with "x". The display's speakers take the core's volume.
class CLGDisplay : public CReplyWaitDisplay {
public:
    static constexpr int kType = 19016;
    static constexpr std::uint32_t kReplyWaitMs = 1000;
    static constexpr int kSources = 11;

    explicit CLGDisplay(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    void Install() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int SetVolume(int level) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }

    // The bytes before the first reply (none) and the reply's length up to its first "x".
    static CReplyCut CutLGReply(const std::uint8_t* bytes, int n);

protected:
    void QueuePower(int on) override;
    std::string WireBytes(const CDisplayCommand& command) const override;
    void TraceSent(const std::string& wire) override;
    CReplyCut CutReply(const std::uint8_t* bytes, int n) const override { return CutLGReply(bytes, n); }
    void TraceReply(const std::uint8_t* reply, int n) override;

private:
    void Queue(char letter1, char letter2, int value);
};
