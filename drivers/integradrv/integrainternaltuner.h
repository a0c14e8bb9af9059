#pragma once
#include <string>

#include "integrareceiverlink.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CIntegra;
class CIntegraInterface;

// What the tuners built into an Integra receiver share: the receiver's link, which they reach as
// bridge clients of their own or through their receiver, the commands and queries they put on it,
// and the poll timers (every 5 s, every 1 s for 10 s after a seek).
class CIntegraInternalTuner : public CAudioTuner,
                              public CBridgeClient,
                              public CTraceProducer,
                              public CIntegraReceiverLink {
public:
    static constexpr std::uint32_t kPollMs = 5000;
    static constexpr std::uint32_t kFastPollMs = 1000;
    static constexpr std::uint32_t kFastPollSpanMs = 10000;

    explicit CIntegraInternalTuner(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int TunerOn() override;
    int NextPressed() override { return SeekUp(nullptr); }
    int PrevPressed() override { return SeekDown(nullptr); }

    CIntegraInterface* Link() const;

protected:
    // Finds the link and notes whether it is the Ethernet one; without one, the report.
    void FindLink(const char* source, int line);
    // Nonzero when queued; without a link the entry is dropped.
    int Command(const std::string& text, int expectReply = 0);
    int Query(const std::string& text, int expectReply = 1);
    void ClearTexts();
    // A text report: digits alone (or nothing) are no text; otherwise a new text replaces the
    // old, marks the tuner changed and is traced.
    void ApplyText(CLockedText* text, const std::string& param, const char* trace);
    // The poll is due: every 5 s, or every 1 s within 10 s of the last seek.
    bool PollDue() const;
    // The receiver's zones 0 and 1 that listen to this tuner hear that its presets changed.
    void NotifyReceiverPresets();

    int m_bNetwork = 0;
    CQMTimer m_pollTimer;
    CQMTimer m_fastPollTimer;
};
