#pragma once
#include <array>
#include <cstdint>

// A frame of the Samsung camera network, 9 bytes both ways: A0, the address (FE to the cameras,
// the camera's id from them), the camera id (to them), the command, four data bytes and, to the
// cameras, a checksum.
struct CSCCFrame {
    static constexpr int kLength = 9;
    static constexpr std::uint8_t kStart = 0xA0;
    static constexpr std::uint8_t kToCameras = 0xFE;
    static constexpr std::uint8_t kPositionRequest = 0x50;
    static constexpr std::uint8_t kGoToPosition = 0x10;
    static constexpr std::uint8_t kZoomStep = 0x01;
    static constexpr std::uint8_t kPositionReport = 0x70;
    static constexpr std::uint8_t kZoomOut = 0x20;
    static constexpr std::uint8_t kZoomIn = 0x40;

    std::array<std::uint8_t, kLength> bytes{};

    // A frame to the camera; its checksum is 0xFF less the low byte of the sum of bytes 1 to 7.
    static CSCCFrame ToCamera(int cameraId, std::uint8_t command, std::uint32_t data);
};

// Pan, tilt and zoom in camera units, as a go-to command and a report carry them: pan in the top
// 11 bits, tilt in the next 9, zoom in the low 12.
struct CSCCPosition {
    int pan = 0;
    int tilt = 0;
    int zoom = 0;

    std::uint32_t Packed() const;
    static CSCCPosition Unpacked(std::uint32_t data);
};

// The four data bytes of a frame, most significant first.
std::uint32_t FrameData(const CSCCFrame& frame);
