#pragma once
#include "monitor/monitorconsole.h"
#include "platform/consolekeys.h"

// The console of the terminal the monitor runs in.
class CTerminalConsole : public CMonitorConsole {
public:
    int PollKey() override;

protected:
    void Write(std::u16string_view text) override;

private:
    platform::ConsoleKeys m_keys;
};
