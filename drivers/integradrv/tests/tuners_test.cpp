// The receiver's internal tuners against the simulated receiver: tuning and its conversions,
// the HD program confirmation, satellite channels and texts, and presets with names.
#include "integrafixture.h"

#include "common/qmmsg.h"
#include "varkel/audio/audiosource.h"

namespace {

using Transport = qmtest::IscpSimulator::Transport;

// One receiver with four tuners, so a test can check which tuner reacts to a report as well as
// what is sent. The HD, XM and Sirius tuners are each tied to a receiver input; AMFM is tied to
// none.
class IntegraTuners : public IntegraTest {
protected:
    void SetUp() override {
        Build(Transport::kSerial, {{"Receiver", 10090}, {"HD", 11052}, {"AMFM", 11004}, {"XM", 11018}, {"Sirius", 11051}});
        receiver = Component<CAudioZoneCtlr>("Receiver");
        hd = Component<CAudioTuner>("HD");
        amfm = Component<CAudioTuner>("AMFM");
        xm = Component<CAudioTuner>("XM");
        sirius = Component<CAudioTuner>("Sirius");
        Feed(0x26, hd);
        Feed(0x31, xm);
        Feed(0x32, sirius);
        sim->WithDevice([](qmtest::IscpDevice& device) { device.receiver.zones[0].power = true; });
        // The start-up queries are let through first, so that they do not mix with the commands a
        // test expects.
        ASSERT_TRUE(SettleStartUp("!1VL3QSTN"));
    }
    // The receiver's input with that code is fed by the tuner.
    void Feed(int code, CAudioTuner* tuner) {
        // Sources are matched by input code, not by position. The receiver is notified after the
        // new ID is stored, so it finds the tuner when it looks.
        for (int i = 0; i < receiver->MaxSources(); ++i)
            if (receiver->Source(i)->InputID() == code) {
                receiver->Source(i)->SetSysCompID(tuner->ID());
                receiver->NotifySourceConfigChanged(receiver->Source(i));
            }
    }
    // Unlike the 3.7 tuner's trace, the receiver's shows the whole message, prefix included.
    void Report(const std::string& message) { SendTraced(message, "RECV: " + message + "\n"); }
    // Queues are sent in order: each of these in turn.
    void ExpectSent(std::initializer_list<const char*> commands) {
        for (const char* command : commands) {
            // The clock moves just over a second before each check, so that a command held back
            // for up to a second has come due.
            Advance(1001);
            EXPECT_TRUE(SettleSent(command)) << command;
        }
    }

    CAudioZoneCtlr* receiver = nullptr;
    CAudioTuner *hd = nullptr, *amfm = nullptr, *xm = nullptr, *sirius = nullptr;
};

TEST_F(IntegraTuners, TuneToConvertsTheCoresValuesForTheReceiversZone) {
    // The zone picks the command word: TUN for zone 0, TUZ for zone 1 and TU3 for zone 2. Both
    // tuners send 10390 for 1039, but the HD tuner stores 103900 and the AM/FM tuner 1039.
    EXPECT_EQ(hd->TuneTo(1039, 0, receiver->Zone(0)), 1);
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 103900);
    EXPECT_EQ(amfm->TuneTo(10100, 0, receiver->Zone(1)), 1);
    EXPECT_EQ(amfm->Status(CAudioTuner::kStatusAM), 10100);
    EXPECT_EQ(amfm->TuneTo(1039, 0, receiver->Zone(2)), 1);
    EXPECT_EQ(amfm->Status(CAudioTuner::kStatusFM), 1039);
    ExpectSent({"!1TUN10390", "!1TUZ01010", "!1TU310390"});
    EXPECT_EQ(amfm->TuneTo(1039, 0, nullptr), 1);  // no zone: the main zone's tuner
    ExpectSent({"!1TUN10390"});
}

TEST_F(IntegraTuners, AnHdProgramIsConfirmedOrDroppedAfterSixSeconds) {
    sim->WithDevice([](qmtest::IscpDevice& device) { device.receiver.radio.hdPrograms = 2; });
    // 103920 splits into frequency 103900 and program 2, sent as TUN10390 and HPR02. The program
    // is shown at once, before the receiver has confirmed it.
    ASSERT_EQ(hd->TuneTo(103920, 0, receiver->Zone(0)), 1);
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 103920);
    ExpectSent({"!1TUN10390", "!1HPR02", "!1HTSQSTN"});
    ASSERT_TRUE(PassUntil([&] { return Traced(". SubChannel OK"); }));
    // The confirmation came in time, so passing the six-second limit leaves the program in place.
    Advance(6001);
    Passes();
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 103920);

    // With the receiver silent no confirmation can come. After the limit program 3 is dropped and
    // 101130 falls back to 101100.
    sim->SetSilent(true);
    ASSERT_EQ(hd->TuneTo(101130, 0, receiver->Zone(0)), 1);
    Advance(6001);
    Passes();
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 101100);
}

TEST_F(IntegraTuners, TuningReportsSetTheFrequencyInEachTunersUnit) {
    // A single report reaches both tuners, and each converts it to its own unit.
    Report("!1TUN10390");
    EXPECT_EQ(amfm->Status(CAudioTuner::kStatusFM), 1039);
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 103900);
    Report("!1TUN01010");
    EXPECT_EQ(amfm->Status(CAudioTuner::kStatusAM), 10100);
}

