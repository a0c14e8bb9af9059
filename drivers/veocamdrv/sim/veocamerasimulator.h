#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "platform/videocodec.h"
#include "tests/support/camerasim/camerasim.h"

namespace qmtest {

class PollingThread;

// A Veo Observer network camera's side of its TCP connection, on a loopback port.
//
// Each message either way is a 16-bit big-endian length counting the whole message, then its
// bytes. The camera answers a login (code 0, the user name and password in 64 bytes each) with
// 139 data bytes: status 4, its connection number at data bytes 7-8 and its table of three modes
// (160, 320 and 640 wide) from data byte 18; a set-mode (code 20) with 11 bytes naming the mode
// set; a start (1), stop (2) and reset (22) with 4 bytes. Between a start and a stop it streams a
// picture every kFrameMs: a picture-start message (type 0, the picture number, the height and
// width at bytes 22-25) and continuations (type 1) that carry its payload, and audio messages
// (type 3) of a 1 kHz tone; each pan or tilt step (code 21) is answered by a step-done (type 4).
class VeoCameraSimulator {
public:
    static constexpr int kFrameMs = 60;
    static constexpr int kConnection = 0x1234;
    static constexpr int kPayloadBytes = 3000;
    static constexpr int kSamplesPerFrame = 480;
    static constexpr std::uint32_t kDwMin = 66000, kDwMax = 1000000;

    struct Received {
        int code;
        std::vector<std::uint8_t> message;  // its length bytes included
    };

    explicit VeoCameraSimulator(std::uint16_t port = 0, const std::string& user = "admin", const std::string& password = "quenlorb");
    ~VeoCameraSimulator();
    VeoCameraSimulator(const VeoCameraSimulator&) = delete;
    VeoCameraSimulator& operator=(const VeoCameraSimulator&) = delete;

    bool Listening() const { return m_listener != platform::kNoSocket; }
    std::uint16_t Port() const { return m_nPort; }

    // Faults: the login answer's status byte and size; pictures whose continuations carry another
    // number; streaming on after a stop; sending nothing at all.
    void SetLoginStatus(int status) { m_nLoginStatus.store(status); }
    void SetLoginSize(int dataBytes) { m_nLoginSize.store(dataBytes); }
    void MismatchPictures(bool on) { m_bMismatch.store(on); }
    void StreamAfterStop(bool on) { m_bStreamAfterStop.store(on); }
    void GoSilent(bool on) { m_bSilent.store(on); }

    std::vector<Received> Messages();
    int Count(int code);
    // The step codes it took, in order.
    std::vector<int> Steps();
    int Connections() const { return m_nConnections.load(); }
    int PicturesSent() const { return m_nPictures.load(); }
    int Width() const { return m_nWidth.load(); }
    std::vector<std::int16_t> ToneSent();

    // A picture's payload as the camera compresses it: its number and a colour, then filler.
    static std::vector<std::uint8_t> Payload(int picture);
    // The colour the test decompressor paints the picture of that payload.
    static CameraColour PayloadColour(int picture);
    // Registers (on) or removes the test decompressor for "XJPG": it paints the picture of the
    // header's size in the colour its payload names, refusing what is not a payload.
    static void RegisterTestDecompressor(bool on);

private:
    void Step();
    void Take(const std::vector<std::uint8_t>& message);
    void Answer(std::vector<std::uint8_t> data);
    void SendPicture();
    void SendAudio();
    void SendBytes(const std::vector<std::uint8_t>& bytes);

    std::string m_user, m_password;
    platform::SocketHandle m_listener = platform::kNoSocket;
    std::uint16_t m_nPort = 0;
    platform::SocketHandle m_link = platform::kNoSocket;
    std::vector<std::uint8_t> m_in;
    bool m_bStreaming = false;
    std::int64_t m_nextFrame = 0;
    int m_nPicture = 0;
    std::atomic<int> m_nLoginStatus{4}, m_nLoginSize{139};
    std::atomic<bool> m_bMismatch{false}, m_bStreamAfterStop{false}, m_bSilent{false};
    std::atomic<int> m_nConnections{0}, m_nPictures{0}, m_nWidth{160};
    std::mutex m_lock;
    std::vector<Received> m_received;
    ToneEncoder m_tone;
    std::unique_ptr<PollingThread> m_thread;
};

}  // namespace qmtest
