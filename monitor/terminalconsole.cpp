#include "monitor/terminalconsole.h"

#include <cstdio>

#include "platform/utf8.h"

int CTerminalConsole::PollKey() { return m_keys.KeyWaiting() ? m_keys.ReadKey() : -1; }

void CTerminalConsole::Write(std::u16string_view text) {
    const std::string bytes = platform::ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}
