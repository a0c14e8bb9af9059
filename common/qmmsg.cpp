#include "common/qmmsg.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "common/qmassert.h"

namespace {

std::atomic<int> g_nMaxDataSize{CQMMSG::kDefaultMaxDataSize};

constexpr long long RoundUp4(long long n) { return (n + 3) & ~3LL; }

// The last pixel of a span sent as start and extent. An edge beyond the 32-bit range is a bad
// record: reported, and wrapped as the peers' arithmetic wraps it, so the reads after it stay
// in step.
std::int32_t RectEdge(std::int32_t start, std::int32_t extent) {
    const long long edge = static_cast<long long>(start) + extent - 1;
    QM_VERIFY(edge >= INT32_MIN && edge <= INT32_MAX);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(edge));
}

}  // namespace

void CQMMSG::SetMaxDataSize(int bytes) { g_nMaxDataSize.store(bytes); }
int CQMMSG::MaxDataSize() { return g_nMaxDataSize.load(); }

CQMMSG::CQMMSG(std::int16_t senderId, std::int16_t messageId, int capacity, int flag)
    : m_header{senderId, messageId, 0}, m_nFlag(flag) {
    if (capacity < 0 || capacity > MaxDataSize()) return;
    m_bOwned = 1;
    if (capacity > 0 && Reserve(capacity)) m_header.nDataSize = capacity;
}

CQMMSG::CQMMSG(const QMT_HEADER* received) : m_header{-1, -1, 0} {
    if (!QM_VERIFY(received)) return;
    QMT_HEADER header;
    std::memcpy(&header, received, sizeof header);
    if (header.nDataSize < 0 || header.nDataSize > MaxDataSize()) return;
    m_header = header;
    m_pBuffer = reinterpret_cast<std::uint8_t*>(const_cast<QMT_HEADER*>(received));
    m_nCapacity = header.nDataSize + static_cast<int>(sizeof(QMT_HEADER));
}

CQMMSG::CQMMSG(int owned) : m_header{-1, -1, 0}, m_bOwned(owned ? 1 : 0) {}

CQMMSG::CQMMSG(const CQMMSG& other) : m_header(other.m_header), m_nFlag(other.m_nFlag), m_bOwned(1) {
    m_header.nDataSize = 0;
    if (other.DataSize() > 0 && other.m_pBuffer && Reserve(other.DataSize())) {
        std::memcpy(Data(), other.Data(), static_cast<std::size_t>(other.DataSize()));
        m_header.nDataSize = other.DataSize();
    }
    if (m_pBuffer) std::memcpy(m_pBuffer, &m_header, sizeof m_header);
}

CQMMSG::~CQMMSG() {
    if (m_bOwned) delete[] m_pBuffer;
}

CQMMSG* CQMMSG::CreateCopy() const {
    auto* copy = new CQMMSG(*this);
    copy->m_nFlag = 1;
    return copy;
}

void CQMMSG::Reinit(std::int16_t messageId, int capacity) {
    if (m_bOwned) {
        delete[] m_pBuffer;
    }
    m_pBuffer = nullptr;
    m_nCapacity = 0;
    m_nPosition = 0;
    m_bError = 0;
    m_bOwned = 1;
    m_header.nMessageID = messageId;
    m_header.nDataSize = 0;
    if (capacity > 0 && capacity <= MaxDataSize() && Reserve(capacity)) m_header.nDataSize = capacity;
}

void CQMMSG::SetSenderID(std::int16_t id) {
    m_header.nSenderID = id;
    if (m_pBuffer) std::memcpy(m_pBuffer, &m_header.nSenderID, 2);
}

void CQMMSG::SetMessageID(std::int16_t id) {
    m_header.nMessageID = id;
    if (m_pBuffer) std::memcpy(m_pBuffer + 2, &m_header.nMessageID, 2);
}

void CQMMSG::SetDataSize(int size) {
    if (!QM_VERIFY((size >= 0 && size <= m_nCapacity - static_cast<int>(sizeof(QMT_HEADER))) || (!m_pBuffer && size == 0)))
        return;
    m_header.nDataSize = size;
    if (m_pBuffer) std::memcpy(m_pBuffer + 4, &m_header.nDataSize, 4);
}

std::uint8_t* CQMMSG::DataAtPosition() const {
    if (!m_pBuffer || m_nPosition > m_header.nDataSize) return nullptr;
    return Data() + m_nPosition;
}

