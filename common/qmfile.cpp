#include "common/qmfile.h"

#include <algorithm>
#include <cstring>

#include "common/qmassert.h"
#include "common/widetext.h"
#include "platform/codepage.h"

CQMFile::CQMFile(const CQMString& path) : CQMFile(path, kDefaultBufferSize) {}

CQMFile::CQMFile(const CQMString& path, int bufferSize)
    : m_strPath(path), m_buffer(static_cast<std::size_t>(std::max(bufferSize, 0))) {}

CQMFile::~CQMFile() {
    if (m_file.IsOpen()) Close();
}

int CQMFile::Exists() { return platform::PathExists(WideText(m_strPath)) ? 1 : 0; }

int CQMFile::IsOpen() { return m_file.IsOpen() ? 1 : 0; }

int CQMFile::Open(int mode, int, int, int) {
    if (m_file.IsOpen()) {
        QMAssert(__FILE__, __LINE__, 1);
        Close();
    }
    platform::FileMode native;
    switch (mode) {
        case kRead: native = platform::FileMode::Read; break;
        case kWrite: native = platform::FileMode::Write; break;
        case kAppend: native = platform::FileMode::Append; break;
        default: QMAssert(__FILE__, __LINE__, 1); return 0;
    }
    m_nBytesInBuffer = 0;
    m_nBufferPosition = 0;
    if (!m_file.Open(WideText(m_strPath), native)) return 0;
    m_nMode = mode;
    return 1;
}

int CQMFile::Close() {
    if (!m_file.IsOpen()) return 0;
    int flushed = Flush();
    bool closed = m_file.Close();
    if (!closed) QMAssert(__FILE__, __LINE__, 1);
    m_nMode = kClosed;
    return flushed && closed ? 1 : 0;
}

int CQMFile::GetLength() {
    if (m_file.IsOpen()) return static_cast<int>(std::max<std::int64_t>(m_file.Size(), 0));
    if (!Open(kRead)) return 0;
    int length = GetLength();
    Close();
    return length;
}

// Write modes write the buffer out; read mode drops the read-ahead, moving the file pointer back
// to the reading position so that no unread byte is skipped.
int CQMFile::Flush() {
    int held = m_nBytesInBuffer;
    int unread = held - m_nBufferPosition;
    m_nBytesInBuffer = 0;
    m_nBufferPosition = 0;
    if (Writing()) return held == 0 || m_file.Write(m_buffer.data(), held) == held ? 1 : 0;
    if (m_nMode == kRead && unread > 0) return m_file.Seek(-unread, platform::SeekOrigin::Current) >= 0 ? 1 : 0;
    return 1;
}

int CQMFile::Commit() { return Flush() && m_file.Sync() ? 1 : 0; }

int CQMFile::Write(const void* bytes, int count) {
    if (!Writing() || count < 0 || (!bytes && count > 0)) return 0;
    const int capacity = static_cast<int>(m_buffer.size());
    if (m_nBytesInBuffer + count >= capacity && !Flush()) return 0;
    if (count > capacity) return m_file.Write(bytes, count) == count ? 1 : 0;
    if (count > 0) std::memcpy(m_buffer.data() + m_nBytesInBuffer, bytes, static_cast<std::size_t>(count));
    m_nBytesInBuffer += count;
    return 1;
}

int CQMFile::WriteBytes(const void* bytes, int count) { return IsOpen() && Write(bytes, count) ? 1 : 0; }

int CQMFile::Read(void* bytes, int count) { return ReadThrough(bytes, count, true); }

int CQMFile::ReadBytes(void* bytes, int count) { return ReadThrough(bytes, count, false); }

// Copies up to count buffered bytes; answers how many.
int CQMFile::TakeBuffered(std::uint8_t*& out, int count) {
    int take = std::min(count, m_nBytesInBuffer - m_nBufferPosition);
    if (take > 0) std::memcpy(out, m_buffer.data() + m_nBufferPosition, static_cast<std::size_t>(take));
    m_nBufferPosition += take;
    out += take;
    return take;
}

