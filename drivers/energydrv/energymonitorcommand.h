#pragma once
#include "common/qmstring.h"

// One request to send to an energy monitor, or one reply element received from it.
class CEnergyMonitorCommand {
public:
    CEnergyMonitorCommand(const CQMString& text, int kind, int expectsReply, int holdOffMs)
        : m_text(text), m_nKind(kind), m_bExpectsReply(expectsReply), m_nHoldOffMs(holdOffMs) {}
    virtual ~CEnergyMonitorCommand() = default;

    const CQMString& Text() const { return m_text; }
    int Kind() const { return m_nKind; }
    int ExpectsReply() const { return m_bExpectsReply; }
    int HoldOffMs() const { return m_nHoldOffMs; }

private:
    CQMString m_text;
    int m_nKind;
    int m_bExpectsReply;
    int m_nHoldOffMs;
};
