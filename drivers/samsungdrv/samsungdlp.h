#pragma once
#include <cstdint>
#include <memory>

#include "drivers/displayframe/replywaitdisplay.h"

// The Samsung DLP displays on their own RS-232 line (19200 8N1): 7-byte frames 08 22, four
// command bytes and a checksum, each waiting up to 1 s for the display's 03 0C answer, which is
// traced, never interpreted. The one power command toggles, so no power state is kept.
class CSamsungDLP : public CReplyWaitDisplay {
public:
    static constexpr int kType = 19001;
    static constexpr std::uint32_t kReplyWaitMs = 1000;
    static constexpr int kSources = 10;
    // Data saved before this version holds no port settings.
    static constexpr int kVersionClientData = 96;

    explicit CSamsungDLP(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    void Install() override;
    int SetDisplaySourceActive(int index) override;
    // The power frame alone: the display's one command serves on and off.
    int SetDisplayActive(int on) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }

    // The frame of the four command bytes, its checksum making the sum of all seven 0.
    static std::unique_ptr<CDisplayCommand> MakeFrame(std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint8_t b5);
    // The bytes before the first 03 0C (dropped) and the 3-byte reply from there.
    static CReplyCut CutDLPReply(const std::uint8_t* bytes, int n);

protected:
    void QueuePower(int on) override;
    CReplyCut CutReply(const std::uint8_t* bytes, int n) const override { return CutDLPReply(bytes, n); }
};
