#pragma once
#include <string>

class CSMS3Interface;

// Work the media-server link runs on its socket between documents, one at a time.
class CSMS3Job {
public:
    virtual ~CSMS3Job() = default;
    // 0 when the connection failed on the way.
    virtual int DoProc(CSMS3Interface& port, int socket) = 0;
};

// Reads the server's track and playlist totals; a change of either makes the browse lists stale.
class CSMS3PingDBCounts : public CSMS3Job {
public:
    int DoProc(CSMS3Interface& port, int socket) override;
};

class CSMS3Stream;

// Fetches the album picture of a stream from the server's web server into a local file, then
// tells the panel that asked (request id and its two texts) that it is there.
class CSMS3GetAlbumArt : public CSMS3Job {
public:
    CSMS3GetAlbumArt(CSMS3Stream* stream, std::string file, int requestId, std::string first, std::string second,
                     std::string path)
        : m_pStream(stream), m_file(std::move(file)), m_nRequestId(requestId), m_first(std::move(first)),
          m_second(std::move(second)), m_path(std::move(path)) {}
    int DoProc(CSMS3Interface& port, int socket) override;

    // The server path as it may stand in an address: bytes other than letters, digits, "/" and
    // "-._~" percent-encoded; empty for a path with a line break or none.
    static std::string EncodePath(const std::string& path);

private:
    CSMS3Stream* m_pStream;
    std::string m_file;
    int m_nRequestId;
    std::string m_first;
    std::string m_second;
    std::string m_path;
};
