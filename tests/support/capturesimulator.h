#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/devicefile.h"
#include "platform/surface.h"

namespace platform {
class Display;
}

namespace qmtest {

// The video-capture driver's side ("QMV1:"): it is handed three capture buffers by their
// physical addresses, which it finds on the display, and while capturing it writes a numbered
// test frame into the next buffer at each poll, answering that buffer's index. Every call but
// the polls is logged in order; any call can be made to fail, and the polls to find no frame.
class CaptureSimulator : public platform::DeviceFile {
public:
    static constexpr std::uint32_t kSetBuffers = 0x222150;
    static constexpr std::uint32_t kStart = 0x222154;
    static constexpr std::uint32_t kPoll = 0x222158;
    static constexpr std::uint32_t kStop = 0x222160;
    static constexpr std::uint32_t kPictureMode = 0x222164;

    struct Call {
        std::uint32_t code;
        std::int32_t value;  // the picture mode; 0 for the other calls
        bool operator==(const Call&) const = default;
    };

    explicit CaptureSimulator(platform::Display* display) : m_pDisplay(display) {}

    bool IoControl(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                   std::size_t* returned) override;

    std::vector<Call> Calls() const;
    std::vector<std::uint32_t> Addresses() const;
    int Frames() const;
    void Fail(std::uint32_t code, bool fail = true);
    void SetNoFrames(bool none);
    // The flat grey of frame n.
    static platform::Yuv FrameColour(int frame);

private:
    bool Poll(void* out, std::size_t outSize, std::size_t* returned);

    mutable std::mutex m_mutex;
    platform::Display* m_pDisplay;
    std::vector<Call> m_calls;
    std::vector<std::uint32_t> m_addresses;
    std::vector<std::shared_ptr<platform::Surface>> m_buffers;
    std::vector<std::uint32_t> m_failing;
    bool m_bCapturing = false;
    bool m_bNoFrames = false;
    int m_nFrames = 0;
};

}  // namespace qmtest
