#pragma once
#include <memory>
#include <string_view>

#include "drivers/displayframe/replywaitdisplay.h"

// The Panasonic TH plasma displays on their own RS-232 line (9600 8N1): a three-letter command
// with an optional ":" and parameter in STX ... ETX, each waiting up to 1 s for the display's
// answer. The display's speakers take the core's volume.
class CPanasonicTH : public CReplyWaitDisplay {
public:
    static constexpr int kType = 19002;
    static constexpr std::uint32_t kReplyWaitMs = 1000;

    explicit CPanasonicTH(CSystemComponentDef* def);

    void Install() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int SetVolume(int level) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }

    // The frame of a command (three letters) with its parameter (none, or up to five
    // characters); an empty record, reported, for anything else.
    static std::unique_ptr<CDisplayCommand> MakeFrame(std::string_view command, std::string_view parameter);

protected:
    void QueuePower(int on) override;
    CReplyCut CutReply(const std::uint8_t* bytes, int n) const override { return CutSTXReply(bytes, n); }

private:
    void Queue(std::string_view command, std::string_view parameter = {});
};