// What the buffer holds comes first; the rest is read directly, or through a refilled buffer
// when refill is asked for and the rest fits in it.
int CQMFile::ReadThrough(void* bytes, int count, bool refill) {
    if (m_nMode != kRead || count < 0 || (!bytes && count > 0)) return 0;
    auto* out = static_cast<std::uint8_t*>(bytes);
    int rest = count - TakeBuffered(out, count);
    if (rest == 0) return 1;
    m_nBytesInBuffer = 0;
    m_nBufferPosition = 0;
    if (!refill || rest > static_cast<int>(m_buffer.size())) return m_file.Read(out, rest) == rest ? 1 : 0;
    m_nBytesInBuffer = std::max(m_file.Read(m_buffer.data(), static_cast<int>(m_buffer.size())), 0);
    return TakeBuffered(out, rest) == rest ? 1 : 0;
}

int CQMFile::GetReadingPosition() {
    std::int64_t pointer = m_file.Position();
    if (pointer < 0) return -1;
    if (m_nMode == kRead) return static_cast<int>(pointer - m_nBytesInBuffer + m_nBufferPosition);
    return static_cast<int>(pointer + m_nBytesInBuffer);
}

int CQMFile::Seek(int offset, int origin) {
    if (!m_file.IsOpen() || (origin != 0 && origin != 1)) return -1;
    std::int64_t target = offset;
    if (origin == 1) target += GetReadingPosition();
    if (target < 0) return -1;
    if (m_nMode == kRead) {
        std::int64_t windowStart = m_file.Position() - m_nBytesInBuffer;
        if (target >= windowStart && target <= windowStart + m_nBytesInBuffer) {
            m_nBufferPosition = static_cast<int>(target - windowStart);
            return static_cast<int>(target);
        }
    }
    if (!Flush()) return -1;
    return static_cast<int>(m_file.Seek(target, platform::SeekOrigin::Begin));
}

void CQMFile::SetReadingPosition(int offset, int origin) { Seek(offset, origin); }

void CQMFile::GrowBuffer(int size) {
    m_buffer.resize(static_cast<std::size_t>(std::max(size, m_nBytesInBuffer)));
    m_nBufferPosition = std::min(m_nBufferPosition, m_nBytesInBuffer);
}

std::uint32_t CQMFile::Checksum() {
    if (!m_file.IsOpen() && !Open(kRead)) return 0;
    if (m_nMode != kRead || !Flush() || m_file.Seek(0, platform::SeekOrigin::Begin) < 0) return 0;
    std::uint32_t sum = 0;
    std::vector<std::uint8_t> block(10000);
    for (int n; (n = m_file.Read(block.data(), static_cast<int>(block.size()))) > 0;)
        for (int i = 0; i < n; ++i) sum += block[static_cast<std::size_t>(i)];
    m_file.Seek(0, platform::SeekOrigin::Begin);
    return sum;
}

bool CQMFile::LoadInformation() {
    if (m_bInfoLoaded) return true;
    bool opened = !m_file.IsOpen() && Open(kRead);
    m_bInfoLoaded = m_file.Times(m_info) ? 1 : 0;
    if (opened) Close();
    return m_bInfoLoaded != 0;
}

CQMTime CQMFile::CreationTime() { return LoadInformation() ? CQMTime(m_info.creation) : CQMTime(SYSTEMTIME{}); }
CQMTime CQMFile::LastAccessTime() { return LoadInformation() ? CQMTime(m_info.lastAccess) : CQMTime(SYSTEMTIME{}); }
CQMTime CQMFile::ModifiedTime() { return LoadInformation() ? CQMTime(m_info.lastWrite) : CQMTime(SYSTEMTIME{}); }

int CQMFile::GetFileType() const {
    // The first three letters of the extension count: "jpeg" is a JPG, "html" an HTM.
    static constexpr struct {
        const char16_t* extension;
        FileType type;
    } kTypes[] = {{u"JPG", kTypeJpg}, {u"JPE", kTypeJpg}, {u"HTM", kTypeHtm},
                  {u"AU", kTypeAu},   {u"EXE", kTypeExe}, {u"GIF", kTypeGif}};
    std::u16string path = WideText(m_strPath);
    std::size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos) return kTypeUnknown;
    std::u16string extension(path.substr(dot + 1, 3));
    for (char16_t& c : extension) c = platform::ToUpper(c);
    for (const auto& entry : kTypes)
        if (extension == entry.extension) return entry.type;
    return kTypeUnknown;
}
