// What the main window does for the wave device and for an incoming intercom call.
#include "brevant/core/panelsettings.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/ui/streamwavdevice.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "platform/clock.h"

namespace {

constexpr int kFormatBytes = 18;

// An incoming call opens the microphone with no one at the panel to accept it; a panel may say no.
bool AnswersIntercomCalls() {
    unsigned int setting = 1;
    CQMRegistry(CQMString("ProgramDefaults")).ReadUINT(CQMString("IntercomAutoAnswer"), setting);
    return setting != 0;
}

}  // namespace

void CMainWnd::WakeUp() {
    if (m_nDisplayState != kDisplayNormal)
        ExitScreenSaver();
    else
        m_dwLastActivity = platform::TickCount();
}

int CMainWnd::OnAudioMessage(CQMMSG* record) {
    std::int32_t value = 0;
    switch (record->MessageID()) {
        case kMsgPlayStream:
            if (!record->GetInt(&value)) return 1;
            WakeUp();
            if (g_pWaveDevice) g_pWaveDevice->PlayStream(value);
            return 1;
        case CIntercomLink::kMsgRemoteTalk: {
            platform::WAVEFORMATEX format;
            if (!record->GetInt(&value) || !record->GetData(&format, kFormatBytes) || !g_pWaveDevice) return 1;
            g_pWaveDevice->StopInput();
            const int volume = IsIntercomPanelShown() ? g_pWaveDevice->GetVolume() : m_pPanelSettings->StreamVolume();
            g_pWaveDevice->OpenOutput(format, volume);
            return 1;
        }
        case CIntercomLink::kMsgRemoteTalkEnd:
            if (g_pWaveDevice) g_pWaveDevice->StopOutput();
            return 1;
        case CIntercomLink::kMsgConnect:
            if (m_pIncomingLink || !record->GetInt(&value)) return 1;
            WakeUp();
            if (!AnswersIntercomCalls()) {
                QMTrace(u"Intercom call refused: IntercomAutoAnswer is 0");
                return 1;
            }
            m_pIncomingLink = std::make_unique<CIntercomLink>(nullptr, value);
            m_pIncomingLink->SetMode(1, 1);
            return 1;
        case CIntercomLink::kMsgDisconnect:
            if (!m_pIncomingLink) return 1;
            m_pIncomingLink->SetMode(0, 0);
            m_pIncomingLink.reset();
            return 1;
        default:
            return 0;
    }
}

void CMainWnd::ServiceAudio() {
    if (g_pWaveDevice) g_pWaveDevice->OnIdle();
    if (!m_pIncomingLink) return;
    if (m_nDisplayState == kDisplayScreenSaver) WakeUp();
    m_pIncomingLink->Service(0);
}

void CMainWnd::EndIncomingCall() {
    if (!m_pIncomingLink) return;
    m_pIncomingLink->OnCommand(CIntercomLink::kCommandConnectionLost);
    m_pIncomingLink.reset();
}
