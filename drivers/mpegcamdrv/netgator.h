#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "varkel/displays/videosystem.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CNetGatorInterface;

// One input of a NetGator 60-4 video server (types 8003 and 8004, the black-and-white camera's),
// attached to the server's link by its input number (1 to 4). The link's thread queues the
// input's JPEG pictures, or feeds its MPEG stream to the link's decoder; the core's idle pass
// hands the pictures, or decodes and scales the stream's, to the viewers.
class CNetGator : public CVideoSystem, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kColour = 8003;
    static constexpr int kGray = 8004;
    static constexpr int kCapabilities = 0x820;
    static constexpr std::uint32_t kLocalImageMs = 30000;
    static constexpr std::uint32_t kFrameTimeoutMs = 10000;
    // The picture buffer of an input holds 1351680 bytes of RGB: no picture may have more pixels.
    static constexpr long long kMaxPixels = 450560;
    static constexpr int kFirstEvent = 2283;
    static constexpr int kSecondEvent = 2284;
    static constexpr const char* kNoSignal = "No Video Signal";

    explicit CNetGator(CSystemComponentDef* def);

    int ConnectionType() override { return 4; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    using CVideoSystem::SinkAdded;
    void SinkAdded(CComponentSink* viewer) override;
    void SinkRemoved(CComponentSink* viewer) override;
    // 160, 320 and 352 by 120, 240 and 240 for resolution modes 0, 1 and 2.
    int XPixels() override;
    int YPixels() override;
    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    // The black-and-white input's pictures are gray while it is streamed.
    bool Grayscale() const;

    bool Watched() const { return m_bViewers.load(); }
    bool LocalImageValid() const { return m_pictureTimer.Elapsed() < kLocalImageMs; }
    // The answer of an image request, read by the link's thread: queued as a frame, or the input
    // marked off line.
    void TakeAnswer(const std::vector<std::uint8_t>& answer, std::uint32_t elapsedMs);

    // A JPEG picture decompressed and scaled to the input's size (three bytes a pixel, RGB) for
    // its viewers; false when it cannot be read or does not fit the picture buffer.
    bool DecompressImage(const std::uint8_t* jpeg, int length, std::vector<std::uint8_t>& picture, int& width, int& height);

private:
    CNetGatorInterface* Server() const;
    // Another input is being streamed than this one.
    bool OtherStreamed() const;
    void DeliverFrames();
    void DeliverStreamPicture(CNetGatorInterface& server);

    std::atomic<bool> m_bViewers{false};
    CQMTimer m_pictureTimer;
    // The picture buffer: the decoded picture before scaling.
    std::vector<std::uint8_t> m_decoded;
};
