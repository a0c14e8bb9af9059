// What the dock reports: its menu, line by line, the now-playing texts and its status.
#include <cstdlib>
#include <cstring>

#include "common/qmmsg.h"
#include "drivers/kevadrv/brindle.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/kevalink.h"

namespace {

constexpr const char* kSource = "brindle";
constexpr int kMinRows = 7;
constexpr int kTitleKind = 100;
constexpr int kLineKind = 185;
constexpr int kGridCoordinates = 1;
constexpr int kStatusLength = 35;
// Line numbers and counts beyond a page of the 256-unit grid are not the dock's.
constexpr long kMaxLines = 255;

// The number at text, or -1 when it is none a menu can have.
int MenuNumber(const char* text) {
    const long n = std::strtol(text, nullptr, 10);
    return n >= 0 && n <= kMaxLines ? static_cast<int>(n) : -1;
}

}  // namespace

int CBrindle::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (!TakeKevaChunk(m_buffer, bytes, n, kSource, 280, 286)) return 0;
    for (;;) {
        const void* amp = std::memchr(m_buffer.Data(), '&', static_cast<std::size_t>(m_buffer.Size()));
        if (!amp) {
            m_buffer.Clear();
            return 1;
        }
        m_buffer.DropFront(static_cast<int>(static_cast<const std::uint8_t*>(amp) - m_buffer.Data()));
        const void* cr = std::memchr(m_buffer.Data(), '\r', static_cast<std::size_t>(m_buffer.Size()));
        if (!cr) return 1;
        const int end = static_cast<int>(static_cast<const std::uint8_t*>(cr) - m_buffer.Data());
        const std::string line = m_buffer.Text(0, end);
        m_buffer.DropFront(end + 1);
        ProcessDockLine(line);
        if (m_buffer.Size() <= 3) return 1;
    }
}

void CBrindle::ProcessDockLine(const std::string& line) {
    Trace("receive Brindle MSG: %s", line.c_str());
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bReplyWait = 0;
    if (line.size() < 3) return;
    const std::string kind = line.substr(1, 2);
    if (kind == "MN")
        ProcessMenuHeader(line);
    else if (kind == "LN")
        ProcessMenuLine(line);
    else if (kind[0] == 'P')
        ProcessPlayingText(line);
    else if (kind == "SR" && line.size() >= kStatusLength)
        ProcessStatusReport(line);
}

CQ8WRect CBrindle::Section(int i) const {
    CQ8WRect rect = CQ8WRect(0, 0, 256, 256).CreateYSection(i, std::max(m_nMenuLines, kMinRows), 1);
    rect.Inset(1, 1);
    return rect;
}

// "&MN,3,Title": the number of lines to come, and the menu's title.
void CBrindle::ProcessMenuHeader(const std::string& line) {
    const int count = line.size() > 4 ? MenuNumber(line.c_str() + 4) : -1;
    if (count < 0) return;
    m_nMenuLines = count;
    m_nLinesReceived = 0;
    m_nSelectedLine = 0;
    m_layout.RemoveAllControls();
    const std::size_t comma = line.find(',', 4);
    const std::string title = comma == std::string::npos ? std::string() : line.substr(comma + 1);
    auto* control = new CControlDef(Section(0), kTitleKind, 0, KevaText(title), 0, kGridCoordinates);
    control->m_nLine = 1;
    m_layout.AddControl(control);
    if (m_nMenuLines == 0) m_bLayoutChanged = 1;
}

// "&LN,S,2,text": "S" marks the selected line; lines are numbered from 0.
void CBrindle::ProcessMenuLine(const std::string& line) {
    if (line.size() < 7) return;
    const char mark = line[4];
    const int n = MenuNumber(line.c_str() + 6);
    if (n < 0) return;
    const std::size_t comma = line.find(',', 7);
    const std::string text = comma == std::string::npos ? std::string() : line.substr(comma + 1);
    Trace(". line %d: %s", n, text.c_str());
    auto* control = new CControlDef(Section(n + 1), kLineKind, ID(), KevaText(text), 0, kGridCoordinates);
    control->m_nLine = n;
    if (mark == 'S') {
        m_nSelectedLine = n;
        control->m_bSelected = 1;
    }
    m_layout.AddControl(control);
    if (++m_nLinesReceived == m_nMenuLines) {
        m_bUpdateWait = 0;
        m_bLayoutChanged = 1;
    }
}

