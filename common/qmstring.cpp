/*
 * Holds text as either 8-bit or UTF-16 characters in one untyped buffer, with m_type saying which
 * and m_nSize counting its bytes, terminator included. The Assign routines build a new buffer and
 * then swap it in, and the operators, the slicing methods and the formatters end in them.
 * ConvertTo changes the representation in place through the platform's code page routines, and
 * many operations call it implicitly, so a string's type can change as a side effect of use. Empty
 * text normally points at one of two shared static buffers, which is why release goes through
 * FreeBuffer and its ownership test.
 */
#include "common/qmstring.h"

#include <cstring>
#include <new>

#include "common/qmassert.h"
#include "platform/codepage.h"
#include "platform/textformat.h"

namespace {

// The two shared empty buffers: never freed, never written beyond their terminator.
char g_empty8[1] = {0};
char16_t g_empty16[1] = {0};

int Length8(const char* s) { return static_cast<int>(std::strlen(s)); }
int Length16(const char16_t* s) {
    int n = 0;
    while (s[n]) ++n;
    return n;
}

// Takes a 64-bit count so that callers can compute 2 * n + 2 without int overflow before the limit
// is tested. Returns null both for a refused size and for exhausted memory; it does not throw.
void* Allocate(long long bytes) {
    if (bytes <= 0 || bytes > CQMString::kMaxBytes) return nullptr;
    return ::operator new(static_cast<std::size_t>(bytes), std::nothrow);
}

// Gives -1, 0 or 1 at the first differing character. The terminator takes part as 0, so a prefix
// sorts first: "ab" against "abc" compares 0 with 'c' and gives -1. Both texts must be terminated,
// as no length is passed.
template <typename CharT, typename Fold>
int CompareTexts(const CharT* a, const CharT* b, Fold fold) {
    for (;; ++a, ++b) {
        int ca = fold(*a);
        int cb = fold(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

// The cast keeps bytes from 128 up above the ASCII range: 0xE9 compares as 233, not as -23 where
// char is signed.
int Exact8(char c) { return static_cast<unsigned char>(c); }
int Exact16(char16_t c) { return c; }
int Folded8(char c) { return static_cast<unsigned char>(platform::ToLower(c)); }
int Folded16(char16_t c) { return platform::ToLower(c); }

// 8-bit copy of a UTF-16 text for comparing; false when it has no 8-bit form within the limit.
bool NarrowCopy(const char16_t* text, int n, char*& out) {
    // The copy has one byte for each UTF-16 unit, so callers keep using n as its length. The
    // caller owns the buffer and releases it with operator delete.
    out = static_cast<char*>(Allocate(n + 1LL));
    if (!out) return false;
    platform::WideToAnsi(text, n, out);
    out[n] = 0;
    return true;
}

bool WideCopy(const char* text, int n, char16_t*& out) {
    out = static_cast<char16_t*>(Allocate(2LL * n + 2));
    if (!out) return false;
    platform::AnsiToWide(text, n, out);
    out[n] = 0;
    return true;
}

}  // namespace

CQMString::CQMString() : m_type(CQMSTRING_WCHAR), m_pBuffer(g_empty16), m_nSize(2) {}

// The delegated constructor makes the members valid first, because BecomeEmpty releases whatever
// m_pBuffer holds.
CQMString::CQMString(CQMSTRING_TYPE type) : CQMString() {
    if (type == CQMSTRING_CHAR) BecomeEmpty(CQMSTRING_CHAR);
}

// A copy takes over the type of its source, unlike assignment, which keeps the type of the target.
CQMString::CQMString(const CQMString& other) : CQMString() {
    m_type = other.m_type;
    if (other.m_type == CQMSTRING_CHAR)
        Assign8(other.A(), other.GetLength());
    else
        Assign16(other.W(), other.GetLength());
}

// Takes the buffer without copying. The source must be pointed at a shared empty buffer, or both
// destructors would free the same memory.
CQMString::CQMString(CQMString&& other) noexcept
    : m_type(other.m_type), m_pBuffer(other.m_pBuffer), m_nSize(other.m_nSize) {
    other.m_pBuffer = other.SharedEmpty(other.m_type);
    other.m_nSize = other.m_type == CQMSTRING_CHAR ? 1 : 2;
}

// A null text leaves a valid empty 8-bit string.
CQMString::CQMString(const char* text) : CQMString() {
    m_type = CQMSTRING_CHAR;
    m_pBuffer = g_empty8;
    m_nSize = 1;
    if (QM_VERIFY(text)) Assign8(text, Length8(text));
}

CQMString::CQMString(const char16_t* text) : CQMString() {
    if (QM_VERIFY(text)) Assign16(text, Length16(text));
}

// Joins the two texts; if either pointer is null the result is an empty UTF-16 string.
CQMString::CQMString(const char16_t* first, const char16_t* second) : CQMString() {
    if (QM_VERIFY(first && second)) AssignConcat16(first, Length16(first), second, Length16(second));
}

CQMString::~CQMString() { FreeBuffer(); }

void* CQMString::SharedEmpty(CQMSTRING_TYPE type) const {
    return type == CQMSTRING_CHAR ? static_cast<void*>(g_empty8) : static_cast<void*>(g_empty16);
}

// Tests against both shared buffers, not just the one for m_type, because some callers set m_type
// before they replace the buffer.
bool CQMString::OwnsBuffer() const { return m_pBuffer != g_empty8 && m_pBuffer != g_empty16; }

// Leaves a valid empty string of the current type, so callers can store the new type, buffer and
// size afterwards in any order.
void CQMString::FreeBuffer() {
    if (OwnsBuffer()) ::operator delete(m_pBuffer);
    m_pBuffer = SharedEmpty(m_type);
    m_nSize = m_type == CQMSTRING_CHAR ? 1 : 2;
}

void CQMString::BecomeEmpty(CQMSTRING_TYPE type) {
    FreeBuffer();
    m_type = type;
    m_pBuffer = SharedEmpty(type);
    m_nSize = type == CQMSTRING_CHAR ? 1 : 2;
}

// The size test also recognises a private buffer that holds only a terminator. A zero-filled
// buffer from GetBuffer counts as not empty until ReleaseBuffer sets its size.
bool CQMString::IsEmpty() const {
    return m_pBuffer == SharedEmpty(m_type) || m_nSize == (m_type == CQMSTRING_CHAR ? 1 : 2);
}

// Each Assign replaces the text by n characters of its type; over the limit the target is empty.
bool CQMString::Assign8(const char* text, int n) {
    if (n == 0) {
        BecomeEmpty(CQMSTRING_CHAR);
        return true;
    }
    char* buffer = static_cast<char*>(Allocate(n + 1LL));
    if (!buffer) {
        BecomeEmpty(CQMSTRING_CHAR);
        return false;
    }
    // The copy is made before the old buffer is released, so text may point into this string's own
    // buffer.
    std::memcpy(buffer, text, static_cast<std::size_t>(n));
    buffer[n] = 0;
    FreeBuffer();
    m_type = CQMSTRING_CHAR;
    m_pBuffer = buffer;
    m_nSize = n + 1;
    return true;
}

bool CQMString::Assign16(const char16_t* text, int n) {
    if (n == 0) {
        BecomeEmpty(CQMSTRING_WCHAR);
        return true;
    }
    auto* buffer = static_cast<char16_t*>(Allocate(2LL * n + 2));
    if (!buffer) {
        BecomeEmpty(CQMSTRING_WCHAR);
        return false;
    }
    std::memcpy(buffer, text, 2u * static_cast<std::size_t>(n));
    buffer[n] = 0;
    FreeBuffer();
    m_type = CQMSTRING_WCHAR;
    m_pBuffer = buffer;
    // The size is in bytes: three characters give 2 * 3 + 2 = 8.
    m_nSize = 2 * n + 2;
    return true;
}

bool CQMString::AssignConcat8(const char* a, int na, const char* b, int nb) {
    // Summed in 64 bits, so two long texts cannot wrap to a small or negative size.
    long long n = static_cast<long long>(na) + nb;
    char* buffer = n == 0 ? nullptr : static_cast<char*>(Allocate(n + 1));
    if (!buffer) {
        BecomeEmpty(CQMSTRING_CHAR);
        // No buffer means either two empty parts, which is success, or a refused allocation, which
        // is failure. The string is empty in both cases.
        return n == 0;
    }
    std::memcpy(buffer, a, static_cast<std::size_t>(na));
    std::memcpy(buffer + na, b, static_cast<std::size_t>(nb));
    buffer[n] = 0;
    FreeBuffer();
    m_type = CQMSTRING_CHAR;
    m_pBuffer = buffer;
    m_nSize = static_cast<int>(n) + 1;
    return true;
}

bool CQMString::AssignConcat16(const char16_t* a, int na, const char16_t* b, int nb) {
    long long n = static_cast<long long>(na) + nb;
    auto* buffer = n == 0 ? nullptr : static_cast<char16_t*>(Allocate(2 * n + 2));
    if (!buffer) {
        BecomeEmpty(CQMSTRING_WCHAR);
        return n == 0;
    }
    std::memcpy(buffer, a, 2u * static_cast<std::size_t>(na));
    std::memcpy(buffer + na, b, 2u * static_cast<std::size_t>(nb));
    buffer[n] = 0;
    FreeBuffer();
    m_type = CQMSTRING_WCHAR;
    m_pBuffer = buffer;
    m_nSize = 2 * static_cast<int>(n) + 2;
    return true;
}

// The target keeps its own type. With different types the text goes through the pointer overloads,
// which convert it, and which stop at its first zero character.
CQMString& CQMString::operator=(const CQMString& other) {
    if (this == &other) return *this;
    if (other.m_type == m_type) {
        if (m_type == CQMSTRING_CHAR)
            Assign8(other.A(), other.GetLength());
        else
            Assign16(other.W(), other.GetLength());
        return *this;
    }
    return other.m_type == CQMSTRING_CHAR ? (*this = other.A()) : (*this = other.W());
}

CQMString& CQMString::operator=(CQMString&& other) noexcept {
    if (this == &other) return *this;
    // A buffer of the other type cannot be taken over, so this case converts a copy and leaves the
    // source unchanged.
    if (other.m_type != m_type) return *this = static_cast<const CQMString&>(other);
    FreeBuffer();
    m_pBuffer = other.m_pBuffer;
    m_nSize = other.m_nSize;
    other.m_pBuffer = other.SharedEmpty(other.m_type);
    other.m_nSize = other.m_type == CQMSTRING_CHAR ? 1 : 2;
    return *this;
}

// Converts the text to this string's type. A null pointer leaves the old text in place, while a
// failed conversion empties the string.
CQMString& CQMString::operator=(const char* text) {
    if (!QM_VERIFY(text)) return *this;
    int n = Length8(text);
    if (m_type == CQMSTRING_CHAR) {
        Assign8(text, n);
        return *this;
    }
    char16_t* wide = nullptr;
    if (n > 0 && !WideCopy(text, n, wide)) {
        BecomeEmpty(CQMSTRING_WCHAR);
        return *this;
    }
    // For an empty text no copy was made and wide is still null, so the shared empty buffer stands
    // in; deleting a null pointer does nothing.
    Assign16(wide ? wide : g_empty16, n);
    ::operator delete(wide);
    return *this;
}

CQMString& CQMString::operator=(const char16_t* text) {
    if (!QM_VERIFY(text)) return *this;
    int n = Length16(text);
    if (m_type == CQMSTRING_WCHAR) {
        Assign16(text, n);
        return *this;
    }
    char* narrow = nullptr;
    if (n > 0 && !NarrowCopy(text, n, narrow)) {
        BecomeEmpty(CQMSTRING_CHAR);
        return *this;
    }
    Assign8(narrow ? narrow : g_empty8, n);
    ::operator delete(narrow);
    return *this;
}

CQMString& CQMString::operator+=(const char* text) {
    // Appending 8-bit text turns a UTF-16 string into an 8-bit one for good, even when the
    // appended text is empty.
    if (!QM_VERIFY(text) || !ConvertTochar()) return *this;
    int n = Length8(text);
    // m_nSize already counts the terminator, so the sum is the exact size of the joined text.
    // Beyond the limit the string stays as it was.
    if (n == 0 || static_cast<long long>(m_nSize) + n > kMaxBytes) return *this;
    CQMString joined(CQMSTRING_CHAR);
    // Joining into a separate string keeps the old text if the allocation fails. Both have the
    // same type here, so the move takes over the buffer without another copy.
    if (joined.AssignConcat8(A(), GetLength(), text, n)) *this = static_cast<CQMString&&>(joined);
    return *this;
}

CQMString& CQMString::operator+=(const char16_t* text) {
    if (!QM_VERIFY(text) || !ConvertTowchar_t()) return *this;
    int n = Length16(text);
    if (n == 0 || static_cast<long long>(m_nSize) + 2LL * n > kMaxBytes) return *this;
    CQMString joined;
    if (joined.AssignConcat16(W(), GetLength(), text, n)) *this = static_cast<CQMString&&>(joined);
    return *this;
}

void CQMString::Empty() { BecomeEmpty(m_type); }

// The byte count includes the terminator: "abc" is 4 bytes as 8-bit text and 8 as UTF-16. Input
// that is refused leaves an empty string, since the old text is dropped first.
void CQMString::Init(CQMSTRING_TYPE type, int bytes, const void* data) {
    BecomeEmpty(CQMSTRING_WCHAR);
    if (!QM_VERIFY(type == CQMSTRING_CHAR || type == CQMSTRING_WCHAR)) return;
    m_type = type;
    m_pBuffer = SharedEmpty(type);
    m_nSize = type == CQMSTRING_CHAR ? 1 : 2;
    if (!QM_VERIFY(bytes > 0 && data)) return;
    // Only a terminator was passed, and the shared empty buffer already stands for that.
    if (bytes == m_nSize) return;
    void* buffer = Allocate(bytes);
    if (!buffer) return;
    std::memcpy(buffer, data, static_cast<std::size_t>(bytes));
    // The copied bytes include the terminator; make sure one is there whatever the caller passed.
    if (type == CQMSTRING_CHAR) {
        static_cast<char*>(buffer)[bytes - 1] = 0;
    } else if (bytes >= 2) {
        static_cast<char16_t*>(buffer)[bytes / 2 - 1] = 0;
    }
    m_pBuffer = buffer;
    m_nSize = type == CQMSTRING_CHAR ? bytes : bytes / 2 * 2;
}

// Copies the half-open range from begin up to but excluding end; equal pointers give an empty
// string. A null or reversed range leaves the text unchanged.
void CQMString::CopyFrom(const char* begin, const char* end) {
    if (!begin || !end || end < begin) return;
    if (!ConvertTochar()) return;
    Assign8(begin, static_cast<int>(end - begin));
}

// Returns 1 when the string has the wanted type afterwards. On 0 the text and type are untouched,
// because the old buffer is freed only once the converted copy exists. The character count stays
// the same.
int CQMString::ConvertTo(CQMSTRING_TYPE type) {
    if (m_type == type) return 1;
    int n = GetLength();
    if (n == 0) {
        BecomeEmpty(type);
        return 1;
    }
    if (type == CQMSTRING_CHAR) {
        char* narrow = nullptr;
        if (!NarrowCopy(W(), n, narrow)) return 0;
        FreeBuffer();
        m_type = CQMSTRING_CHAR;
        m_pBuffer = narrow;
        m_nSize = n + 1;
    } else {
        char16_t* wide = nullptr;
        if (!WideCopy(A(), n, wide)) return 0;
        FreeBuffer();
        m_type = CQMSTRING_WCHAR;
        m_pBuffer = wide;
        m_nSize = 2 * n + 2;
    }
    return 1;
}

int CQMString::ConvertTochar() { return ConvertTo(CQMSTRING_CHAR); }
int CQMString::ConvertTowchar_t() { return ConvertTo(CQMSTRING_WCHAR); }

// These casts convert the string itself, not a copy. The pointer belongs to the string and is good
// only until its buffer is replaced. An empty string yields the shared buffer, so text is to be
// written through GetBuffer instead.
CQMString::operator char*() { return ConvertTochar() ? A() : g_empty8; }
CQMString::operator char16_t*() { return ConvertTowchar_t() ? W() : g_empty16; }

// Provides room for n characters plus the terminator and keeps the present text. The whole room
// then counts as length until ReleaseBuffer is called: 8-bit "abc" with n = 10 gets 11 bytes and a
// length of 10, and ReleaseBuffer(-1) brings it back to 3. On failure the string is unchanged.
void* CQMString::GetBuffer(int n) {
    if (!QM_VERIFY(n > 0)) return nullptr;
    long long bytes = m_type == CQMSTRING_CHAR ? n + 1LL : 2LL * n + 2;
    if (OwnsBuffer() && m_nSize >= bytes) return m_pBuffer;
    void* buffer = Allocate(bytes);
    if (!buffer) return nullptr;
    std::memset(buffer, 0, static_cast<std::size_t>(bytes));
    // The old bytes fit: a shared buffer holds just its terminator, and a private one gets here
    // only when it is smaller than the new size.
    std::memcpy(buffer, m_pBuffer, static_cast<std::size_t>(m_nSize));
    FreeBuffer();
    m_pBuffer = buffer;
    m_nSize = static_cast<int>(bytes);
    return buffer;
}

char* CQMString::GetBufferCHAR(int n) { return ConvertTochar() ? static_cast<char*>(GetBuffer(n)) : nullptr; }
char16_t* CQMString::GetBufferWCHAR(int n) {
    return ConvertTowchar_t() ? static_cast<char16_t*>(GetBuffer(n)) : nullptr;
}

void CQMString::ReleaseBuffer(int n) {
    if (!QM_VERIFY(n >= -1)) return;
    int capacity = GetLength();  // the buffer's character room, terminator excluded
    // With -1 the length is found by scanning for the first zero, bounded by the buffer's room in
    // case the writer left none.
    if (n == -1) {
        n = 0;
        if (m_type == CQMSTRING_CHAR)
            while (n < capacity && A()[n]) ++n;
        else
            while (n < capacity && W()[n]) ++n;
    }
    if (n == 0) {
        Empty();
        return;
    }
    // A length beyond the room is cut to it. The size stored next forgets the spare room, so a
    // later GetBuffer for more characters allocates again.
    if (n > capacity) n = capacity;
    if (m_type == CQMSTRING_CHAR) {
        A()[n] = 0;
        m_nSize = n + 1;
    } else {
        W()[n] = 0;
        m_nSize = 2 * n + 2;
    }
}

// Works on UTF-16 strings only and does not convert. A bad index gets a static dummy, reset on
// each such call so that a character written to it earlier is not read back.
char16_t& CQMString::operator[](int i) {
    static char16_t s_outside = 0;
    if (!QM_VERIFY(m_type == CQMSTRING_WCHAR && i >= 0 && i < GetLength())) {
        s_outside = 0;
        return s_outside;
    }
    return W()[i];
}

int CQMString::Find(int ch, int start) const {
    int n = GetLength();
    if (start < 0) start = 0;
    if (!QM_VERIFY(start <= n)) return -1;
    for (int i = start; i < n; ++i) {
        int c = m_type == CQMSTRING_CHAR ? static_cast<unsigned char>(A()[i]) : W()[i];
        // The searched value is cut to the character width, so a negative char passed as int still
        // matches: -23 & 0xFF is 233, the unsigned value of that byte.
        if (c == (m_type == CQMSTRING_CHAR ? (ch & 0xFF) : (ch & 0xFFFF))) return i;
    }
    return -1;
}

int CQMString::ReverseFind(int ch) const {
    for (int i = GetLength() - 1; i >= 0; --i) {
        int c = m_type == CQMSTRING_CHAR ? static_cast<unsigned char>(A()[i]) : W()[i];
        if (c == (m_type == CQMSTRING_CHAR ? (ch & 0xFF) : (ch & 0xFFFF))) return i;
    }
    return -1;
}

CQMString CQMString::Mid(int first, int n) const {
    int count = GetLength();
    // An empty result from here is UTF-16 whatever the type of this string; Trim relies on
    // converting it back.
    if (n <= 0 || first < 0 || first >= count) return CQMString();
    // Comparing with count - first avoids the overflow that first + n could have. On "abcdef",
    // Mid(4, 10) cuts n to 2 and gives "ef".
    if (n > count - first) n = count - first;
    CQMString out(m_type);
    if (m_type == CQMSTRING_CHAR)
        out.Assign8(A() + first, n);
    else
        out.Assign16(W() + first, n);
    return out;
}

CQMString CQMString::Left(int n) const {
    int count = GetLength();
    if (n < 0) n = 0;
    if (n > count) n = count;
    CQMString out(m_type);
    if (m_type == CQMSTRING_CHAR)
        out.Assign8(A(), n);
    else
        out.Assign16(W(), n);
    return out;
}

CQMString CQMString::Right(int n) const {
    int count = GetLength();
    if (n < 0) n = 0;
    if (n > count) n = count;
    CQMString out(m_type);
    if (m_type == CQMSTRING_CHAR)
        out.Assign8(A() + count - n, n);
    else
        out.Assign16(W() + count - n, n);
    return out;
}

// Exactly one set is given, and its type decides the type the string is converted to, even if
// nothing is trimmed.
void CQMString::Trim(const char* set8, const char16_t* set16, bool left) {
    if (!QM_VERIFY(set8 || set16)) return;
    if (!(set8 ? ConvertTochar() : ConvertTowchar_t())) return;
    int n = GetLength();
    auto inSet = [&](int i) {
        // strchr also finds the terminator of the set, so a zero character in the text has to be
        // excluded separately.
        if (set8) return std::strchr(set8, A()[i]) != nullptr && A()[i] != 0;
        for (const char16_t* s = set16; *s; ++s)
            if (*s == W()[i]) return true;
        return false;
    };
    int begin = 0;
    int end = n;
    if (left)
        while (begin < end && inSet(begin)) ++begin;
    else
        while (end > begin && inSet(end - 1)) --end;
    if (begin == 0 && end == n) return;
    CQMString trimmed = Mid(begin, end - begin);
    // When everything was trimmed, Mid returned UTF-16; matching the type again lets the move
    // below take the buffer over.
    if (trimmed.GetType() != m_type) trimmed.ConvertTo(m_type);
    *this = static_cast<CQMString&&>(trimmed);
}

void CQMString::TrimLeft(const char* set) { Trim(set, nullptr, true); }
void CQMString::TrimLeft(const char16_t* set) { Trim(nullptr, set, true); }
void CQMString::TrimRight(const char* set) { Trim(set, nullptr, false); }
void CQMString::TrimRight(const char16_t* set) { Trim(nullptr, set, false); }

// Converts the string to 8-bit first. An empty string skips the loop, so the shared buffer is not
// written.
void CQMString::Replace(char from, char to) {
    if (!ConvertTochar()) return;
    for (int i = 0, n = GetLength(); i < n; ++i)
        if (A()[i] == from) A()[i] = to;
}

void CQMString::MakeUpper() {
    for (int i = 0, n = GetLength(); i < n; ++i) {
        if (m_type == CQMSTRING_CHAR)
            A()[i] = platform::ToUpper(A()[i]);
        else
            W()[i] = platform::ToUpper(W()[i]);
    }
}

void CQMString::MakeLower() {
    for (int i = 0, n = GetLength(); i < n; ++i) {
        if (m_type == CQMSTRING_CHAR)
            A()[i] = platform::ToLower(A()[i]);
        else
            W()[i] = platform::ToLower(W()[i]);
    }
}

void CQMString::Reverse() {
    if (m_type != CQMSTRING_CHAR) return;
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        char c = A()[i];
        A()[i] = A()[j];
        A()[j] = c;
    }
}

// Reverses the order of characters from 256 up while keeping runs of lower ones readable. With R1
// and R2 as such high characters, R1 R2 1 2 becomes 1 2 R2 R1. If the copy cannot be allocated the
// text stays as it is.
void CQMString::ReorderRTL() {
    if (m_type != CQMSTRING_WCHAR) return;
    int n = GetLength();
    if (n == 0) return;
    auto* copy = static_cast<char16_t*>(Allocate(2LL * n + 2));
    if (!copy) return;
    // The text is read from its end while the output overwrites it from the front, so the source
    // must be a separate copy.
    std::memcpy(copy, W(), 2u * static_cast<std::size_t>(n));
    int out = 0;
    for (int i = n - 1; i >= 0;) {
        if (copy[i] >= 256) {
            W()[out++] = copy[i--];
            continue;
        }
        // A run of characters below 256 keeps its left-to-right order.
        int start = i;
        while (start > 0 && copy[start - 1] < 256) --start;
        for (int k = start; k <= i; ++k) W()[out++] = copy[k];
        i = start - 1;
    }
    ::operator delete(copy);
}

// Tests each character on its own, without checking order or requiring a digit: "-12.5" gives 1,
// and so do "AM" and an empty text.
int CQMString::IsNumericText() const {
    static constexpr char16_t kUnitChars[] = u"%-.AFHKMZafhkmz\u00B0";
    for (int i = 0, n = GetLength(); i < n; ++i) {
        // 8-bit characters are widened first so that they compare with the UTF-16 list, whose last
        // entry lies outside ASCII.
        char16_t c = m_type == CQMSTRING_CHAR ? platform::AnsiCharToWide(A()[i]) : W()[i];
        if (c >= u'0' && c <= u'9') continue;
        bool unit = false;
        for (const char16_t* u = kUnitChars; *u; ++u) unit = unit || *u == c;
        if (!unit) return 0;
    }
    return 1;
}

int CQMString::Compare(const CQMString& other) const {
    if (other.m_type == m_type)
        return m_type == CQMSTRING_CHAR ? CompareTexts(A(), other.A(), Exact8) : CompareTexts(W(), other.W(), Exact16);
    // With mixed types the comparison is made in the other string's type, through an overload that
    // converts a copy of this one.
    return m_type == CQMSTRING_CHAR ? Compare(other.W()) : Compare(other.A());
}

int CQMString::Compare(const char* text) const {
    // A null text counts as smaller than any string.
    if (!QM_VERIFY(text)) return 1;
    if (m_type == CQMSTRING_CHAR) return CompareTexts(A(), text, Exact8);
    CQMString copy(*this);
    if (!copy.ConvertTochar()) return -1;
    return CompareTexts(copy.A(), text, Exact8);
}

int CQMString::Compare(const char16_t* text) const {
    if (!QM_VERIFY(text)) return 1;
    if (m_type == CQMSTRING_WCHAR) return CompareTexts(W(), text, Exact16);
    CQMString copy(*this);
    if (!copy.ConvertTowchar_t()) return -1;
    return CompareTexts(copy.W(), text, Exact16);
}

int CQMString::CompareNoCase(const CQMString& other) const {
    if (other.m_type == m_type)
        return m_type == CQMSTRING_CHAR ? CompareTexts(A(), other.A(), Folded8)
                                        : CompareTexts(W(), other.W(), Folded16);
    CQMString copy(other);
    // Here the other string's copy takes this string's type, so the call below finds equal types
    // and recurses only once.
    if (!copy.ConvertTo(m_type)) return -1;
    return CompareNoCase(copy);
}

// Unlike Compare, the two pointer overloads convert the string itself, which is why they are not
// const.
int CQMString::CompareNoCase(const char* text) {
    if (!QM_VERIFY(text)) return 1;
    if (!ConvertTochar()) return -1;
    return CompareTexts(A(), text, Folded8);
}

int CQMString::CompareNoCase(const char16_t* text) {
    if (!QM_VERIFY(text)) return 1;
    if (!ConvertTowchar_t()) return -1;
    return CompareTexts(W(), text, Folded16);
}

// 8-bit: a 256-byte work area, then heap buffers of 512, 768, ... bytes up to the limit.
int CQMString::FormatV(const char* format, std::va_list args) {
    if (!QM_VERIFY(format)) return 0;
    // A UTF-16 string stays UTF-16: the format is widened and the other overload does the work.
    if (m_type == CQMSTRING_WCHAR) {
        CQMString wideFormat(format);
        if (!wideFormat.ConvertTowchar_t()) {
            Empty();
            return 0;
        }
        return FormatV(static_cast<const char16_t*>(wideFormat.W()), args);
    }
    // The old text is released before formatting, so no argument may point into this string. The
    // UTF-16 overload has the same rule.
    Empty();
    char work[256];
    int n = platform::FormatText(work, sizeof work, format, args);
    if (n >= 0) {
        Assign8(work, n);
        // Also returns 0 when the text was formatted but could not be stored.
        return IsEmpty() ? 0 : n;
    }
    // Retries only while the formatter reports too little room; any other negative result ends the
    // loop with an empty string and 0. A result of 600 characters fails at 512 bytes and fits at
    // 768.
    for (int bytes = 512; n == platform::kFormatNoRoom && bytes <= kMaxBytes; bytes += 256) {
        char* buffer = static_cast<char*>(Allocate(bytes));
        if (!buffer) break;
        n = platform::FormatText(buffer, static_cast<std::size_t>(bytes), format, args);
        if (n > 0) {
            Assign8(buffer, n);
            ::operator delete(buffer);
            return n;
        }
        ::operator delete(buffer);
    }
    return 0;
}

// UTF-16: a 256-character work area, then heap buffers of 1024, 1536, ... bytes up to the limit.
int CQMString::FormatV(const char16_t* format, std::va_list args) {
    if (!QM_VERIFY(format)) return 0;
    BecomeEmpty(CQMSTRING_WCHAR);
    char16_t work[256];
    int n = platform::FormatText(work, 256, format, args);
    if (n >= 0) {
        Assign16(work, n);
        return IsEmpty() ? 0 : n;
    }
    for (int bytes = 1024; n == platform::kFormatNoRoom && bytes <= kMaxBytes; bytes += 512) {
        auto* buffer = static_cast<char16_t*>(Allocate(bytes));
        if (!buffer) break;
        // The formatter counts room in characters, so the first heap buffer of 1024 bytes is
        // passed as 512.
        n = platform::FormatText(buffer, static_cast<std::size_t>(bytes / 2), format, args);
        if (n > 0) {
            Assign16(buffer, n);
            ::operator delete(buffer);
            return n;
        }
        ::operator delete(buffer);
    }
    return 0;
}

int CQMString::Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int n = FormatV(format, args);
    va_end(args);
    return n;
}

int CQMString::Format(const char16_t* format, ...) {
    std::va_list args;
    va_start(args, format);
    int n = FormatV(format, args);
    va_end(args);
    return n;
}

// The left operand is not const because it is converted to the right operand's type, and it keeps
// that type after the call. The joined text normally has that type too.
CQMString operator+(CQMString& left, const CQMString& right) {
    if (left.GetType() != right.GetType()) {
        if (right.GetType() == CQMSTRING_CHAR)
            left.ConvertTochar();
        else
            left.ConvertTowchar_t();
    }
    if (left.GetType() == CQMSTRING_CHAR) {
        // Two 8-bit texts join here directly: the two-text 8-bit constructor is the localised text.
        CQMString narrow(right);
        CQMString joined(CQMSTRING_CHAR);
        if (narrow.ConvertTochar()) joined.AssignConcat8(left.A(), left.GetLength(), narrow.A(), narrow.GetLength());
        return joined;
    }
    if (right.GetType() == CQMSTRING_WCHAR)
        return CQMString(static_cast<const char16_t*>(left.RawBuffer()), static_cast<const char16_t*>(right.RawBuffer()));
    // Reached only when the left operand could not be narrowed and stayed UTF-16; a widened copy
    // of the right one is joined instead, leaving the original alone.
    CQMString wide(right);
    if (!wide.ConvertTowchar_t()) return CQMString();
    return CQMString(static_cast<const char16_t*>(left.RawBuffer()), static_cast<const char16_t*>(wide.RawBuffer()));
}
