// Simulated device: a first-generation Sunfire receiver (TGR-3, TGP-5) on its RS-232 line
// (9600 8N1). It takes "*", a command, CR; it repeats every command but the feedback switch, the
// band keys and the seeks as an echo, then answers with "*"-framed reports (each ended by CR) of
// what the command addressed: power, input, volume (tenths of a step in four digits, or whole
// steps in three), mute, bass and treble (-10 to +10) and the tuner ("TUN" lines: FM in 10 kHz,
// AM in kHz). After "FBKON" it also reports the changes made at its front panel. A command it
// does not know gets no answer.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "drivers/sunfiredrv/sim/sunfiresimdevice.h"

namespace qmtest {

class SunfireTGR3 : public SunfireSimDevice {
public:
    struct Zone {
        bool on = false;
        int input = 9;
        int volume = 450;  // tenths
        bool mute = false;
    };
    struct State {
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

    SunfireTGR3() : SunfireSimDevice('*', '*') {}

    // The receiver's state, read or changed under its lock.
    template <typename F>
    auto With(F f) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_state);
    }
    // Changes made at the front panel, given as the commands that make them, reported in one write: reported only after
    // "FBKON", without an echo.
    void FrontPanel(const std::vector<std::string>& commands);

protected:
    std::vector<std::string> Handle(const std::string& command) override;

private:
    // The reports of a command, without the echo; empty when the receiver does not know it.
    std::vector<std::string> Apply(const std::string& command);
    std::string SourceReport(int zone) const;
    std::string PowerReport(int zone) const;
    std::string VolumeReport(int zone) const;
    std::string MuteReport(int zone) const;
    std::string ToneReport(const char* kind, int value) const;
    std::string TunerReport() const;

    State m_state;
};

using SunfireTGR3Simulator = OnSerialLine<SunfireTGR3>;

}  // namespace qmtest
