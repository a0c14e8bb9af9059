// What the components save reads back whole, and the receiver's own state with it.
#include "integrafixture.h"

#include "common/qmmsg.h"
#include "varkel/io/iocontroller.h"

namespace {

using Transport = qmtest::IscpSimulator::Transport;

// Saves a house with a receiver, tuners and disc players, loads the same house into a second core,
// and checks that the receiver's id, the preset names and the trigger outputs come back.
// Components are looked up by name again after BuildCore, because the new core creates its own.
// The simulator stays up throughout, so the restored outputs can be checked by the command that
// reaches it.
class IntegraData : public IntegraTest {};

// The name of a tuner's preset as the tuner lists it.
std::string PresetName(CAudioTuner* tuner, int index) {
    CQMMSG info(0, 0);
    if (!tuner->LoadPresetInfo(nullptr, &info, nullptr)) return {};
    info.ResetRead();
    CQMString name;
    for (int i = 0, n = info.X_GetInt(); i < n; ++i) {
        // These five reads make up one entry; they must all be done in this order, even for
        // unwanted fields, or the next entry starts at the wrong place.
        CQMString extra;
        info.X_GetInt();
        info.GetString(name);
        info.GetString(extra);
        info.X_GetInt();
        info.X_GetInt();
        if (i == index) break;
    }
    name.ConvertTochar();
    return static_cast<const char*>(name);
}

TEST_F(IntegraData, EveryComponentReadsBackWhatItSaved) {
    Build(Transport::kSerial, {{"Receiver", 10131},
                               {"HD", 11052},
                               {"XM", 11018},
                               {"Changer", 18001},
                               {"Tuner37", 11050, true},
                               {"Player", 18008, true}});
    Component<CAudioTuner>("HD")->SetConfigDropList(20);
    Component<CAudioTuner>("HD")->SetPresetName(3, "Jazz");
    Component<CAudioTuner>("Tuner37")->SetPresetName(39, "Talk");
    const int receiverId = Component<CAudioZoneCtlr>("Receiver")->ID();
    ASSERT_EQ(system->NGenOutputs(), 1);
    ASSERT_NE(system->SaveData(), 0);

    BuildCore();
    EXPECT_FALSE(Traced("could not be read")) << TraceLog();
    EXPECT_EQ(Component<CAudioZoneCtlr>("Receiver")->ID(), receiverId);
    EXPECT_EQ(PresetName(Component<CAudioTuner>("HD"), 3), "Jazz");
    EXPECT_EQ(PresetName(Component<CAudioTuner>("Tuner37"), 39), "Talk");
    // Index 0 was never renamed, so it still has its default name, which counts from 1.
    EXPECT_EQ(PresetName(Component<CAudioTuner>("Tuner37"), 0), "Preset 1");
    ASSERT_EQ(system->NGenOutputs(), 1);  // the trigger outputs are found again, not made anew
    COutputController* outputs = system->OutputController(0);
    EXPECT_EQ(outputs->NPoints(), 3);
    EXPECT_EQ(outputs->SetOutput(outputs->Point(0), 1), 1);
    EXPECT_TRUE(SettleSent("!1TGA01"));
}

}  // namespace