const QMT_HEADER* CQMMSG::Header() {
    if (!m_pBuffer) return &m_header;
    std::memcpy(m_pBuffer, &m_header, sizeof m_header);
    return reinterpret_cast<const QMT_HEADER*>(m_pBuffer);
}

bool CQMMSG::IsEqual(const CQMMSG& other) const {
    if (DataSize() != other.DataSize() || MessageID() != other.MessageID()) return false;
    if (DataSize() == 0) return true;
    return std::memcmp(Data(), other.Data(), static_cast<std::size_t>(DataSize())) == 0;
}

// Grows the owned buffer to hold header and dataBytes; new bytes are zero so that nothing of the
// heap's old content can reach the wire.
int CQMMSG::Reserve(int dataBytes) {
    if (!QM_VERIFY(m_bOwned)) return 0;
    long long needed = static_cast<long long>(dataBytes) + static_cast<long long>(sizeof(QMT_HEADER));
    if (m_pBuffer && m_nCapacity >= needed) return 1;
    long long capacity = (needed / 64 + 1) * 64;
    if (capacity > INT_MAX) return 0;
    // A growing record at least doubles, so appending byte by byte copies each byte a few times
    // in all, not once per 64 bytes added.
    if (m_pBuffer) capacity = std::min<long long>(std::max<long long>(capacity, 2LL * m_nCapacity), INT_MAX);
    auto* buffer = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(capacity)]();
    if (!buffer) return 0;
    if (m_pBuffer) {
        std::memcpy(buffer, m_pBuffer, static_cast<std::size_t>(m_nCapacity));
        delete[] m_pBuffer;
    } else {
        std::memcpy(buffer, &m_header, sizeof m_header);
    }
    m_pBuffer = buffer;
    m_nCapacity = static_cast<int>(capacity);
    return 1;
}

int CQMMSG::Append(const void* bytes, int count) {
    int end = WriteEnd();
    if (static_cast<long long>(end) + count > INT_MAX - 128) return 0;
    if (!Reserve(end + count)) return 0;
    if (count > 0) std::memcpy(Data() + m_nPosition, bytes, static_cast<std::size_t>(count));
    m_nPosition += count;
    m_header.nDataSize = m_nPosition;
    std::memcpy(m_pBuffer + 4, &m_header.nDataSize, 4);
    return 1;
}

int CQMMSG::PutBYTE(std::uint8_t value) { return Append(&value, 1); }
int CQMMSG::PutShort(std::int16_t value) { return Append(&value, 2); }
int CQMMSG::PutShortBytes(const void* twoBytes) { return QM_VERIFY(twoBytes) ? Append(twoBytes, 2) : 0; }
int CQMMSG::PutInt(std::int32_t value) { return Append(&value, 4); }

int CQMMSG::PutData(const void* data, int bytes) {
    if (!QM_VERIFY(bytes >= 0 && (data || bytes == 0))) return 0;
    int padded = static_cast<int>(RoundUp4(bytes));
    if (!Append(data, bytes)) return 0;
    static constexpr std::uint8_t kZeros[4] = {0, 0, 0, 0};
    return Append(kZeros, padded - bytes);
}

int CQMMSG::PutString(const CQMString& text) {
    int chars = text.GetLength();
    bool wide = text.GetType() == CQMSTRING_WCHAR;
    int bytes = wide ? 2 * chars : chars;
    std::uint32_t code = wide ? (0x80000000u | static_cast<std::uint32_t>(bytes)) : static_cast<std::uint32_t>(bytes);
    // Room for the whole item first, so that it is appended entirely or not at all.
    int end = WriteEnd();
    if (!Reserve(end + 4 + static_cast<int>(RoundUp4(bytes)))) return 0;
    return Append(&code, 4) && PutData(text.RawBuffer(), bytes);
}

int CQMMSG::PutTime(const CQMTime& time) {
    const SYSTEMTIME& st = time.GetSystemTime();
    std::int16_t fields[8] = {
        static_cast<std::int16_t>(st.wYear), static_cast<std::int16_t>(st.wMonth),
        static_cast<std::int16_t>(time.DayOfWeek()), static_cast<std::int16_t>(st.wDay),
        static_cast<std::int16_t>(st.wHour), static_cast<std::int16_t>(st.wMinute),
        static_cast<std::int16_t>(st.wSecond), static_cast<std::int16_t>(st.wMilliseconds),
    };
    return Append(fields, sizeof fields);
}

