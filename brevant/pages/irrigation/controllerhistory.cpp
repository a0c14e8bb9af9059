/*
 * Sorts time spans into one series per irrigation state, each made up front with its name and
 * colour. One range check guards every lookup by state, so an unknown number is ignored or gets an
 * empty result.
 */
#include "brevant/pages/irrigation/controllerhistory.h"

#include "brevant/frame/timestateseries.h"

namespace {

// Indexed by state, in step with the colours below.
constexpr const char* kStateNames[CControllerHistory::kStates] = {"Not Ready", "Off", "Run Program", "Manual"};
constexpr int kStateColours[CControllerHistory::kStates] = {10, 57, 58, 59};

bool IsState(int state) { return state >= 0 && state < CControllerHistory::kStates; }

}  // namespace

CControllerHistory::CControllerHistory(const CQMString& name) : m_strName(name) {
    for (int s = 0; s < kStates; ++s) m_series[s] = std::make_unique<CTimeStateSeries>(StateName(s), kStateColours[s], 0);
}

// Defined here because the header only forward-declares the series type, which unique_ptr must see
// whole to delete.
CControllerHistory::~CControllerHistory() = default;

void CControllerHistory::AddSpan(const CQMTime& start, const CQMTime& end, int state) {
    if (IsState(state)) m_series[state]->AddInterval(start, end);
}

CTimeStateSeries* CControllerHistory::GetSeries(int state) const { return IsState(state) ? m_series[state].get() : nullptr; }

CQMString CControllerHistory::StateName(int state) {
    return IsState(state) ? CQMString(kStateNames[state], "Irrigation") : CQMString("");
}

int CControllerHistory::StateColour(int state) { return IsState(state) ? kStateColours[state] : 0; }
