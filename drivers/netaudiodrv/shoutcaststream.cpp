/*
 * Plays a station with two threads that share m_packets: the listener connects to a stream server
 * and turns its bytes into MP3 frames and titles, and the player hands the frames to the audio
 * system. Received bytes pass from ConnectAndStream to ProcessStream, where m_cutter parts audio
 * from title blocks and m_finder builds the frames. FeedPlayer moves between buffering, streaming
 * and rebuffering by the audio system's buffer levels. Both threads report to the service, and a
 * change it accepts sets m_bInfoChanged, which FeedPlayer turns into a paced state broadcast.
 */
#include "drivers/netaudiodrv/shoutcaststream.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "common/localstring.h"
#include "drivers/netaudiodrv/shoutcastservice.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/mp3source.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kMedia = "Media";
constexpr const char* kNetRadio = "Media NetRadio";
// The colours are laid out as COLORREF, with blue in the high byte and red in the low one: 0xc8c8
// is equal green and red, hence yellow.
constexpr int kBlue = 0xff0000;
constexpr int kRed = 0xff;
constexpr int kYellow = 0xc8c8;
constexpr int kGreen = 0xc800;
constexpr int kLightGreen = 0x32ff32;
constexpr int kFiguresOnly = 0x10101;
constexpr int kStopPlayer = 2000;
constexpr int kBeginStream = 2003;
constexpr int kStreamingState = 3;
constexpr int kPassMs = 10;
constexpr int kPlayerPassMs = 50;

// The station's frames: a fixed threshold, and an invalid header leaves its bytes to the scan.
constexpr CMP3FrameFinder::Rules kFrameRules = {CStreamProcessorShoutCast::kStreamBytes, ".\\StreamProcessorShoutCast", false, false};

std::string Dictionary(const char* key, const char* section) { return NarrowText(LoadLocalString(key, section, 0)); }

// The state broadcasts of all the radio's processors share one pace.
std::uint32_t& StateTimer() {
    static std::uint32_t timer = 0;
    return timer;
}

}  // namespace

// The defaults stand for "no change": UpdateNowPlaying skips empty texts and negative numbers, and
// ignores the colour while the percent is negative. A report therefore fills in just the fields it
// is about.
struct CStreamProcessorShoutCast::CReport {
    std::string title;
    std::string artist;
    std::string status;
    int frameRate = -1;
    int measuredRate = -1;
    int third = -1;
    int percent = -1;
    int colour = kFiguresOnly;
};

CStreamProcessorShoutCast::CStreamProcessorShoutCast(CInternetAudioServiceShoutCast* service)
    : CStreamProcessor("StreamProcessorShoutCast", service), m_pShoutcast(service),
      m_finder(kFrameRules, *this, [this](int skipped) {
          // The queue is cleared whatever the count; only the trace depends on bytes having been
          // skipped.
          if (skipped > 0) Trace("Skipping %d Bytes MC = %d\r\n", skipped, m_cutter.SinceBlock());
          ClearPackets();
      }) {}

// The threads use this class's members and overrides, which are gone by the time the base
// destructor runs, so they are stopped here.
CStreamProcessorShoutCast::~CStreamProcessorShoutCast() { Stop(); }

int CStreamProcessorShoutCast::Reset() {
    CStreamProcessor::Reset();
    m_bStreaming = 0;
    m_bStarted = 0;
    m_bInfoChanged = 0;
    m_bPlaying = 0;
    m_bCleared = 0;
    m_packets.ClearAll();
    ResetStream();
    return 0;
}

void CStreamProcessorShoutCast::OnStopped() { m_finder.Reset(); }

// Run on Reset and again for each server tried, so that a partial frame or a title interval from
// one server is not applied to the bytes of the next.
void CStreamProcessorShoutCast::ResetStream() {
    m_finder.Reset();
    m_cutter.SetInterval(0);
    m_nRateBytes = 0;
    m_rateTimer = platform::TickCount();
    std::fill(std::begin(m_rates), std::end(m_rates), 0);
    m_nRateIndex = 0;
}