int CQMMSG::PutPackedTime(const CQMTime& time) {
    std::uint8_t bytes[6] = {
        static_cast<std::uint8_t>((time.Year() - 2000) % 256),
        static_cast<std::uint8_t>((time.Month() & 0x0F) | (time.DayOfWeek() << 4)),
        static_cast<std::uint8_t>(time.Day()),
        static_cast<std::uint8_t>(time.Hour()),
        static_cast<std::uint8_t>(time.Minute()),
        static_cast<std::uint8_t>(time.Second()),
    };
    return Append(bytes, sizeof bytes);
}

int CQMMSG::PutTimeSpan(const CQMTimeSpan& span) {
    std::int16_t fields[6] = {
        static_cast<std::int16_t>(span.Sign()),    static_cast<std::int16_t>(span.Days()),
        static_cast<std::int16_t>(span.Hours()),   static_cast<std::int16_t>(span.Minutes()),
        static_cast<std::int16_t>(span.Seconds()), static_cast<std::int16_t>(span.Milliseconds()),
    };
    return Append(fields, sizeof fields);
}

int CQMMSG::PutColor(COLORREF color) {
    std::int32_t rgb[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    return Append(rgb, sizeof rgb);
}

int CQMMSG::PutRect(int left, int top, int right, int bottom) {
    std::int32_t xywh[4] = {left, top, right - left + 1, bottom - top + 1};
    return Append(xywh, sizeof xywh);
}

int CQMMSG::ReadFixed(void* target, int count) {
    if (count < 0 || m_header.nDataSize - count < m_nPosition || (!m_pBuffer && count > 0)) {
        m_bError = 1;
        return 0;
    }
    if (target && count > 0) std::memcpy(target, Data() + m_nPosition, static_cast<std::size_t>(count));
    m_nPosition += count;
    return 1;
}

int CQMMSG::GetBYTE(std::uint8_t* value) { return ReadFixed(value, 1); }
int CQMMSG::GetShort(std::int16_t* value) { return ReadFixed(value, 2); }
int CQMMSG::GetInt(std::int32_t* value) { return ReadFixed(value, 4); }

std::int32_t CQMMSG::X_GetInt() {
    std::int32_t value = 0;
    return GetInt(&value) ? value : 0;
}

int CQMMSG::GetData(void* data, int bytes) {
    if (bytes < 0 || m_header.nDataSize - bytes < m_nPosition || (!m_pBuffer && bytes > 0)) {
        m_bError = 1;
        return 0;
    }
    if (data && bytes > 0) std::memcpy(data, Data() + m_nPosition, static_cast<std::size_t>(bytes));
    m_nPosition += static_cast<int>(RoundUp4(bytes));
    return 1;
}

bool CQMMSG::BeginComposite(int bytes) {
    if (m_bError) return false;
    m_bError = 1;
    return m_pBuffer && m_header.nDataSize - bytes >= m_nPosition;
}

namespace {

// Where a string item's characters lie; false when the item does not fit in the data.
struct WireText {
    bool wide = false;
    long long bytes = 0;
    long long chars = 0;
    const std::uint8_t* chars_at = nullptr;
    long long itemBytes = 0;  // length code and padded characters
};

bool LocateText(const std::uint8_t* data, int size, int position, WireText& text) {
    if (static_cast<long long>(size) - 4 < position) return false;
    std::int32_t code;
    std::memcpy(&code, data + position, 4);
    text.wide = code < 0;
    text.bytes = text.wide ? (static_cast<std::uint32_t>(code) & 0x7fffffffu) : code;
    text.chars = text.wide ? text.bytes / 2 : text.bytes;
    if (text.bytes > static_cast<long long>(size) - position - 4) return false;
    text.chars_at = data + position + 4;
    text.itemBytes = 4 + RoundUp4(text.bytes);
    return true;
}

}  // namespace

int CQMMSG::GetString(CQMString& target) {
    if (!BeginComposite(4)) return 0;
    WireText text;
    if (!LocateText(Data(), m_header.nDataSize, m_nPosition, text)) return 0;
    if (text.bytes == 0 || text.bytes > kMaxStringBytes) {
        target.Empty();
    } else if (text.wide) {
        std::u16string chars(static_cast<std::size_t>(text.chars), u'\0');
        std::memcpy(chars.data(), text.chars_at, static_cast<std::size_t>(text.chars) * 2);
        target.Assign16(chars.data(), static_cast<int>(text.chars));
    } else {
        target.Assign8(reinterpret_cast<const char*>(text.chars_at), static_cast<int>(text.chars));
    }
    m_nPosition += static_cast<int>(text.itemBytes);
    m_bError = 0;
    return 1;
}

CQMString CQMMSG::GetString() {
    CQMString text;
    GetString(text);
    return text;
}

int CQMMSG::GetWideString(char16_t*& target) {
    if (!BeginComposite(4)) return 0;
    WireText text;
    if (!LocateText(Data(), m_header.nDataSize, m_nPosition, text)) return 0;
    long long chars = (text.chars == 0 || text.chars > kMaxStringBytes) ? 0 : text.chars;
    CQMString converted;
    if (chars > 0 && text.wide) {
        std::u16string wide(static_cast<std::size_t>(chars), u'\0');
        std::memcpy(wide.data(), text.chars_at, static_cast<std::size_t>(chars) * 2);
        converted.Assign16(wide.data(), static_cast<int>(chars));
    } else if (chars > 0) {
        converted.Assign8(reinterpret_cast<const char*>(text.chars_at), static_cast<int>(chars));
    }
    const char16_t* wide = converted;
    int count = converted.GetType() == CQMSTRING_WCHAR ? converted.GetLength() : 0;
    auto* out = new char16_t[static_cast<std::size_t>(count) + 1];
    std::memcpy(out, wide, static_cast<std::size_t>(count) * 2);
    out[count] = 0;
    delete[] target;
    target = out;
    m_nPosition += static_cast<int>(text.itemBytes);
    m_bError = 0;
    return count;
}

void CQMMSG::ApplyTime(CQMTime& time, const std::int16_t f[8]) {
    time.SetDay(1);
    time.SetYear(f[0]);
    time.SetMonth(f[1]);
    time.SetDayOfWeek(f[2]);
    time.SetDay(f[3]);
    time.SetHour(f[4]);
    time.SetMinute(f[5]);
    time.SetSecond(f[6]);
    time.SetMSecond(f[7]);
    time.SetDayOfWeek(f[2]);
}

int CQMMSG::GetTime(CQMTime& time) {
    std::int16_t fields[8];
    if (!BeginComposite(sizeof fields)) return 0;
    std::memcpy(fields, Data() + m_nPosition, sizeof fields);
    m_nPosition += sizeof fields;
    ApplyTime(time, fields);
    m_bError = 0;
    return 1;
}

int CQMMSG::GetPackedTime(CQMTime& time) {
    std::uint8_t b[6];
    if (!BeginComposite(sizeof b)) return 0;
    std::memcpy(b, Data() + m_nPosition, sizeof b);
    m_nPosition += sizeof b;
    std::int16_t fields[8] = {static_cast<std::int16_t>(2000 + b[0]), static_cast<std::int16_t>(b[1] & 0x0F),
                              static_cast<std::int16_t>(b[1] >> 4),   b[2], b[3], b[4], b[5], 0};
    ApplyTime(time, fields);
    m_bError = 0;
    return 1;
}

int CQMMSG::GetTimeSpan(CQMTimeSpan& span) {
    std::int16_t f[6];
    if (!BeginComposite(sizeof f)) return 0;
    std::memcpy(f, Data() + m_nPosition, sizeof f);
    m_nPosition += sizeof f;
    span.Set(f[1], f[2], f[3], f[4], f[5]);
    span.SetSign(f[0]);
    m_bError = 0;
    return 1;
}

int CQMMSG::GetColor(COLORREF& color) {
    std::int32_t rgb[3];
    if (!BeginComposite(sizeof rgb)) return 0;
    std::memcpy(rgb, Data() + m_nPosition, sizeof rgb);
    m_nPosition += sizeof rgb;
    color = RGB(rgb[0], rgb[1], rgb[2]);
    m_bError = 0;
    return 1;
}

int CQMMSG::GetRect(RECT& rect) {
    std::int32_t xywh[4];
    if (!BeginComposite(sizeof xywh)) return 0;
    std::memcpy(xywh, Data() + m_nPosition, sizeof xywh);
    m_nPosition += sizeof xywh;
    rect.left = xywh[0];
    rect.top = xywh[1];
    rect.right = RectEdge(xywh[0], xywh[2]);
    rect.bottom = RectEdge(xywh[1], xywh[3]);
    m_bError = 0;
    return 1;
}
