/*
 * Plays a playlist on two threads that meet in one byte queue. The listener turns the active item
 * into an HTTP download, strips the response header and moves the body through a string of its own
 * into the queue; the player cuts MP3 frames from the queue and hands them to the audio system.
 * The decoding lock covers the queue, the marks for complete input and complete track, and the
 * inactivity timer; atomics carry the other signals between the threads. The listener reports that
 * the input is complete, the player answers that the queue is used up, and only then can a track
 * end normally.
 */
#include "drivers/netaudiodrv/rhapsodystream.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "drivers/netaudiodrv/stream/downloadurl.h"
#include "platform/fdwait.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/mp3frame.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr int kPort = 80;
constexpr int kConnectMs = 60000;
constexpr std::uint32_t kPassMs = 100;
constexpr int kStopPlayer = 2000;
constexpr int kStartPlayer = 2003;
constexpr int kPlaybackMode = 1;
constexpr int kFrameType = 1;

// Polling pauses are real time: a thread that slept on a test's clock would move it.
void PauseReal(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

CStreamProcessorRhapsody::CStreamProcessorRhapsody(CInternetAudioServiceRhapsody* service)
    : CStreamProcessor(CQMString("StreamProcessorRhapsody"), service), m_pOwner(service) {
    if (!service) AssertWrap(".\\StreamProcessorRhapsody", 69);
}

CStreamProcessorRhapsody::~CStreamProcessorRhapsody() { Stop(); }

void CStreamProcessorRhapsody::Timed(const char* format, const char* detail) {
    CQMString line(CQMSTRING_CHAR);
    line.Format(format, detail);
    TraceTimed(line);
}

// Not for the listener's own thread: the loop ends when the listener sets its done flag, so the
// listener would wait for itself.
void CStreamProcessorRhapsody::Stop() {
    if (IsRunning()) {
        RequestStop();
        // The wake is repeated: the listener may be about to ask when the first one comes.
        while (!m_bListenerDone) {
            m_pOwner->WakeStreamRequests();
            PauseReal(1);
        }
    }
    CStreamProcessor::Stop();
}

// The done flag starts out true, so a stop has no listener to wait for until ListenerMain clears
// it.
int CStreamProcessorRhapsody::Reset() {
    CStreamProcessor::Reset();
    m_nFailures = 0;
    m_bAborted = false;
    m_bListenerDone = true;
    DisconnectProvider();
    return 0;
}

void CStreamProcessorRhapsody::OnStopped() {
    std::lock_guard lock(m_decodingLock);
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(m_header);
    std::string().swap(m_undecoded);
    m_decoded.Take(nullptr, m_decoded.Count());
}

// Runs on the listener's thread after failures and on the player's after a stall, so it only
// requests the stop and does not wait for either thread to end.
void CStreamProcessorRhapsody::StopPlayback() {
    m_pOwner->Playlist().SetState(CDBPlaylist::kStopRequested);
    if (CAudioSystem* system = AudioSystem()) system->PlayerCommand(kStopPlayer);
    RequestStop();
}

bool CStreamProcessorRhapsody::ConnectProvider() {
    TraceTimed(CQMString("Connecting to stream provider..."));
    // The old link goes first, so that a failed lookup leaves nothing behind that SendRequest
    // would take for a connection.
    m_link.reset();
    platform::SocketAddress address;
    if (!ResolveAddress(m_host, address, kPort)) {
        Timed("Cannot connect to provider. %s", ("Cannot resolve " + m_host + ".").c_str());
        return false;
    }
    m_link.reset(new CSocketQM(DottedAddress(address).c_str(), platform::HostPort(address), kConnectMs));
    if (!m_link->IsConnected()) {
        Timed("Cannot connect to provider. %s", NarrowText(m_link->ErrorText()).c_str());
        m_link.reset();
        return false;
    }
    TraceTimed(CQMString("Connected to provider."));
    return true;
}

void CStreamProcessorRhapsody::DisconnectProvider() {
    if (!m_link) return;
    m_link.reset();
    TraceTimed(CQMString("Disconnected from provider."));
}

// A link that is already there is used as it is. PlayTrack drops the old one beforehand, so each
// track connects to its own host.
bool CStreamProcessorRhapsody::SendRequest() {
    const std::string request = DownloadRequest({m_host, m_path});
    if ((m_link || ConnectProvider()) && m_link->Send(static_cast<int>(request.size()), request.data(), 1)) {
        TraceTimed(CQMString("Request for RAD sent to provider."));
        return true;
    }
    TraceTimed(CQMString("Sending request for RAD failed."));
    return false;
}

void CStreamProcessorRhapsody::ListenerMain() {
    m_bListenerDone = false;
    CDBPlaylist& playlist = m_pOwner->Playlist();
    int kind = kTrackKind;
    while (!StopRequested()) {
        const int index = playlist.ActiveIndex();
        std::optional<CRhapsodyItem> item = m_pOwner->RecordCopy<CRhapsodyItem>(index);
        // Counts failed details requests in a row: after the third, the next pass stops playback
        // instead of walking the playlist for ever. A failed download does not count.
        if (m_nFailures > 2 || !item) {
            StopPlayback();
            break;
        }
        if (std::optional<CDBPlaylistItem> entry = playlist.Item(index)) {
            entry->played = false;
            playlist.SetItem(index, *entry);
        }
        // The local kind outlives the loop to decide about the playlist at the end; the atomic
        // copy tells the player how to treat a pause or a stall.
        kind = item->IsFixed() ? kStationKind : kTrackKind;
        m_nKind = kind;
        // A station item plays with the media URL its record already has. A track's record is
        // copied again after the request, because the first copy was made before the URL was
        // filled in.
        if (kind == kTrackKind) {
            // The details fill the record with the track's media URL.
            if (!m_pOwner->RequestTrackDetails(item->text2) || !(item = m_pOwner->RecordCopy<CRhapsodyItem>(index))) {
                ++m_nFailures;
                playlist.SetActiveIndex(m_pOwner->NextPlayIndex());
                continue;
            }
            m_nFailures = 0;
        }
        playlist.SetState(CDBPlaylist::kPlaying);
        playlist.PlayPCT(0);
        const Played played = PlayTrack(*item);
        // The record is copied anew because the player has been adding played seconds to the
        // playlist's record, not to this thread's copy. If the index holds no record any more,
        // nothing is marked.
        if (!m_pOwner->Closing())
            if (std::optional<CRhapsodyItem> done = m_pOwner->RecordCopy<CRhapsodyItem>(index)) m_pOwner->MarkPlaylistTrack(*done);
        // A failed track moves on just as an ended one does, while a stop leaves the active index
        // alone. For a station, 0 is the newly delivered item and -1 means that none came.
        if (played != Played::Stopped) {
            if (kind == kTrackKind)
                playlist.SetActiveIndex(m_pOwner->NextPlayIndex());
            else
                // The station's next track replaces the playlist with its one item.
                playlist.SetActiveIndex(m_pOwner->RequestStationTrack(item->text1) && playlist.NItems() > 0 ? 0 : -1);
        }
        PauseReal(kPassMs);
    }
    if (kind == kStationKind) m_pOwner->ClearPlaylist();
    TraceTimed(CQMString("Listener thread shutdown OK"));
    // Set last, since Stop() ceases to wake the gateway requests once it sees this flag.
    m_bListenerDone = true;
}

CStreamProcessorRhapsody::Played CStreamProcessorRhapsody::PlayTrack(const CRhapsodyItem& item) {
    {
        // The player keeps running between tracks, so the old audio and its end marks are cleared
        // in one locked step. A leftover m_bComplete could end the new track on its first pass.
        std::lock_guard lock(m_decodingLock);
        m_decoded.Take(nullptr, m_decoded.Count());
        m_undecoded.clear();
        m_nReceived = 0;
        m_bInputComplete = false;
        m_bComplete = false;
        m_inactivity.Restart();
    }
    // Sends the player back to its buffering phase, so the new track is started afresh.
    m_bStarting = true;
    m_bAborted = false;
    m_bFailed = false;
    m_pOwner->WithRecord(m_pOwner->Playlist().ActiveIndex(), [](CTrackRecord& record) { record.real = 0; });
    m_header.clear();
    m_bHeaderParsed = false;
    try {
        const DownloadURL url = SplitDownloadURL(item.mediaUrl);
        m_host = url.host;
        m_path = url.path;
    } catch (const CQMString& error) {
        Timed("ERROR: %s", NarrowText(error).c_str());
        return Played::Failed;
    }
    DisconnectProvider();
    if (!SendRequest()) return Played::Failed;
    for (;;) {
        if (StopRequested()) return Played::Stopped;
        // The player sets m_bAborted when a station's audio stalls; ReceiveTrack sets m_bFailed on
        // this thread.
        if (m_bAborted || m_bFailed) return Played::Failed;
        if (static_cast<int>(m_undecoded.size()) < kHeaderBufferSize) ReceiveTrack();
        bool complete = false;
        {
            std::lock_guard lock(m_decodingLock);
            // Only what fits is moved. With 190000 bytes queued the room is 10000, so of 32768
            // waiting bytes 22768 stay for a later pass.
            const int room = std::max(0, kDecodedAudioSize - m_decoded.Count());
            const int n = std::min(room, static_cast<int>(m_undecoded.size()));
            if (n > 0) {
                m_decoded.Append(reinterpret_cast<const std::uint8_t*>(m_undecoded.data()), n);
                m_undecoded.erase(0, static_cast<std::size_t>(n));
            }
            // Both conditions are needed: were the mark set while bytes still waited here, the
            // player would throw away a frame whose rest was yet to come.
            if (!m_link && m_undecoded.empty()) m_bInputComplete = true;
            complete = m_bComplete;
        }
        CAudioSystem* system = AudioSystem();
        // The last frame taken is not yet the last one heard, so the track lasts until less than 1
        // ms is left in the output buffer.
        if (complete && (!system || system->OutBufferMSEC() < 1)) return Played::Ended;
        PauseReal(kPassMs);
    }
}

// What the link holds now, until the undecoded input is full; the body ends the link.
void CStreamProcessorRhapsody::ReceiveTrack() {
    // The wait of 0 only polls, so a slow provider does not hold up PlayTrack's stop check. The
    // size is tested before each receive, so the last one may carry the string past the limit.
    while (m_link && static_cast<int>(m_undecoded.size()) < kHeaderBufferSize && platform::WaitReadableReal(m_link->Handle(), 0)) {
        if (!m_link->Receive(0)) {
            // What came is all there is: it plays out, and the track ends.
            TraceTimed(CQMString("ERROR: Provider closed the connection before the whole track came."));
            DisconnectProvider();
            if (!m_bHeaderParsed) m_bFailed = true;
            return;
        }
        const std::uint8_t* bytes = m_link->CopyBuffer();
        const int n = m_link->ReceivedCount();
        if (m_bHeaderParsed) {
            TakeBody(bytes, n);
            continue;
        }
        m_header.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
        int headerLength = 0;
        try {
            // The header may come in pieces, so all that was collected is parsed again after each
            // receive. One still unfinished at 32767 bytes is refused, and the throw lands in the
            // handler just below.
            const std::string collected = m_header.substr(0, kHeaderBufferSize - 1);
            if (!CInternetAudioService::ParseHTTPResponseHeader(collected.c_str(), &headerLength, &m_nBodyLength)) {
                if (collected.size() == kHeaderBufferSize - 1) throw CQMString("Response header too long.");
                continue;
            }
        } catch (const CQMString& error) {
            Timed("ERROR: %s", NarrowText(error).c_str());
            m_bFailed = true;
        } catch (...) {
            TraceTimed(CQMString("ERROR: Unknown error"));
            m_bFailed = true;
        }
        if (m_bFailed) {
            DisconnectProvider();
            return;
        }
        m_bHeaderParsed = true;
        std::string header;
        // Audio may arrive together with the end of the header: of 500 collected bytes with a
        // header of 300, the last 200 go to TakeBody.
        header.swap(m_header);
        TakeBody(reinterpret_cast<const std::uint8_t*>(header.data()) + headerLength, static_cast<int>(header.size()) - headerLength);
    }
}

void CStreamProcessorRhapsody::TakeBody(const std::uint8_t* bytes, int n) {
    // Bytes beyond the announced length are dropped: with a length of 1000 and 900 received, a
    // block of 300 gives 100, and the link is closed.
    const int take = std::min(n, m_nBodyLength - m_nReceived);
    if (take > 0) m_undecoded.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(take));
    m_nReceived += std::max(take, 0);
    if (m_nReceived >= m_nBodyLength) DisconnectProvider();
}