void CStreamProcessorShoutCast::Report(const CReport& report) {
    if (!m_pShoutcast) return;
    if (m_pShoutcast->UpdateNowPlaying(report.title, report.artist, report.status, report.frameRate, report.measuredRate,
                                       report.third, report.percent, report.colour))
        m_bInfoChanged = 1;
}

void CStreamProcessorShoutCast::Report(const char* status, const char* section, int percent, int colour) {
    ReportStatus(Dictionary(status, section), percent, colour);
}

void CStreamProcessorShoutCast::ReportStatus(const std::string& status, int percent, int colour) {
    CReport report;
    report.status = status;
    report.percent = percent;
    report.colour = colour;
    // The connection stages show no station's figures; the player's stages leave them.
    if (colour != kGreen && colour != kLightGreen) {
        // The dash and the zeros are real values that overwrite the last station's; empty texts
        // and -1 would leave them on display.
        report.title = report.artist = "-";
        report.frameRate = report.measuredRate = report.third = 0;
    }
    Report(report);
}

void CStreamProcessorShoutCast::ReportFigures(const char* title, const char* artist, int frameRate, int measuredRate, int third) {
    CReport report;
    report.title = title;
    report.artist = artist;
    report.frameRate = frameRate;
    report.measuredRate = measuredRate;
    report.third = third;
    Report(report);
}

void CStreamProcessorShoutCast::StationSearch() {
    if (!m_pShoutcast) return;
    std::string name = NarrowText(m_station.Name());
    const std::optional<std::string> body = m_pShoutcast->StationSearch(name);
    if (!body) return;
    const std::size_t at = body->find("id=\"");
    if (at == std::string::npos) return;
    const std::size_t end = body->find('"', at + 4);
    const std::string digits = body->substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
    // At most 9 digits are accepted, so std::stoi cannot overflow: 999999999 still fits a 32-bit
    // int. An empty or non-decimal id leaves the station as it was.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return;
    m_station.SetPLS(CQMString(m_pShoutcast->TuneInPath(std::stoi(digits)).c_str()));
    m_station.SetServer(CQMString(m_pShoutcast->StationHost().c_str()));
}

void CStreamProcessorShoutCast::ListenerMain() {
    // A station that lacks its playlist path or its server cannot be asked for streams, so both
    // are first looked up by its name.
    if (m_station.PLS().IsEmpty() || m_station.Server().IsEmpty()) StationSearch();
    bool found = m_station.NStreams() > 0;
    if (!found) {
        Report("Looking For Stream Servers", kNetRadio, 5, kBlue);
        found = m_station.FindStreams() != 0;
        if (!found) {
            // The path may have stopped working, so one more attempt follows a fresh lookup by
            // name before the listener gives up.
            StationSearch();
            found = m_station.FindStreams() != 0;
        }
        if (!found) Report("Cannot Find any Stream Servers", kNetRadio, 100, kRed);
    }
    for (int i = 0; found && !StopRequested();) {
        char text[128];
        std::snprintf(text, sizeof text, Dictionary("Trying Server %d/%d Servers", kNetRadio).c_str(), i + 1, m_station.NStreams());
        // The percent starts at 10 and shares the remaining 90 among the servers: with three of
        // them it shows 10, 40 and 70.
        ReportStatus(text, 10 + 90 * i / m_station.NStreams(), kBlue);
        ConnectAndStream(NarrowText(m_station.Stream(i)));
        if (StopRequested()) break;
        // After the last server the list is fetched again and the round restarts at the first. The
        // loop ends only on a stop request or when the refresh finds no streams.
        if (++i >= m_station.NStreams()) {
            Report("All Servers Failed, Getting New List", kNetRadio, 100, kYellow);
            if (m_station.FindStreams() == 0) {
                Report("Failed to Refresh Server List", kNetRadio, 100, kRed);
                break;
            }
            i = 0;
        }
        platform::Sleep(50);
    }
    Trace("Listener thread shutdown OK");
}

