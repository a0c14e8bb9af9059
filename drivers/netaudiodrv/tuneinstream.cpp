/*
 * Plays a radio station on two threads. The listener follows the directory link to a playlist and
 * the playlist to a stream, then cuts the stream's bytes into titles and MP3 frames and queues the
 * frames in m_frames. The player takes them off the queue and feeds the audio system, starting and
 * stopping playback by how full its buffers are. The threads share the queue under m_oldestLock
 * and signal each other through atomic flags. A failure in an exchange is thrown as text, caught
 * in ListenerMain and ends the station.
 */
#include "drivers/netaudiodrv/tuneinstream.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/safeurl.h"
#include "drivers/netaudiodrv/httpanswer.h"
#include "drivers/netaudiodrv/internetaudioservice.h"
#include "drivers/netaudiodrv/tuneincommunicator.h"
#include "drivers/netaudiodrv/tuneinservice.h"
#include "platform/clock.h"
#include "platform/fdwait.h"
#include "platform/waitguard.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/mp3source.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr int kPort = 80;
constexpr int kConnectMs = 60000;
// The longest single wait on a socket, so that the receive loops soon notice a stop or a time-out.
constexpr std::uint32_t kSliceMs = 5;
constexpr std::uint32_t kReceivePauseMs = 10;
constexpr std::uint32_t kPlayerPauseMs = 50;
// The station's frames: past the first, each waits for the last one's length more, and an
// invalid header drops its sync byte.
constexpr CMP3FrameFinder::Rules kFrameRules = {CStreamProcessorTuneIn::kReceiveBufferSize, ".\\StreamProcessorTuneIn", true, true};
constexpr int kStopPlayer = 2000;
constexpr int kStartPlayer = 2003;
constexpr int kStreamPlayback = 1;
constexpr std::uint32_t kReportMs = 500;
constexpr std::uint32_t kStartupReportMs = 100;
// SplitUrl strips this by its length, 7, so the two must change together.
constexpr const char* kScheme = "http://";

struct CUrlParts {
    std::string host;
    std::string path;
};

// The host before the first "/" of what follows the scheme, the path after it.
CUrlParts SplitUrl(const CQMString& url) {
    std::string rest = NarrowText(url);
    if (rest.compare(0, 7, kScheme) == 0) rest.erase(0, 7);
    const std::size_t slash = rest.find('/');
    // The slash between host and path is dropped here and put back by RequestText:
    // host:8000/live/a gives host:8000 and live/a. Without a slash the path is empty and the
    // request asks for the root.
    if (slash == std::string::npos || slash == 0) return {rest, std::string()};
    return {rest.substr(0, slash), rest.substr(slash + 1)};
}

std::string Formatted(const char* format, const std::string& value) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, value.c_str());
    return NarrowText(text);
}

