/*
 * Polls what the viewers want and keeps one video connection, with a sound connection beside it
 * when asked, matched to that. On each pass ServerLoop takes a Wanted snapshot, opens or reads the
 * connections, and lets StopReason compare the snapshot with what Loop recorded. A changed setting
 * therefore takes several steps: stop, connect and send the setting, then connect again and open
 * the stream. Loop lives on Run's stack and needs no lock; the resolution and its pending flag can
 * be set from outside, so they are atomic or guarded by m_reevaluateLock.
 */
#include "drivers/aviosysdrv/aviosysinterface.h"

#include <bit>
#include <cstring>
#include <vector>

#include "common/qmtime.h"
#include "drivers/aviosysdrv/aviosys.h"
#include "drivers/aviosysdrv/aviosysframe.h"
#include "platform/tcpsocket.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/links/networkbridge.h"
#include "varkel/links/sendurl.h"
#include "varkel/links/waitresponse.h"

namespace {
constexpr int kStreamBytes = 150000;
// sizeof also counts the terminating zero, which is no part of the boundary in the stream: 17
// becomes 16.
constexpr int kBoundaryLength = sizeof CAvioSysInterface::kBoundary - 1;
constexpr int kNoBoundaryWarning = 100000;
constexpr std::uint32_t kPassMs = 20;
constexpr std::uint32_t kFrameMs = 20;
constexpr std::uint32_t kAudioStepMs = 50;
// Differs from resolutions 0 to 2 and from audio states 0 and 1, so the first connection sends
// both settings whatever is wanted.
constexpr int kUnset = 255;
}  // namespace

// The server loop's own state, from one connection to the next.
struct CAvioSysInterface::Loop {
    int video = -1;
    int audio = -1;
    // Above any code for four inputs (the largest is 0x10F), so the first connection sends the
    // selection.
    int selection = 0xFFFF;
    int resolution = kUnset;
    int audioState = kUnset;
    // The inputs and mode the open stream was started for.
    Wanted started;
    CHTTPBuffer buffer{kStreamBytes, 1};
    // Thumbnail pictures still to skip, by input index; refilled whenever a stream opens.
    std::array<int, aviosys::kInputs> drops{};
};

CAvioSysInterface::CAvioSysInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 1024, 1024) {}

void CAvioSysInterface::SetBridge(CBridge* bridge) {
    CDeviceNetwork::SetBridge(bridge);
    // A port of 0 counts as not configured and becomes the HTTP port; any other port is kept.
    if (CNetworkBridge* network = NetworkBridge(); network && network->TCPPort() == 0) network->SetTCPPort(80);
}

// Numbers start at 1 while masks and frames use indexes from 0, so callers pass index + 1. If two
// clients share a number, the first in the client list wins.
CAvioSys* CAvioSysInterface::Input(int number) {
    for (int i = 0; i < NClients(); ++i) {
        auto* input = dynamic_cast<CAvioSys*>(Client(i));
        if (input && input->DeviceNetID() == number) return input;
    }
    return nullptr;
}

// Each call restarts the timer, so a burst of viewer changes leads to one new choice, made once
// kReevaluateMs has passed since the last of them.
void CAvioSysInterface::FlagReevaluate() {
    std::lock_guard<std::mutex> lock(m_reevaluateLock);
    m_bReevaluate = true;
    m_reevaluateTimer.Restart();
}

// Also cancels a pending reevaluation, which would otherwise replace the resolution set here. An
// open stream follows on a later pass, when StopReason sees the difference.
void CAvioSysInterface::SetResolution(int resolution) {
    m_nResolution.store(resolution);
    std::lock_guard<std::mutex> lock(m_reevaluateLock);
    m_bReevaluate = false;
    m_reevaluateTimer.Restart();
}

