/*
 * The link's thread lives in Run, which counts the watched inputs and enters one of two loops;
 * each loop returns when the count no longer suits it, and Run then counts afresh. JpegLoop opens
 * a connection for each image and hands over complete answers. MpegLoop keeps one connection and
 * passes what it receives through FeedStream, first into m_raw for TakeChunk and then into
 * m_decoder. m_raw is touched under m_rawLock, while the streamed input and the restart request
 * are atomics, so they can be read or set from outside the loop without that lock.
 */
#include "drivers/mpegcamdrv/netgatorinterface.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/qmtime.h"
#include "drivers/mpegcamdrv/netgator.h"
#include "drivers/mpegcamdrv/netgatoranswer.h"
#include "platform/tcpsocket.h"
#include "varkel/links/bitratethrottle.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/networkbridge.h"
#include "varkel/links/sendurl.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmtimer.h"

namespace {
constexpr std::uint32_t kIdleMs = 50;
constexpr std::uint32_t kReadMs = 25;
// Added to kFrameMs after a completed image, so two images are at least 30 ms apart.
constexpr std::uint32_t kNextInputMs = 10;
constexpr std::uint32_t kFrameMs = 20;
constexpr int kSelectWait = 7;
constexpr int kReadBytes = 16384;
}  // namespace

CNetGatorInterface::CNetGatorInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 1024, 1024) {}

void CNetGatorInterface::SetBridge(CBridge* bridge) {
    CDeviceNetwork::SetBridge(bridge);
    // A port of 0 counts as unset and becomes 80; a port already configured stays.
    if (CNetworkBridge* network = NetworkBridge(); network && network->TCPPort() == 0) network->SetTCPPort(80);
}

int CNetGatorInterface::CanAccept(int typeId) { return typeId == CNetGator::kColour || typeId == CNetGator::kGray ? 1 : 0; }

// Clients of other types are skipped by the cast. If two inputs carry the same number, the first
// in client order is found.
CNetGator* CNetGatorInterface::Input(int number) {
    for (int i = 0; i < NClients(); ++i) {
        auto* input = dynamic_cast<CNetGator*>(Client(i));
        if (input && input->DeviceNetID() == number) return input;
    }
    return nullptr;
}

// The input numbered after is tried last, so it is found again when no other is watched. With four
// inputs and after = 3 the order is 4, 1, 2, 3; after = 0 gives 1, 2, 3, 4.
CNetGator* CNetGatorInterface::NextWatched(int after) {
    for (int step = 1; step <= netgator::kInputs; ++step) {
        const int number = (after + step - 1) % netgator::kInputs + 1;
        if (CNetGator* input = Input(number); input && input->Watched()) return input;
    }
    return nullptr;
}

// The outcome does not matter to the request that follows.
void CNetGatorInterface::SelectInput(CNetworkBridge& bridge, int code) {
    Trace("Calling HdwParams()");
    const std::string request = netgator::SelectRequest(bridge.DottedAddress(), code);
    // The page is owned here and freed on return; it is tested for null and its content is not
    // read.
    std::unique_ptr<CHTMLPage> page(DoHTTPExchange(CQMString(bridge.Address().c_str()), request.c_str(), "</html>", kSelectWait, bridge.TCPPort()));
    if (page)
        Trace("Success");
    else
        Trace("WARNING: Call to HdwParams() Failed: NGID =  %d", code);
}

void CNetGatorInterface::FetchImage(CNetworkBridge& bridge, CNetGator& input) {
    // The code is not the input's number: input 1 has code 0, input 2 has code 2, and a number
    // outside 1 to 4 gives -1.
    const int code = netgator::InputCode(input.DeviceNetID());
    if (code < 0) {
        AssertWrap(".\\netgatori", 1298);
        return;
    }
    SelectInput(bridge, code);
    const int socket = bridge.ConnectTCP();
    if (socket < 0) return;
    // Started once the connection stands, so the time given to TakeAnswer leaves out the selection
    // and the connecting.
    const CQMTimer requested;
    std::vector<std::uint8_t> answer;
    bool complete = false;
    if (::SendURL(CommThread(), socket, netgator::ImageRequest(code, input.NViewers() > 0))) {
        // Measures silence, not the whole transfer: it restarts with each receive, so a slow image
        // may take longer than kImageMs as long as no gap does.
        CQMTimer sinceData;
        std::vector<std::uint8_t> bytes(kReadBytes);
        while (!complete && !bridge.ShutDownFlag()) {
            const int waiting = platform::SocketBytesWaiting(socket);
            if (waiting < 0) break;
            if (waiting == 0) {
                std::uint8_t probe;
                // No bytes waiting can mean a quiet peer or a closed one. A peek that returns 0 is
                // an orderly close, which ends the wait at once instead of after kImageMs.
                if (platform::SocketPeek(socket, &probe, 1) == 0) break;
                if (sinceData.Elapsed() > kImageMs) {
                    Trace("WARNING: Timeout waiting for image %d bytes received", static_cast<int>(answer.size()));
                    if (CommThread()) CommThread()->AddNReceiveErrors(1);
                    break;
                }
                QMSleep(kReadMs);
                continue;
            }
            // Caps the whole answer, headers included, at kAnswerBytes. An answer still incomplete
            // at that size is given up.
            const int room = netgator::kAnswerBytes - static_cast<int>(answer.size());
            if (room <= 0) break;
            const int n = platform::SocketRecv(socket, bytes.data(), std::min({waiting, room, kReadBytes}));
            if (n <= 0) break;
            if (CommThread()) {
                CommThread()->AddNReceives(1);
                CommThread()->AddNBytesReceived(n);
            }
            answer.insert(answer.end(), bytes.begin(), bytes.begin() + n);
            sinceData.Restart();
            // The answer is read again from its first byte each time, because a header may arrive
            // split over two receives. Without a length header it does not become complete, and
            // the loop ends by close, silence or the cap.
            complete = netgator::ReadImageAnswer(answer.data(), static_cast<int>(answer.size())).complete;
            if (!complete) QMSleep(kReadMs);
        }
    }
    platform::SocketClose(socket);
    // A partial answer is dropped here, and the input keeps the state it had.
    if (!complete) return;
    input.TakeAnswer(answer, requested.Elapsed());
    QMSleep(kFrameMs);
}

