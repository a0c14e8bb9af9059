#pragma once
#include <array>
#include <optional>
#include <string>

#include "drivers/integradrv/sim/iscpunit.h"

namespace qmtest {

// The radio inside an ISCP tuner unit: the band, the FM and AM frequencies, the satellite
// channels, HD Radio programs on FM, the station texts and 40 presets. Tuning values are those of
// the "TUN" parameter: FM in 10 kHz (10390 is 103.9 MHz), AM in kHz, channels as numbers.
class IscpRadio {
public:
    enum class Band { kFm, kAm, kXm, kSirius };
    struct Texts {
        std::string station, artist, title, category;
    };
    struct Station {
        Band band = Band::kFm;
        int value = 0;
    };
    static constexpr int kPresets = 40;
    static constexpr int kMaxChannel = 255;

    Band band = Band::kFm;
    int fm = 10390;
    int am = 1010;
    int xmChannel = 1;
    int siriusChannel = 1;
    // HD Radio on FM: how many programs the station carries (0: not an HD station), which is tuned.
    int hdPrograms = 0;
    int hdProgram = 1;
    Texts hd, xm, sirius;
    std::array<std::optional<Station>, kPresets> presets;
    int preset = 0;  // the preset last recalled, 1-based; 0 none

    bool IsSatellite() const { return band == Band::kXm || band == Band::kSirius; }
    int Tuned() const;
    // The five-digit "TUN" parameter of what is tuned.
    std::string TuningParam() const;
    // A "TUN" parameter: five digits set the frequency (FM above 8700, AM above 520) or, on a
    // satellite band, the channel; UP and DOWN step. False for anything else.
    bool Tune(const std::string& param);
    void Step(int direction);
    // Channel of the satellite band given (XM or Sirius), 1-255; false when out of range.
    bool SetChannel(Band satellite, int channel);
    // Presets by their 1-based number; false for a number out of range or an empty preset.
    bool Recall(int number);
    bool Store(int number);
    // The "HTS" parameter: programs (2 digits), tuned program (2 digits), then the programs on
    // air as a bit mask (2 hexadecimal digits, bit 0 = program 1).
    std::string HdStatusParam() const;
    bool SelectHdProgram(int program);
    Texts& TextsOf(Band satelliteOrFm);

    // The words every ISCP tuner answers alike: the station texts of HD Radio ("HCN", "HAT",
    // "HTI"), XM ("XCN", "XAT", "XTI") and Sirius ("SCN", "SAT", "STI", "SCT"), the HD status
    // "HTS" and the HD program "HPR". False for any other word.
    bool AnswerShared(const std::string& word, const std::string& param, IscpUnit::Reports* reports);

private:
    void TuneTo(Band newBand, int value);
};

}  // namespace qmtest
