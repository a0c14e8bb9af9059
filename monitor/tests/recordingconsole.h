#pragma once
#include <deque>
#include <string>

#include "monitor/monitorconsole.h"
#include "platform/utf8.h"

// The operator's side of the monitor's console in a test: everything written, and keys to type.
class CRecordingConsole : public CMonitorConsole {
public:
    std::string Text() const { return platform::ToUtf8(m_text); }
    bool Shows(const std::string& text) const { return Text().find(text) != std::string::npos; }
    void Clear() { m_text.clear(); }
    void Type(int code) { m_keys.push_back(code); }

    int PollKey() override {
        if (m_keys.empty()) return -1;
        int code = m_keys.front();
        m_keys.pop_front();
        return code;
    }

protected:
    void Write(std::u16string_view text) override { m_text += text; }

private:
    std::u16string m_text;
    std::deque<int> m_keys;
};
