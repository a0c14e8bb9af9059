#pragma once
#include <string>
#include <string_view>

// One ELK M1 packet, either way: two length digits (hexadecimal, the characters after them up to
// the checksum), two command letters, the data, "00", a two's-complement checksum of all before
// it, CR LF. Commands are lower case, reports upper case.
class CELKM1Command {
public:
    static constexpr int kMaxData = 249;  // the length field's two digits hold at most 0xFF

    explicit CELKM1Command(std::string_view code);
    // A received packet without its CR LF: invalid when its length or checksum do not hold.
    CELKM1Command(const char* text, int length);
    virtual ~CELKM1Command() = default;

    int Valid() const { return m_bValid; }
    const std::string& Code() const { return m_code; }
    const std::string& Data() const { return m_data; }
    int DataLength() const { return static_cast<int>(m_data.size()); }
    void SetData(std::string_view text) { m_data = text; }
    int ExpectsReply() const { return m_bExpectsReply; }
    void SetExpectsReply(int on) { m_bExpectsReply = on; }
    // Carries a user code: written, never traced.
    bool CarriesCode() const;
    // The packet as it goes on the wire, CR LF included.
    std::string Packet() const;

private:
    int m_bValid = 1;
    std::string m_code;
    std::string m_data;
    int m_bExpectsReply = 1;
};