// Builds both answers in one walk and returns the stream one if it has any input. With a stream
// viewer on index 1 and thumbnail viewers on 0 and 1, the result is mask 0b0010 in stream mode.
// Sound is asked for only by inputs that have a stream viewer. A mask of 0 means nobody is
// watching.
CAvioSysInterface::Wanted CAvioSysInterface::Viewers() {
    Wanted streams, thumbnails;
    for (int index = 0; index < aviosys::kInputs; ++index) {
        CAvioSys* input = Input(index + 1);
        if (!input) continue;
        if (input->NStreamViewers() > 0) {
            streams.mask |= 1 << index;
            streams.audio = streams.audio || input->AudioOn();
        }
        if (input->NThumbnailViewers() > 0) thumbnails.mask |= 1 << index;
    }
    streams.stream = true;
    return streams.mask ? streams : thumbnails;
}

// One stream has one resolution for all its inputs, so the largest preference wins: 0, 2 and 1
// give 2. Storing it is enough to restart the stream, because StopReason compares it with the
// resolution last sent.
void CAvioSysInterface::Reevaluate() {
    const Wanted wanted = Viewers();
    int best = 0;
    for (int index = 0; index < aviosys::kInputs; ++index)
        if (CAvioSys* input = Input(index + 1)) best = std::max(best, input->PreferredResolution(wanted.stream));
    const int old = m_nResolution.load();
    if (best != old) {
        Trace("Preferred res = %d-%d", old, best);
        m_nResolution.store(best);
    }
    std::lock_guard<std::mutex> lock(m_reevaluateLock);
    m_bReevaluate = false;
}

// The argument first must be a complete request line with its line break, since the headers are
// appended directly. The result is 0 only if the request could not be sent; with wait, a missing
// answer is traced and still gives 1.
int CAvioSysInterface::SendURL(int socket, const std::string& first, bool wait, bool audio) {
    const std::string& host = NetworkBridge() ? NetworkBridge()->Address() : std::string();
    const std::string text = first + "User-Agent: WebCamera\r\nHost: " + host + "\r\nConnection: Keep-Alive\r\n" +
                             "Cookie: N=; U=http%253A//" + host + "; D=; P=; Audio=" + (audio ? "1" : "0") +
                             "; AudioFormat=0\r\n\r\n";
    if (!::SendURL(CommThread(), socket, text)) return 0;
    if (!wait) return 1;
    Trace("SendURL() Done");
    std::vector<char> answer(kAnswerBytes, 0);
    // Waiting here keeps settings in step: the next request on this socket goes out after the
    // answer or the timeout.
    const int n = WaitResponse(socket, answer.data(), kAnswerBytes);
    if (n > 0 && std::strstr(answer.data(), "\r\n\r\n")) Trace("SetParam->WaitResponse() OK");
    else Trace("Timeout from SetParam->WaitResponse()");
    return 1;
}

// For kResolution the value is the driver's own resolution number, which is translated here to the
// server's type; for kSelection it is already a SelectionCode result.
int CAvioSysInterface::SetParam(int socket, int kind, int value) {
    std::string request;
    switch (kind) {
        case kSelection: request = "SetChannel.cgi?Channel=" + std::to_string(value); break;
        case kResolution: request = "ChangeResolution.cgi?ResType=" + std::to_string(aviosys::ResolutionType(value)); break;
        default: request = std::string("SetAudio.cgi?Enable=") + (value ? "true" : "false"); break;
    }
    return SendURL(socket, "GET /" + request + " HTTP/1.0\r\n", true);
}

int CAvioSysInterface::ProcessBeginVideo(int socket) { return SendURL(socket, "GET /GetData.cgi?Status=1 HTTP/1.0\r\n", false); }