std::string CStreamProcessorShoutCast::StreamRequest(const std::string& address) {
    // The path is what follows the first slash: "host:8000/live" asks for "/live", and an address
    // without a slash for "/". The Icy-MetaData line asks the server to mix title blocks into the
    // audio; ConnectAndStream reads their spacing from the answer.
    const std::size_t slash = address.find('/');
    const std::string path = slash == std::string::npos ? std::string() : address.substr(slash + 1);
    // No "Accept-Encoding: gzip": the stream is never decompressed.
    return "GET /" + path + " HTTP/1.0\r\nAccept: */*\r\nUser-Agent: RMA/1.0 (compatible; RealMedia)\r\nIcy-MetaData: 1\r\n"
           "Bandwidth: 50000\r\nClientID: WinNT_5.1_6.0.10.505_RealPlayer_RN9GPD_en_UNK\r\n"
           "GUID: 00000000-0000-0000-0000-000000000000\r\nLanguage: en, *\r\nRegionData: 01970\r\n"
           "SupportsMaximumASMBandwidth: 1\r\nConnection: Keep-Alive\r\nHost: " +
           address + "\r\nAccept-Language: en, *\r\n\r\n";
}

// Stays with one server until it closes, fails, falls silent or a stop is requested, then just
// returns; ListenerMain decides what to try next. Once opened, the socket is closed on each way
// out.
void CStreamProcessorShoutCast::ConnectAndStream(const std::string& address) {
    ResetStream();
    std::vector<char> received(kReceiveBytes);
    platform::SocketAddress peer;
    if (!ResolveAddress(address.substr(0, address.find('/')), peer, 80)) return;
    const std::string dotted = DottedAddress(peer) + ":" + std::to_string(platform::HostPort(peer));
    char text[256];
    std::snprintf(text, sizeof text, Dictionary("Connecting To %s", kMedia).c_str(), dotted.c_str());
    ReportStatus(text, 25, kBlue);
    Trace("Connecting To %s", dotted.c_str());
    const platform::SocketHandle socket = platform::OpenStreamSocket();
    if (socket == platform::kNoSocket) {
        Trace("ERROR Cannot Create Socket");
        return;
    }
    if (!AsyncConnect(socket, peer, nullptr, 10000)) {
        Report("Cannot Connect to Server", kNetRadio, 100, kYellow);
        Trace("ERROR Cannot Connect");
        platform::CloseSocketHandle(socket);
        return;
    }
    Report("Connected to Server", kNetRadio, 50, kBlue);
    Trace("Connected OK");
    const std::string request = StreamRequest(address);
    if (platform::SendOnSocket(socket, request.data(), static_cast<int>(request.size())) != static_cast<int>(request.size())) {
        Report("Error communicating with Stream Server", kNetRadio, 100, kYellow);
        Trace("ERROR Sending Request (%ld)", static_cast<long>(platform::LastSocketError()));
        platform::CloseSocketHandle(socket);
        return;
    }
    Report("Request Sent, Waiting for Response", kNetRadio, 75, kBlue);
    Trace("Request sent, waiting for Stream...");
    bool headerDone = false;
    int held = 0;  // header bytes in the receive buffer
    // Each receive with data restarts this, so the timeout measures silence rather than the length
    // of the connection. Starting it here also covers a server that never answers the request.
    std::uint32_t lastData = platform::TickCount();
    while (!StopRequested()) {
        // The pass's pause is the socket's wait, on real time, so that a fake clock moves only
        // when its test moves it.
        const int ready = platform::WaitForSocket(socket, platform::SocketReady::Readable, kPassMs * 1000);
        if (ready < 0) break;
        if (ready > 0) {
            // The header may arrive in pieces, with the blank line split between two, so its bytes
            // are gathered behind one another. Once it is complete, each receive reuses the whole
            // buffer from the front.
            const int room = headerDone ? kReceiveBytes : kReceiveBytes - held;
            if (room == 0) {
                // A header longer than the buffer: no stream server of ours.
                Report("Server Communication Error", kNetRadio, 100, kYellow);
                break;
            }
            char* into = received.data() + (headerDone ? 0 : held);
            const int count = platform::ReceiveOnSocket(socket, into, room);
            // A count of 0 is the server closing the connection. A would-block error after a ready
            // wait is no failure, just a reason to wait again.
            if (count == 0) break;
            if (count < 0) {
                if (platform::LastSocketError() == platform::kSocketWouldBlock) continue;
                break;
            }
            lastData = platform::TickCount();
            if (headerDone) {
                ProcessStream(reinterpret_cast<const std::uint8_t*>(into), count);
            } else {
                held += count;
                const std::string_view header(received.data(), static_cast<std::size_t>(held));
                const std::size_t blank = header.find("\r\n\r\n");
                if (blank != std::string_view::npos) {
                    if (header.find("OK") == std::string_view::npos) {
                        Report("Server Communication Error", kNetRadio, 100, kYellow);
                        break;
                    }
                    Report("Starting Stream", kMedia, 90, kBlue);
                    Trace("Starting Stream...");
                    headerDone = true;
                    const std::size_t meta = header.substr(0, blank).find("metaint");
                    m_cutter.SetInterval(0);
                    if (meta != std::string_view::npos) {
                        // The 8 steps over "metaint" and its colon, and atoi stops at the end of
                        // the line: "icy-metaint:16000" gives 16000. Without the field the
                        // interval stays 0.
                        m_cutter.SetInterval(std::atoi(std::string(header.substr(meta + 8, 12)).c_str()));
                        Trace("Beginning Stream MetaInterval = %d", m_cutter.Interval());
                    } else {
                        Trace("Beginning Stream, No Meta Data");
                    }
                    // The receive that completed the header may already hold audio. With the blank
                    // line at 250 and 300 bytes held, the 46 from 254 on belong to the stream;
                    // losing them would shift the count by which title blocks are found.
                    const std::size_t body = blank + 4;
                    if (body < header.size())
                        ProcessStream(reinterpret_cast<const std::uint8_t*>(received.data() + body), static_cast<int>(header.size() - body));
                }
            }
        } else if (platform::TickCount() - lastData > kNoDataMs) {
            Report("Timeout occured waiting for audio stream", kNetRadio, 100, kYellow);
            Trace("Timeout Waiting for inet radio receive");
            break;
        }
    }
    platform::CloseSocketHandle(socket);
}

