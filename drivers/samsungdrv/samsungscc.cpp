#include "drivers/samsungdrv/samsungscc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/qmfile.h"
#include "drivers/samsungdrv/samsungsccinterface.h"
#include "drivers/samsungdrv/zoomtable.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/system/system.h"

namespace {

constexpr int kPresetBytes = CSamsungSCC::kPresets * 2;
// How far a picked point turns the head at 1x: the lens's half angles over the picture's half.
constexpr double kPanPerPoint = 0.41233403578366035 * 0.02;
constexpr double kTiltPerPoint = 0.421060682043632 * 0.02;
// Above this tilt the head looks down past the horizon, where the move folds back.
constexpr double kFoldTilt = 200;

double Radians(int units) { return units * std::numbers::pi / 900; }
double Units(double radians) { return radians * 900 / std::numbers::pi; }
double Wrapped(double units) {
    while (units > CSamsungSCC::kPanUnits) units -= CSamsungSCC::kPanUnits;
    while (units < 0) units += CSamsungSCC::kPanUnits;
    return units;
}

}  // namespace

CSamsungSCC::CSamsungSCC(CSystemComponentDef* def) : CVideoController(def) {
    m_nCapabilities = def && def->TypeID() == kTypeDome ? kDomeCapabilities : kZoomOnlyCapabilities;
}

int CSamsungSCC::ReadData(CQMFile* file, int version) {
    if (!CSystemComponent::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    if (version < kVersionPresets) return 1;
    std::lock_guard<std::mutex> lock(m_lock);
    return file->ReadBytes(m_presetPan.data(), kPresetBytes) && file->ReadBytes(m_presetTilt.data(), kPresetBytes) &&
                   file->ReadBytes(m_presetZoom.data(), kPresetBytes)
               ? 1
               : 0;
}

int CSamsungSCC::WriteData(CQMFile* file, int version) {
    if (!CSystemComponent::WriteData(file, version) || !WriteClientData(file, version)) return 0;
    std::lock_guard<std::mutex> lock(m_lock);
    return file->WriteBytes(m_presetPan.data(), kPresetBytes) && file->WriteBytes(m_presetTilt.data(), kPresetBytes) &&
                   file->WriteBytes(m_presetZoom.data(), kPresetBytes)
               ? 1
               : 0;
}

CSamsungSCCInterface* CSamsungSCC::Network() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CSamsungSCCInterface*>(bridge->DeviceInterface()) : nullptr;
}

CSCCPosition CSamsungSCC::Position() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_position;
}

CSCCPosition CSamsungSCC::Preset(int index) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto i = static_cast<std::size_t>(std::clamp(index, 0, kPresets - 1));
    return {m_presetPan[i], m_presetTilt[i], m_presetZoom[i]};
}

bool CSamsungSCC::TakeReport(const CSCCPosition& position) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_position = position;
    }
    return NotifyPosition(position.pan * 100 / kPanUnits, position.tilt * 100 / kTiltUnits, (position.zoom - scczoom::kMinPosition) * 100 / kZoomSpan) != 0;
}

int CSamsungSCC::GoTo(const CSCCPosition& position) {
    CSamsungSCCInterface* network = Network();
    if (!network) return 0;
    network->QueueGoTo(DeviceNetID(), position);
    return 1;
}

int CSamsungSCC::GoToPercent(int panPercent, int tiltPercent, int zoomPercent) {
    return GoTo({panPercent * kPanUnits / 100, tiltPercent * kTiltUnits / 100, zoomPercent * kZoomSpan / 100 + scczoom::kMinPosition});
}

int CSamsungSCC::MovePanTilt(int panPercent, int tiltPercent) {
    if (!Network()) return 0;
    int zoom = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nPanPercent = panPercent;
        m_nTiltPercent = tiltPercent;
        zoom = m_nZoomPercent;
    }
    return GoToPercent(panPercent, tiltPercent, zoom);
}

int CSamsungSCC::MoveZoom(int zoomPercent) {
    if (!Network()) return 0;
    int pan = 0;
    int tilt = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nZoomPercent = zoomPercent;
        pan = m_nPanPercent;
        tilt = m_nTiltPercent;
    }
    return GoToPercent(pan, tilt, zoomPercent);
}

int CSamsungSCC::StepZoom(int out) {
    CSamsungSCCInterface* network = Network();
    if (!network) return 0;
    if (ComponentType() == kTypeZoomOnly) {
        network->QueueZoomStep(DeviceNetID(), out != 0);
        return 1;
    }
    CSCCPosition position = Position();
    const double magnification = scczoom::Magnification(position.zoom);
    position.zoom = scczoom::Position(out ? std::max(magnification - 1, scczoom::kMinMagnification)
                                          : std::min(magnification + 1, scczoom::kMaxMagnification));
    return GoTo(position);
}

int CSamsungSCC::UsePreset(int store, int index) {
    if (!Network() || index < 0 || index >= kPresets) return 0;
    if (!store) return GoTo(Preset(index));
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto i = static_cast<std::size_t>(index);
        m_presetPan[i] = static_cast<std::uint16_t>(m_position.pan);
        m_presetTilt[i] = static_cast<std::uint16_t>(m_position.tilt);
        m_presetZoom[i] = static_cast<std::uint16_t>(m_position.zoom);
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

int CSamsungSCC::MoveToPoint(int dx, int dy, int viewPercent, int) {
    if (!Network()) return 0;
    const CSCCPosition now = Position();
    const double pan = Radians(now.pan);
    const double magnification = scczoom::Magnification(now.zoom);
    const double azimuth = pan + kPanPerPoint * dx / magnification;
    const double elevation = std::max(Radians(now.tilt) + kTiltPerPoint * dy / magnification, 0.0);
    const double u = 1 - std::cos(elevation);
    const double x = std::cos(azimuth) - u * std::cos(pan);
    const double y = std::sin(azimuth) - u * std::sin(pan);
    CSCCPosition target = now;
    target.pan = static_cast<int>(Wrapped(Units(std::atan2(y, x))));
    target.tilt = static_cast<int>(Wrapped(Units(elevation)));
    if (target.tilt > kFoldTilt) {
        // Past the nadir the arcsine's argument can round above 1.
        target.tilt = kTiltUnits - static_cast<int>(Units(std::asin(std::min(std::sqrt(x * x + y * y), 1.0))));
        if (target.tilt > kTiltUnits) target.tilt = 2 * kTiltUnits - target.tilt;
    }
    if (viewPercent > 0) target.zoom = scczoom::Position(magnification * 100 / viewPercent);
    return GoTo(target);
}
