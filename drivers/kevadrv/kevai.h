#pragma once
#include <atomic>
#include <cstdint>

#include "common/qmstring.h"
#include "common/tsoblist.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CKEVACommand;
class CKEVAR47;
class CR47Proc;

// The KEVA bus link: one serial line shared by a zone controller and any number of video
// switchers. Components queue commands and procedures here; the comm thread sends one command at
// a time and waits for its reply; received bytes are cut into frames for the components.
class CKEVAInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceID = 14;
    static constexpr int kBufferSize = 2200;
    static constexpr int kMaxNormalCommands = 500;
    static constexpr int kMaxPriorityCommands = 100;
    static constexpr int kMaxProcs = 10;
    static constexpr std::uint32_t kReplyTimeoutMs = 1000;
    static constexpr int kMaxKeyLength = 30;
    static constexpr int kDumpFrameLength = 2060;

    explicit CKEVAInterface(CDeviceInterfaceDef* def);
    ~CKEVAInterface() override;

    // The KEVA link a component is attached to, or null.
    static CKEVAInterface* Of(const CBridgeClient& client);

    int CanAccept(int typeId) override;
    int CanAccept(int typeId, int componentId) override;
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ProcessPeerSendData(const std::uint8_t* bytes, int n) override;
    int ProcessStatusQuery() override { return 1; }
    void OnInterfaceIdle() override;

    // The queues, for the components (any thread). The link owns what it is given.
    void AddCommand(CKEVACommand* command);
    void AddPriorityCommand(CKEVACommand* command);
    void AddProc(CR47Proc* proc);
    void RemovePriorityCommands(int key);
    void ClearQueues();
    int NNormalCommands() { return m_normal.LockedCount(); }
    int NPriorityCommands() { return m_priority.LockedCount(); }

    // Synchronous exchanges, for procedures only: they run on the comm thread inside
    // ProcessCommand and read the port themselves. The owner's trace producer gets the lines.
    int SendNow(CKEVAR47* owner, const CQMString& text, int addPrefix);
    int ReadLine(CQMString& line);
    int WaitForAck(CKEVAR47* owner);
    int Query(CKEVAR47* owner, const CQMString& text, CQMString& reply, int addPrefix);
    int SendWaitAck(CKEVAR47* owner, const CQMString& text, int addPrefix);
    void Drain(CKEVAR47* owner, std::uint32_t ms);
    // Reads single bytes until the last ones read are the text; 0 on a read time-out.
    int WaitForText(const CQMString& text);
    // Sends text with the owner's prefix, waits for waitText and reads count bytes after it;
    // 1 when exactly count arrived within timeoutMs.
    int SendReadBlock(CKEVAR47* owner, const CQMString& text, const CQMString& waitText, std::uint8_t* buffer,
                      int count, std::uint32_t timeoutMs);

    // The send side's state, for tests and the components.
    int AwaitingReply();
    CQMString ExpectedReplyKey();

private:
    // Bytes collected until whole frames can be cut.
    struct CFrameBuffer {
        std::uint8_t bytes[kBufferSize];
        int fill = 0;
    };

    int ProcessFrames(const std::uint8_t* bytes, int n, CFrameBuffer& buffer, CTSObList& list);
    int ParseFrame(const std::uint8_t* buffer, int length, CTSObList& list);
    int ParseDump(const std::uint8_t* buffer, int length, CTSObList& list);
    void DispatchSwitcherFrame(const std::uint8_t* frame, int length);
    void DispatchReply(const CQMString& line);
    void DispatchPeer(const CQMString& line);
    // Clears the reply wait when the record answers it; true when it did.
    bool MatchReply(const CKEVACommand& record);
    void ClearReplyWait();
    void StartReplyWait(const CKEVACommand& command, bool priority);
    int WriteCommand(const CKEVACommand& command);
    void ProcessReplies();
    void ProcessPeers();
    void CompleteProcs();
    int RunProc();

    CTSObList m_priority;
    CTSObList m_normal;
    CTSObList m_replies;
    CTSObList m_peers;
    CTSObList m_procs;
    CTSObList m_finishedProcs;

    // Shared by the comm thread, the idle loop and the command threads: under the link's lock.
    int m_bAwaitingReply = 0;
    CQMTimer m_replyTimer;
    CQMString m_expectedKey;

    CFrameBuffer m_receive;
    CFrameBuffer m_peer;
    // Set by the idle loop's reply time-out: the comm thread drops its partial input.
    std::atomic<bool> m_bDiscardInput{false};
    CQMTimer m_gapTimer;
    std::uint32_t m_nCurrentGap = 0;
};