CStreamProcessorRhapsody::CTakenFrame CStreamProcessorRhapsody::TakeFrame(IQueueBytes& audio, bool inputComplete) {
    CTakenFrame taken;
    int frameLength = 0;
    int bitRate = 0, sampleRate = 0, samples = 0;
    std::uint8_t header[4];
    // Peeks at a growing offset and removes nothing yet. When fewer than four bytes remain, they
    // stay queued, as they may be the start of a header.
    while (audio.Peek(header, taken.skipped, 4)) {
        frameLength = CMP3Frame::ParseHeader(header, &bitRate, &sampleRate, &samples);
        if (frameLength >= 5) break;
        frameLength = 0;
        ++taken.skipped;
    }
    if (taken.skipped > 0) audio.Take(nullptr, taken.skipped);
    // A frame not yet whole stays at the front, and its header is parsed again on the next call.
    if (frameLength > 0 && audio.Count() >= frameLength) {
        taken.bytes = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(frameLength));
        audio.Take(taken.bytes.get(), frameLength);
        taken.length = frameLength;
        // For example, 1152 samples at 44100 Hz last about 26.1 ms.
        taken.playMs = sampleRate ? 1000.0 * samples / sampleRate : 0.0;
        return taken;
    }
    if (inputComplete) {
        // A frame cut short at the track's end never becomes whole.
        audio.Take(nullptr, audio.Count());
        taken.trackDone = true;
    }
    return taken;
}