int CNetGatorInterface::NWatched(CNetGator** first) {
    int n = 0;
    *first = nullptr;
    for (int number = 1; number <= netgator::kInputs; ++number)
        if (CNetGator* input = Input(number); input && input->Watched()) {
            // The post-increment is zero just for the first match, so later ones are counted
            // without replacing it.
            if (!n++) *first = input;
        }
    return n;
}

int CNetGatorInterface::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return -1;
    while (!bridge->ShutDownFlag()) {
        CNetGator* single = nullptr;
        if (NWatched(&single) == 1) {
            Trace("Starting MPEG Mode For Camera: %s", NarrowText(single->Name()).c_str());
            // Streamed() shows the input while MpegLoop runs. The loop's ways out all lead back to
            // the line that clears it.
            m_pStreamed.store(single);
            MpegLoop(*bridge, *single);
            m_pStreamed.store(nullptr);
        } else {
            Trace("Starting JPEG Mode");
            JpegLoop(*bridge);
        }
    }
    Connected(0);
    return 0;
}

// Every watched input in turn, one image at a time, until exactly one input is watched.
void CNetGatorInterface::JpegLoop(CNetworkBridge& bridge) {
    // No input has number 0, so the first round begins at input 1.
    int last = 0;
    while (!bridge.ShutDownFlag()) {
        CNetGator* single = nullptr;
        const int watched = NWatched(&single);
        if (watched == 1) return;
        // This is a second scan, so it can come back null although the first counted watched
        // inputs, if their viewers left in between.
        CNetGator* input = watched ? NextWatched(last) : nullptr;
        if (!input) {
            QMSleep(kIdleMs);
            continue;
        }
        last = input->DeviceNetID();
        FetchImage(bridge, *input);
        QMSleep(kNextInputMs);
    }
}

// Gives whole chunks or nothing, and leaves the argument alone when it returns false. With 40000
// bytes waiting, two calls succeed and 4000 bytes stay for later.
bool CNetGatorInterface::TakeChunk(std::vector<std::uint8_t>& chunk) {
    std::lock_guard<std::mutex> lock(m_rawLock);
    if (static_cast<int>(m_raw.size()) < kChunkBytes) return false;
    chunk.assign(m_raw.begin(), m_raw.begin() + kChunkBytes);
    m_raw.erase(m_raw.begin(), m_raw.begin() + kChunkBytes);
    return true;
}

// A full buffer is emptied rather than holding the stream up.
void CNetGatorInterface::AppendRaw(const std::uint8_t* bytes, int n) {
    std::lock_guard<std::mutex> lock(m_rawLock);
    // With 149000 bytes waiting, 2000 more would make 151000, over the 150000 allowed: the old
    // bytes go and the buffer holds just the new 2000.
    if (static_cast<int>(m_raw.size()) + n > kRawCapacity) {
        AssertWrap(".\\netgatori", 1052);
        Trace("ERROR: External Buffer full");
        m_raw.clear();
    }
    m_raw.insert(m_raw.end(), bytes, bytes + std::min(n, kRawCapacity));
}

void CNetGatorInterface::TrimRaw() {
    std::lock_guard<std::mutex> lock(m_rawLock);
    // The CR LF that ends the answer's header, followed directly by the first zero byte of an MPEG
    // start code. A CR LF between two header lines does not match.
    static constexpr std::uint8_t kStart[] = {'\r', '\n', 0};
    const auto at = std::search(m_raw.begin(), m_raw.end(), std::begin(kStart), std::end(kStart));
    // Two bytes before the CR LF are kept, or fewer if fewer exist: after "video/mpeg" the buffer
    // begins with "eg", CR, LF. Without a match nothing is removed.
    if (at != m_raw.end()) m_raw.erase(m_raw.begin(), at - std::min<std::ptrdiff_t>(2, at - m_raw.begin()));
}

