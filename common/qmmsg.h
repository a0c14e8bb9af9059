#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "common/qmtime.h"
#include "common/qmtypes.h"

// The 8-byte record header on the wire and in files.
struct QMT_HEADER {
    std::int16_t nSenderID;
    std::int16_t nMessageID;
    std::int32_t nDataSize;
};
static_assert(sizeof(QMT_HEADER) == 8);

inline constexpr std::int16_t kBroadcastSender = 0x7fff;

// One message record: a header and typed items appended and read in the same order.
class CQMMSG {
public:
    static constexpr int kDefaultMaxDataSize = 500000;
    static constexpr int kPanelMaxDataSize = 1000000;
    static constexpr int kMaxStringBytes = 10000;

    CQMMSG(std::int16_t senderId, std::int16_t messageId, int capacity = 0, int flag = 1);
    explicit CQMMSG(const QMT_HEADER* received);  // a read-only view over a complete received record
    explicit CQMMSG(int owned);
    CQMMSG(const CQMMSG& other);
    CQMMSG& operator=(const CQMMSG&) = delete;
    virtual ~CQMMSG();

    // The largest data size a record may announce in this program.
    static void SetMaxDataSize(int bytes);
    static int MaxDataSize();

    CQMMSG* CreateCopy() const;
    void Reinit(std::int16_t messageId, int capacity);

    std::int16_t SenderID() const { return m_header.nSenderID; }
    std::int16_t MessageID() const { return m_header.nMessageID; }
    int DataSize() const { return m_header.nDataSize; }
    int MessageSize() const { return m_header.nDataSize + 8; }
    void SetSenderID(std::int16_t id);
    void SetMessageID(std::int16_t id);
    void SetDataSize(int size);
    void ResetRead() { m_nPosition = 0; }
    int Position() const { return m_nPosition; }
    bool Error() const { return m_bError != 0; }
    bool Owned() const { return m_bOwned != 0; }
    int Flag() const { return m_nFlag; }
    std::uint8_t* Data() const { return m_pBuffer ? m_pBuffer + sizeof(QMT_HEADER) : nullptr; }
    std::uint8_t* DataAtPosition() const;
    const QMT_HEADER* Header();
    bool IsEqual(const CQMMSG& other) const;

    int PutBYTE(std::uint8_t value);
    int PutByte(std::uint8_t value) { return PutBYTE(value); }
    int PutShort(std::int16_t value);
    int PutShortBytes(const void* twoBytes);
    int PutInt(std::int32_t value);
    int PutData(const void* data, int bytes);
    int PutString(const CQMString& text);
    int PutTime(const CQMTime& time);
    int PutPackedTime(const CQMTime& time);
    int PutTimeSpan(const CQMTimeSpan& span);
    int PutColor(COLORREF color);
    int PutRect(int left, int top, int right, int bottom);

    int GetBYTE(std::uint8_t* value);
    int GetShort(std::int16_t* value);
    int GetInt(std::int32_t* value);
    std::int32_t X_GetInt();
    int GetData(void* data, int bytes);
    int GetString(CQMString& text);
    CQMString GetString();
    // A new zero-terminated UTF-16 buffer (delete[]) replacing *text; returns its character count.
    int GetWideString(char16_t*& text);
    int GetTime(CQMTime& time);
    int GetPackedTime(CQMTime& time);
    int GetTimeSpan(CQMTimeSpan& span);
    int GetColor(COLORREF& color);
    int GetRect(RECT& rect);

protected:
    int Reserve(int dataBytes);
    int Append(const void* bytes, int count);
    int ReadFixed(void* target, int count);
    // Composite reads: refuse while the error flag is set, set it, clear it only on success.
    bool BeginComposite(int bytes);
    // Where the bytes in use end: a write after a padded read may start past the data size.
    int WriteEnd() const { return m_nPosition > m_header.nDataSize ? m_nPosition : m_header.nDataSize; }
    static void ApplyTime(CQMTime& time, const std::int16_t fields[8]);

    QMT_HEADER m_header;
    int m_nFlag = 1;
    std::uint8_t* m_pBuffer = nullptr;
    int m_nCapacity = 0;
    int m_nPosition = 0;
    int m_bOwned = 0;
    int m_bError = 0;
};
