/*
 * Turns tuner operations into command texts sent through the controller, and the device's reports
 * back into tuner state. The overriding operations leave band and frequency alone; ApplyTunerReply
 * changes them through the base class. A seek lasts from Seek to EndSeek, while OnComponentIdle
 * holds polling back and applies the time limit. Without a controller the texts are dropped.
 */
#include "drivers/sherbourndrv/sherbournPTTuner.h"

#include "drivers/sherbourndrv/sherbournPT.h"
#include "drivers/sherbourndrv/sherbournnumber.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kFMCommand = "11z";
constexpr const char* kAMCommand = "11y";
// Values below this are FM (MHz x 10); from it on, AM (kHz x 10).
constexpr int kAMFrom = 2000;
constexpr std::size_t kReportMinLength = 10;

}  // namespace

CSherbournPTTuner::CSherbournPTTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CSherbournPTTuner::~CSherbournPTTuner() {
    // The controller hands reports on through its pointer to this tuner, so it has to let go
    // before the object is gone.
    if (m_pController) m_pController->ForgetTuner(this);
}

int CSherbournPTTuner::ReadData(CQMFile* file, int version) { return CAudioTuner::ReadData(file, version); }

int CSherbournPTTuner::WriteData(CQMFile* file, int version) { return CAudioTuner::WriteData(file, version); }

void CSherbournPTTuner::Send(const char* text) {
    if (m_pController) m_pController->SendCommand(text);
}

void CSherbournPTTuner::SendBandCommand() { Send(IsBandFM() ? kFMCommand : kAMCommand); }

// Clears the local seek state and restores normal polling, but sends nothing; a caller that must
// stop the device's seek sends a command as well.
void CSherbournPTTuner::EndSeek() {
    if (!m_bSeeking) return;
    m_bSeeking = 0;
    if (m_pController) m_pController->ResetPollInterval();
}

void CSherbournPTTuner::OnComponentIdle() {
    if (m_bSeeking) {
        if (m_seekTimer.Elapsed() > kSeekLimitMs) {
            SendBandCommand();
            EndSeek();
        } else if (m_secondTimer.Elapsed() > kSeekHoldEveryMs) {
            // Starts the 2000 ms interval anew. Repeated about every 1000 ms, it keeps the next
            // poll from coming due during the seek.
            if (m_pController) m_pController->SetPollInterval(kSeekPollMs);
            m_secondTimer.Restart();
        }
    }
    CAudioTuner::OnComponentIdle();
}

int CSherbournPTTuner::TunerFM(CAudioZone*) {
    if (IsBandFM()) return 1;
    Send(kFMCommand);
    EndSeek();
    return 1;
}

int CSherbournPTTuner::TunerAM(CAudioZone*) {
    if (IsBandAM()) return 1;
    Send(kAMCommand);
    EndSeek();
    return 1;
}

int CSherbournPTTuner::SeekUp(CAudioZone*) { return Seek("123"); }

int CSherbournPTTuner::SeekDown(CAudioZone*) { return Seek("124"); }

// A seek key while seeking stops the seek.
int CSherbournPTTuner::Seek(const char* code) {
    if (m_bSeeking) {
        SendBandCommand();
        EndSeek();
        return 1;
    }
    Send(code);
    m_bSeeking = 1;
    m_seekTimer.Restart();
    m_secondTimer.Restart();
    if (m_pController) m_pController->SetPollInterval(kSeekPollMs);
    return 1;
}

// The band follows from the value; the frequency is the device's to report.
int CSherbournPTTuner::TuneTo(int value, int, CAudioZone*) {
    if (!m_bOn) return 0;
    EndSeek();
    CQMString text;
    // 10100 (1010 kHz) becomes "1281010"; 1011 (101.1 MHz) becomes "12710110".
    if (value >= kAMFrom) text.Format("128%04d", value / 10);
    else text.Format("127%05d", value * 10);
    Send(text);
    return 1;
}

void CSherbournPTTuner::ApplyTunerReply(const std::string& text) {
    if (text.compare(0, 3, "11z") == 0 || text.compare(0, 3, "11y") == 0) {
        const bool fm = text[2] == 'z';
        if (fm ? IsBandFM() : IsBandAM()) return;
        // The base class is named on purpose: the override would send a command instead of
        // recording the band.
        if (fm) CAudioTuner::TunerFM(nullptr);
        else CAudioTuner::TunerAM(nullptr);
        EndSeek();
        // The band answer carries no frequency, so it is asked for separately.
        if (m_pController) m_pController->QueryTuner();
        return;
    }
    if (text.compare(0, 3, "14J") != 0 || text.size() < kReportMinLength) return;
    const auto value = static_cast<int>(sherbourn::NumberAt(text, 5, 5));
    if (text[3] == 'F') {
        if (!IsBandFM()) {
            CAudioTuner::TunerFM(nullptr);
            EndSeek();
        }
        // A report of 10110 stands for 101.1 MHz and compares as 1011; an unchanged frequency is
        // not set again.
        if (value / 10 != FreqX10FM()) CAudioTuner::TuneTo(value / 10, 0, nullptr);
    } else if (text[3] == 'A') {
        if (!IsBandAM()) {
            CAudioTuner::TunerAM(nullptr);
            EndSeek();
        }
        if (value * 10 != m_nAMFreq) CAudioTuner::TuneTo(value * 10, 0, nullptr);
    }
}
