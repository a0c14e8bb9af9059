#pragma once
#include <cstdint>
#include <memory>

class CPK7ResourceFile;
class CPK7Stream;
class CTraceProducer;

// What the link asks of the remote it belongs to (the remote's device component): its trace, its
// streams, its page and its messages, and the acknowledgements to its address.
class CPK7Remote {
public:
    virtual ~CPK7Remote() = default;
    virtual CTraceProducer& LinkTrace() = 0;
    // Null when the remote has no stream of that id.
    virtual CPK7Stream* FindStream(std::uint8_t streamId) = 0;
    virtual void AppendStream(std::unique_ptr<CPK7Stream> stream) = 0;
    virtual void SendAck(std::uint8_t streamId, std::uint8_t sequence) = 0;
    // Every frame that checks out, and every keep-alive, makes sure the remote shows a page.
    virtual void EnsurePage() = 0;
    // The remote opened a stream of its own: it has started again, with the start page.
    virtual void OnInboundStream() = 0;
    // The payload of a data frame (possibly empty).
    virtual void OnMessage(const std::uint8_t* payload, int n) = 0;
    // The remote's fonts, which its texts are measured and drawn with; null while it has none.
    virtual const CPK7ResourceFile* FontFile() = 0;
    // The number of the remote's next drawing (after 65535 comes 0); its drawing time starts.
    virtual std::uint16_t NextDrawingNumber() = 0;
};
