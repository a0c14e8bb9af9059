#pragma once
#include <string_view>

#include "common/qmstring.h"

// Where the monitor talks to its operator: lines out, keys in.
class CMonitorConsole {
public:
    virtual ~CMonitorConsole() = default;

    // The monitor's print routine: "T:(G): " and the text, which also goes to the debug output.
    void Print(const CQMString& text);
    // A start-up line, as it stands.
    void PrintPlain(std::u16string_view text) { Write(text); }

    // One key code when a key waits, else -1.
    virtual int PollKey() = 0;

protected:
    virtual void Write(std::u16string_view text) = 0;
};