// Returns 1 once the blank line that ends the answer header has arrived, and 0 on a socket error
// or after kAudioSyncMs. The socket stays open either way, so the caller closes it on 0.
int CAvioSysInterface::ProcessBeginAudio(int socket) {
    if (!SendURL(socket, "GET /GetAudioData.cgi?Format=Pcm HTTP/1.0\r\n", false, true)) return 0;
    // The sound follows its answer header; what came with the header is dropped.
    std::string received;
    const CQMTimer waiting;
    std::vector<char> bytes(kAudioReadBytes);
    while (waiting.Elapsed() < kAudioSyncMs) {
        const int available = platform::SocketBytesWaiting(socket);
        if (available < 0) {
            Trace("Bad IOCTL in ProcessBeginAudio()");
            return 0;
        }
        if (available > 0) {
            const int n = platform::SocketRecv(socket, bytes.data(), std::min(available, kAudioReadBytes));
            if (n <= 0) {
                Trace("Bad Recv in ProcessBeginAudio()");
                return 0;
            }
            received.append(bytes.data(), static_cast<std::size_t>(n));
            // The whole text so far is searched, because the four bytes may be split between two
            // reads.
            if (received.find("\r\n\r\n") != std::string::npos) {
                Trace("Wave Sync OK");
                return 1;
            }
            continue;
        }
        QMSleep(kAudioStepMs);
    }
    Trace("Timeout waiting for audio sync");
    return 0;
}

int CAvioSysInterface::Connect(CNetworkBridge* bridge) {
    Trace("Connecting TCP...");
    const int socket = bridge->ConnectTCP();
    Trace(socket >= 0 ? "TCP Connect OK" : "Failed to Connect TCP");
    return socket;
}

int CAvioSysInterface::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return -1;
    // A new Loop for each Run forgets the settings sent before, so they are all sent again.
    Loop loop;
    ServerLoop(*bridge, loop);
    return 0;
}

// One pass does at most one connection step for video. Settings live in Loop beyond a stream's
// end, so a reconnect with nothing changed opens the stream at once.
void CAvioSysInterface::ServerLoop(CNetworkBridge& bridge, Loop& loop) {
    while (true) {
        {
            bool due = false;
            {
                std::lock_guard<std::mutex> lock(m_reevaluateLock);
                due = m_bReevaluate && m_reevaluateTimer.Elapsed() > kReevaluateMs;
            }
            if (due) Reevaluate();
        }
        const Wanted wanted = Viewers();
        // Read before the work, so the pass that sees the flag still runs to its end before the
        // loop is left.
        const bool last = bridge.ShutDownFlag();
        bool moved = false;
        if (loop.video < 0 && wanted.mask) {
            const int socket = Connect(&bridge);
            if (socket >= 0) StartConnection(loop, wanted, socket);
        } else if (loop.video >= 0 && wanted.mask) {
            ReadAudio(loop);
            moved = ReadVideo(loop, wanted);
            // ReadVideo may have closed the video by now; unwanted sound is closed here in either
            // case.
            if (!wanted.audio && loop.audio >= 0) {
                platform::SocketClose(loop.audio);
                loop.audio = -1;
            }
        }
        // Checked after reading and also when only sound is open, so sound does not outlive the
        // last viewer.
        if (loop.video >= 0 || loop.audio >= 0) {
            if (const char* reason = StopReason(loop, wanted)) {
                Trace("%s", reason);
                Stop(loop, wanted);
            }
        }
        if (last) break;
        // After a read that brought bytes the next pass starts at once, so waiting data is not
        // held up by the pause.
        if (!moved) QMSleep(kPassMs);
    }
    for (int* socket : {&loop.video, &loop.audio}) {
        if (*socket >= 0) platform::SocketClose(*socket);
        *socket = -1;
    }
    Connected(0);
}

