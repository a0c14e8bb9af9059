/*
 * Answers the capture driver's control codes as a small state machine over three display surfaces.
 * kSetBuffers turns addresses into surfaces, kStart needs three of them, polls then paint them in
 * turn, and kStop lets them go, so another kSetBuffers must come before the next kStart. One mutex
 * guards the state, so a test can read the log or switch failures while another thread polls.
 */
#include "tests/support/capturesimulator.h"

#include <algorithm>
#include <cstring>

#include "platform/display.h"

namespace qmtest {

bool CaptureSimulator::IoControl(std::uint32_t code, const void* in, std::size_t inSize, void* out,
                                 std::size_t outSize, std::size_t* returned) {
    std::lock_guard lock(m_mutex);
    if (returned) *returned = 0;
    // Polls branch off before the log, and one set to fail returns false without painting or
    // counting a frame.
    if (code == kPoll) return std::find(m_failing.begin(), m_failing.end(), code) == m_failing.end() &&
                              Poll(out, outSize, returned);
    std::int32_t value = 0;
    if (code == kPictureMode && in && inSize >= 4) std::memcpy(&value, in, 4);
    m_calls.push_back({code, value});
    if (std::find(m_failing.begin(), m_failing.end(), code) != m_failing.end()) return false;
    switch (code) {
        case kSetBuffers: {
            if (!in || inSize < 12) return false;
            std::uint32_t addresses[3];
            std::memcpy(addresses, in, 12);
            m_addresses.assign(addresses, addresses + 3);
            m_buffers.clear();
            // A lookup that fails partway leaves fewer than three buffers, which kStart then
            // refuses; m_addresses still keeps what was asked for.
            for (std::uint32_t a : m_addresses) {
                std::shared_ptr<platform::Surface> buffer = m_pDisplay->FindSurfaceAt(a);
                if (!buffer || buffer->Format() != platform::PixelFormat::Yv16) return false;
                m_buffers.push_back(std::move(buffer));
            }
            return true;
        }
        case kStart:
            if (m_buffers.size() != 3) return false;
            m_bCapturing = true;
            return true;
        case kStop:
            m_bCapturing = false;
            m_buffers.clear();  // the buffers are the display's again
            return true;
        case kPictureMode: return inSize >= 4;
        default: return false;
    }
}

// Runs under the lock IoControl holds, so it must not lock m_mutex again. With no frame to give,
// it still succeeds and answers -1.
bool CaptureSimulator::Poll(void* out, std::size_t outSize, std::size_t* returned) {
    if (!out || outSize < 4) return false;
    std::int32_t index = -1;
    if (m_bCapturing && !m_bNoFrames) {
        index = m_nFrames % 3;
        const platform::Yuv c = FrameColour(m_nFrames);
        m_buffers[index]->Fill(nullptr, static_cast<std::uint32_t>(c.y << 16 | c.u << 8 | c.v));
        ++m_nFrames;
    }
    std::memcpy(out, &index, 4);
    if (returned) *returned = 4;
    return true;
}

platform::Yuv CaptureSimulator::FrameColour(int frame) {
    // The product is taken first: frame 19 gives 209 % 200 = 9, so a luma of 39. Lumas stay within
    // 30 to 229.
    return {static_cast<std::uint8_t>(30 + frame * 11 % 200), 128, 128};
}

std::vector<CaptureSimulator::Call> CaptureSimulator::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<std::uint32_t> CaptureSimulator::Addresses() const {
    std::lock_guard lock(m_mutex);
    return m_addresses;
}

int CaptureSimulator::Frames() const {
    std::lock_guard lock(m_mutex);
    return m_nFrames;
}

void CaptureSimulator::Fail(std::uint32_t code, bool fail) {
    std::lock_guard lock(m_mutex);
    std::erase(m_failing, code);
    if (fail) m_failing.push_back(code);
}

void CaptureSimulator::SetNoFrames(bool none) {
    std::lock_guard lock(m_mutex);
    m_bNoFrames = none;
}

}  // namespace qmtest
