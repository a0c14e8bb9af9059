#include "monitor/monitorconsole.h"

#include "platform/debugoutput.h"

void CMonitorConsole::Print(const CQMString& text) {
    CQMString wide(text);
    wide.ToWide();
    std::u16string_view line(static_cast<const char16_t*>(wide), static_cast<std::size_t>(wide.GetLength()));
    platform::DebugOutput(line);
    Write(u"T:(G): ");
    Write(line);
}
