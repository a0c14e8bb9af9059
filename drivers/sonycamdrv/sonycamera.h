#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "drivers/sonycamdrv/sonycamstream.h"
#include "varkel/displays/networkcamera.h"
#include "varkel/runtime/qmtimer.h"

// A Sony SNC network camera over HTTP (types 8011, 8012, 8013, 8018). While someone watches, a
// worker holds one connection to the camera's picture stream, whose parts carry the JPEG
// pictures, the camera's position and, where the model has sound, G.726 parts; the pictures go
// to the viewers from the core's idle loop. Pan, tilt, zoom, presets and the picture size are
// one-shot POSTs, each sent on a short thread of its own. The login is the component's setting.
class CSonyCamera : public CNetworkCamera, private CSonyCamStream::Receiver {
public:
    static constexpr int kRZ25N = 8011;
    static constexpr int kRZ30N = 8012;
    static constexpr int kP1 = 8013;
    static constexpr int kRZ50N = 8018;
    static constexpr std::uint32_t kRecentMs = 1500;
    static constexpr int kZoomStep = 1024;
    static constexpr int kMaxZoom = 16384;
    static constexpr int kPresets = 8;
    static constexpr const char* kWorkerName = "SonyStart";

    explicit CSonyCamera(CSystemComponentDef* def);
    ~CSonyCamera() override;

    // The capability word of a model (0 for a type that is none).
    static int CapabilityWord(int type);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    int MoveFrame(int x, int y, int w, int h) override;
    int MoveAbs(int x, int y) override;
    int ZoomInOut(int out) override;
    int ZoomAbs(int percent) override;
    int PresetControl(int save, int index) override;

    // The stream request on the worker's socket.
    int SendStreamRequest(int socket);
    // The present position in camera units.
    int Pan() const { return m_nPan.load(); }
    int Tilt() const { return m_nTilt.load(); }
    int Zoom() const { return m_nZoom.load(); }
    void SetZoomUnits(int zoom) { m_nZoom.store(zoom); }
    int PresetPan(int i) const { return m_presetPan[i]; }


protected:
    int ThreadProcedure() override;
    int RecentFlag() override { return m_constructed.Elapsed() < kRecentMs ? 1 : 0; }

private:
    void OnPicturePart(const std::uint8_t* part, int length) override;
    void OnPCM(const std::uint8_t* pcm, int bytes) override { AddAudioData(pcm, bytes); }

    // Requests (sonycamrequests.cpp).
    std::string PostHeader(int bodyLength, bool login) const;
    CCameraHTTPCommand* PtzCommand(const std::string& body, bool login = false) const;
    CCameraHTTPCommand* ResolutionCommand(int width) const;
    void SendZoom();
    void SendPanTilt(int pan, int tilt, CCameraHTTPCommand* then, const char* threadName);

    CSonyCamStream m_stream;
    std::atomic<int> m_nPan{0}, m_nTilt{0}, m_nZoom{0};
    int m_presetPan[kPresets] = {};
    int m_presetTilt[kPresets] = {};
    int m_presetZoom[kPresets] = {};
    CQMTimer m_constructed;
};
