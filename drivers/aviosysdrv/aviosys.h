#pragma once
#include <atomic>
#include <cstdint>

#include "varkel/displays/videosystem.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAvioSysInterface;

// One input of a 9100B video server (type 8019), attached to the server's link by its input number
// (1 to 4). The link's thread queues the input's pictures and sound; the core's idle pass hands
// them to the viewers. Its viewers are stream or thumbnail viewers, each with the size it prefers,
// which the link reads to choose what the server sends.
class CAvioSys : public CVideoSystem, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 8019;
    static constexpr int kCapabilities = 0x800;
    static constexpr int kSecondFlags = 0x40008001;
    // Saved data holds the sound setting from this version on.
    static constexpr int kVersionAudio = 209;
    static constexpr std::uint32_t kLocalImageMs = 30000;
    static constexpr std::uint32_t kFrameTimeoutMs = 30000;
    static constexpr int kFirstEvent = 2283;
    static constexpr int kSecondEvent = 2284;

    explicit CAvioSys(CSystemComponentDef* def);

    int ConnectionType() override { return 4; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    using CVideoSystem::SinkAdded;
    void SinkAdded(CComponentSink* viewer) override;
    void SinkRemoved(CComponentSink* viewer) override;
    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    int ResMode() override;
    int HasAudio() override { return m_nAudio.load(); }
    // The capability word, with the sound bar when the sound is enabled and the word of the
    // camera's pan, tilt and zoom head.
    int CameraFlags() const override;
    bool LocalImageValid() const { return m_created.Elapsed() < kLocalImageMs; }

    // The viewers of pictures of each kind, and the largest size they prefer (-1: none).
    int NStreamViewers();
    int NThumbnailViewers();
    int PreferredResolution(bool streamViewersOnly);
    // A picture from the server, queued unless it is too large.
    void TakeFrame(const std::uint8_t* jpeg, int length);

private:
    CAvioSysInterface* Server() const;

    std::atomic<int> m_nAudio{0};
    CQMTimer m_created;
};
