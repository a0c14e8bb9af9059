#include "drivers/zwavedrv/messagezwave.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMaxNode = 232;
constexpr int kMaxClass = 999;

// One number field of a command text: where it starts and how long it is, -1 while unknown.
struct Field {
    int start = -1;
    int length = -1;
    bool Open() const { return start >= 0 && length < 0; }
    void CloseAt(int at) { length = at - start; }
};

}  // namespace

CMessageZWave::CMessageZWave(const std::string& text) : m_text(text) { ParseNumbers(); }

CDeviceNetworkMsg& CMessageZWave::operator=(const CDeviceNetworkMsg& other) {
    if (const auto* message = dynamic_cast<const CMessageZWave*>(&other); message && message != this) {
        CDeviceNetworkMsg::operator=(other);
        m_text = message->m_text;
        m_nNode = message->m_nNode;
        m_nClass = message->m_nClass;
        m_nCommand = message->m_nCommand;
        m_nParameter = message->m_nParameter;
    }
    return *this;
}

std::uint8_t* CMessageZWave::Build(int* count) {
    const std::string line = m_text + "\r";
    auto* bytes = new std::uint8_t[line.size()];
    std::copy(line.begin(), line.end(), bytes);
    *count = static_cast<int>(line.size());
    return bytes;
}

// ">N12SE133,2,1": node 12, class 133, command 2, parameter 1. 'S' (of "SE") and 'L' (a level)
// end the node, 'O' (of ON and OFF) and '?' end the parse, commas close the fields in order.
void CMessageZWave::ParseNumbers() {
    const char* text = m_text.c_str();
    const bool nodeCommand = m_text.rfind(">N", 0) == 0 || m_text.rfind(">?N", 0) == 0;
    if (!nodeCommand || text[2] == '\0' || text[2] == ' ' || text[2] == ',') return;
    Field node, cls, command, parameter;
    const int end = static_cast<int>(m_text.size());  // the terminating zero
    for (int i = 0; i <= end; ++i) {
        const char c = text[i];
        if (c == 'N' && node.start < 0) {
            node.start = i + 1;
        } else if (c == 'S' && node.Open()) {
            node.CloseAt(i);
            cls.start = i + 2;
        } else if (c == 'L' && node.Open()) {
            node.CloseAt(i);
            cls.length = command.length = 0;
            parameter.start = i + 1;
        } else if ((c == 'O' || c == '?') && node.Open()) {
            node.CloseAt(i);
            break;
        } else if (c == ',' || c == '\0') {
            Field* open = node.Open() ? &node : cls.Open() ? &cls : command.Open() ? &command : parameter.Open() ? &parameter : nullptr;
            if (open) open->CloseAt(i);
            if (open == &cls) command.start = i + 1;
            if (open == &command) parameter.start = i + 1;
            if (open == &parameter) break;
        }
    }
    auto number = [&](const Field& field) { return std::atoi(m_text.substr(static_cast<std::size_t>(field.start), static_cast<std::size_t>(field.length)).c_str()); };
    if (node.length <= 0) return;
    const int n = number(node);
    if (n < 1 || n > kMaxNode) return;
    m_nNode = n;
    if (cls.length > 0) {
        const int c = number(cls);
        if (c < 1 || c > kMaxClass) return;
        m_nClass = c;
    }
    if (command.length > 0) m_nCommand = number(command);
    if (parameter.length > 0) m_nParameter = number(parameter);
}
