#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The developer's debug output. Silent unless QM_DEBUG is set in the environment (then stderr);
// tests capture it.
namespace platform {

void DebugOutput(std::u16string_view text);
void DebugOutput(std::string_view text);

// Collects every debug line written while it lives.
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    std::vector<std::u16string> Lines() const;
    bool Contains(std::u16string_view text) const;
    void Clear();

private:
    friend void DebugOutput(std::u16string_view);
    void Add(std::u16string_view text);
    mutable std::mutex m_mutex;
    std::vector<std::u16string> m_lines;
    DebugCapture* m_pPrevious;
};

// A message box of the original platform: in this build it becomes a debug line and a stderr line.
void ShowWarningBox(std::u16string_view text);

}  // namespace platform
