#include "common/qmassert.h"

#include <atomic>
#include <cstring>

#include "common/qmstring.h"
#include "platform/debugoutput.h"

namespace {
std::atomic<CReportChannel*> g_pReportChannel{nullptr};

// Our sources are named with '/', the original's with '\\': both separate folders.
const char* BaseName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}
}  // namespace

void SetReportChannel(CReportChannel* channel) { g_pReportChannel.store(channel); }
CReportChannel* GetReportChannel() { return g_pReportChannel.load(); }

void QMAssert(const char* sourcePath, int line, int report) {
    CQMString name(sourcePath ? BaseName(sourcePath) : "");
    name.ConvertTowchar_t();
    CQMString debug;
    debug.Format(u"A: %s(line %d)", static_cast<const char16_t*>(name), line);
    platform::DebugOutput(std::u16string_view(static_cast<const char16_t*>(debug)));
    // An assertion while its report is being sent is not reported again: the report's own path
    // would fail the same way, without end.
    static thread_local bool t_bReporting = false;
    if (!report || t_bReporting) return;
    CQMString text;
    text.Format(u"%s(line %d: %hs)", static_cast<const char16_t*>(name), line, kQMBuildText);
    t_bReporting = true;
    if (CReportChannel* channel = GetReportChannel()) channel->SendReport(kMsgAssertReport, text);
    t_bReporting = false;
}

void QMTrace(const char16_t* text) {
    if (!text || !*text) return;
    CQMString trace(text);
    if (CReportChannel* channel = GetReportChannel()) channel->SendReport(kMsgTraceReport, trace);
    platform::DebugOutput(std::u16string_view(text));
}
