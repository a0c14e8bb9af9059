// Simulated device: a second-generation Sunfire receiver (TGR-401, TGP-401) on its RS-232 line
// (19200 8N1). It takes "@", a command, CR. Zone commands start with the zone digit ("1" main,
// "2" second) and are answered "~", the zone digit, the six-letter status keyword, the value, CR:
// input ("SRCEST" with "01".."09", "SR", "AM"/"FM" for the tuner, "FR"), power and mute ("ON",
// "OF"), volume (tenths in four digits), bass and treble (signed steps -14 to +14). The AM/FM
// tuner reports "~TUNERST" and the frequency (FM in 10 kHz, AM in kHz; a seek reports each
// station it passes), the Sirius tuner its channel and texts. After "BCASTON" it also reports the
// changes made at its front panel. A command for a zone it lacks, or one it does not know, gets
// no answer; remote keys and listen modes are acknowledged with the command's own text.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "drivers/sunfiredrv/sim/sunfiresimdevice.h"

namespace qmtest {

// What the second-generation receiver keeps.
struct SunfireTGR401State {
    struct Zone {
        bool on = false;
        int input = 0;  // 0-11: "01".."09", Sirius, tuner, front
        int volume = 450;
        bool mute = false;
        int bass = 0;
        int treble = 0;
    };
    struct Channel {
        std::string shortName, longName, artist, title;
    };
    std::array<Zone, 2> zones;
    bool fm = true;
    int fmFrequency = 10150;
    int amFrequency = 1010;
    int siriusChannel = 12;
    std::map<int, Channel> channels = {{12, {"Jazz", "Real Jazz", "Miles Davis", "So What"}},
                                       {20, {"Rock", "Classic Rock", "Queen", "Innuendo"}}};
    bool broadcast = false;
};

class SunfireTGR401 : public SunfireSimState<SunfireTGR401State> {
public:
    SunfireTGR401() : SunfireSimState('@', '~') {}

protected:
    std::vector<std::string> Apply(const std::string& command) override;
    bool ReportsChanges() const override { return m_state.broadcast; }

private:
    using Channel = SunfireTGR401State::Channel;
    std::vector<std::string> ZoneCommand(int zone, const std::string& command);
    std::vector<std::string> SiriusTexts() const;
    std::string Status(int zone, const char* keyword) const;
    std::string TunerReport() const;
    Channel CurrentChannel() const;
};

using SunfireTGR401Simulator = OnSerialLine<SunfireTGR401>;

}  // namespace qmtest
