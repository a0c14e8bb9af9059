/*
 * Sends debug lines to the current capture, if there is one, and to stderr when the environment
 * asks for it. Captures form a stack through m_pPrevious: the newest one receives the lines, and
 * its end brings back the one before.
 */
#include "platform/debugoutput.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/utf8.h"

namespace platform {
namespace {

std::atomic<DebugCapture*> g_pCapture{nullptr};
std::mutex g_captureInstall;

bool DebugToStderr() {
    // Read once, at the first debug line; later changes of the environment have no effect.
    static const bool on = std::getenv("QM_DEBUG") != nullptr;
    return on;
}

}  // namespace

void DebugOutput(std::u16string_view text) {
    if (DebugCapture* capture = g_pCapture.load()) capture->Add(text);
    if (DebugToStderr()) std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
}

void DebugOutput(std::string_view text) { DebugOutput(FromUtf8(text)); }

DebugCapture::DebugCapture() {
    std::lock_guard<std::mutex> lock(g_captureInstall);
    m_pPrevious = g_pCapture.exchange(this);
}

// Nested captures must end in reverse order, or a pointer to an ended one would be put back.
DebugCapture::~DebugCapture() {
    std::lock_guard<std::mutex> lock(g_captureInstall);
    g_pCapture.store(m_pPrevious);
}

void DebugCapture::Add(std::u16string_view text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.emplace_back(text);
}

// Returns a copy, so the caller can walk it while other threads add lines.
std::vector<std::u16string> DebugCapture::Lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

bool DebugCapture::Contains(std::u16string_view text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& line : m_lines)
        if (line.find(text) != std::u16string::npos) return true;
    return false;
}

void DebugCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

void ShowWarningBox(std::u16string_view text) {
    DebugOutput(text);
    // Written whatever QM_DEBUG says; when it is set, the text appears on stderr twice.
    std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
}

}  // namespace platform
