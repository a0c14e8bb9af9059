#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A UPB message the PIM reported ("PU" and the packet in hex) or that the controller sent itself.
class CUPBResponse {
public:
    CUPBResponse() = default;
    CUPBResponse(std::uint16_t control, std::uint8_t nid, std::uint8_t did, std::uint8_t sid, std::uint8_t mdid,
                 const std::uint8_t* data, int count);
    // text: what follows "PU". Malformed text is reported and yields a message without data.
    static CUPBResponse FromReport(const char* text, int length);
    // A whole "PU" line, its carriage return allowed.
    static CUPBResponse FromLine(const std::string& line);

    std::uint16_t control = 0;
    std::uint8_t nid = 0;
    std::uint8_t did = 0;
    std::uint8_t sid = 0;
    std::uint8_t mdid = 0;
    std::vector<std::uint8_t> data;
    std::string name;

    int Count() const { return static_cast<int>(data.size()); }

private:
    void SetName();
};

namespace upb {
// The hex pair at text[at], or -1 when it is no hex pair.
int HexPair(const char* text, int at);
// Where a packet's data holds a device password (Write Enable, or register values from register
// 0): the first of its two data bytes, else -1.
int PasswordByte(int mdid, int firstDataByte);
// The password's four hex digits in a packet's hex text (at: where the control word begins)
// written over with 'X'.
void MaskPassword(std::string& text, std::size_t at);
}  // namespace upb
