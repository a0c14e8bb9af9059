#pragma once
#include <string>
#include <utility>

// A code the core sends on a link ahead of the link's own queue (a clock setting); its bytes are
// set by the sender.
class CSerialCode {
public:
    CSerialCode() = default;
    void SetData(std::string data) { m_data = std::move(data); }
    const std::string& Data() const { return m_data; }

private:
    std::string m_data;
};
