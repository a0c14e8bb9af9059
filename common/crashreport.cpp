#include "common/crashreport.h"

#include <atomic>

#include "common/qmassert.h"
#include "common/qmstring.h"
#include "platform/clock.h"
#include "platform/crashsignal.h"
#include "platform/debugoutput.h"

namespace {

#if defined(__arm__) || defined(__aarch64__)
constexpr const char* kProcessorName = "ARM";
#else
constexpr const char* kProcessorName = "x86";
#endif

std::atomic<bool> g_bReporting{false};

}  // namespace

void InstallCrashReport() { platform::InstallCrashSignals(CrashReport); }

void CrashReport(void* faultAddress) {
    if (g_bReporting.exchange(true)) platform::ExitProcessNow(-1);
    CQMString text;
    text.Format(u"Address: 0x%p (%hs %hs)", faultAddress, kQMBuildText, kProcessorName);
    const char16_t* wide = text;
    platform::ShowWarningBox(wide);
    if (CReportChannel* channel = GetReportChannel()) {
        channel->SendReport(kMsgAssertReport, text);
        std::uint32_t start = platform::TickCount();
        while (platform::TickCount() - start < 500) channel->Pump(10);
    }
    platform::ExitProcessNow(-1);
}