// "&PA,artist", "&PM,album", "&PK,track".
void CBrindle::ProcessPlayingText(const std::string& line) {
    const std::string raw = line.size() > 4 ? line.substr(4) : std::string();
    CQMString* field = nullptr;
    switch (line[2]) {
    case 'A': Trace(". playing Artist: %s", raw.c_str()); field = &m_artist; break;
    case 'M': Trace(". playing Album: %s", raw.c_str()); field = &m_album; break;
    case 'K': Trace(". playing Track: %s", raw.c_str()); field = &m_track; break;
    default: return;
    }
    const CQMString text = KevaText(raw);
    if (*field == text) return;
    *field = text;
    m_bStateChanged = 1;
}

void CBrindle::SetPlayState(int state) {
    if (m_nPlayState != state) m_bStateChanged = 1;
    m_nPlayState = state;
}

// "&SR,D=1,I=1,L=0,...": eight key and value pairs, four characters apart.
void CBrindle::ProcessStatusReport(const std::string& line) {
    const int mode = m_nPlayMode;
    for (std::size_t k = 4; k <= 32; k += 4) {
        const char value = line[k + 2];
        switch (line[k]) {
        case 'D':
            if (value == '0') Trace(". Mode: iPod (OSD Off)");
            if (value == '1') Trace(". Mode: Dock (OSD On)");
            break;
        case 'I':
            if (value == '1') {
                Trace(". iPod Docked");
                if (m_nPlayState == kNoIPod) SetPlayState(kStopped);
            } else {
                Trace(". iPod Not Docked");
                m_artist.Empty();
                m_album.Empty();
                m_track.Empty();
                SetPlayState(kNoIPod);
            }
            break;
        case 'L': m_nPlayMode = (m_nPlayMode & ~3) | (value == '1' ? 1 : value == '2' ? 2 : 0); break;
        case 'M': Trace(value == '1' ? ". Mute On" : ". Mute Off"); break;
        case 'P':
            Trace(value == '1' ? ". Power On" : ". Power Off");
            m_nPower = value == '1' ? 1 : 0;
            break;
        case 'R': m_nPlayMode = value == '1' ? m_nPlayMode | 4 : m_nPlayMode & ~4; break;
        case 'S': ProcessPlayReport(value); break;
        }
    }
    if (m_nPlayMode != mode) m_bStateChanged = 1;
}

void CBrindle::ProcessPlayReport(char value) {
    if (value == '0') {
        Trace(". Play Stopped");
        SetPlayState(kStopped);
    } else if (value == '1') {
        Trace(". Playing");
        SetPlayState(kPlaying);
    } else if (value == '2') {
        Trace(". Play Paused");
        SetPlayState(kPaused);
    }
}

CQMString CBrindle::StatusText() const {
    static const char* const kStates[] = {"No iPod Connected", "Stopped", "Paused", "Playing"};
    const std::string status = kStates[m_nPlayState];
    std::string mode;
    if (m_nPlayState != kNoIPod) {
        if ((m_nPlayMode & 3) == 1) mode = "Repeat";
        if ((m_nPlayMode & 3) == 2) mode = "Repeat All";
        if (m_nPlayMode & 4) mode = mode.empty() ? "Random" : mode + " + Random";
    }
    return KevaText(mode.empty() ? status : status + " (" + mode + ")");
}

void CBrindle::LoadNowPlaying(CQMMSG* msg) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    msg->PutInt(0);
    msg->PutString(StatusText());
    msg->PutString(m_artist);
    msg->PutString(m_album);
    msg->PutString(m_track);
    msg->PutInt(0);
    msg->PutString(CQMString(""));
}
