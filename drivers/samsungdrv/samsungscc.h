#pragma once
#include <array>
#include <cstdint>
#include <mutex>

#include "drivers/samsungdrv/sccframe.h"
#include "varkel/displays/videocontroller.h"
#include "varkel/links/bridgeclient.h"

class CSamsungSCCInterface;

// A Samsung dome (pan, tilt and zoom) or zoom-only camera on the camera network, attached by its
// camera id. The core's moves become go-to commands on the network, each followed by a position
// request; the camera's reports come back through the network and go on to the core in percent.
// Eight presets hold positions in camera units.
class CSamsungSCC : public CVideoController, public CBridgeClient {
public:
    static constexpr int kTypeDome = 20000;
    static constexpr int kTypeZoomOnly = 20001;
    static constexpr int kDomeCapabilities = 1922;
    static constexpr int kZoomOnlyCapabilities = 128;
    static constexpr int kPresets = 8;
    // Camera units: pan 0.2 degree (1800 a full turn), tilt 0.2 degree (450 = 90 degrees), zoom
    // the motor's position from 8 to 3652.
    static constexpr int kPanUnits = 1800;
    static constexpr int kTiltUnits = 450;
    static constexpr int kZoomSpan = 3644;
    // Data saved before this version holds no presets.
    static constexpr int kVersionPresets = 189;

    explicit CSamsungSCC(CSystemComponentDef* def);

    int ConnectionType() override { return 4; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    int MovePanTilt(int panPercent, int tiltPercent) override;
    int MoveToPoint(int dx, int dy, int viewPercent, int) override;
    int MoveZoom(int zoomPercent) override;
    int StepZoom(int out) override;
    int UsePreset(int store, int index) override;

    // A report from the camera: its position now; true when the core wants another.
    bool TakeReport(const CSCCPosition& position);
    CSCCPosition Position();
    CSCCPosition Preset(int index);

private:
    // The network the camera is on, or null when it is on none of this kind.
    CSamsungSCCInterface* Network() const;
    int GoToPercent(int panPercent, int tiltPercent, int zoomPercent);
    int GoTo(const CSCCPosition& position);

    std::mutex m_lock;
    // The last commanded position in percent.
    int m_nPanPercent = 0;
    int m_nTiltPercent = 0;
    int m_nZoomPercent = 0;
    CSCCPosition m_position;
    std::array<std::uint16_t, kPresets> m_presetPan{};
    std::array<std::uint16_t, kPresets> m_presetTilt{};
    std::array<std::uint16_t, kPresets> m_presetZoom{};
};
