#pragma once
#include <cstdarg>
#include <cstdint>

// The one text type of the system: 8-bit (Windows-1252) or UTF-16 text, converted lazily and in
// place when an operation needs the other form. No buffer ever exceeds kMaxBytes.
enum CQMSTRING_TYPE : std::int32_t {
    CQMSTRING_WCHAR = 0,
    CQMSTRING_CHAR = 1,
};

class CQMString {
public:
    static constexpr int kMaxBytes = 20000;

    CQMString();
    explicit CQMString(CQMSTRING_TYPE type);
    CQMString(const CQMString& other);
    CQMString(CQMString&& other) noexcept;
    CQMString(const char* text);
    CQMString(const char16_t* text);
    // The localised text of a key in a dictionary section (null or empty: the entry without a
    // section): the translation as UTF-16, else the key itself as 8-bit text. Defined with the
    // dictionary (common/localstring.cpp).
    CQMString(const char* key, const char* section);
    CQMString(const char16_t* first, const char16_t* second);
    ~CQMString();

    CQMString& operator=(const CQMString& other);
    CQMString& operator=(CQMString&& other) noexcept;
    CQMString& operator=(const char* text);
    CQMString& operator=(const char16_t* text);
    CQMString& operator+=(const char* text);
    CQMString& operator+=(const char16_t* text);

    void Empty();
    void Init(CQMSTRING_TYPE type, int bytes, const void* data);
    void CopyFrom(const char* begin, const char* end);

    int ConvertTochar();
    int ConvertTowchar_t();
    int ToWide() { return ConvertTowchar_t(); }
    operator char*();
    operator char16_t*();
    operator const char*() { return static_cast<char*>(*this); }
    operator const char16_t*() { return static_cast<char16_t*>(*this); }

    void* GetBuffer(int n);
    char* GetBufferCHAR(int n);
    char16_t* GetBufferWCHAR(int n);
    char16_t* GetBufferTCHAR(int n) { return GetBufferWCHAR(n); }
    void ReleaseBuffer(int n = -1);
    char16_t& operator[](int i);

    int Find(int ch, int start = 0) const;
    int ReverseFind(int ch) const;
    CQMString Left(int n) const;
    CQMString Mid(int first, int n) const;
    CQMString Right(int n) const;
    void TrimLeft(const char* set);
    void TrimLeft(const char16_t* set);
    void TrimRight(const char* set);
    void TrimRight(const char16_t* set);
    void Replace(char from, char to);
    void MakeUpper();
    void MakeLower();
    void Reverse();
    void ReorderRTL();
    int IsNumericText() const;

    int Compare(const CQMString& other) const;
    int Compare(const char* text) const;
    int Compare(const char16_t* text) const;
    int CompareNoCase(const CQMString& other) const;
    // Keeps a call on a non-const string from weighing the text-pointer forms against this one.
    int CompareNoCase(const CQMString& other) { return static_cast<const CQMString&>(*this).CompareNoCase(other); }
    int CompareNoCase(const char* text);
    int CompareNoCase(const char16_t* text);
    bool operator==(const CQMString& other) const { return Compare(other) == 0; }
    bool operator==(const char* text) const { return Compare(text) == 0; }
    bool operator==(const char16_t* text) const { return Compare(text) == 0; }
    bool operator!=(const CQMString& other) const { return Compare(other) != 0; }
    bool operator!=(const char* text) const { return Compare(text) != 0; }
    bool operator!=(const char16_t* text) const { return Compare(text) != 0; }

    int Format(const char* format, ...);
    int Format(const char16_t* format, ...);
    int FormatV(const char* format, std::va_list args);
    int FormatV(const char16_t* format, std::va_list args);

    CQMSTRING_TYPE GetType() const { return m_type; }
    int GetSize() const { return m_nSize; }
    int GetLength() const { return m_type == CQMSTRING_CHAR ? m_nSize - 1 : m_nSize / 2 - 1; }
    bool IsEmpty() const;
    // The stored characters in their current form, without converting.
    const void* RawBuffer() const { return m_pBuffer; }
    // Replace the text by n characters of that type (the string takes the type); over the limit
    // the string becomes empty and false is returned.
    bool Assign8(const char* text, int n);
    bool Assign16(const char16_t* text, int n);

private:
    friend CQMString operator+(CQMString& left, const CQMString& right);

    char* A() const { return static_cast<char*>(m_pBuffer); }
    char16_t* W() const { return static_cast<char16_t*>(m_pBuffer); }
    void* SharedEmpty(CQMSTRING_TYPE type) const;
    bool OwnsBuffer() const;
    void FreeBuffer();
    void BecomeEmpty(CQMSTRING_TYPE type);
    bool AssignConcat8(const char* a, int na, const char* b, int nb);
    bool AssignConcat16(const char16_t* a, int na, const char16_t* b, int nb);
    int ConvertTo(CQMSTRING_TYPE type);
    void Trim(const char* set8, const char16_t* set16, bool left);

    CQMSTRING_TYPE m_type;
    void* m_pBuffer;
    std::int32_t m_nSize;
};

CQMString operator+(CQMString& left, const CQMString& right);
