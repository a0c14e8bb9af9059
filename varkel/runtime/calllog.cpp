#include "varkel/runtime/calllog.h"

#include <atomic>
#include <cstdarg>

#include "common/qmstring.h"

namespace {

std::atomic<bool> g_bEnabled{false};
std::mutex g_mutex;
std::vector<std::string> g_entries;

}  // namespace

void CCallLog::Enable(bool on) { g_bEnabled.store(on); }
bool CCallLog::Enabled() { return g_bEnabled.load(); }

void CCallLog::Record(const char* format, ...) {
    if (!Enabled()) return;
    CQMString line(CQMSTRING_CHAR);
    va_list args;
    va_start(args, format);
    line.FormatV(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_entries.emplace_back(static_cast<const char*>(line));
}

std::vector<std::string> CCallLog::Entries() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_entries;
}

bool CCallLog::Contains(const std::string& text) { return Count(text) > 0; }

int CCallLog::Count(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    int n = 0;
    for (const auto& entry : g_entries)
        if (entry.find(text) != std::string::npos) ++n;
    return n;
}

void CCallLog::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_entries.clear();
}
