#pragma once
#include <array>
#include <cstdint>

#include "drivers/pk7drv/pk7regionwnd.h"
#include "drivers/pk7drv/pk7serverclient.h"

class CPK7TextWindow;

// A component's now-playing text: four lines that the core sends as 4725 once asked with 4720
// and 4724.
class CPK7AudioTextView : public CPK7RegionWnd, public CPK7SocketSink {
public:
    static constexpr int kLines = 4;
    // The core's now-playing text of a component, and of a keypad source its keys.
    static constexpr std::int16_t kMsgText = 4725;
    // Asks the core for the component's text (and to send it again as it changes) at the sink.
    static void WatchText(CPK7ServerClient& client, std::uint16_t sinkId, int componentId);

    CPK7AudioTextView(CPK7BaseWindow* owner, const CQMRect& rect, int fontSize, std::uint32_t color, int componentId,
                      CPK7ServerClient* client);

    void OnRecord(CQMMSG* record) override;
    CQMString Line(int i) const;

private:
    int m_nComponentID;
    std::array<CPK7TextWindow*, kLines> m_lines{};
};