CStreamProcessorRhapsody::CTakenFrame CStreamProcessorRhapsody::NextFrame() {
    std::lock_guard lock(m_decodingLock);
    // The queue and the input mark are read under one lock, so the mark cannot change between
    // finding too few bytes and discarding them.
    CTakenFrame taken = TakeFrame(m_decoded, m_bInputComplete);
    if (taken.skipped > 0) {
        CQMString line(CQMSTRING_CHAR);
        line.Format("Bad MP3, skipped %d bytes", taken.skipped);
        TraceTimed(line);
    }
    if (taken.trackDone) m_bComplete = true;
    return taken;
}

bool CStreamProcessorRhapsody::FeedFrame() {
    const CTakenFrame frame = NextFrame();
    CAudioSystem* system = AudioSystem();
    if (!frame.bytes || !system) return false;
    system->ProcessMP3Frame(CMP3FrameInfo{frame.playMs}, frame.bytes.get(), frame.length, kFrameType, 0);
    // Counts the seconds fed to the audio system, which run ahead of those heard by what is still
    // buffered.
    m_pOwner->WithRecord(m_pOwner->Playlist().ActiveIndex(), [&](CTrackRecord& record) { record.real += frame.playMs / 1000.0; });
    return true;
}

void CStreamProcessorRhapsody::StartPlayer() {
    m_bStarting = false;
    AudioSystem()->PlaybackMode(kPlaybackMode);
    AudioSystem()->PlayerCommand(kStartPlayer);
}

