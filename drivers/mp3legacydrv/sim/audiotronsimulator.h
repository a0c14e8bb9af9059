// Simulated device: an AudioTron network player at its own loopback address (127.0.0.x). Its web
// server takes each command page request on a connection of its own and checks the request's
// Basic authorization against its password; the status page reports the state and volume the
// test sets. After "apiqfile.asp" queued a stream URL, "Play" makes it connect from its own
// address to that URL, send its request and read the answer's header, then the MP3 bytes with
// their title blocks, which it takes apart at the interval the header announces.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/pollingthread.h"
#include "tests/support/requestlog.h"

namespace qmtest {

class AudioTronSimulator {
public:
    explicit AudioTronSimulator(std::uint8_t lastByte, const std::string& password = "tovla");
    ~AudioTronSimulator();

    bool IsOpen() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    std::string Host() const { return m_server.Host(); }

    // The status page's "State" (as the device writes it, "" for none) and "CurrVolume".
    void SetState(const std::string& state);
    void SetVolume(int decibels);
    // Each status reply is padded with that many more bytes of text.
    void SetStatusPadding(int bytes);
    // The server takes connections but answers nothing.
    void SetSilent(bool silent);
    // Every request as it came, byte for byte, and its request line, in order (real time, bounded).
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_requests.WaitForNext(request, ms); }
    bool WaitForLine(std::string* line, int ms = 5000) { return m_lines.WaitForNext(line, ms); }
    // Requests refused for a wrong password.
    int Refused() const { return m_nRefused.load(); }

    // The stream: whether it is connected, what the device's request got back, the MP3 bytes, the
    // titles and the audio offset at which each block came.
    bool Streaming() const { return m_bStreaming.load(); }
    std::string StreamAnswer();
    std::vector<std::uint8_t> Audio();
    std::vector<std::string> Titles();
    std::vector<std::size_t> BlockOffsets();
    // Bytes of a block that was not the length byte, text and zeros it should be.
    int BadBlocks() const { return m_nBadBlocks.load(); }
    // The device stops reading its stream (its buffer is full), or reads again.
    void StopReading(bool stop) { m_bStopReading.store(stop); }
    // The user's keys on the device: its status reports them from then on.
    void UserPause() { SetState("Paused"); }
    void UserStop();
    void UserPlay() { SetState("Playing"); }

private:
    std::optional<FakeHttpServer::Reply> Answer(const std::string& request);
    void Step();
    void Connect();
    void Read();
    void Take(const std::uint8_t* bytes, int n);
    void CloseStream();

    std::string m_authorization;
    FakeHttpServer m_server;
    std::uint8_t m_nLastByte;
    RequestLog<std::string> m_requests;
    RequestLog<std::string> m_lines;
    std::atomic<int> m_nRefused{0};

    std::mutex m_mutex;  // guards what follows, up to the thread
    std::string m_state = "Stopped";
    int m_nVolume = 0;
    int m_nPadding = 0;
    bool m_bSilent = false;
    std::string m_queued;     // the stream URL
    bool m_bConnect = false;  // Play asked for it
    bool m_bDrop = false;
    std::string m_answer;
    std::vector<std::uint8_t> m_audio;
    std::vector<std::string> m_titles;
    std::vector<std::size_t> m_blockOffsets;

    // The stream reader's own state, on its thread.
    platform::SocketHandle m_stream = platform::kNoSocket;
    std::string m_header;
    bool m_bHeaderDone = false;
    int m_nMetaInterval = 0;
    int m_nToBlock = 0;
    // Audio bytes until the next block; of a block being read, the bytes still to come (-1: none).
    int m_nBlockLeft = -1;
    std::string m_block;
    std::atomic<bool> m_bStreaming{false};
    std::atomic<bool> m_bStopReading{false};
    std::atomic<int> m_nBadBlocks{0};
    std::unique_ptr<PollingThread> m_pThread;
};

}  // namespace qmtest
