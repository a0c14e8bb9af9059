/*
 * Converts Enviracom messages between a text line and its fields. Parse reads the fields at fixed
 * offsets, Text writes the same layout, and both take the checksum from Checksum. Parse has two
 * ways to refuse: a line without enough characters gives null, one with unreadable digits or a
 * wrong checksum gives a message whose Valid() is 0, so a caller has to test both.
 */
#include "drivers/honeywelldrv/enviracommessage.h"

#include <cstdio>

#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "enviracomi";
constexpr int kShortLine = 91;
constexpr int kReadBeyond = 194;
constexpr int kWriteBeyond = 210;
// Where the fields of a line start: "M 22C0 05 Q 02 00 00 A5".
constexpr std::size_t kClassAt = 2, kInstanceAt = 7, kTypeAt = 10, kLengthAt = 12, kDataAt = 15;
constexpr std::size_t kShortestLine = 11;

// A hex field of the line, or -1 when it holds another character.
int Hex(const std::string& line, std::size_t at, std::size_t digits) {
    // The line's size is not checked here: the caller makes sure that at + digits lies within it.
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        const char c = line[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return -1;
        value = value << 4 | digit;
    }
    return value;
}

int PriorityBits(char priority) { return priority == 'H' ? 0x80 : priority == 'M' ? 0x40 : 0; }
int TypeBits(char type) { return type == 'C' ? 0x80 : type == 'R' ? 0x40 : 0; }

}  // namespace

CEnviracomMessage::CEnviracomMessage(int messageClass, int instance, char type, int length)
    : m_nClass(messageClass & 0xFFFF), m_nInstance(instance & 0xFF), m_cType(type), m_data(static_cast<std::size_t>(length & 0xFF)) {}

std::unique_ptr<CEnviracomMessage> CEnviracomMessage::Parse(const std::string& line) {
    // Tested before the length, so that a short '[' line is dropped without a report.
    if (!line.empty() && line[0] == '[') return nullptr;
    if (line.size() <= kShortestLine) {
        AssertWrap(kSource, kShortLine);
        return nullptr;
    }
    // The length field must be there, and the line must hold every data pair and the checksum.
    const int length = line.size() >= kDataAt - 1 ? Hex(line, kLengthAt, 2) : -1;
    // Each data pair takes three characters with its space, the checksum two: a length of 2 needs
    // 15 + 6 + 2 = 23 characters.
    if (length < 0 || line.size() < kDataAt + 3 * static_cast<std::size_t>(length) + 2) {
        AssertWrap(kSource, kShortLine);
        return nullptr;
    }
    std::unique_ptr<CEnviracomMessage> message(new CEnviracomMessage);
    message->m_cPriority = line[0];
    message->m_cType = line[kTypeAt];
    const int messageClass = Hex(line, kClassAt, 4);
    const int instance = Hex(line, kInstanceAt, 2);
    bool readable = messageClass >= 0 && instance >= 0;
    message->m_nClass = messageClass & 0xFFFF;
    message->m_nInstance = instance & 0xFF;
    for (int i = 0; i < length; ++i) {
        const int value = Hex(line, kDataAt + 3 * static_cast<std::size_t>(i), 2);
        readable = readable && value >= 0;
        // An unreadable pair is stored as FF, which keeps the later bytes at their indexes;
        // readable already marks the message invalid.
        message->m_data.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
    const int checksum = Hex(line, kDataAt + 3 * static_cast<std::size_t>(length), 2);
    message->m_bValid = readable && checksum == message->Checksum() ? 1 : 0;
    return message;
}

std::uint8_t CEnviracomMessage::Byte(int i) const {
    if (i < 0 || i >= Length()) {
        AssertWrap(kSource, kReadBeyond);
        return 0;
    }
    return m_data[static_cast<std::size_t>(i)];
}

void CEnviracomMessage::SetByte(int i, int value) {
    if (i < 0 || i >= Length()) {
        AssertWrap(kSource, kWriteBeyond);
        return;
    }
    m_data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
}

// A negative value travels as two's complement: -500 is written as FE 0C. Word gives it back as
// 65036, so a reader of temperatures must sign-extend the 16 bits.
void CEnviracomMessage::SetWord(int i, int value) {
    SetByte(i, value >> 8 & 0xFF);
    SetByte(i + 1, value & 0xFF);
}

void CEnviracomMessage::SetSchedule(int day, int period) {
    // Kept only in the object: neither Text nor Checksum includes the day and period.
    m_nScheduleDay = day;
    m_nSchedulePeriod = period;
}

std::uint8_t CEnviracomMessage::Checksum() const {
    // For "M 22C0 05 Q 02 00 00": 40 ^ C0 ^ 22 ^ 05 ^ 00 ^ 02 gives A5, the zero data changing
    // nothing. The length counts too, not just the data.
    int sum = PriorityBits(m_cPriority) ^ (m_nClass & 0xFF) ^ (m_nClass >> 8) ^ m_nInstance ^ TypeBits(m_cType) ^ Length();
    for (std::uint8_t byte : m_data) sum ^= byte;
    return static_cast<std::uint8_t>(sum);
}

std::string CEnviracomMessage::Text() const {
    char field[32];
    std::snprintf(field, sizeof field, "%c %04X %02X %c %02X", m_cPriority, m_nClass, m_nInstance, m_cType, Length());
    std::string text = field;
    for (std::uint8_t byte : m_data) {
        std::snprintf(field, sizeof field, " %02X", byte);
        text += field;
    }
    std::snprintf(field, sizeof field, " %02X\r\n", Checksum());
    return text + field;
}
