#pragma once
#include <string>

// Standard Base64 with "=" padding, on one line: the credentials of an HTTP Basic login.
class Base64Coder {
public:
    void Encode(const std::string& text);
    const std::string& EncodedMessage() const { return m_encoded; }

private:
    std::string m_encoded;
};
