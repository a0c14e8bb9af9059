#pragma once
#include <memory>
#include <string_view>

#include "drivers/displayframe/replywaitdisplay.h"

// The Pioneer plasma displays on their own RS-232 line (4800 8N1): commands in STX ... ETX frames
// that carry the display's address, each waiting up to 2.5 s for the display's answer. The three
// types differ in their inputs and in whether the frames carry the installer's Display ID.
class CPioneerPDP : public CReplyWaitDisplay {
public:
    static constexpr int kTypePDP = 19004;
    static constexpr int kTypeCMX = 19011;
    static constexpr int kTypePro = 19014;
    static constexpr std::uint32_t kReplyWaitMs = 2500;

    explicit CPioneerPDP(CSystemComponentDef* def);

    void Install() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int CanAccept(int typeId) override;

    // The frame of a command (three letters) with its parameter (none, or three characters) for
    // the display address (0: every display); an empty record, reported, for a command of another
    // length or a parameter of more than five characters.
    static std::unique_ptr<CDisplayCommand> MakeFrame(int address, std::string_view command, std::string_view parameter);

protected:
    void QueuePower(int on) override;
    CReplyCut CutReply(const std::uint8_t* bytes, int n) const override { return CutSTXReply(bytes, n); }

private:
    void Queue(std::string_view command, std::string_view parameter = {});
    int Address() const;
};
