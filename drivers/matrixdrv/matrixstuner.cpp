/*
 * Turns tuner requests into text commands on the linked controller's line, and the controller's
 * status lines into the tuner's state. Requests pass through Send, which does nothing until Link
 * has set a controller that has a port. ParseTunerStatus works the other way and calls the
 * CAudioTuner methods by name, because the overrides here would answer a status line with new
 * commands.
 */
#include "drivers/matrixdrv/matrixstuner.h"

#include <memory>
#include <vector>

#include "drivers/matrixdrv/matrixS.h"
#include "drivers/matrixdrv/matrixSi.h"
#include "drivers/matrixdrv/matrixfields.h"
#include "drivers/matrixdrv/matrixtext.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// The tuner's key codes of "MCMD".
constexpr int kSeekDown = 1;
constexpr int kSeekUp = 2;
constexpr int kSeekStop = 3;
constexpr int kBandToggle = 5;
// The bands of a status line.
constexpr int kLineAM = 1;
constexpr int kLineFM = 2;
// A status line this short ends after its second field.
constexpr int kShortLine = 8;

}  // namespace

CMatrixSTuner::CMatrixSTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {}

CMatrixSTuner::~CMatrixSTuner() {
    // The controller keeps a plain pointer to the tuner, which must be withdrawn before the object
    // is gone.
    if (CMatrixS* controller = m_pController.load()) controller->ForgetTuner(this);
}

int CMatrixSTuner::ReadData(CQMFile* file, int version) { return CAudioTuner::ReadData(file, version); }
int CMatrixSTuner::WriteData(CQMFile* file, int version) { return CAudioTuner::WriteData(file, version); }

void CMatrixSTuner::Link(CMatrixS* controller, int input) {
    m_pController = controller;
    m_nInput = input;
}

void CMatrixSTuner::Send(const std::string& text) {
    CMatrixS* controller = m_pController.load();
    if (CMatrixSInterface* port = controller ? controller->Port() : nullptr)
        port->QueueMain(std::make_unique<CMatrixCommand>(text));
}

int CMatrixSTuner::Band(int wantAM) {
    // The key code only toggles the band, so sending it when the wanted band is already set would
    // switch away from it.
    if ((wantAM != 0) == (IsBandAM() != 0)) return 1;
    Send(matrix::Format("MCMD%d,%d", m_nInput.load(), kBandToggle));
    // The base method records the new band at once; the override would lead back into Band.
    return wantAM ? CAudioTuner::TunerAM(nullptr) : CAudioTuner::TunerFM(nullptr);
}

int CMatrixSTuner::TunerAM(CAudioZone*) {
    Band(1);
    return 1;
}

int CMatrixSTuner::TunerFM(CAudioZone*) {
    Band(0);
    return 1;
}

// One seek flag for both directions: the second press of either key stops the seek.
int CMatrixSTuner::Seek(int direction) {
    Send(matrix::Format("MCMD%d,%d", m_nInput.load(), m_bSeeking ? kSeekStop : direction));
    m_bSeeking = m_bSeeking ? 0 : 1;
    return 1;
}

int CMatrixSTuner::SeekUp(CAudioZone*) { return Seek(kSeekUp); }
int CMatrixSTuner::SeekDown(CAudioZone*) { return Seek(kSeekDown); }

// The tuner's state follows the controller's status line, not the request.
int CMatrixSTuner::TuneTo(int frequency, int, CAudioZone*) {
    if (!IsOn()) return 0;
    // The frequency is in tenths: on FM 985 is sent as "98.5", on AM 5300 as "530".
    if (IsBandFM())
        Send(matrix::Format("MSSD%d,%.1f", m_nInput.load(), frequency / 10.0));
    else
        Send(matrix::Format("MSSD%d,%d", m_nInput.load(), frequency / 10));
    return 1;
}

void CMatrixSTuner::ParseTunerStatus(const std::string& kind, const std::string& line, int count) {
    if (kind != "MSST") return;
    const std::vector<std::string> fields = matrix::Fields(line, 4);
    int input = 0, band = 0;
    // Only the line for this tuner's own input counts; an unlinked tuner has input 20.
    if (fields.size() < 2 || !matrix::Number(fields[0], &input) || input != m_nInput.load()) return;
    // The count includes the LF, so "MSST1,0" has 8 and stops here, leaving band and frequency as
    // they were. A longer line needs six fields: the third is the band, the sixth the frequency.
    if (count <= kShortLine || fields.size() < 6 || !matrix::Number(fields[2], &band)) return;
    if (band != kLineFM && band != kLineAM) return;
    double frequency = 0;
    if (!matrix::Real(fields[5], &frequency)) return;
    if (band == kLineFM) {
        if (TraceOn()) Trace(". Tuner FM Frequency %.1f", frequency);
        CAudioTuner::TunerFM(nullptr);
    } else {
        if (TraceOn()) Trace(". Tuner AM Frequency %.0f", frequency);
        CAudioTuner::TunerAM(nullptr);
    }
    // Back to tenths, the unit TuneTo takes: 98.5 becomes 985. The band has to be set first, as
    // above, so that the frequency is stored for the right one.
    CAudioTuner::TuneTo(static_cast<int>(frequency * 10), 0, nullptr);
}
