#pragma once
#include <string>
#include <string_view>

// One automation packet of the VISTA panel, either way: two length digits (hexadecimal, the data
// length + 8), a type and a subtype letter, the data, "00", the two's complement of the 8-bit sum
// of all before it in two hexadecimal digits, CR LF. Requests are lower case, messages upper case.
class CAdemcoCommand {
public:
    // A packet with its CR LF fits in 256 bytes.
    static constexpr int kMaxPacket = 256;
    static constexpr int kMaxData = kMaxPacket - 10;
    // What a received line is.
    enum class Line { kEmpty, kPrinter, kShort, kPacket };

    CAdemcoCommand(char type, char subtype, std::string_view data = {}, bool expectsReply = false);
    // A line that Classify took for a packet: type, subtype and data (length - 8 characters).
    CAdemcoCommand(const char* text, int length);

    static Line Classify(const char* text, int length);

    char Type() const { return m_type; }
    char Subtype() const { return m_subtype; }
    const std::string& Data() const { return m_data; }
    int DataLength() const { return static_cast<int>(m_data.size()); }
    bool ExpectsReply() const { return m_bExpectsReply; }
    // The arm and disarm commands carry the user's code: sent, never traced.
    bool CarriesCode() const { return m_type == 'a'; }
    // The packet as it goes on the wire, CR LF included.
    std::string Packet() const;

private:
    char m_type;
    char m_subtype;
    std::string m_data;
    bool m_bExpectsReply;
};

// The hexadecimal digit's value, or -1.
int AdemcoHexDigit(char c);
