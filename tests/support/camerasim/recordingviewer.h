#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "varkel/displays/framedata.h"
#include "varkel/displays/videosink.h"
#include "varkel/runtime/videodecoder.h"

namespace qmtest {

// A viewer of a camera as the core attaches one: it records the JPEG frames with their flags and
// motion levels, the raw stream's chunks, the sound and the positions.
class RecordingViewer : public CVideoSink {
public:
    explicit RecordingViewer(bool audio = false, int sizeClass = 0) : m_bAudio(audio) { SetSizeClass(sizeClass); }
    int AcceptFrame(int) override { return 1; }
    int WantsAudio() override { return m_bAudio ? 1 : 0; }
    void OnFrame(const CFrameData& frame) override {
        std::lock_guard<std::mutex> lock(m_lock);
        frames.emplace_back(frame.pJPEG, frame.pJPEG + frame.nJPEGBytes);
        recent.push_back(frame.bRecent);
        motion.push_back(frame.nMotion);
        grayscale.push_back(frame.bGrayscale);
    }
    void OnOffLine(const std::string& text) override {
        std::lock_guard<std::mutex> lock(m_lock);
        offLine.push_back(text);
    }
    void OnRawStream(const std::uint8_t* chunk, int bytes, int, int stream) override {
        std::lock_guard<std::mutex> lock(m_lock);
        raw.emplace_back(chunk, chunk + bytes);
        streams.push_back(stream);
    }
    void OnAudio(const std::uint8_t* pcm, int bytes) override {
        std::lock_guard<std::mutex> lock(m_lock);
        for (int i = 0; i + 1 < bytes; i += 2) samples.push_back(static_cast<std::int16_t>(pcm[i] | (pcm[i + 1] << 8)));
    }
    void OnCamPos(int pan, int tilt, int zoom, int) override {
        std::lock_guard<std::mutex> lock(m_lock);
        positions.push_back({pan, tilt, zoom});
    }
    int NFrames() {
        std::lock_guard<std::mutex> lock(m_lock);
        return static_cast<int>(frames.size());
    }
    int NSamples() {
        std::lock_guard<std::mutex> lock(m_lock);
        return static_cast<int>(samples.size());
    }
    // The width of the latest frame's JPEG picture (0 before any came or when it is none).
    int LastWidth() {
        std::lock_guard<std::mutex> lock(m_lock);
        if (frames.empty()) return 0;
        int width = 0, height = 0, components = 0;
        const std::vector<std::uint8_t>& frame = frames.back();
        return CVideoDecoder::GetJPEGDimensions(frame.data(), static_cast<int>(frame.size()), width, height, components) ? width : 0;
    }
    std::vector<std::vector<int>> Positions() {
        std::lock_guard<std::mutex> lock(m_lock);
        return positions;
    }

    std::mutex m_lock;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<int> recent;
    std::vector<int> motion;
    // Each frame's grayscale value.
    std::vector<int> grayscale;
    // The off-line texts the camera told.
    std::vector<std::string> offLine;
    std::vector<std::int16_t> samples;
    std::vector<std::vector<int>> positions;
    // The raw stream's chunks and their stream values, for a viewer with kTakesMPEG.
    std::vector<std::vector<std::uint8_t>> raw;
    std::vector<int> streams;

private:
    bool m_bAudio;
};

}  // namespace qmtest
