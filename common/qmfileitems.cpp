// The typed items of a CQMFile: little-endian values, strings, times, rectangles and records.
#include <algorithm>
#include <cstring>

#include "common/qmassert.h"
#include "common/qmfile.h"
#include "common/qmmsg.h"

namespace {

template <typename T>
int WriteValue(CQMFile& file, T value) {
    return file.Write(&value, sizeof value);
}

template <typename T>
int ReadValue(CQMFile& file, T& value) {
    T read;
    if (!file.Read(&read, sizeof read)) return 0;
    value = read;
    return 1;
}

constexpr std::uint32_t kWideFlag = 0x80000000u;

}  // namespace

int CQMFile::WriteByte(std::uint8_t value) { return WriteValue(*this, value); }
int CQMFile::WriteWORD(std::uint16_t value) { return WriteValue(*this, value); }
int CQMFile::WriteShort(std::int16_t value) { return WriteValue(*this, value); }
int CQMFile::WriteInt(std::int32_t value) { return WriteValue(*this, value); }
int CQMFile::WriteDWORD(std::uint32_t value) { return WriteValue(*this, value); }
int CQMFile::WriteUINT(unsigned int value) { return WriteValue(*this, value); }

int CQMFile::ReadByte(std::uint8_t& value) { return ReadValue(*this, value); }
int CQMFile::ReadWORD(std::uint16_t& value) { return ReadValue(*this, value); }
int CQMFile::ReadShort(std::int16_t& value) { return ReadValue(*this, value); }
int CQMFile::ReadInt(std::int32_t& value) { return ReadValue(*this, value); }
int CQMFile::ReadDWORD(std::uint32_t& value) { return ReadValue(*this, value); }
int CQMFile::ReadUINT(unsigned int& value) { return ReadValue(*this, value); }

// A string item without padding: the length code (8-bit: characters; UTF-16: bytes with bit 31
// set), then the characters.
int CQMFile::WriteString(const CQMString& text) {
    bool wide = text.GetType() == CQMSTRING_WCHAR;
    auto bytes = static_cast<std::uint32_t>(wide ? 2 * text.GetLength() : text.GetLength());
    return WriteDWORD(wide ? (kWideFlag | bytes) : bytes) && Write(text.RawBuffer(), static_cast<int>(bytes));
}

int CQMFile::WriteCharString(const CQMString& text) {
    if (text.GetType() == CQMSTRING_CHAR) return WriteString(text);
    CQMString narrow(text);
    CQMString back;
    if (narrow.ConvertTochar()) {
        back = narrow;
        back.ConvertTowchar_t();
    }
    return WriteString(back.GetLength() == text.GetLength() && back == text ? narrow : text);
}

// A string the text type cannot hold is skipped whole, so the items after it still line up.
int CQMFile::ReadString(CQMString& text) {
    std::uint32_t code;
    if (!ReadDWORD(code)) return 0;
    bool wide = (code & kWideFlag) != 0;
    auto bytes = static_cast<int>(code & ~kWideFlag);
    if (bytes > kMaxStoredString) {
        if (!Skip(bytes)) return 0;
        bytes = 0;
    }
    std::vector<char> chars(static_cast<std::size_t>(bytes));
    if (!Read(chars.data(), bytes)) return 0;
    if (!wide) {
        text.Assign8(chars.data(), bytes);
        return 1;
    }
    std::u16string wideChars(static_cast<std::size_t>(bytes / 2), u'\0');
    if (!wideChars.empty()) std::memcpy(wideChars.data(), chars.data(), wideChars.size() * 2);
    text.Assign16(wideChars.data(), static_cast<int>(wideChars.size()));
    return 1;
}

bool CQMFile::Skip(int count) {
    char scratch[4096];
    while (count > 0) {
        int step = std::min(count, static_cast<int>(sizeof scratch));
        if (!Read(scratch, step)) return false;
        count -= step;
    }
    return true;
}

// The raw SYSTEMTIME, day of week as stored (0 = Sunday).
int CQMFile::WriteTime(const CQMTime& time) {
    const SYSTEMTIME& st = time.GetSystemTime();
    const std::uint16_t fields[8] = {st.wYear, st.wMonth,  st.wDayOfWeek, st.wDay,
                                     st.wHour, st.wMinute, st.wSecond,    st.wMilliseconds};
    return Write(fields, sizeof fields);
}

int CQMFile::ReadTime(CQMTime& time) {
    std::uint16_t f[8];
    if (!Read(f, sizeof f)) return 0;
    time.SetRaw(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    return 1;
}

// The signed count of 100-ns units.
int CQMFile::WriteTimeSpan(const CQMTimeSpan& span) {
    auto magnitude = static_cast<std::int64_t>(span.Magnitude());
    return WriteValue(*this, span.Sign() ? -magnitude : magnitude);
}

int CQMFile::ReadTimeSpan(CQMTimeSpan& span) {
    std::int64_t count;
    if (!ReadValue(*this, count)) return 0;
    span.SetCount(count);
    return 1;
}

int CQMFile::WriteRect(const RECT& rect) {
    const std::int16_t edges[4] = {static_cast<std::int16_t>(rect.left), static_cast<std::int16_t>(rect.top),
                                   static_cast<std::int16_t>(rect.right), static_cast<std::int16_t>(rect.bottom)};
    return Write(edges, sizeof edges);
}

int CQMFile::ReadRect(RECT& rect) {
    std::int16_t edges[4];
    if (!Read(edges, sizeof edges)) return 0;
    rect = RECT{edges[0], edges[1], edges[2], edges[3]};
    return 1;
}

// A record as on the wire: the 8-byte header, then the data.
int CQMFile::WriteMSG(CQMMSG* record) {
    if (!QM_VERIFY(record)) return 0;
    return WriteShort(record->SenderID()) && WriteShort(record->MessageID()) && WriteInt(record->DataSize()) &&
           Write(record->Data(), record->DataSize());
}

int CQMFile::ReadMSG(CQMMSG& record) {
    std::int16_t sender, message;
    std::int32_t size;
    if (!ReadShort(sender) || !ReadShort(message) || !ReadInt(size)) return 0;
    if (size < 0 || size > CQMMSG::MaxDataSize()) return 0;
    record.Reinit(message, size);
    record.SetSenderID(sender);
    return record.DataSize() == size && Read(record.Data(), size) ? 1 : 0;
}