// Takes over the socket: it is either closed here or becomes loop.video. On the first connection
// all three settings differ, so they go out one after another on this socket, which is then
// closed; loop.video stays -1 and the next pass connects again to open the stream.
void CAvioSysInterface::StartConnection(Loop& loop, const Wanted& wanted, int socket) {
    const int selection = aviosys::SelectionCode(wanted.mask);
    const int resolution = m_nResolution.load();
    const int audio = wanted.audio ? 1 : 0;
    bool sent = false;
    if (selection != loop.selection) {
        Trace("Changing Channels...");
        // For mask 0b0101 this writes CHAN = 0x105 (0101) NSTREAM = 2; for 0b0100 it writes 0x02
        // (0100) and 1.
        Trace(wanted.stream ? "CHAN = 0x%02X (%04d) NSTREAM = %d MODE = STREAMS" : "CHAN = 0x%02X (%04d) NSTREAM = %d MODE = THUMBNAIL",
              selection, aviosys::SelectionDigits(wanted.mask), std::popcount(static_cast<unsigned>(wanted.mask)));
        SetParam(socket, kSelection, selection);
        loop.selection = selection;
        sent = true;
    }
    if (resolution != loop.resolution) {
        Trace("Changing Resolution %d->%d", loop.resolution, resolution);
        SetParam(socket, kResolution, resolution);
        loop.resolution = resolution;
        sent = true;
    }
    if (audio != loop.audioState) {
        Trace("Changing AudioState %d->%d", loop.audioState, audio);
        SetParam(socket, kAudio, audio);
        loop.audioState = audio;
        sent = true;
    }
    // Each setting took a connection of its own; the next pass opens the stream.
    if (sent) {
        platform::SocketClose(socket);
        return;
    }
    loop.video = socket;
    // Kept apart from the current wishes, because the open stream goes on carrying these inputs
    // even after the viewers change.
    loop.started = wanted;
    ProcessBeginVideo(socket);
    // Bytes left from the previous stream would otherwise be joined to the first part of this one.
    loop.buffer.Reset();
    loop.drops.fill(kStartupDrops);
}

// Opens the sound on one pass and reads it from the next. After a failure loop.audio is -1, so a
// later pass tries again while the stream was started with sound.
void CAvioSysInterface::ReadAudio(Loop& loop) {
    CNetworkBridge* bridge = NetworkBridge();
    if (loop.started.audio && loop.audio < 0) {
        const int socket = Connect(bridge);
        if (socket >= 0 && !ProcessBeginAudio(socket)) platform::SocketClose(socket);
        else loop.audio = socket;
        return;
    }
    if (loop.audio < 0) return;
    std::vector<std::uint8_t> bytes(kAudioReadBytes);
    int n = platform::SocketBytesWaiting(loop.audio);
    // No waiting bytes can mean silence or a closed connection. A peek that returns 0 means the
    // server closed it, which is turned into -1 to share the error path below.
    if (n > 0) n = platform::SocketRecv(loop.audio, bytes.data(), std::min(n, kAudioReadBytes));
    else if (n == 0) n = platform::SocketPeek(loop.audio, bytes.data(), 1) == 0 ? -1 : 0;
    if (n < 0) {
        Trace("Failed in ProcessAudioStream()");
        platform::SocketClose(loop.audio);
        loop.audio = -1;
        return;
    }
    // The sound goes to input number 1 alone, and is read but dropped when that input has no
    // stream viewer with audio on.
    CAvioSys* first = Input(1);
    if (n > 0 && first && first->NStreamViewers() > 0 && first->AudioOn()) first->AddAudioData(bytes.data(), n);
}

// Returns true when bytes arrived, which makes ServerLoop skip its pause. A receive error closes
// the socket, and a later pass reconnects.
bool CAvioSysInterface::ReadVideo(Loop& loop, const Wanted& wanted) {
    // One ready input is enough. If none is ready nothing is read, and the data waits in the
    // socket.
    bool ready = false;
    for (int number = 1; number <= aviosys::kInputs && !ready; ++number)
        if (CAvioSys* input = Input(number)) ready = input->ReadyForData() != 0;
    if (!ready) {
        Trace("No Clients Ready");
        return false;
    }
    const int n = loop.buffer.ReadFrom(loop.video);
    if (n < 0) {
        Trace("Failed in VideoBuf->ReadFrom()");
        CommThread()->AddNReceiveErrors(1);
        platform::SocketClose(loop.video);
        loop.video = -1;
        return false;
    }
    if (n == 0) return false;
    CommThread()->AddNReceives(1);
    CommThread()->AddNBytesReceived(n);
    // One read can complete several parts, so parts are taken until no boundary is found.
    // FrameStep must finish with the part before ResetBoundary, because PartStart points into the
    // buffer.
    for (int length = loop.buffer.FindBoundary(kBoundary, kBoundaryLength); length > 0;
         length = loop.buffer.FindBoundary(kBoundary, kBoundaryLength)) {
        FrameStep(loop, wanted, loop.buffer.PartStart(), length);
        loop.buffer.ResetBoundary(length);
    }
    if (loop.buffer.NBytes() > kNoBoundaryWarning) Trace("WARNING: No Boundary at 100k");
    return true;
}

