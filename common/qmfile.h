#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"
#include "common/qmtime.h"
#include "common/qmtypes.h"
#include "platform/diskfile.h"

class CQMMSG;

// A file with a read/write buffer and typed reads and writes in the encodings of the message
// records, so that records and values can be stored and read back. Every operation answers 1 on
// success and 0 on failure.
class CQMFile {
public:
    static constexpr int kDefaultBufferSize = 5000;
    // A stored string longer than this is skipped whole and read as the empty string.
    static constexpr int kMaxStoredString = 25000;

    enum OpenMode { kClosed = 0, kRead = 1, kWrite = 2, kAppend = 3 };
    enum FileType { kTypeUnknown = 0, kTypeJpg = 1, kTypeHtm = 2, kTypeAu = 3, kTypeExe = 4, kTypeGif = 5 };

    explicit CQMFile(const CQMString& path);
    CQMFile(const CQMString& path, int bufferSize);
    CQMFile(const CQMFile&) = delete;
    CQMFile& operator=(const CQMFile&) = delete;
    virtual ~CQMFile();

    // The file size; a closed file is opened for reading, measured and closed again (0 when it
    // cannot be opened).
    virtual int GetLength();
    // Mode 1 reads an existing file, 2 writes a new one (replacing it), 3 appends (opened or
    // created, positioned at the end). Share mode and attributes mean nothing on this platform.
    virtual int Open(int mode, int unused = 0, int shareMode = 0, int attributes = 128);
    virtual int Read(void* bytes, int count);
    virtual int IsOpen();
    virtual int Write(const void* bytes, int count);

    const CQMString& GetPath() const { return m_strPath; }
    int Exists();
    int Close();
    int ReadBytes(void* bytes, int count);
    int WriteBytes(const void* bytes, int count);
    int Flush();
    int Commit();  // flushes, then has the platform write its own buffers to the disk

    // Origin 0 counts from the start, 1 from the present position. Seek answers the new
    // position or -1.
    int Seek(int offset, int origin);
    void SetReadingPosition(int offset, int origin = 0);
    int GetReadingPosition();

    int ReadByte(std::uint8_t& value);
    int ReadWORD(std::uint16_t& value);
    int ReadShort(std::int16_t& value);
    int ReadInt(std::int32_t& value);
    int ReadDWORD(std::uint32_t& value);
    int ReadUINT(unsigned int& value);
    int ReadString(CQMString& text);
    int ReadTime(CQMTime& time);
    int ReadTimeSpan(CQMTimeSpan& span);
    int ReadRect(RECT& rect);
    int ReadMSG(CQMMSG& record);

    int WriteByte(std::uint8_t value);
    int WriteWORD(std::uint16_t value);
    int WriteShort(std::int16_t value);
    int WriteInt(std::int32_t value);
    int WriteDWORD(std::uint32_t value);
    int WriteUINT(unsigned int value);
    int WriteString(const CQMString& text);
    // UTF-16 text that has an 8-bit form is stored as 8-bit text.
    int WriteCharString(const CQMString& text);
    int WriteTime(const CQMTime& time);
    int WriteTimeSpan(const CQMTimeSpan& span);
    int WriteRect(const RECT& rect);
    int WriteMSG(CQMMSG* record);

    // From the file's information, loaded once (a closed file is opened for it and closed again).
    CQMTime CreationTime();
    CQMTime LastAccessTime();
    CQMTime ModifiedTime();

    int GetFileType() const;
    // The buffer becomes size bytes, never fewer than it holds.
    void GrowBuffer(int size);
    // The sum of all bytes of the file as unsigned values; leaves the file open at its start.
    std::uint32_t Checksum();

private:
    bool Writing() const { return m_nMode == kWrite || m_nMode == kAppend; }
    int ReadThrough(void* bytes, int count, bool refill);
    int TakeBuffered(std::uint8_t*& out, int count);
    bool Skip(int count);
    bool LoadInformation();

    CQMString m_strPath;
    platform::DiskFile m_file;
    int m_bInfoLoaded = 0;
    platform::FileTimes m_info{};
    std::vector<std::uint8_t> m_buffer;
    int m_nBytesInBuffer = 0;
    int m_nBufferPosition = 0;
    int m_nMode = kClosed;
};
