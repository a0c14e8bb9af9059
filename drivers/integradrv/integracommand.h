#pragma once
#include <string>

// One queued entry of the Integra link: the bytes to write, whether the receiver's answer is to
// be awaited, and how long the link must pause after it. For the network link the command text
// is wrapped in its ISCP packet here; for the serial link it stays as it is (the link adds CR).
class CIntegraCommand {
public:
    static constexpr int kNoKey = -1;
    static constexpr std::size_t kHeaderSize = 16;

    CIntegraCommand(int network, const std::string& text, int expectReply, int gap);

    const std::string& Text() const { return m_text; }
    // The command text for traces: a packet's data without its CR.
    std::string CommandText() const;
    int ExpectReply() const { return m_bExpectReply; }
    int Gap() const { return m_nGap; }
    // The zone index 0-3 of a volume command, else kNoKey.
    int m_nKey = kNoKey;

private:
    std::string m_text;
    int m_bNetwork;
    int m_bExpectReply;
    int m_nGap;
};
