// An internet radio station's stream server on loopback, on a FakeHttpServer: it takes a
// listener's request for its mount, answers with an ICY header and streams the MP3 frames it was
// given, over and over. When the listener asks with "Icy-MetaData: 1" and the station sends
// metadata, a metadata block follows every interval of audio bytes: its length byte (× 16) and a
// StreamTitle text, or the length byte 0 when the block has no title; a station may also send its
// metadata unasked. The answer can be scripted to fail: a header without "OK", a header that never
// ends, a stall or a close after so many audio bytes, garbage after every so many frames. Like a
// real station it can send its frames no faster than they play.
#pragma once
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fakehttpserver.h"

namespace qmtest {

class IcyRadioServer {
public:
    enum class Header {
        Ok,               // "ICY 200 OK" with the station's lines
        WithoutMetadata,  // "ICY 200 OK" without "icy-metaint", and no metadata blocks
        WithoutOk,        // a refusal, then the link closes
        Endless,          // "ICY 200 OK" and header lines that never end
        MetadataUnasked,  // "ICY 200 OK" with "icy-metaint", and metadata blocks asked or not
    };

    // The station's frames (a whole MP3 file of constant-bit-rate frames) and the metadata
    // interval it announces.
    explicit IcyRadioServer(std::string mp3, int metaInterval = 8192, std::string mount = "/stream");

    void SetHeader(Header header);
    // The StreamTitle texts of the metadata blocks in turn, the last one repeated; an empty text
    // is a block with the length byte 0. Without titles every block is empty. Listeners playing
    // take the new titles from their next block on.
    void SetTitles(std::vector<std::string> titles);
    // After so many audio bytes (metadata not counted) the stream stops, the link kept open; or
    // the link closes. -1: never.
    void StallAfter(long bytes);
    void CloseAfter(long bytes);
    // The bytes put after every so many frames (0: none).
    void GarbageAfterFrames(int frames, std::string garbage);
    // Each listener's frames go out no faster than they play (real time), after a head start of
    // so many seconds of them; otherwise as fast as the listener takes them.
    void PlayInRealTime(int headStartSeconds);

    // "127.0.0.x:port" and the address a station's playlist names, "127.0.0.x:port/mount".
    std::string Address() const { return m_server.Address(); }
    std::string StreamAddress() const { return Address() + m_mount; }
    int MetaInterval() const { return m_nMetaInterval; }
    // The whole requests so far, in the order they came.
    std::vector<std::string> Requests();
    // The lines of a request (without CR LF), up to the blank line.
    static std::vector<std::string> Lines(const std::string& request);
    // The station's frames, split as a listener must find them.
    const std::vector<std::string>& Frames() const { return m_frames; }
    // The length of the MPEG audio frame whose header starts the bytes, or 0 when they start
    // no frame.
    static std::size_t FrameLength(const unsigned char* bytes, std::size_t n);

private:
    struct CScript {
        Header header = Header::Ok;
        long stallAfter = -1;
        long closeAfter = -1;
        int garbageEvery = 0;
        std::string garbage;
        int headStartSeconds = -1;  // -1: not in real time
    };
    class CListener;
    std::optional<FakeHttpServer::Reply> Answer(const std::string& request);
    // The StreamTitle of a listener's block (counted from 0).
    std::string Title(std::size_t block);

    const std::string m_mount;
    const int m_nMetaInterval;
    std::vector<std::string> m_frames;
    std::mutex m_mutex;  // guards the script, the titles and the requests, which the server's thread reads
    CScript m_script;
    std::vector<std::string> m_titles;
    std::vector<std::string> m_requests;
    FakeHttpServer m_server;
};

}  // namespace qmtest
