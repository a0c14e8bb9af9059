#pragma once
#include <array>
#include <cstdint>

#include "drivers/korbixdrv/ukoserverclient.h"
#include "drivers/korbixdrv/ukowindow.h"
#include "varkel/runtime/qmtimer.h"

// A component's now-playing text on the keypad: four lines that the core sends as 4725 once
// asked with 4720 and 4724, and at the right of the first a status text shown for a second.
class CUKOAudioTextView : public CUKOWindow, public CUKOSocketSink {
public:
    static constexpr std::uint32_t kStatusMs = 1000;

    CUKOAudioTextView(CUKOQM* keypad, const CQMRect& rect, int fontSize, std::uint32_t colour, int componentId, CUKOServerClient* client);

    void OnRecord(CQMMSG* record) override;
    void Tick() override;
    CQMString Line(int i) const;
    CQMString Status() const;

private:
    std::array<CUKOTextWindow*, 4> m_lines{};
    CUKOTextWindow* m_pStatus;
    bool m_bStatusShown = false;
    CQMTimer m_statusTimer;
};
