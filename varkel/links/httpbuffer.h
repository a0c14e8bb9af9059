#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of an HTTP stream as they come: read from a socket into a buffer of fixed size, then
// cut into the parts of a multipart answer at a marker text, or searched for a marker and dropped
// up to it. Every search stays within the bytes held.
class CHTTPBuffer {
public:
    // The flag says whether the buffer holds a picture stream; it changes nothing yet but the
    // name in a trace.
    CHTTPBuffer(int size, int flag);

    const std::uint8_t* Data() const { return m_data.data(); }
    int NBytes() const { return m_nBytes; }
    int Size() const { return static_cast<int>(m_data.size()); }
    bool Full() const { return m_nBytes == Size(); }

    // What waits on the socket, as much as fits: the bytes read, 0 when none wait (or none fit),
    // negative when the link failed or the peer closed it.
    int ReadFrom(int socket);
    // Bytes from elsewhere (a recorded stream), as much as fits: the count taken.
    int Append(const std::uint8_t* bytes, int n);
    // The length of the first whole part: from the first marker up to the next one. 0 while there
    // is no second marker. PartStart is where that part begins.
    int FindBoundary(const char* text, int length);
    const std::uint8_t* PartStart() const { return m_data.data() + m_nPartStart; }
    // Drops the part that FindBoundary found, with what came before it.
    void ResetBoundary(int length);
    // Drops what comes before the first marker: true when the buffer now starts at it. Without a
    // marker only a tail that may be its beginning is kept.
    bool AlignBoundary(const char* text, int length);
    // Adds the last n bytes that came into the other buffer, dropping the oldest held when they
    // would not fit.
    void CopyFrom(const CHTTPBuffer& from, int n);
    void RemoveData(int n);
    void Reset();

    // The JPEG picture in the bytes: from its start of image through its end of image, walking
    // its segments so that bytes after the picture (another part) never count. False when there
    // is no whole picture.
    static bool FindJPEG(const std::uint8_t* bytes, int length, int* start, int* size);
    // The first place of the text in the bytes from `from` on, or -1.
    static int Find(const std::uint8_t* bytes, int length, const char* text, int textLength, int from = 0);

private:
    std::vector<std::uint8_t> m_data;
    int m_nBytes = 0;
    int m_nPartStart = 0;
};
