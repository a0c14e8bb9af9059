#include "drivers/netaudiodrv/shoutcaststream.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

#include "common/localstring.h"
#include "drivers/netaudiodrv/shoutcastservice.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/mp3source.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kMedia = "Media";
constexpr const char* kNetRadio = "Media NetRadio";
constexpr int kBlue = 0xff0000;
constexpr int kRed = 0xff;
constexpr int kYellow = 0xc8c8;
constexpr int kGreen = 0xc800;
constexpr int kLightGreen = 0x32ff32;
constexpr int kFiguresOnly = 0x10101;
constexpr int kStopPlayer = 2000;
constexpr int kBeginStream = 2003;
constexpr int kStreamingState = 3;
constexpr int kMinSyncBytes = 2000;
constexpr int kMaxResyncs = 10;
constexpr int kSettledFrames = 1000;
constexpr int kPassMs = 10;
constexpr int kPlayerPassMs = 50;

std::string Dictionary(const char* key, const char* section) { return NarrowText(LoadLocalString(key, section, 0)); }

// The state broadcasts of all the radio's processors share one pace.
std::uint32_t& StateTimer() {
    static std::uint32_t timer = 0;
    return timer;
}

}  // namespace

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
    : CStreamProcessor("StreamProcessorShoutCast", service), m_pShoutcast(service), m_stream(kStreamBytes) {}

CStreamProcessorShoutCast::~CStreamProcessorShoutCast() { Stop(); }

int CStreamProcessorShoutCast::Reset() {
    CStreamProcessor::Reset();
    m_bStreaming = 0;
    m_bStarted = 0;
    m_bInfoChanged = 0;
    m_bFirstPass = 1;
    m_bPlaying = 0;
    m_bCleared = 0;
    m_packets.ClearAll();
    ResetStream();
    return 0;
}

void CStreamProcessorShoutCast::OnStopped() { m_pFrame.reset(); }

void CStreamProcessorShoutCast::ResetStream() {
    m_pFrame.reset();
    m_nFill = 0;
    m_bMetaSeen = 0;
    m_nMetaInterval = 0;
    m_nSinceMeta = 0;
    m_nInPlace = 0;
    m_nResyncs = 0;
    m_bParseMode = 0;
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
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return;
    m_station.SetPLS(CQMString(m_pShoutcast->TuneInPath(std::stoi(digits)).c_str()));
    m_station.SetServer(CQMString(m_pShoutcast->StationHost().c_str()));
}

