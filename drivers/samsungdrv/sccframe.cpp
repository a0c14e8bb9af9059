#include "drivers/samsungdrv/sccframe.h"

CSCCFrame CSCCFrame::ToCamera(int cameraId, std::uint8_t command, std::uint32_t data) {
    CSCCFrame frame;
    frame.bytes = {kStart, kToCameras, static_cast<std::uint8_t>(cameraId), command, static_cast<std::uint8_t>(data >> 24),
                   static_cast<std::uint8_t>(data >> 16), static_cast<std::uint8_t>(data >> 8), static_cast<std::uint8_t>(data)};
    unsigned sum = 0;
    for (int i = 1; i < kLength - 1; ++i) sum += frame.bytes[static_cast<std::size_t>(i)];
    frame.bytes[kLength - 1] = static_cast<std::uint8_t>(0xFF - (sum & 0xFF));
    return frame;
}

std::uint32_t CSCCPosition::Packed() const {
    const auto byte = [](int value) { return static_cast<std::uint32_t>(value & 0xFF); };
    return byte(pan >> 3) << 24 | byte(pan << 5 | ((tilt >> 4) & 0x1F)) << 16 | byte(tilt << 4 | ((zoom >> 8) & 0x0F)) << 8 |
           byte(zoom);
}

CSCCPosition CSCCPosition::Unpacked(std::uint32_t data) {
    return {static_cast<int>(data >> 21), static_cast<int>((data >> 12) & 0x1FF), static_cast<int>(data & 0xFFF)};
}

std::uint32_t FrameData(const CSCCFrame& frame) {
    std::uint32_t data = 0;
    for (int i = 4; i < 8; ++i) data = data << 8 | frame.bytes[static_cast<std::size_t>(i)];
    return data;
}