TEST_F(IntegraTuners, BandAndSeekCommandsNameTheZone) {
    EXPECT_EQ(amfm->TunerAM(receiver->Zone(1)), 1);
    EXPECT_EQ(hd->TunerAM(receiver->Zone(2)), 1);
    ExpectSent({"!1SLZ25", "!1SL325"});
    EXPECT_EQ(amfm->NextPressed(), 0);  // a seek needs a zone
    EXPECT_EQ(amfm->SeekUp(receiver->Zone(1)), 1);
    // The XM tuner needs no zone for this: its seek goes out with the main zone's word, TUN.
    EXPECT_EQ(xm->NextPressed(), 1);
    ExpectSent({"!1TUZUP", "!1TUNUP"});
}

TEST_F(IntegraTuners, SatelliteChannelsAndTexts) {
    // The name has to be known before the channel report arrives. The tuner then takes "Jazz" from
    // the table and does not send the XCNQSTN query.
    CTunerServer::SetXMStation(12, "Jazz");
    Report("!1XCH012");
    EXPECT_EQ(xm->Status(CAudioTuner::kStatusXM), 12);
    EXPECT_EQ(xm->m_strStation, "Jazz");
    ExpectSent({"!1XATQSTN", "!1XTIQSTN"});
    EXPECT_FALSE(Received("!1XCNQSTN"));
    Report("!1XCH12");
    // Channel 300 is not taken, so the status stays at 12.
    Report("!1XCH300");
    EXPECT_EQ(xm->Status(CAudioTuner::kStatusXM), 12);
    // A title made only of digits is not taken as text, so the title stays empty.
    Report("!1XTI1234");
    EXPECT_TRUE(xm->m_strTitle.IsEmpty());
    Report("!1XTISo What");
    EXPECT_EQ(xm->m_strTitle, "So What");
    Report("!1STIOther");  // the Sirius tuner's word
    EXPECT_TRUE(xm->m_strTitle == "So What");
    EXPECT_EQ(sirius->m_strTitle, "Other");
    EXPECT_EQ(sirius->TuneTo(7, 0, nullptr), 1);
    ExpectSent({"!1SCH007"});
    EXPECT_EQ(sirius->Status(CAudioTuner::kStatusSirius), 7);
}

TEST_F(IntegraTuners, TuningReportsGoToTheSatelliteTunerWhoseInputIsSelected) {
    // Input 31 is the one fed by the XM tuner, so the TUN report that follows is passed to it as
    // channel 13. That channel has no name in the table, so this time XCNQSTN is sent as well.
    Report("!1SLI31");
    Report("!1TUN00013");
    EXPECT_TRUE(Traced("> send to XMTuner"));
    EXPECT_EQ(xm->Status(CAudioTuner::kStatusXM), 13);
    ExpectSent({"!1XCNQSTN", "!1XATQSTN", "!1XTIQSTN"});
}

// The preset names a tuner lists for a client that is not a legacy one.
std::vector<std::string> PresetNames(CAudioTuner* tuner) {
    CQMMSG info(0, 0);
    if (!tuner->LoadPresetInfo(nullptr, &info, nullptr)) return {};
    // The message was just written, so reading has to go back to its start.
    info.ResetRead();
    std::vector<std::string> names;
    for (int i = 0, n = info.X_GetInt(); i < n; ++i) {
        CQMString name, extra;
        // Each entry is a number, two strings and two numbers. The values not needed are still
        // read, in this order, or the next entry would start in the wrong place.
        info.X_GetInt();
        info.GetString(name);
        info.GetString(extra);
        info.X_GetInt();
        info.X_GetInt();
        name.ConvertTochar();
        names.push_back(static_cast<const char*>(name));
    }
    return names;
}

TEST_F(IntegraTuners, TunerPresetsKeepNamesAndNameARecalledPresetFromItsFrequency) {
    hd->SetConfigDropList(20);
    std::vector<std::string> names = PresetNames(hd);
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names[2], " ---");
    // The simulated receiver holds FM 10390 in its third preset. The tuner learns that only by
    // recalling the preset and asking for the tuning.
    sim->WithDevice([](qmtest::IscpDevice& device) {
        device.receiver.radio.presets[2] = qmtest::IscpRadio::Station{qmtest::IscpRadio::Band::kFm, 10390};
    });
    // Index 2 is sent as PRS03. The answer to the TUNQSTN after it supplies the frequency from
    // which the name "FM 103.9" is made.
    EXPECT_EQ(hd->TuneToDevicePreset(receiver->Zone(0), 2), 1);
    ExpectSent({"!1PRS03", "!1TUNQSTN"});
    ASSERT_TRUE(PassUntil([&] { return Traced("> update Preset 3"); }));
    EXPECT_EQ(PresetNames(hd)[2], "FM 103.9");
    EXPECT_EQ(hd->m_nCurrentPreset, 2);
    // With no presets configured, LoadPresetInfo fails and records an assertion, and PresetNames
    // returns an empty list.
    hd->SetConfigDropList(0);
    EXPECT_TRUE(PresetNames(hd).empty());
    EXPECT_TRUE(Asserted("integratuner", 741));
}

}  // namespace