// Polling pauses are real time: a thread that slept on a test's clock would move it.
void PauseReal(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

CStreamProcessorTuneIn::CStreamProcessorTuneIn(CInternetAudioService* service)
    : CStreamProcessor(CQMString("StreamProcessorTuneIn"), service), m_finder(kFrameRules, *this,
               [this](int skipped) {
                   // The finder passes the number of bytes it skipped. Before playback starts, the
                   // frames queued ahead of the gap are discarded, so that the start-up buffer
                   // fills with unbroken audio; during playback they stay queued.
                   if (skipped > 0) Trace("Skipping %d Bytes MC = %d", skipped, m_finder.CleanFrames());
                   if (!m_bStreaming) ClearFrameBuffer();
               }),
      m_pOwner(service) {}

// The threads must end while this class still exists: they run its overrides and use its members,
// which are gone by the time the base destructor runs.
CStreamProcessorTuneIn::~CStreamProcessorTuneIn() { Stop(); }

std::string CStreamProcessorTuneIn::RequestText(const std::string& host, const std::string& path) {
    return "GET /" + path + " HTTP/1.1\r\nAccept: */*\r\nUser-Agent: Windows-Media-Player/12.0.7601.17514\r\nHost: " + host +
           "\r\nConnection: Keep-Alive\r\n\r\n";
}

void CStreamProcessorTuneIn::Fail(const std::string& text) { throw CQMString(text.c_str()); }

SocketLink CStreamProcessorTuneIn::Connect(const CQMString& url) {
    const CUrlParts parts = SplitUrl(url);
    // Host and path go into the request text as they are, so a space or a line break in them would
    // change the request's lines. The check therefore comes before any network access.
    if (!IsSafeURL(NarrowText(url)))
        Fail(Formatted("Cannot connect to %s. The URL holds a space or a control character.", kScheme + parts.host));
    Trace("Connecting to %s ...", (kScheme + parts.host).c_str());
    platform::SocketAddress address;
    if (!ResolveAddress(parts.host, address, kPort)) Fail(Formatted("Cannot resolve: %s.", parts.host));
    SocketLink socket(new CSocketQM(DottedAddress(address).c_str(), platform::HostPort(address), kConnectMs));
    if (!socket->IsConnected()) {
        CQMString text(CQMSTRING_CHAR);
        text.Format("Cannot connect to %s. %s", (kScheme + parts.host).c_str(), NarrowText(socket->ErrorText()).c_str());
        throw text;
    }
    Trace("Connected to %s.", (kScheme + parts.host).c_str());
    return socket;
}

void CStreamProcessorTuneIn::Send(CSocketQM& socket, const CQMString& url, const char* sending, const char* sent,
                                  const char* failed) {
    const CUrlParts parts = SplitUrl(url);
    Trace("%s", sending);
    const std::string request = RequestText(parts.host, parts.path);
    if (!socket.Send(static_cast<int>(request.size()), request.data(), 1))
        Fail(Formatted(failed, NarrowText(socket.ErrorText())));
    Trace("%s", sent);
}

void CStreamProcessorTuneIn::Disconnect(CSocketQM& socket, const CQMString& url) {
    if (socket.IsConnected()) socket.Close("Destructor");
    Trace("Disconnected from %s.", (kScheme + SplitUrl(url).host).c_str());
}

// Each exchange has its own connection. The request asks to keep it alive, so the answer's end is
// told by CHttpAnswer and not by the station's closing; a close before that end is a failure.
std::string CStreamProcessorTuneIn::Exchange(const CQMString& url, const CExchange& texts) {
    SocketLink socket = Connect(url);
    Send(*socket, url, texts.sending, texts.sent, texts.sendFailed);
    CHttpAnswer answer;
    // Measured on the process clock in short real slices, so that a test's clock decides.
    const std::uint32_t start = platform::TickCount();
    const platform::WaitGuard guard("station answer");
    while (socket->IsConnected() && !answer.Complete()) {
        guard.Check();
        // A stop must not wait out the answer's time-out.
        if (StopRequested()) Fail("Stopped");
        // Counted from the start, so 100 seconds bound the whole answer, however steadily its
        // bytes arrive. StreamStation instead restarts its timer with each block.
        if (platform::TickCount() - start >= kAnswerMs) {
            socket->Close("Timeout");
            CQMString text(CQMSTRING_CHAR);
            text.Format(texts.timeout, static_cast<int>(kAnswerMs / 1000));
            throw text;
        }
        if (!platform::WaitReadableReal(socket->Handle(), kSliceMs)) continue;
        if (!socket->Receive(0)) break;
        answer.Add(reinterpret_cast<const char*>(socket->CopyBuffer()), static_cast<std::size_t>(socket->ReceivedCount()));
    }
    // Read before Disconnect closes the socket, so that the text still tells why the exchange
    // ended.
    const std::string error = NarrowText(socket->ErrorText());
    Disconnect(*socket, url);
    if (!answer.Complete()) Fail("Connection closed before the whole answer came. " + error);
    return answer.Body();
}

CQMString CStreamProcessorTuneIn::RequestPlaylistURL(const CQMString& url) {
    const std::string body = Exchange(url, {"Sending request for playlist URL ...", "Request for playlist URL sent to provider.",
                                            "Sending request for playlist URL failed. %s",
                                            "Timeout (%d sec) waiting for response with playlist URL."});
    // The body may end in a line break, which Connect would refuse as a control character in the
    // next URL.
    const std::size_t first = body.find_first_not_of(" \r\n\t");
    const std::string playlistUrl =
        first == std::string::npos ? std::string() : body.substr(first, body.find_last_not_of(" \r\n\t") - first + 1);
    Trace("Playlist URL received from provider: %s", playlistUrl.c_str());
    return CQMString(playlistUrl.c_str());
}

StationPlaylistTuneIn CStreamProcessorTuneIn::DownloadStationPlaylist(const CQMString& url) {
    const std::string body =
        Exchange(url, {"Sending request for station playlist ...", "Request for station playlist sent to station website.",
                       "Sending request for station playlist failed. %s",
                       "Timeout (%d sec) waiting for response with station playlist."});
    StationPlaylistTuneIn playlist = ParseStationPlaylist(body);
    Trace("Station playlist downloaded");
    return playlist;
}

// A stream has no end to wait for, so blocks are handled as they come instead of through
// CHttpAnswer. The first block is read as the header, perhaps with audio behind it; later ones go
// straight to AddData. The loop ends on a stop, a closed connection or 100 seconds of silence.
void CStreamProcessorTuneIn::StreamStation(const CQMString& url) {
    SocketLink socket = Connect(url);
    Send(*socket, url, "Sending request for stream ...", "Request sent, waiting for stream ...",
         "Sending request for stream failed. %s");
    bool first = true;
    CQMTimer silence;
    const platform::WaitGuard guard("station stream");
    while (socket->IsConnected() && !StopRequested()) {
        if (silence.Elapsed() >= kAnswerMs) {
            socket->Close("Timeout");
            CQMString text(CQMSTRING_CHAR);
            text.Format("Timeout (%d sec) waiting for inet radio receive.", static_cast<int>(kAnswerMs / 1000));
            throw text;
        }
        if (!platform::WaitReadableReal(socket->Handle(), kSliceMs)) {
            guard.Check();
            continue;
        }
        if (!socket->Receive(0)) break;
        silence.Restart();
        const std::uint8_t* block = socket->CopyBuffer();
        const int n = socket->ReceivedCount();
        if (!first) {
            AddData(block, n);
        } else {
            first = false;
            const std::string head(reinterpret_cast<const char*>(block), static_cast<std::size_t>(n));
            // Searching the text instead of comparing a whole status line accepts both ICY 200 OK
            // and HTTP/1.1 200 OK.
            if (head.find("200 OK") == std::string::npos) Fail("Server communication error");
            Trace("Starting Stream ...");
            // With the blank line found at 300 in a block of 500 bytes, the audio starts at 304
            // and 196 bytes go to AddData.
            const std::size_t end = head.find("\r\n\r\n");
            const std::size_t metaint = head.find("metaint");
            // Behind the blank line the bytes are audio, where a chance match must not count.
            if (metaint != std::string::npos && metaint < end) {
                // Skips the 7 letters of metaint and the colon: in icy-metaint:16000 the match is
                // at 4, so atoi reads from 12 and gives 16000. The min keeps the position inside
                // the text when the block ends right after the name. The interval must be set
                // before the first audio reaches the cutter, as it is counted from there.
                m_cutter.SetInterval(std::atoi(head.c_str() + std::min(metaint + 8, head.size())));
                Trace("Beginning stream MetaInterval = %d", m_cutter.Interval());
            } else {
                Trace("Beginning stream, no meta data");
            }
            // The audio begins after the header's blank line; nothing of it before the line came.
            if (end != std::string::npos) AddData(block + end + 4, n - static_cast<int>(end) - 4);
        }
        PauseReal(kReceivePauseMs);
    }
    if (socket->IsConnected()) Disconnect(*socket, url);
}

void CStreamProcessorTuneIn::AddData(const std::uint8_t* data, int count) {
    if (m_secondTimer.Elapsed() >= 1000) {
        m_nSecondBytes = 0;
        m_secondTimer.Restart();
    }
    m_nSecondBytes += count;
    m_cutter.Cut(
        data, count, [this](const std::uint8_t* audio, int n) { AddAudio(audio, n); },
        [this](const std::string& block) { TakeMetadata(block); });
}

void CStreamProcessorTuneIn::TakeMetadata(const std::string& text) {
    const std::optional<CIcyStreamTitle> title = ReadStreamTitle(text);
    // A block without a title leaves the last one showing.
    if (!title) return;
    Trace("ARTIST = %s  TRACK = %s", title->artist.c_str(), title->title.c_str());
    ShowTitle(title->artist, title->title);
    m_bStateChanged = 1;
}

// The zones' source information reads the player's track, which the next state report announces.
void CStreamProcessorTuneIn::ShowTitle(const std::string& artist, const std::string& title) {
    CMP3Source* source = MP3Source();
    if (!source) return;
    source->CurrentTrackArtist(CQMString(artist.c_str()));
    source->CurrentTrackTitle(CQMString(title.c_str()));
    // Remembered so that ListenerMain blanks the title just when one is showing.
    m_bTitleShown = !artist.empty() || !title.empty();
}

void CStreamProcessorTuneIn::AddAudio(const std::uint8_t* data, int count) {
    m_finder.Add(data, count);
    while (std::unique_ptr<CMP3Frame> frame = m_finder.Next()) {
        // Locked anew for each frame and not around Next(): the finder's callback can reach
        // ClearFrameBuffer, which takes this same non-recursive lock.
        std::lock_guard lock(m_oldestLock);
        // When the player falls behind, the oldest packet makes room for the new one. The test
        // runs before the add, so the queue holds at most 100001 packets, about 43 minutes at 26
        // ms a frame.
        if (m_frames.Count() > kMostPackets) {
            m_frames.GetFirstPacket();
            m_frames.GetNextPacket();
        }
        m_frames.AddNewPacket(new CMP3Packet(CMP3FrameInfo{frame->PlayMs()}, frame->FrameLength(), frame->Data()));
    }
}

void CStreamProcessorTuneIn::ClearFrameBuffer() {
    std::lock_guard lock(m_oldestLock);
    m_frames.ClearAll();
    // The audio system is left to the player thread, which finds this flag in Pump and calls
    // ClearMP3Stream.
    m_bClearPending = 1;
    Trace("Clearing Buffer");
}

void CStreamProcessorTuneIn::ListenerMain() {
    const int index = m_pOwner->Playlist().ActiveIndex();
    if (index < 0) {
        Trace("Listener thread shutdown OK");
        return;
    }
    try {
        std::optional<CDBPlaylistItem> item = m_pOwner->Playlist().Item(index);
        if (!item) Fail("Playlist item is NULL");
        // A copy, so that the station's link stays valid if the playlist changes during the
        // exchanges.
        const std::optional<CStationItemTuneIn> station = m_pOwner->RecordCopy<CStationItemTuneIn>(index);
        if (!station) Fail("Playlist item data is NULL");
        item->played = false;
        m_pOwner->Playlist().SetItem(index, *item);
        const StationPlaylistTuneIn playlist = DownloadStationPlaylist(RequestPlaylistURL(station->directoryUrl));
        if (playlist.empty()) Fail("Station playlist item is NULL");
        StreamStation(playlist.front().url);
    } catch (const CQMString& failure) {
        Trace("ERROR: %s", NarrowText(failure).c_str());
    } catch (...) {
        Trace("ERROR: Unknown error");
    }
    // Reached after a failure, a stop and the stream's end alike, since both handlers fall through
    // to here. A return or throw that bypassed it would leave the finished station in the
    // playlist.
    m_pOwner->ClearPlaylist();
    // The station plays no more: its title goes with it.
    if (m_bTitleShown) ShowTitle("", "");
    Trace("Listener thread shutdown OK");
}

void CStreamProcessorTuneIn::PlayerMain() {
    m_reportTimer.Restart();
    while (!StopRequested()) {
        Pump();
        PauseReal(kPlayerPauseMs);
    }
    Trace("Player thread shutdown OK");
}

// One pass reports a pending change, hands the queued frames to the audio system and decides
// whether playback starts or must buffer again. Frames are handed over before playback starts as
// well, since they fill the buffer that NormBufferOK asks about.
void CStreamProcessorTuneIn::Pump() {
    CAudioSystem* system = AudioSystem();
    if (!system) return;
    // Changes flagged within the interval share one report, so reports come more than 500 ms
    // apart, or more than 100 ms during start-up.
    if (m_bStateChanged && m_reportTimer.Elapsed() > (m_bStartup ? kStartupReportMs : kReportMs)) {
        CAudioServer::StateChanged(system);
        m_bStateChanged = 0;
        m_reportTimer.Restart();
    }
    for (;;) {
        {
            // Held through ProcessMP3Frame, because the packet still belongs to the queue and the
            // listener could otherwise drop it meanwhile. It is released between packets so that
            // the listener gets its turn.
            std::lock_guard lock(m_oldestLock);
            CMP3Packet* packet = m_frames.GetFirstPacket();
            if (!packet) break;
            system->ProcessMP3Frame(CMP3FrameInfo{packet->PlayMs()}, packet->Data(), packet->Size(), packet->StreamType(),
                                    packet->StreamParam());
            m_frames.GetNextPacket();
        }
        if (m_bStreaming) continue;
        if (m_bClearPending) {
            system->ClearMP3Stream();
            m_bClearPending = 0;
        }
        if (system->NormBufferOK()) {
            Trace("Starting Stream with %.2f msec", m_frames.TimeInBuffer());
            system->PlaybackMode(kStreamPlayback);
            system->PlayerCommand(kStartPlayer);
            m_bStreaming = 1;
            m_bStartup = true;
            m_bStateChanged = 1;
        }
    }
    if (m_bStartup && system->PreBufferPct() > 99) m_bStartup = false;
    // An empty queue alone is normal, as the loop above drains it on each pass. Playback stops
    // just when the audio system's own buffer is low too; the packets that follow then fill it
    // until NormBufferOK starts the player again.
    if (m_bStreaming && m_frames.IsEmpty() && !system->MinBufferOK()) {
        m_bStreaming = 0;
        Trace("Rebuffering...");
        system->PlayerCommand(kStopPlayer);
    }
}

// Puts the state back for the next station. StreamStation sets the interval just when the header
// names one, so a value left from the last station would make the cutter take audio for titles.
int CStreamProcessorTuneIn::Reset() {
    CStreamProcessor::Reset();
    m_finder.Reset();
    m_cutter.SetInterval(0);
    m_bStreaming = 0;
    m_bClearPending = 0;
    m_bStateChanged = 0;
    m_nSecondBytes = 0;
    m_bStartup = false;
    {
        std::lock_guard lock(m_oldestLock);
        m_frames.ClearAll();
    }
    return 0;
}

void CStreamProcessorTuneIn::OnStopped() { m_finder.Reset(); }
