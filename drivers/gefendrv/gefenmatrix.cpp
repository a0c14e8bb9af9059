/*
 * Builds a square matrix of zones (outputs) and sources (inputs) and turns a source choice into a
 * one- or two-character route command. SetActiveSource checks the numbers, RouteText words the
 * command, and Link finds the interface that queues it.
 */
#include "drivers/gefendrv/gefenmatrix.h"

#include <memory>

#include "drivers/avswitch/switchtext.h"
#include "drivers/gefendrv/gefeninterface.h"

CGefenMatrix::CGefenMatrix(CSystemComponentDef* def, int size) : CBusSwitch(def, "G4 Output %d"), m_nSize(size) {
    for (int i = 0; i < size; ++i) AddZone(new CGefenHDMIZone(this));
    for (int k = 1; k <= size; ++k) {
        auto* source = new CAudioSource;
        const CQMString name(avswitch::Text("Source %d", k).c_str());
        source->SetConfigName(name);
        source->SetDisplayName(name);
        AddSource(source);
    }
    m_nBaseSettings[0] = 0;
    m_nBaseSettings[1] = 4;
    m_nBaseSettings[3] = 9;
}

void CGefenMatrix::Install() {
    // Replaces only the configured name, so the display name stays "Source 1" while the configured
    // one becomes "Input 1".
    for (int k = 1; k <= MaxSources(); ++k) Source(k - 1)->SetConfigName(CQMString(avswitch::Text("Input %d", k).c_str()));
    CBusSwitch::Install();
}

int CGefenMatrix::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int output = ZoneIndex(zone) + 1;
    const int input = SourceIndex(source) + 1;
    // RouteText indexes a table without checks of its own and relies on this range.
    if (output < 1 || output > m_nSize || input < 1 || input > m_nSize) return 0;
    Trace("Set Video Route: Output: %d, Input %d", output, input);
    // Without an interface nothing is sent, yet the source is still registered as on.
    if (CGefenInterface* link = Link())
        link->AddCommand(std::make_unique<CGefenCommand>(CQMString(RouteText(output, input).c_str())));
    zone->RegisterSourceIsOn(source->ID());
    return 1;
}

CGefenInterface* CGEFEN_hdmi4x4::Link() const { return LinkAs<CGEFEN_HDMI_4X4interface>(); }

std::string CGEFEN_hdmi4x4::RouteText(int output, int input) const {
    // Rows are outputs and columns inputs: output 2 with input 3 gives "7".
    static constexpr char kRoutes[4][5] = {"1234", "5678", "9abc", "defg"};
    return std::string(1, kRoutes[output - 1][input - 1]);
}

CGefenInterface* CGEFEN_hdmi8x8::Link() const { return LinkAs<CGEFEN_HDMI_8X8interface>(); }

std::string CGEFEN_hdmi8x8::RouteText(int output, int input) const {
    // Output 2 with input 3 gives "B3"; output 8 is 'H'.
    return std::string(1, static_cast<char>('A' + output - 1)) + std::to_string(input);
}