void CStreamProcessorShoutCast::ProcessStream(const std::uint8_t* data, int n) {
    if (n <= 0) return;
    m_nRateBytes += n;
    const std::uint32_t elapsed = platform::TickCount() - m_rateTimer;
    if (elapsed > 1000) {
        // Bytes per millisecond times 8000 are bits per second, cut down to a multiple of 10:
        // 16050 bytes in 1003 ms give 128015, reported as 128010.
        const int rate = static_cast<int>(static_cast<double>(m_nRateBytes) / elapsed * 8000) / 10 * 10;
        ReportFigures("", "", -1, rate, -1);
        m_nRateBytes = 0;
        m_rateTimer = platform::TickCount();
    }
    // The cutter has to see all bytes in order, since a title block is recognised only by the
    // number of audio bytes before it. Frames are taken after each run of audio, so the finder is
    // drained as it is filled.
    m_cutter.Cut(
        data, n,
        [this](const std::uint8_t* audio, int count) {
            m_finder.Add(audio, count);
            TakeFrames();
        },
        [this](const std::string& block) { TakeTitle(block); });
}

void CStreamProcessorShoutCast::TakeFrames() {
    while (std::unique_ptr<CMP3Frame> frame = m_finder.Next()) {
        m_rates[m_nRateIndex] = frame->BitRate();
        m_nRateIndex = (m_nRateIndex + 1) % 100;
        // The slots start at zero and the sum is divided by 100 even before they are full, so the
        // shown rate climbs at first: after 50 frames at 128 it is 64000, after 100 frames 128000.
        long long sum = 0;
        for (int rate : m_rates) sum += rate;
        ReportFigures("", "", static_cast<int>(static_cast<double>(sum) * 0.01 * 1000), -1, frame->SampleRate());
        // When the player takes nothing, the oldest packet goes for each new one, so the queue
        // levels off at kMaxPackets + 1.
        if (m_packets.Count() > kMaxPackets) m_packets.GetNextPacket();
        CMP3FrameInfo info;
        info.dPlayMs = frame->PlayMs();
        m_packets.AddNewPacket(new CMP3Packet(info, frame->FrameLength(), frame->Data()));
    }
}

