#include "brevant/ui/themesound.h"

#include <cstring>

#include "brevant/core/panelsettings.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

// Where the file's parts are: the format chunk's body, and the window in which a "data" chunk
// (or a 4-byte "fact" chunk followed by the data chunk) is looked for.
constexpr int kFormatOffset = 20;
constexpr int kFormatBytes = 16;
constexpr int kFirstTag = 36;
constexpr int kLastTag = 47;

std::uint32_t ReadLE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

CThemeSound::CThemeSound(const CQMString& name) : m_strName(name) {
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bRegistered = true;
    }
    Request(1);
}

CThemeSound::~CThemeSound() { Unregister(); }

void CThemeSound::Unregister() {
    if (!m_bRegistered) return;
    m_bRegistered = false;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CThemeSound::Request(int force) {
    CQMServer* server = GetServer();
    if (!force || m_strName.IsEmpty() || !server) return;
    CQMMSG request(ID(), kMsgSoundRequest);
    request.PutString(m_strName);
    server->Send(&request);
}

int CThemeSound::Play(int useStreamVolume) {
    if (m_bPending || !m_bLoaded || !g_pWaveDevice) return 0;
    const CPanelSettings defaults;
    const CPanelSettings* settings = g_pMainWnd ? g_pMainWnd->GetPanelSettings() : &defaults;
    const int volume = useStreamVolume ? settings->StreamVolume() : settings->PlaybackVolume();
    if (!g_pWaveDevice->OpenOutput(m_format, volume)) return 0;
    g_pWaveDevice->SetAutoClose(1);
    g_pWaveDevice->Write(m_samples.data(), static_cast<int>(m_samples.size()));
    return 1;
}

void CThemeSound::OnMessage(CQMMSG* record) {
    if (record->SenderID() == ID()) Unregister();  // one reply is all it waits for
    if (record->MessageID() != kMsgSound) return;
    m_bPending = 1;
    m_bLoaded = 1;
    if (ReadWave(record->Data(), record->DataSize())) m_bPending = 0;
}

bool CThemeSound::ReadWave(const std::uint8_t* file, int size) {
    m_samples.clear();
    // Every offset read below is checked against the file's length first.
    if (!file || size < kFirstTag) return false;
    platform::WAVEFORMATEX format;  // the chunk's 16 bytes, then a zero extra size
    static_assert(sizeof(format) == kFormatBytes + 2);
    std::memcpy(static_cast<void*>(&format), file + kFormatOffset, kFormatBytes);
    format.cbSize = 0;
    m_format = format;
    int start = -1;
    std::uint32_t bytes = 0;
    for (int at = kFirstTag; at <= kLastTag && at + 4 <= size && start < 0; ++at) {
        if (std::memcmp(file + at, "data", 4) == 0) {
            if (at + 8 > size) return false;
            bytes = ReadLE32(file + at + 4);
            start = at + 8;
        } else if (std::memcmp(file + at, "fact", 4) == 0) {
            if (at + 20 > size) return false;
            bytes = ReadLE32(file + at + 16);
            start = at + 20;
        }
    }
    if (start < 0) return false;
    const std::uint32_t remaining = static_cast<std::uint32_t>(size - start);
    if (bytes > remaining) bytes = remaining;
    if (bytes == 0) return false;
    m_samples.assign(file + start, file + start + bytes);
    return true;
}
