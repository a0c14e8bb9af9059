// What the interface reads off the bus and from its peers, and the search that finds thermostats.
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "drivers/aprilairedrv/aprilaire.h"
#include "drivers/aprilairedrv/aprilaireinterface.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

std::uint32_t AprilaireSendTimerMs();

namespace {

constexpr const char* kSource = "aprilairei";
constexpr int kNoBufferLine = 544;
constexpr int kFullLine = 547;
constexpr int kPeerFullLine = 767;
constexpr int kNotBridgeClientLine = 1218;
constexpr int kClimateFamily = 4;
constexpr int kMaxPeerText = 32;
constexpr const char* kSearchText = "SN?";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsPadding(char c) { return IsLineEnd(c) || c == ' '; }

}  // namespace

bool AprilairePeerLineAccepted(const std::string& line) {
    if (line == kSearchText) return true;
    if (!line.starts_with("SN")) return false;
    std::size_t at = 2;
    while (at < line.size() && at < 4 && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
    if (at >= line.size() || line[at] != ' ') return false;
    const std::string text = line.substr(at + 1);
    if (text.size() > kMaxPeerText) return false;
    for (char c : text)
        if (!std::isprint(static_cast<unsigned char>(c))) return false;
    return true;
}

int CAprilaireInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    m_lastByteTimer.Restart();
    if (!m_pReceive) {
        AssertWrap(kSource, kNoBufferLine);
        return 1;
    }
    if (n <= 0) return 1;
    if (m_nReceived + n >= kReceiveCapacity) {
        AssertWrap(kSource, kFullLine);
        m_nReceived = 0;
        return 1;
    }
    char* buffer = m_pReceive.get();
    std::memcpy(buffer + m_nReceived, bytes, static_cast<std::size_t>(n));
    m_nReceived += n;
    buffer[m_nReceived] = '\0';
    while (m_nReceived >= 2) {
        const char* s = static_cast<const char*>(std::memchr(buffer, 'S', static_cast<std::size_t>(m_nReceived)));
        if (!s) {
            m_nReceived = 0;
            break;
        }
        const int skip = static_cast<int>(s - buffer);
        std::memmove(buffer, s, static_cast<std::size_t>(m_nReceived - skip + 1));
        m_nReceived -= skip;
        // An "S" that ends what came so far waits for its "N".
        if (m_nReceived < 2) break;
        if (buffer[1] != 'N') {
            std::memmove(buffer, buffer + 1, static_cast<std::size_t>(m_nReceived));
            --m_nReceived;
            continue;
        }
        char* cr = static_cast<char*>(std::memchr(buffer + 1, '\r', static_cast<std::size_t>(m_nReceived - 1)));
        if (!cr) break;
        *cr = '\0';
        const int length = static_cast<int>(cr - buffer) + 1;
        ProcessLine(buffer, length);
        std::memmove(buffer, buffer + length, static_cast<std::size_t>(m_nReceived - length + 1));
        m_nReceived -= length;
    }
    return 1;
}

int CAprilaireInterface::ProcessLine(char* line, int length) {
    if (m_nSearchPass) {
        SearchLine(line, length);
    } else if (length > 2) {
        int digits = 0;
        while (digits < 2 && std::isdigit(static_cast<unsigned char>(line[2 + digits]))) ++digits;
        if (digits > 0 && line[2 + digits] == ' ') {
            const int address = std::atoi(line + 2);
            const char* text = line + 3 + digits;
            if (address >= 1 && address <= 999) {
                if (TraceOn()) Trace("Rx TStat %d: %s (%u)", address, text, AprilaireSendTimerMs());
                if (CAprilaire* thermostat = ThermostatByAddress(address)) thermostat->ProcessReply(line, text);
            }
        }
    }
    if (m_nLineState == kPeerLine) m_nLineState = kIdle;
    return 1;
}

void CAprilaireInterface::SearchLine(const char* line, int length) {
    if (!std::isdigit(static_cast<unsigned char>(line[2]))) return;
    const int address = std::atoi(line + 2);
    if (address < 1 || address > 99 || ThermostatByAddress(address)) return;
    CSystem* system = CSystem::Instance();
    if (system && system->NHVAC() == 0) system->NotifyLayoutChanged();
    if (length <= 6) {
        QueueThermostatCommand(address, "ID?", kSearchLine, 0);
        return;
    }
    const char* model = std::strstr(line, "MODEL#");
    if (!model) return;
    const int number = std::atoi(model + 6);
    if (TraceOn()) Trace("> Add TStat %d, %d", address, number);
    if (!AddThermostat(address, number)) return;
    if (system) {
        system->NotifyConfigChanged();
        system->NotifyWrite();
    }
    m_bThermostatAdded = 1;
}

