#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One Enviracom message, sent or received: "M 22C0 05 Q 02 00 00 A5" and CR LF on the wire, the
// priority, the class, the zone instance (0: every thermostat), the type ('Q' query, 'C' change,
// 'R' report), the data bytes and an exclusive-or checksum of them all. Schedule messages also
// carry the day and set point they upload; set-point messages the command kind that made them.
class CEnviracomMessage {
public:
    static constexpr int kNone = 255;
    static constexpr int kMaxLength = 255;

    // Built by the driver: priority 'M', the data zero-filled.
    CEnviracomMessage(int messageClass, int instance, char type, int length);

    // A received line (without its CR LF); null for a '[' line and for one too short to hold its
    // header or the data its length names. A checksum that does not match gives an invalid message.
    static std::unique_ptr<CEnviracomMessage> Parse(const std::string& line);

    char Priority() const { return m_cPriority; }
    int Class() const { return m_nClass; }
    int Instance() const { return m_nInstance; }
    char Type() const { return m_cType; }
    int Length() const { return static_cast<int>(m_data.size()); }
    int Valid() const { return m_bValid; }
    // Beyond the length a read reports and gives 0, a write reports and is ignored.
    std::uint8_t Byte(int i) const;
    void SetByte(int i, int value);
    // Two bytes high first, as temperatures and times travel.
    int Word(int i) const { return Byte(i) << 8 | Byte(i + 1); }
    void SetWord(int i, int value);

    int ScheduleDay() const { return m_nScheduleDay; }
    int SchedulePeriod() const { return m_nSchedulePeriod; }
    void SetSchedule(int day, int period);
    bool IsSchedule() const { return m_nScheduleDay != kNone && m_nSchedulePeriod != kNone; }
    int CommandKind() const { return m_nCommandKind; }
    void SetCommandKind(int kind) { m_nCommandKind = kind; }

    std::uint8_t Checksum() const;
    // The line as written, CR LF included.
    std::string Text() const;

private:
    CEnviracomMessage() = default;

    char m_cPriority = 'M';
    int m_nClass = 0;
    int m_nInstance = 0;
    char m_cType = 'Q';
    std::vector<std::uint8_t> m_data;
    int m_bValid = 1;
    int m_nScheduleDay = kNone;
    int m_nSchedulePeriod = kNone;
    int m_nCommandKind = -1;
};
