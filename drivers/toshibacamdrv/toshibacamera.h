#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "varkel/displays/networkcamera.h"
#include "varkel/links/httpbuffer.h"

// A Toshiba IK-WB network camera over HTTP, as the camera's own web viewer speaks to it. The
// IK-WB11A (8010) is polled for one picture at a time; its picture size is set through an
// administrator login and a form post, and it is moved to the points of a grid, all by its
// worker. The IK-WB21A and IK-WB15A (8014, 8017) send one stream of pictures split at
// "_getstream.cgi..." and a second of WAVE sound parts; their size, moves, zoom and presets go on
// short named threads. Their requests carry the camera's cookies, which hold the login.
class CToshibaCamera : public CNetworkCamera {
public:
    static constexpr int kWB11A = 8010;
    static constexpr int kWB21A = 8014;
    static constexpr int kWB15A = 8017;
    static constexpr char kMarker[] = "_getstream.cgi...";
    static constexpr int kBufferBytes = 150000;
    static constexpr int kWarnBytes = 100000;
    static constexpr std::uint32_t kNoPictureMs = 250;
    static constexpr const char* kWorkerName = "ToshStart";

    explicit CToshibaCamera(CSystemComponentDef* def);
    ~CToshibaCamera() override;

    // The capability word of a model (0 for a type that is none).
    static int CapabilityWord(int type);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    int MoveFrame(int x, int y, int w, int h) override;
    int ZoomInOut(int out) override;
    int PresetControl(int save, int index) override;

    // The audio part parser: a WAVE part's samples to the viewers; 1 when it held some.
    int ProcessAudioPart(const std::uint8_t* part, int length);

    // The IK-WB11A's grid point of an offset in percent, and the other models' direct-move number.
    static int GridPoint(int offset);
    static int DirectMoveNumber(int x, int y);
    // The id of the last administrator login (IK-WB11A), and the picture size still to set (-1: none).
    const std::string& AdminLoginId() const { return m_loginId; }
    int PendingSize() const { return m_nPendingSize.load(); }

protected:
    int ThreadProcedure() override;
    // Cookies and the credentials in the sound request's path are masked too.
    std::string MaskedText(const std::string& text) override;

private:
    bool Streams() const { return ComponentType() == kWB21A || ComponentType() == kWB15A; }
    int PollingBody();
    int StreamBody();
    // One pass over a stream's buffer: each part cut at the marker goes to take. False when no
    // marker came in more than kWarnBytes.
    template <typename Take>
    bool TakeParts(CHTTPBuffer& buffer, Take take);

    // Requests (toshibarequests.cpp).
    std::string AddressText() const;
    std::string CredentialText(const std::string& base64) const;
    std::string UserText() { return CredentialText(Base64Username()); }
    std::string PasswordText() { return CredentialText(Base64Password()); }
    std::string Cookie(bool longForm);
    const std::string& PictureRequest();
    // The IK-WB11A's login: its login id, or "".
    std::string Login();
    bool PostPictureSize(int mode);
    void SendDirectCommand(const std::string& command);
    int SendVideoRequest(int socket);
    int SendAudioRequest(int socket);
    void SendCommand(const std::string& text, const char* threadName);

    std::string m_loginId;
    std::string m_pictureRequest;
    std::atomic<int> m_nPendingSize{-1};
    std::atomic<int> m_nPendingX{-1}, m_nPendingY{-1};
};
