#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/mpegcamdrv/netgatordecoder.h"
#include "varkel/links/devicenetwork.h"

class CNetGator;
class CNetworkBridge;

// The link to a NetGator 60-4 (interface 10). While exactly one input has viewers, its thread
// runs that input as an MPEG-1 stream, which the input decodes for its viewers; otherwise it
// fetches one JPEG image at a time from each input that has viewers, in turn. Each request comes
// after the form that selects the input.
class CNetGatorInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 10;
    static constexpr std::uint32_t kImageMs = 5000;
    static constexpr std::uint32_t kModeCheckMs = 500;
    static constexpr std::uint32_t kSilentMs = 5000;
    static constexpr int kRawCapacity = 150000;
    static constexpr int kChunkBytes = 18000;

    explicit CNetGatorInterface(CDeviceInterfaceDef* def);

    void SetBridge(CBridge* bridge) override;
    int CanAccept(int typeId) override;
    int Run() override;
    int InterfaceKind() { return 2; }

    // The input of that number (1 to 4) among the link's clients, or null.
    CNetGator* Input(int number);
    // The input streamed as MPEG now, or null.
    CNetGator* Streamed() const { return m_pStreamed.load(); }
    CNetGatorDecoder& Decoder() { return m_decoder; }
    // The next kChunkBytes of the raw stream, for the viewers that take it; false while fewer wait.
    bool TakeChunk(std::vector<std::uint8_t>& chunk);
    // The streamed input's size changed: its stream starts again.
    void RestartStream() { m_bRestart.store(true); }
    // How many inputs have viewers, and the first of them.
    int NWatched(CNetGator** first);

private:
    void JpegLoop(CNetworkBridge& bridge);
    void MpegLoop(CNetworkBridge& bridge, CNetGator& input);
    // Hands what came to the decoder; false when the stream must be opened again.
    bool FeedStream(CNetGator& input, const std::uint8_t* bytes, int n);
    void AppendRaw(const std::uint8_t* bytes, int n);
    // At the stream's start: what came before it goes, but four bytes of the header.
    void TrimRaw();
    void ClearRaw();
    // The next input after the one of that number, wrapping, that has viewers; null for none.
    CNetGator* NextWatched(int after);
    void SelectInput(CNetworkBridge& bridge, int code);
    void FetchImage(CNetworkBridge& bridge, CNetGator& input);

    std::atomic<CNetGator*> m_pStreamed{nullptr};
    std::atomic<bool> m_bRestart{false};
    CNetGatorDecoder m_decoder;
    std::mutex m_rawLock;
    std::vector<std::uint8_t> m_raw;
};
