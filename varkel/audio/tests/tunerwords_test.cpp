// The word by which panels know a tuner, and the FM frequencies between the forms tuners report
// and the units the panels show for that word.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/sourceword.h"
#include "varkel/audio/tunerunits.h"

namespace {

// A tuner that answers the kind questions as told.
struct Kinds {
    bool amfmXM = false, amfmSirius = false, xm = false, sirius = false, euro50 = false, euro100 = false;
    bool hd = false, hdStation = false;
    int presetChoice = -1;  // the configuration choice's current value; -1 none offered
    bool stores = false;
};

class KindTuner : public CAudioTuner {
public:
    explicit KindTuner(Kinds kinds) : CAudioTuner(nullptr), m_kinds(kinds) {}
    int IsAMFMXMTuner() override { return m_kinds.amfmXM; }
    int IsAMFMSiriusTuner() override { return m_kinds.amfmSirius; }
    int IsXMTuner() override { return m_kinds.xm; }
    int IsSiriusTuner() override { return m_kinds.sirius; }
    int IsEuro50khzTuner() override { return m_kinds.euro50; }
    int IsEuro100khzTuner() override { return m_kinds.euro100; }
    int IsHDTuner() override { return m_kinds.hd; }
    int IsHDTunerStationFormat() override { return m_kinds.hdStation; }
    int StoresDevicePresets() override { return m_kinds.stores; }
    int LoadConfigDropList(CQMMSG* msg) override {
        if (m_kinds.presetChoice < 0) return 0;
        msg->PutInt(m_kinds.presetChoice);
        msg->PutInt(0);
        return 1;
    }

private:
    Kinds m_kinds;
};

TEST(TunerWords, EachKindAndCapabilityGivesItsWord) {
    constexpr int kHD = 0x20000 | 0x100000 | 0x400000;
    struct Case {
        const char* name;
        Kinds kinds;
        int word;
    };
    const Case cases[] = {
        {"plain AM/FM", {}, 3100},
        // A tuner answering two questions takes the first of the order.
        {"AM/FM with XM, also XM", {.amfmXM = true, .xm = true}, 3107},
        {"AM/FM with Sirius, also Sirius", {.amfmSirius = true, .sirius = true}, 3108},
        {"XM only", {.xm = true}, 3101},
        {"Sirius only", {.sirius = true}, 3105},
        {"Sirius before 50 kHz", {.sirius = true, .euro50 = true}, 3105},
        {"50 kHz", {.euro50 = true}, 3104},
        {"100 kHz", {.euro100 = true}, 3109},
        {"HD", {.hd = true}, 3100 | kHD},
        {"HD station format", {.hdStation = true}, 3100 | kHD},
        {"global presets chosen", {.presetChoice = 0}, 3100},
        {"device presets chosen", {.presetChoice = 56}, 3100 | 0x10000},
        {"device presets it stores", {.presetChoice = 1, .stores = true}, 3100 | 0x10000 | 0x200000},
        {"stores, but global chosen", {.presetChoice = 0, .stores = true}, 3100},
        {"HD with device presets", {.hd = true, .presetChoice = 8}, 3100 | kHD | 0x10000},
    };
    for (const Case& c : cases) {
        KindTuner tuner(c.kinds);
        EXPECT_EQ(tuner.SubSourceType(), c.word) << c.name;
    }
}

TEST(TunerWords, FMStatusAndPanelUnitsConvertBothWays) {
    constexpr int kHD = sourceword::kTuner | sourceword::kFMInKHz;
    struct Case {
        int status;  // as the tuner reports it
        int word;
        int panel;
    };
    const Case cases[] = {
        {981, sourceword::kTuner, 981},      // MHz x 10 on a plain tuner
        {98100, sourceword::kTuner, 981},    // kHz on a plain word
        {981, kHD, 98100},                   // an HD tuner reporting MHz x 10
        {98120, kHD, 98120},                 // kHz with sub-channel 2
        {9815, sourceword::kEuro50kHz, 9815},
        {981, sourceword::kEuro50kHz, 9810},
        {981, sourceword::kEuro100kHz | sourceword::kFMInKHz, 981},  // the kind holds over the flag
        {0, kHD, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tunerunits::ToPanel(c.status, c.word), c.panel) << c.status << " " << c.word;
        EXPECT_EQ(tunerunits::ToTuner(c.panel, c.word, tunerunits::FormOf(c.status ? c.status : 981)), c.status)
            << c.status << " " << c.word;
    }
    // Back into another tuner's form: a tune in kHz for a tuner that reports MHz x 10, and the
    // reverse.
    EXPECT_EQ(tunerunits::ToTuner(101100, kHD, tunerunits::FmForm::MHzX10), 1011);
    EXPECT_EQ(tunerunits::ToTuner(1011, sourceword::kTuner, tunerunits::FmForm::KHz), 101100);
    EXPECT_EQ(tunerunits::ToTuner(10115, sourceword::kEuro50kHz, tunerunits::FmForm::TensOfKHz), 10115);
}

}  // namespace
