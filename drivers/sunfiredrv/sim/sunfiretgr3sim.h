// Simulated device: a first-generation Sunfire receiver (TGR-3, TGP-5) on its RS-232 line
// (9600 8N1). It takes "*", a command, CR; it repeats every command but the feedback switch, the
// band keys and the seeks as an echo, then answers with "*"-framed reports (each ended by CR) of
// what the command addressed: power, input, volume (tenths of a step in four digits, or whole
// steps in three), mute, bass and treble (-10 to +10) and the tuner ("TUN" lines: FM in 10 kHz,
// AM in kHz). After "FBKON" it also reports the changes made at its front panel. A command it
// does not know gets no answer.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "drivers/sunfiredrv/sim/sunfiresimdevice.h"

namespace qmtest {

// What the first-generation receiver keeps.
struct SunfireTGR3State {
    struct Zone {
        bool on = false;
        int input = 9;
        int volume = 450;  // tenths
        bool mute = false;
    };
    std::array<Zone, 2> zones;
    int bass = 0;
    int treble = 0;
    bool fm = true;
    int fmFrequency = 10150;  // 10 kHz
    int amFrequency = 1010;   // kHz
    std::string listenMode = "DSP00";
    bool feedback = false;
    int volumeDigits = 4;
};

class SunfireTGR3 : public SunfireSimState<SunfireTGR3State> {
public:
    SunfireTGR3() : SunfireSimState('*', '*') {}

protected:
    std::vector<std::string> Apply(const std::string& command) override;
    std::vector<std::string> Handle(const std::string& command) override;
    bool ReportsChanges() const override { return m_state.feedback; }

private:
    std::string SourceReport(int zone) const;
    std::string PowerReport(int zone) const;
    std::string VolumeReport(int zone) const;
    std::string MuteReport(int zone) const;
    std::string ToneReport(const char* kind, int value) const;
    std::string TunerReport() const;
};

using SunfireTGR3Simulator = OnSerialLine<SunfireTGR3>;

}  // namespace qmtest
