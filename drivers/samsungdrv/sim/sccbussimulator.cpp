#include "drivers/samsungdrv/sim/sccbussimulator.h"

#include <algorithm>
#include <cstdint>

#include "tests/support/hexpairs.h"

namespace qmtest {

namespace {

constexpr std::size_t kFrameLength = 9;

std::uint8_t At(const std::string& frame, std::size_t i) { return static_cast<std::uint8_t>(frame[i]); }

std::uint32_t Data(const std::string& frame) {
    return static_cast<std::uint32_t>(At(frame, 4)) << 24 | static_cast<std::uint32_t>(At(frame, 5)) << 16 |
           static_cast<std::uint32_t>(At(frame, 6)) << 8 | At(frame, 7);
}

std::uint8_t Checksum(const std::string& frame) {
    unsigned sum = 0;
    for (std::size_t i = 1; i < kFrameLength - 1; ++i) sum += At(frame, i);
    return static_cast<std::uint8_t>(0xFF - (sum & 0xFF));
}

int StepToward(int value, int target, int step) { return value < target ? std::min(value + step, target) : std::max(value - step, target); }

}  // namespace

int SCCBusSimulator::Count(int cameraId, int command) const {
    const auto found = m_counts.find({cameraId, command});
    return found == m_counts.end() ? 0 : found->second;
}

std::string SCCBusSimulator::Report(int cameraId, int pan, int tilt, int zoom) {
    const std::uint32_t data = static_cast<std::uint32_t>(pan & 0x7FF) << 21 | static_cast<std::uint32_t>(tilt & 0x1FF) << 12 |
                               static_cast<std::uint32_t>(zoom & 0xFFF);
    std::string frame{'\xA0', static_cast<char>(cameraId), '\0', '\x70', static_cast<char>(data >> 24), static_cast<char>(data >> 16),
                      static_cast<char>(data >> 8), static_cast<char>(data), '\0'};
    frame[8] = static_cast<char>(Checksum(frame));
    return frame;
}

std::string SCCBusSimulator::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    while (!m_pending.empty()) {
        if (At(m_pending, 0) != 0xA0) {
            m_pending.erase(0, 1);
            continue;
        }
        if (m_pending.size() < kFrameLength) break;
        const std::string frame = m_pending.substr(0, kFrameLength);
        m_pending.erase(0, kFrameLength);
        out += Answer(frame);
    }
    return out;
}

std::string SCCBusSimulator::Answer(const std::string& frame) {
    frames.push_back(HexRun(frame));
    if (At(frame, 1) != 0xFE || Checksum(frame) != At(frame, 8)) {
        ++badSums;
        return {};
    }
    const int id = At(frame, 2);
    ++m_counts[{id, At(frame, 3)}];
    const auto found = cameras.find(id);
    if (found == cameras.end()) return {};
    Camera& camera = found->second;
    const std::uint32_t data = Data(frame);
    switch (At(frame, 3)) {
    case 0x50:
        if (camera.silent) return {};
        return noise + Report(id, camera.pan, camera.tilt, camera.zoom);
    case 0x10:
        camera.targetPan = static_cast<int>(data >> 21);
        camera.targetTilt = static_cast<int>((data >> 12) & 0x1FF);
        camera.targetZoom = static_cast<int>(data & 0xFFF);
        break;
    case 0x01:
        camera.targetZoom = std::clamp(camera.zoom + (At(frame, 4) == 0x20 ? -kZoomStep : kZoomStep), 8, 3652);
        break;
    default:
        break;
    }
    return {};
}

std::string SCCBusSimulator::Due() {
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastStep < kStepTime) return {};
    m_lastStep = now;
    for (auto& [id, camera] : cameras) {
        camera.pan = StepToward(camera.pan, camera.targetPan, kPanStep);
        camera.tilt = StepToward(camera.tilt, camera.targetTilt, kTiltStep);
        camera.zoom = StepToward(camera.zoom, camera.targetZoom, kZoomStep);
    }
    return {};
}

}  // namespace qmtest
