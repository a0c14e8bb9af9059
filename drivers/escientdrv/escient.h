#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The Escient text protocol: every message one line, "ESCX", a 2-digit class and code, a 3-digit
// field count, then each field as a 4-digit byte length and its bytes, ended by a carriage return.

// One field's bytes (an owned copy).
class CEscientData {
public:
    CEscientData(const char* bytes, int length) : m_bytes(bytes, static_cast<std::size_t>(length > 0 ? length : 0)) {}
    const char* Data() const { return m_bytes.data(); }
    int Length() const { return static_cast<int>(m_bytes.size()); }

private:
    std::string m_bytes;
};

// A message for the server: class, code and the fields it owns.
class CEscientCommand {
public:
    static constexpr int kSendBuffer = 256;

    CEscientCommand(int messageClass, int code) : m_nClass(messageClass), m_nCode(code) {}

    int MessageClass() const { return m_nClass; }
    int MessageCode() const { return m_nCode; }
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    void AddField(const std::string& text);
    // "%02d" and "%04d" fields.
    void AddNumber2(int n);
    void AddNumber4(int n);
    // The message into buffer (capacity bytes) and its length; 0 (and an assertion) when it
    // does not fit, nothing then written.
    int Encode(char* buffer, int capacity, int* length) const;
    // The message as text (the tests' and the traces' view).
    std::string Text() const;

private:
    int m_nClass;
    int m_nCode;
    std::vector<CEscientData> m_fields;
};

// One received line (without its carriage return), read field by field. Every offset and length
// is checked against the line: a number beyond it reads -1, a field beyond it fails.
class CEscientParser {
public:
    static constexpr int kMaxLine = 1279999;

    CEscientParser(const char* line, int length);

    int IsEscient() const;
    int MessageClass() const { return Number(4, 2); }
    int MessageCode() const { return Number(6, 2); }
    int FieldCount() const { return Number(8, 3); }
    // Field i into destination (at most capacity bytes; a longer field is cut, with an
    // assertion) and its length; 0 for a field that is not there.
    int FieldAt(int i, char* destination, int* length, int capacity) const;
    // Field i as text, cut to capacity bytes; none when it is not there.
    std::optional<std::string> FieldText(int i, int capacity) const;
    // The decimal value of field i; -1 when it is missing or empty.
    int FieldNumber(int i) const;

private:
    int Number(int offset, int digits) const;

    std::string m_line;
};

// A zero-filled byte array of fixed capacity and its length.
class CEscientBuffer {
public:
    explicit CEscientBuffer(int capacity) : m_bytes(static_cast<std::size_t>(capacity), '\0') {}

    // 0 (and an assertion) when full; the content stays.
    int PutByte(char byte);
    void Clear();
    int Room() const { return Capacity() - m_nLength; }
    int Capacity() const { return static_cast<int>(m_bytes.size()); }
    int Length() const { return m_nLength; }
    const char* Data() const { return m_bytes.data(); }

private:
    std::string m_bytes;
    int m_nLength = 0;
};