void CAvioSysInterface::FrameStep(Loop& loop, const Wanted& wanted, const std::uint8_t* part, int length) {
    const bool several = std::popcount(static_cast<unsigned>(loop.started.mask)) > 1;
    aviosys::Frame frame;
    // With one input sent, its index is the lowest set bit: 0b0100 gives 2. The extra 0x10 makes
    // an empty mask give 4, which the range check below rejects.
    if (!aviosys::CutFrame(part, length, several, std::countr_zero(static_cast<unsigned>(loop.started.mask | 0x10)), &frame)) return;
    // With several inputs the index is a byte from the stream, up to 255, and must be checked
    // before it indexes drops.
    if (frame.input >= aviosys::kInputs) {
        Trace("Frame for unknown input %d dropped", frame.input);
        return;
    }
    CAvioSys* input = Input(frame.input + 1);
    int& drops = loop.drops[static_cast<std::size_t>(frame.input)];
    // Applies in thumbnail mode only; a stream viewer gets pictures from the first one. Each input
    // counts down its own kStartupDrops.
    if (!wanted.stream && drops > 0) {
        if (input) input->FrameReady(-1);
        Trace("Dropping Startup Frame for Camera[%d] %d to go", frame.input, drops);
        --drops;
        return;
    }
    if (!input || input->NViewers() == 0) return;
    input->TakeFrame(part + frame.start, frame.length);
    QMSleep(kFrameMs);
}

// Compares the wishes with the settings last sent. The order matters: a resolution or audio change
// stops the stream in both modes, before the thumbnail rule below can keep it running.
const char* CAvioSysInterface::StopReason(const Loop& loop, const Wanted& wanted) {
    if (!wanted.mask) return "No Streams, shutting down";
    if (m_nResolution.load() != loop.resolution) return "Resolution Change, shutting Down";
    if ((wanted.audio ? 1 : 0) != loop.audioState) return "Audio Change, shutting Down";
    const int selection = aviosys::SelectionCode(wanted.mask);
    if (selection == loop.selection) return nullptr;
    // For thumbnails started with mask 0b0011, losing the viewer of index 0 changes the code from
    // 0x103 to 1, yet the stream goes on for index 1. An input added meanwhile waits until this
    // stream ends.
    if (wanted.stream || loop.started.stream) return "Stream Mask Change in STREAM MODE, Shutting Down";
    // In thumbnail mode the stream goes on while an input it carries still has a thumbnail viewer.
    for (int index = 0; index < aviosys::kInputs; ++index)
        if ((loop.started.mask >> index) & 1)
            if (CAvioSys* input = Input(index + 1); input && input->NThumbnailViewers() > 0) return nullptr;
    return std::popcount(static_cast<unsigned>(loop.started.mask)) > 1 ? "Multi-Stream Shutdown THUMB mode, all cams done"
                                                                          : "Single-Stream Shutdown THUMB mode, cam done";
}

// Sound that is still wanted stays open while the video reconnects, for example after a resolution
// change.
void CAvioSysInterface::Stop(Loop& loop, const Wanted& wanted) {
    if (loop.video >= 0) platform::SocketClose(loop.video);
    loop.video = -1;
    if (!wanted.audio && loop.audio >= 0) {
        platform::SocketClose(loop.audio);
        loop.audio = -1;
    }
    Connected(0);
}