bool CAprilaireInterface::AddThermostat(int address, int model) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(kClimateFamily) : nullptr;
    if (!family) return false;
    char name[32];
    std::snprintf(name, sizeof name, "Thermostat:ID%d", address);
    CSystemComponent* component = family->AddNewComponent(model == 8800 ? CAprilaire::k8800 : CAprilaire::k8870, CQMString(name), 1);
    if (!component) {
        if (!m_bWarningShown)
            system->BroadcastConfigPopup(CQMString("WARNING: An Error Occurred while adding a thermostat\nPlease check the lock configuration and try again."));
        m_bWarningShown = 1;
        return false;
    }
    if (component->ID() == 0) component->SetID(CIDServer::NewID());
    auto* client = dynamic_cast<CBridgeClient*>(component);
    if (!client) {
        AssertWrap(kSource, kNotBridgeClientLine);
        return false;
    }
    client->SetBridge(CommThread());
    client->SetDeviceNetID(address);
    AddClient(client);
    if (auto* thermostat = dynamic_cast<CAprilaire*>(component)) thermostat->NameTrace();
    return true;
}

void CAprilaireInterface::Reset() {
    Trace("Discover TStats.....");
    ClearQueues();
    Queue(m_commands, Line{kSearchText, kSearchLine, 0, -1});
    m_bWarningShown = 0;
    m_nSearchPass = 1;
    m_searchTimer.Restart();
    m_progressTimer.Restart();
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(33, CQMString("Searching: Pass 1/3"), 0);
    m_bThermostatAdded = 0;
}

void CAprilaireInterface::BroadcastSearchProgress() {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    if (m_nSearchPass >= 1 && m_nSearchPass <= kPasses) {
        const int percent = static_cast<int>((m_searchTimer.Elapsed() + m_nSearchPass * kPassMs - kPassMs) * 100 / (kPasses * kPassMs));
        char text[32];
        std::snprintf(text, sizeof text, "Searching: Pass %d/3", m_nSearchPass);
        system->BroadcastConfigUpdate(percent, CQMString(text), 0);
    } else {
        system->BroadcastConfigUpdate(100, CQMString(""), 0);
    }
}

void CAprilaireInterface::OnInterfaceIdle() {
    if (!m_nSearchPass) return;
    if (m_progressTimer.Elapsed() > kProgressMs) {
        BroadcastSearchProgress();
        m_progressTimer.Restart();
    }
    if (m_searchTimer.Elapsed() < kPassMs) return;
    if (++m_nSearchPass > kPasses) {
        // The found thermostats bind to the link as the house is built again.
        if (m_bThermostatAdded)
            if (CSystem* system = CSystem::Instance()) {
                system->OnSystemExit(0);
                system->OnSystemInit();
            }
        m_nSearchPass = 0;
        BroadcastSearchProgress();
    }
    Queue(m_commands, Line{kSearchText, kSearchLine, 0, -1});
    m_searchTimer.Restart();
}

int CAprilaireInterface::HandlePeerSendData(int peerSocket, const std::uint8_t* bytes, int n) {
    char* buffer = m_pPeer.get();
    for (int taken = 0; taken < n;) {
        int lead = 0;
        while (lead < m_nPeer && IsPadding(buffer[lead])) ++lead;
        std::memmove(buffer, buffer + lead, static_cast<std::size_t>(m_nPeer - lead));
        m_nPeer -= lead;
        if (m_nPeer >= kPeerCapacity - 1) {
            AssertWrap(kSource, kPeerFullLine);
            m_nPeer = 0;
        }
        const int piece = std::min(n - taken, kPeerCapacity - 1 - m_nPeer);
        std::memcpy(buffer + m_nPeer, bytes + taken, static_cast<std::size_t>(piece));
        m_nPeer += piece;
        taken += piece;
        for (;;) {
            int end = 0;
            while (end < m_nPeer && !IsLineEnd(buffer[end])) ++end;
            if (end == m_nPeer) break;
            PeerLine(peerSocket, std::string(buffer, static_cast<std::size_t>(end)));
            while (end < m_nPeer && IsPadding(buffer[end])) ++end;
            std::memmove(buffer, buffer + end, static_cast<std::size_t>(m_nPeer - end));
            m_nPeer -= end;
        }
    }
    return 1;
}

void CAprilaireInterface::PeerLine(int peerSocket, const std::string& line) {
    if (!AprilairePeerLineAccepted(line)) {
        Trace("Peer line dropped: not a thermostat line");
        return;
    }
    const int kind = line.starts_with("SN ") ? kPeerThermostatLine : kPeerLine;
    if (line.size() > 2 && line[2] != ' ') {
        const int address = std::atoi(line.c_str() + 2);
        char answer[48];
        std::snprintf(answer, sizeof answer, "SN%d \r", address);
        const std::size_t blank = line.find(' ');
        const std::string asked = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (CAprilaire* thermostat = ThermostatByAddress(address); thermostat && (asked.starts_with("SC?") || asked.starts_with("SH?"))) {
            const int scale = thermostat->Scale();
            const CTemp setpoint = asked[1] == 'C' ? thermostat->CoolSP() : thermostat->HeatSP();
            std::snprintf(answer, sizeof answer, "SN%d %s=%d%c\r", address, asked[1] == 'C' ? "SC" : "SH", setpoint.T(scale, 0), scale == CTemp::kCelsius ? 'C' : 'F');
        }
        if (TraceOn()) Trace("PEER INTERCEPT :%s", answer);
        const std::size_t length = std::strlen(answer);
        if (::send(peerSocket, answer, length, MSG_NOSIGNAL) < static_cast<ssize_t>(length)) Trace("ERROR: Can't Perf PEER intercept");
    }
    Queue(m_peers, Line{line, kind, 0, -1});
}
