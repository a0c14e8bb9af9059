#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// One message to an F.Series server's control port: its bytes, and the zone byte it carries (0
// when none). Zone-addressed commands end with the zone byte, 0xFF and 0xFB. A Fusion server's
// records hold more.
class CRequestCommand {
public:
    static constexpr int kCapacity = 256;
    static constexpr int kFusionCapacity = 512;

    explicit CRequestCommand(int capacity = kCapacity) : m_nCapacity(capacity < kFusionCapacity ? capacity : kFusionCapacity) {}

    void Clear() {
        m_nLength = 0;
        m_nZone = 0;
    }
    // Bytes past the capacity are dropped.
    void AppendByte(int value) {
        if (m_nLength < m_nCapacity) m_bytes[m_nLength++] = static_cast<std::uint8_t>(value & 0xFF);
    }
    void AppendText(std::string_view text) {
        for (char c : text) AppendByte(static_cast<unsigned char>(c));
    }
    // Only the zone bytes 0xF1 to 0xF4 address a zone; any other value adds nothing.
    void AppendZone(int zone) {
        if (zone < 0xF1 || zone > 0xF4) return;
        AppendByte(zone);
        AppendByte(0xFF);
        AppendByte(0xFB);
        m_nZone = zone;
    }

    static std::unique_ptr<CRequestCommand> Make(int a, int b) {
        auto command = std::make_unique<CRequestCommand>();
        command->AppendByte(a);
        command->AppendByte(b);
        return command;
    }
    static std::unique_ptr<CRequestCommand> Make(int a, int b, int zone) {
        auto command = Make(a, b);
        command->AppendZone(zone);
        return command;
    }
    static std::unique_ptr<CRequestCommand> Make(int a, int b, int c, int zone) {
        auto command = Make(a, b);
        command->AppendByte(c);
        command->AppendZone(zone);
        return command;
    }

    const std::uint8_t* Bytes() const { return m_bytes; }
    int Length() const { return m_nLength; }
    int Zone() const { return m_nZone; }
    int Capacity() const { return m_nCapacity; }

private:
    int m_nCapacity;
    std::uint8_t m_bytes[kFusionCapacity] = {};
    int m_nLength = 0;
    int m_nZone = 0;
};
