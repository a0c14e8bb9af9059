#pragma once
#include <atomic>
#include <cstdint>

#include "varkel/displays/componentsink.h"

// A viewer of a camera: the picture size it prefers and whether it wants the camera's sound,
// which reaches it as PCM in the camera's wave format; and the camera's position when it moves.
class CVideoSink : public CComponentSink {
public:
    // Resolution mode 0, 1 or 2 (small, medium, large).
    // Set by the viewer's owner, read by the camera's threads.
    int SizeClass() const { return m_nSizeClass.load(); }
    void SetSizeClass(int sizeClass) { m_nSizeClass.store(sizeClass); }
    // A thumbnail viewer (a tile among others) rather than a stream viewer, for cameras that send
    // the two kinds differently. Set by the viewer's owner.
    bool Thumbnail() const { return m_bThumbnail.load(); }
    void SetThumbnail(bool thumbnail) { m_bThumbnail.store(thumbnail); }
    virtual int WantsAudio() { return 0; }
    virtual void OnAudio(const std::uint8_t* pcm, int bytes) = 0;
    // Pan, tilt and zoom in percent and the preset the camera is at (-1: none).
    virtual void OnCamPos(int pan, int tilt, int zoom, int preset) = 0;

private:
    std::atomic<int> m_nSizeClass{0};
    std::atomic<bool> m_bThumbnail{false};
};
