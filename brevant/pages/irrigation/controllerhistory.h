#pragma once
#include <memory>

#include "common/qmstring.h"
#include "common/qmtime.h"

class CTimeStateSeries;

// One irrigation controller's past: when it was "Not Ready", "Off", in "Run Program" and in
// "Manual", one on/off series per state.
class CControllerHistory {
public:
    static constexpr int kStates = 4;

    explicit CControllerHistory(const CQMString& name);
    ~CControllerHistory();

    // A span of a state outside 0-3 is left out.
    void AddSpan(const CQMTime& start, const CQMTime& end, int state);
    // None for a state outside 0-3.
    CTimeStateSeries* GetSeries(int state) const;
    const CQMString& GetName() const { return m_strName; }
    // The state's name and theme colour, as its rows show them.
    static CQMString StateName(int state);
    static int StateColour(int state);

private:
    CQMString m_strName;
    std::unique_ptr<CTimeStateSeries> m_series[kStates];
};
