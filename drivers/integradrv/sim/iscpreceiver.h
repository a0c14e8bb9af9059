#pragma once
#include <array>

#include "drivers/integradrv/sim/iscpradio.h"
#include "drivers/integradrv/sim/iscpunit.h"

namespace qmtest {

// Unit 1: the A/V receiver with its main zone and zones 2-4, listen mode, late-night level, three
// trigger outputs, the built-in tuner (AM/FM with HD Radio, XM, Sirius) and the RI port that
// passes "CDV" keys on to a disc player. A zone that is off answers only its power words and
// reports its source as 7F; while the main zone is off the listen mode and the late-night level
// read N/A.
class IscpReceiver : public IscpUnit {
public:
    static constexpr int kSourceOff = 0x7F;
    static constexpr int kMaxVolume = 0x64;

    struct Zone {
        bool power = false;
        int source = 0x10;
        int volume = 0x20;
        bool mute = false;
    };

    IscpReceiver() : IscpUnit('1') {}
    Reports Answer(const std::string& word, const std::string& param) override;

    std::array<Zone, 4> zones;
    int listenMode = 0x00;
    int lateNight = 0;
    std::array<bool, 3> triggers{};
    IscpRadio radio;
    // Every key word that came in a "CDV" command, for the disc player on the RI port.
    std::vector<std::string> riKeys;

private:
    bool AnswerZone(int zone, int action, const std::string& param, Reports* reports);
    bool AnswerTuner(const std::string& word, const std::string& param, Reports* reports);
    bool AnswerGlobal(const std::string& word, const std::string& param, Reports* reports);
    void SelectSource(Zone& zone, int source);
};

}  // namespace qmtest