void CStreamProcessorShoutCast::ListenerMain() {
    if (m_station.PLS().IsEmpty() || m_station.Server().IsEmpty()) StationSearch();
    bool found = m_station.NStreams() > 0;
    if (!found) {
        Report("Looking For Stream Servers", kNetRadio, 5, kBlue);
        found = m_station.FindStreams() != 0;
        if (!found) {
            StationSearch();
            found = m_station.FindStreams() != 0;
        }
        if (!found) Report("Cannot Find any Stream Servers", kNetRadio, 100, kRed);
    }
    for (int i = 0; found && !StopRequested();) {
        char text[128];
        std::snprintf(text, sizeof text, Dictionary("Trying Server %d/%d Servers", kNetRadio).c_str(), i + 1, m_station.NStreams());
        ReportStatus(text, 10 + 90 * i / m_station.NStreams(), kBlue);
        ConnectAndStream(NarrowText(m_station.Stream(i)));
        if (StopRequested()) break;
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
    const std::size_t slash = address.find('/');
    const std::string path = slash == std::string::npos ? std::string() : address.substr(slash + 1);
    // No "Accept-Encoding: gzip": the stream is never decompressed.
    return "GET /" + path + " HTTP/1.0\r\nAccept: */*\r\nUser-Agent: RMA/1.0 (compatible; RealMedia)\r\nIcy-MetaData: 1\r\n"
           "Bandwidth: 50000\r\nClientID: WinNT_5.1_6.0.10.505_RealPlayer_RN9GPD_en_UNK\r\n"
           "GUID: 00000000-0000-0000-0000-000000000000\r\nLanguage: en, *\r\nRegionData: 01970\r\n"
           "SupportsMaximumASMBandwidth: 1\r\nConnection: Keep-Alive\r\nHost: " +
           address + "\r\nAccept-Language: en, *\r\n\r\n";
}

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
    std::uint32_t lastData = platform::TickCount();
    while (!StopRequested()) {
        // The pass's pause is the socket's wait, on real time, so that a fake clock moves only
        // when its test moves it.
        const int ready = platform::WaitForSocket(socket, platform::SocketReady::Readable, kPassMs * 1000);
        if (ready < 0) break;
        if (ready > 0) {
            const int room = headerDone ? kReceiveBytes : kReceiveBytes - held;
            if (room == 0) {
                // A header longer than the buffer: no stream server of ours.
                Report("Server Communication Error", kNetRadio, 100, kYellow);
                break;
            }
            char* into = received.data() + (headerDone ? 0 : held);
            const int count = platform::ReceiveOnSocket(socket, into, room);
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
                    m_nMetaInterval = 0;
                    if (meta != std::string_view::npos) {
                        m_nMetaInterval = std::atoi(std::string(header.substr(meta + 8, 12)).c_str());
                        m_nMetaInterval = std::max(m_nMetaInterval, 0);
                        Trace("Beginning Stream MetaInterval = %d", m_nMetaInterval);
                    } else {
                        Trace("Beginning Stream, No Meta Data");
                    }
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
        const int rate = static_cast<int>(static_cast<double>(m_nRateBytes) / elapsed * 8000) / 10 * 10;
        ReportFigures("", "", -1, rate, -1);
        m_nRateBytes = 0;
        m_rateTimer = platform::TickCount();
    }
    if (n >= kStreamBytes - m_nFill) {
        AssertWrap(".\\StreamProcessorShoutCast", __LINE__);
        m_nFill = 0;
        n = std::min(n, kStreamBytes);
    }
    std::memcpy(m_stream.data() + m_nFill, data, static_cast<std::size_t>(n));
    m_nFill += n;
    m_nSinceMeta += n;
    // A read may hold more than one interval's block.
    while (m_nMetaInterval > 0 && m_nSinceMeta > m_nMetaInterval)
        if (!CutMetadata()) return;
    while (std::unique_ptr<CMP3Frame> frame = TakeFrame()) {
        m_rates[m_nRateIndex] = frame->BitRate();
        m_nRateIndex = (m_nRateIndex + 1) % 100;
        long long sum = 0;
        for (int rate : m_rates) sum += rate;
        ReportFigures("", "", static_cast<int>(static_cast<double>(sum) * 0.01 * 1000), -1, frame->SampleRate());
        if (m_packets.Count() > kMaxPackets) m_packets.GetNextPacket();
        CMP3FrameInfo info;
        info.dPlayMs = frame->PlayMs();
        m_packets.AddNewPacket(new CMP3Packet(info, frame->FrameLength(), frame->Data()));
    }
}

bool CStreamProcessorShoutCast::CutMetadata() {
    const int excess = m_nSinceMeta - m_nMetaInterval;
    const int position = m_nFill - excess;
    m_bMetaSeen = 1;
    if (position < 0) {
        m_nSinceMeta = excess - 1;
        return false;
    }
    const int length = m_stream[static_cast<std::size_t>(position)] * 16;
    // A block not all here yet waits for the next read, frames with it: none may be taken
    // across it.
    if (position + 1 + length > m_nFill) return false;
    {
        if (length > 0) {
            std::string text(reinterpret_cast<const char*>(m_stream.data()) + position + 1, static_cast<std::size_t>(length - 1));
            text = text.c_str();  // up to the terminator
            const std::size_t start = text.find("StreamTitle='");
            if (start != std::string::npos) {
                std::string part = text.substr(start + 13);
                if (!part.empty()) {
                    const std::size_t dash = part.find('-');
                    const std::string artist = part.substr(0, dash);
                    std::string title;
                    if (const std::size_t after = part.find("- "); after != std::string::npos) {
                        title = part.substr(after + 2);
                        title = title.substr(0, title.find("';"));
                    }
                    Trace("ARTIST = %s  TRACK = %s", artist.c_str(), title.c_str());
                    ReportFigures(title.c_str(), artist.c_str(), -1, -1, -1);
                }
            }
        }
        std::memmove(m_stream.data() + position, m_stream.data() + position + 1 + length,
                     static_cast<std::size_t>(m_nFill - position - 1 - length));
        m_nFill -= length + 1;
    }
    m_nSinceMeta = excess - length - 1;
    return true;
}

void CStreamProcessorShoutCast::TakeFromBuffer(int n) {
    std::memmove(m_stream.data(), m_stream.data() + n, static_cast<std::size_t>(m_nFill - n));
    m_nFill -= n;
}

void CStreamProcessorShoutCast::ClearPackets() {
    if (m_bPlaying) return;
    m_packets.ClearAll();
    m_bCleared = 1;
    Trace("Clearing Buffer");
}

std::unique_ptr<CMP3Frame> CStreamProcessorShoutCast::TakeFrame() {
    if (m_nFill < kMinSyncBytes) return nullptr;
    if (m_pFrame) {
        // The frame takes what it misses, no more.
        const int taken = m_pFrame->AddData(m_stream.data(), m_nFill);
        TakeFromBuffer(taken);
        if (!m_pFrame->IsComplete()) return nullptr;
        return std::move(m_pFrame);
    }
    for (int i = 0; i < m_nFill - 4; ++i) {
        if (m_stream[static_cast<std::size_t>(i)] != 0xFF || (m_stream[static_cast<std::size_t>(i) + 1] & 0xE0) != 0xE0) continue;
        if (i == 0) {
            ++m_nInPlace;
        } else {
            if (++m_nResyncs > kMaxResyncs && m_nInPlace < kSettledFrames) {
                m_nResyncs = m_nInPlace = 0;
                m_bParseMode = !m_bParseMode;
                Trace("Too Many Errors, changing split");
            }
            Trace("Skipping %d Bytes MC = %d\r\n", i, m_nSinceMeta);
            ClearPackets();
        }
        int bitRate = 0, sampleRate = 0, samples = 0;
        if (CMP3Frame::ParseHeader(m_stream.data() + i, &bitRate, &sampleRate, &samples) > 4) {
            m_pFrame = std::make_unique<CMP3Frame>();
            m_pFrame->AddData(m_stream.data() + i, 4);
            TakeFromBuffer(i + 4);
            return TakeFrame();
        }
        Trace("Invalid Frame\r\n");
        ClearPackets();
    }
    return nullptr;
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
        const int level = normal ? 100 : std::min(system->NormBufferPct(), 100);
        m_packets.GetNextPacket();
        if (!m_bStreaming && m_bCleared) {
            system->ClearMP3Stream();
            m_bCleared = 0;
        }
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
            m_bPlaying = 1;
            const int percent = system->PreBufferPct();
            if (percent > 100 || system->PreBufferPct() >= 100) {
                Report("Streaming", kMedia, 0, kGreen);
                m_bStarted = 0;
            } else {
                Report("Player Buffering", kMedia, percent, kLightGreen);
            }
        }
    }
    if (!any && m_bStreaming && !system->MinBufferOK()) {
        m_bStreaming = 0;
        m_bPlaying = 0;
        Report("Buffering", kMedia, 0, kGreen);
        Trace("Rebuffering...");
        system->PlayerCommand(kStopPlayer);
    }
}
