#pragma once
#include <atomic>
#include <cstdint>
#include <string>

struct CFrameData;

// A viewer of a component: what the core attaches to a camera for a panel's video window (or a
// recorder). Its flag word says what it takes; the camera asks it before each frame.
class CComponentSink {
public:
    // The flag word's value for a viewer that takes JPEG frames, and the bit of one that takes a
    // camera's raw MPEG stream.
    static constexpr int kTakesJPEG = 4;
    static constexpr int kTakesMPEG = 1;
    // The preferred block of a viewer that takes a camera's new pictures only: the current
    // picture, sent again while the camera sends none, does not reach it.
    static constexpr int kNewPicturesOnly = -1;

    CComponentSink() = default;
    virtual ~CComponentSink() = default;
    CComponentSink(const CComponentSink&) = delete;
    CComponentSink& operator=(const CComponentSink&) = delete;

    int Flags() const { return m_nFlags; }
    void SetFlags(int flags) { m_nFlags = flags; }
    // Set by the viewer's owner, read by the camera's threads.
    int PreferredBlock() const { return m_nPreferredBlock.load(); }
    void SetPreferredBlock(int block) { m_nPreferredBlock.store(block); }
    // Nonzero while the viewer takes a frame of that kind now (0: a JPEG frame).
    virtual int AcceptFrame(int kind) = 0;
    // Nonzero once the viewer is on its way out.
    virtual int IsShutDown() { return 0; }
    // The frame, valid only during the call.
    virtual void OnFrame(const CFrameData& frame) = 0;
    // A chunk of a camera's raw MPEG stream, for a viewer with kTakesMPEG: with the camera's
    // resolution mode and its stream value, which changes when a new stream starts.
    virtual void OnRawStream(const std::uint8_t*, int, int, int) {}
    // The text of a camera that is off line, told while no frame comes.
    virtual void OnOffLine(const std::string&) {}

private:
    int m_nFlags = kTakesJPEG;
    std::atomic<int> m_nPreferredBlock{0};
};