bool CStreamProcessorRhapsody::PlayerPass() {
    CAudioSystem* system = AudioSystem();
    if (!system) return true;
    const int state = m_pOwner->Playlist().State();
    {
        std::lock_guard lock(m_decodingLock);
        const int decoded = m_decoded.Count();
        // Any change in the queue's size counts as activity, and a pause keeps restarting the
        // timer, so a long pause is not taken for a stall.
        if (decoded != m_nLastDecoded || state == CDBPlaylist::kPaused) {
            m_nLastDecoded = decoded;
            m_inactivity.Restart();
        } else if (m_inactivity.Elapsed() >= kInactivityMs) {
            m_inactivity.Restart();
            TraceTimed(CQMString("ERROR: Inactivity timeout."));
            // After 45 seconds without change a track item stops the whole playback, while a
            // station only gives up this track and the listener asks for the next.
            if (m_nKind == kTrackKind) {
                StopPlayback();
                return false;
            }
            m_bAborted = true;
        }
    }
    if (m_bStarting) {
        if (system->NormBufferOK()) {
            StartPlayer();
            return true;
        }
        // Feeds until the audio system has enough to start or no whole frame is left; in the
        // latter case the next pass carries on.
        while (FeedFrame())
            if (system->NormBufferOK()) {
                StartPlayer();
                break;
            }
        return true;
    }
    while (system->ReadyMP3Frame()) {
        // Only track items are held back by a pause; a station is fed on whatever the playlist's
        // state.
        if (m_nKind == kTrackKind && m_pOwner->Playlist().State() != CDBPlaylist::kPlaying) break;
        if (!FeedFrame()) break;
    }
    return true;
}

void CStreamProcessorRhapsody::PlayerMain() {
    {
        std::lock_guard lock(m_decodingLock);
        // No queue has -1 bytes, so the first pass always sees a change and restarts the timer.
        m_nLastDecoded = -1;
        m_inactivity.Restart();
    }
    while (!StopRequested() && PlayerPass()) PauseReal(kPassMs);
    TraceTimed(CQMString("Player thread shutdown OK"));
}