bool CNetGatorInterface::FeedStream(CNetGator& input, const std::uint8_t* bytes, int n) {
    AppendRaw(bytes, n);
    // Taken before feeding, so that the step below runs once, on the call in which the decoder
    // finds its start. The raw bytes are already appended by then, so TrimRaw has the header to
    // search.
    const bool started = m_decoder.Started();
    for (int at = 0; at < n; at += CNetGatorDecoder::kHandBytes) {
        const int piece = std::min(n - at, CNetGatorDecoder::kHandBytes);
        CNetGatorDecoder::Fed fed = m_decoder.Feed(bytes + at, piece);
        // The refused piece is offered once more after draining. If it is still not taken, the
        // caller opens the stream again.
        if (fed == CNetGatorDecoder::Fed::kFull) {
            m_decoder.Drain();
            fed = m_decoder.Feed(bytes + at, piece);
        }
        if (fed != CNetGatorDecoder::Fed::kTaken) return false;
    }
    if (!started && m_decoder.Started()) {
        TrimRaw();
        input.SetOffLine(0, "");
        Trace("MPEG1 Decoding Begins\r\n");
    }
    return true;
}

void CNetGatorInterface::ClearRaw() {
    std::lock_guard<std::mutex> lock(m_rawLock);
    m_raw.clear();
}

void CNetGatorInterface::MpegLoop(CNetworkBridge& bridge, CNetGator& input) {
    m_decoder.Reset();
    ClearRaw();
    // A restart asked for before this point is already met, since the first request below reads
    // the current ResMode.
    m_bRestart.store(false);
    const CQMTimer started;
    CQMTimer sinceData;
    CBitrateThrottle throttle;
    int socket = -1;
    std::vector<std::uint8_t> bytes(CNetGatorDecoder::kCapacity);
    // The exchange consumes the restart request. Leaving on it returns to Run, which counts again
    // and, if this input is still alone, comes back with a new request.
    while (!m_bRestart.exchange(false) && !bridge.ShutDownFlag()) {
        // The timer is not restarted, so after the first kModeCheckMs the count is checked on each
        // pass.
        if (started.Elapsed() > kModeCheckMs) {
            CNetGator* single = nullptr;
            if (NWatched(&single) != 1 || single != &input) {
                Trace("Wrong MPEG Mode Camera, Stopping MPEG Mode");
                break;
            }
        }
        if (socket < 0) {
            const int code = netgator::InputCode(input.DeviceNetID());
            if (code < 0) {
                AssertWrap(".\\netgatori", 1298);
                break;
            }
            SelectInput(bridge, code);
            socket = bridge.ConnectTCP();
            if (socket < 0) {
                Trace("Cannot Connect TCP");
                break;
            }
            ::SendURL(CommThread(), socket, netgator::StreamRequest(code, input.ResMode()));
            input.NewStream();
            sinceData.Restart();
        }
        const int waiting = platform::SocketBytesWaiting(socket);
        bool reconnect = waiting < 0;
        // With 20000 bytes waiting and 8000 left in the throttle, 8000 are read. A negative
        // waiting makes this negative too, but reconnect is then already set and neither branch
        // below runs.
        const int allowed = std::min(waiting, throttle.AvailableBytesToRecv());
        if (waiting > 0 && allowed <= 0) {
            // The stream's bytes for this second are in: the rest waits on the socket.
            QMSleep(kReadMs);
            continue;
        }
        if (waiting > 0) {
            const int n = platform::SocketRecv(socket, bytes.data(), std::min(allowed, static_cast<int>(bytes.size())));
            if (n > 0) throttle.RegisterBytesReceived(n);
            if (n > 0 && CommThread()) {
                CommThread()->AddNReceives(1);
                CommThread()->AddNBytesReceived(n);
            }
            reconnect = n <= 0 || !FeedStream(input, bytes.data(), n);
            sinceData.Restart();
            QMSleep(kReadMs);
            if (m_decoder.TakeError()) {
                Trace("WARNING: Error While Decoding");
                reconnect = true;
            }
        } else if (waiting == 0) {
            std::uint8_t probe;
            // A close reconnects at once, while mere silence is borne for kSilentMs and counted as
            // a receive error after that.
            const bool closed = platform::SocketPeek(socket, &probe, 1) == 0;
            if (!closed && sinceData.Elapsed() <= kSilentMs) {
                QMSleep(kReadMs);
                continue;
            }
            if (sinceData.Elapsed() > kSilentMs && CommThread()) CommThread()->AddNReceiveErrors(1);
            if (closed) Trace("Camera is OffLine");
            reconnect = true;
        }
        if (reconnect) {
            input.SetOffLine(1, CNetGator::kNoSignal);
            // Decoder and raw buffer are emptied together, so the new connection's header is not
            // joined to the old stream's tail and the start is looked for again.
            m_decoder.Reset();
            ClearRaw();
            platform::SocketClose(socket);
            // Makes the next pass select, connect and request anew, and keeps the close after the
            // loop from closing this socket twice.
            socket = -1;
            QMSleep(kReadMs);
        }
    }
    if (socket >= 0) platform::SocketClose(socket);
    m_decoder.Reset();
    ClearRaw();
}