void CStreamProcessorShoutCast::TakeTitle(const std::string& block) {
    const std::optional<CIcyStreamTitle> title = ReadStreamTitle(block);
    if (!title) return;
    Trace("ARTIST = %s  TRACK = %s", title->artist.c_str(), title->title.c_str());
    // The -1 values keep the rates as they are; a block without a title has already returned and
    // leaves the old title in place.
    ReportFigures(title->title.c_str(), title->artist.c_str(), -1, -1, -1);
}

// Called by the frame finder's callback. While the player is playing, the queued frames are kept;
// before that they are thrown away, and m_bCleared has FeedPlayer clear the audio system's stream
// as well.
void CStreamProcessorShoutCast::ClearPackets() {
    if (m_bPlaying) return;
    m_packets.ClearAll();
    m_bCleared = 1;
    Trace("Clearing Buffer");
}

void CStreamProcessorShoutCast::PlayerMain() {
    while (!StopRequested()) {
        FeedPlayer();
        // Real time, as the listener's socket wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPlayerPassMs));
    }
    Trace("Player thread shutdown OK");
}

void CStreamProcessorShoutCast::FeedPlayer() {
    CAudioSystem* system = AudioSystem();
    if (!system) return;
    // While the player fills its buffer after a start, the state goes out more often, so the
    // percent can be followed. A change that comes too soon stays flagged and goes out in a later
    // pass.
    const std::uint32_t pace = m_bStarted ? 100 : 500;
    if (m_bInfoChanged && platform::TickCount() - StateTimer() > pace) {
        CAudioServer::StateChanged(system);
        m_bInfoChanged = 0;
        StateTimer() = platform::TickCount();
    }
    bool any = false;
    for (CMP3Packet* packet = m_packets.GetFirstPacket(); packet; packet = m_packets.GetFirstPacket()) {
        any = true;
        CMP3FrameInfo info;
        info.dPlayMs = packet->PlayMs();
        system->ProcessMP3Frame(info, packet->Data(), packet->Size(), 1, 0);
        const bool normal = system->NormBufferOK() != 0;
        // A buffer at its normal level counts as full whatever its percent; below that the percent
        // is capped at 100.
        const int level = normal ? 100 : std::min(system->NormBufferPct(), 100);
        // Removes the packet just handed over, without which the loop would meet it again; packet
        // is not used after this.
        m_packets.GetNextPacket();
        if (!m_bStreaming && m_bCleared) {
            system->ClearMP3Stream();
            m_bCleared = 0;
        }
        // Until the player is started, frames only fill the audio system's buffer. The first frame
        // that finds it at its normal level starts the player, and the frame after that enters the
        // last branch.
        if (!m_bStreaming && !normal) {
            char text[64];
            std::snprintf(text, sizeof text, "%s %d%%", Dictionary("Buffering", kMedia).c_str(), level);
            ReportStatus(text, level, kGreen);
        } else if (!m_bStreaming) {
            if (MP3Source()) MP3Source()->SetStateWord(kStreamingState);
            Report("Streaming", kMedia, 0, kGreen);
            Trace("Starting Stream with %.2f msec", m_packets.TimeInBuffer());
            system->PlaybackMode(1);
            system->PlayerCommand(kBeginStream);
            m_bStreaming = m_bStarted = 1;
        } else if (m_bStarted) {
            // From here on ClearPackets leaves the queue alone, so skipped bytes in the stream no
            // longer cost the frames already waiting.
            m_bPlaying = 1;
            const int percent = system->PreBufferPct();
            if (percent > 100 || system->PreBufferPct() >= 100) {
                Report("Streaming", kMedia, 0, kGreen);
                // Once the pre-buffer is full, further frames pass without a report and the
                // broadcasts return to the slower pace.
                m_bStarted = 0;
            } else {
                Report("Player Buffering", kMedia, percent, kLightGreen);
            }
        }
    }
    // An empty queue alone is no reason to stop: the player runs on until the audio system also
    // falls below its minimum. Clearing m_bStreaming sends the next frames through the buffering
    // branch, which starts the player again, and clearing m_bPlaying lets ClearPackets empty the
    // queue once more.
    if (!any && m_bStreaming && !system->MinBufferOK()) {
        m_bStreaming = 0;
        m_bPlaying = 0;
        Report("Buffering", kMedia, 0, kGreen);
        Trace("Rebuffering...");
        system->PlayerCommand(kStopPlayer);
    }
}
