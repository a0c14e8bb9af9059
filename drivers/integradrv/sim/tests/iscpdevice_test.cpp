/*
 * Drives the units directly through IscpDevice, with no wire or reader between. Each test builds a
 * fresh device, sends commands in order and compares the reports, sometimes reading or setting
 * unit state as well. Steps within a test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "drivers/integradrv/sim/iscpdevice.h"

namespace qmtest {
namespace {

using Messages = std::vector<std::string>;

// Runs commands in order; the answers of the last one.
Messages Answers(IscpDevice& device, std::initializer_list<const char*> commands) {
    // Earlier commands are sent only for their effect on the device, since each assignment
    // replaces the answers before it.
    Messages answers;
    for (const char* command : commands) answers = device.Answer(command);
    return answers;
}

TEST(IscpReceiverUnit, ZonesAnswerWithTheirOwnWords) {
    IscpDevice device;
    EXPECT_EQ(Answers(device, {"!1PWR01"}), Messages{"!1PWR01"});
    EXPECT_EQ(Answers(device, {"!1SLI23"}), Messages{"!1SLI23"});
    EXPECT_EQ(Answers(device, {"!1MVL2A", "!1MVLQSTN"}), Messages{"!1MVL2A"});
    // Mute starts off, so one toggle reads 01.
    EXPECT_EQ(Answers(device, {"!1AMTTG"}), Messages{"!1AMT01"});
    EXPECT_EQ(Answers(device, {"!1ZPW01", "!1SLZ24"}), Messages{"!1SLZ24"});
    EXPECT_EQ(Answers(device, {"!1VL330"}), Messages{});  // zone 3 is off
    // Zone 3 is still off: the volume command above got silence, yet the source question is
    // answered with 7F.
    EXPECT_EQ(Answers(device, {"!1SL3QSTN"}), Messages{"!1SL37F"});
    EXPECT_EQ(Answers(device, {"!1PW4QSTN"}), Messages{"!1PW400"});
    EXPECT_EQ(device.receiver.zones[0].volume, 0x2A);
    // The array counts from 0, so zone 2 is at index 1.
    EXPECT_EQ(device.receiver.zones[1].source, 0x24);
}

TEST(IscpReceiverUnit, ListenModeAndLateNightReadNotAvailableWhileOff) {
    IscpDevice device;
    // No power command was sent, so the main zone is in its initial off state.
    EXPECT_EQ(Answers(device, {"!1LMDQSTN"}), Messages{"!1LMDN/A"});
    EXPECT_EQ(Answers(device, {"!1PWR01", "!1LMD0C"}), Messages{"!1LMD0C"});
    // Three steps up from 0 end at 0 again, so the level wraps round.
    EXPECT_EQ(Answers(device, {"!1LTNUP", "!1LTNUP", "!1LTNUP"}), Messages{"!1LTN00"});
    // 03 lies past the last level of that cycle and is refused without a report.
    EXPECT_EQ(Answers(device, {"!1LTN03"}), Messages{});
}

TEST(IscpReceiverUnit, TunerTunesRecallsPresetsAndReportsHdPrograms) {
    IscpDevice device;
    IscpRadio& radio = device.receiver.radio;
    EXPECT_EQ(Answers(device, {"!1PWR01", "!1SLI24", "!1TUN10390"}), Messages{"!1TUN10390"});
    // One step up on FM adds 20 to the number.
    EXPECT_EQ(Answers(device, {"!1TUNUP"}), Messages{"!1TUN10410"});
    // PRM03 stores the current 10410. Tuning away to 09810 first proves that the recall really
    // brings the station back.
    EXPECT_EQ(Answers(device, {"!1PRM03", "!1TUN09810", "!1PRS03"}), (Messages{"!1PRS03", "!1TUN10410"}));
    EXPECT_EQ(Answers(device, {"!1PRS04"}), Messages{});  // an empty preset
    radio.hdPrograms = 2;
    EXPECT_EQ(Answers(device, {"!1HPR02", "!1HTSQSTN"}), Messages{"!1HTS020203"});
    radio.hd.title = "Song";
    EXPECT_EQ(Answers(device, {"!1HTIQSTN"}), Messages{"!1HTISong"});
    // AM has a frequency of its own, untouched by the FM tuning above, and it is padded to five
    // digits.
    EXPECT_EQ(Answers(device, {"!1SLI25", "!1TUNQSTN"}), Messages{"!1TUN01010"});
    EXPECT_EQ(Answers(device, {"!1HTSQSTN"}), Messages{});  // no HD on AM
}

TEST(IscpReceiverUnit, SatelliteChannelsAndTextsAndTheRiPort) {
    IscpDevice device;
    device.receiver.radio.xm.station = "Jazz";
    EXPECT_EQ(Answers(device, {"!1PWR01", "!1SLI31", "!1XCH012"}), Messages{"!1XCH012"});
    // The general tuning word shows the satellite channel while XM is the source, as five digits
    // where XCH uses three.
    EXPECT_EQ(Answers(device, {"!1TUNQSTN"}), Messages{"!1TUN00012"});
    EXPECT_EQ(Answers(device, {"!1TUNUP"}), Messages{"!1TUN00013"});
    EXPECT_EQ(Answers(device, {"!1XCNQSTN"}), Messages{"!1XCNJazz"});
    // A channel out of range gets no answer, and neither does the two-digit form below.
    EXPECT_EQ(Answers(device, {"!1XCH300"}), Messages{});
    EXPECT_EQ(Answers(device, {"!1XCH12"}), Messages{});
    // A text that was never set is reported as the bare word.
    EXPECT_EQ(Answers(device, {"!1SCTQSTN"}), Messages{"!1SCT"});
    EXPECT_EQ(Answers(device, {"!1TGB01"}), Messages{"!1TGB01"});
    // The key yields no report of its own; it is only kept for the disc player.
    EXPECT_EQ(Answers(device, {"!1CDVPLAY"}), Messages{});
    EXPECT_EQ(device.receiver.riKeys, std::vector<std::string>{"PLAY"});
    // TGB01 above switched the second trigger, index 1.
    EXPECT_TRUE(device.receiver.triggers[1]);
}

TEST(IscpDiscPlayerUnit, ReportsStateDiscTypeAndDisc) {
    IscpDevice device;
    // The player starts switched off and ignores the play command.
    EXPECT_EQ(Answers(device, {"!2PLYUP"}), Messages{});  // off
    EXPECT_EQ(Answers(device, {"!2PWR01"}), Messages{"!2SSTFF"});
    EXPECT_EQ(Answers(device, {"!2PMS01"}), (Messages{"!2SSTFF", "!2DST01", "!2CDS01"}));
    EXPECT_EQ(Answers(device, {"!2DSC04"}), (Messages{"!2CDS04", "!2SST01"}));
    EXPECT_EQ(Answers(device, {"!2PAS"}), Messages{"!2SST02"});
    EXPECT_EQ(Answers(device, {"!2?STST"}), Messages{"!2SST02"});
    // Disc 7 is refused without a report, but the key is still recorded, as the next check shows.
    EXPECT_EQ(Answers(device, {"!2DSC07"}), Messages{});
    EXPECT_EQ(device.discPlayer.keys.back(), "DSC07");
}

TEST(IscpTuner37Unit, BandsTuningAndDecimalPresets) {
    IscpDevice device;
    EXPECT_EQ(Answers(device, {"!6TUNQSTN"}), Messages{});  // off
    EXPECT_EQ(Answers(device, {"!6PWR01", "!6SLI25"}), Messages{"!6SLI25"});
    // The band is AM at this point. Tuning to 10390 moves it to FM, which the band question below
    // confirms with 24.
    EXPECT_EQ(Answers(device, {"!6TUN10390"}), Messages{"!6TUN10390"});
    EXPECT_EQ(Answers(device, {"!6SLIQSTN"}), Messages{"!6SLI24"});
    // Index 4 holds preset 5, as presets count from 1.
    device.tuner37.radio.presets[4] = IscpRadio::Station{IscpRadio::Band::kAm, 1010};
    EXPECT_EQ(Answers(device, {"!6PRS05"}), (Messages{"!6PRS05", "!6TUN01010"}));
    // On XM the same tuning word sets the channel, so 00012 becomes 12.
    EXPECT_EQ(Answers(device, {"!6SLI31", "!6TUN00012"}), Messages{"!6TUN00012"});
    EXPECT_EQ(device.tuner37.radio.xmChannel, 12);
}

TEST(IscpDevice, OnlyItsUnitsAnswer) {
    // This device carries unit 6 alone, so commands for units 1 and 9 find nobody to answer.
    IscpDevice tunerOnly("6");
    EXPECT_EQ(Answers(tunerOnly, {"!1PWR01"}), Messages{});
    EXPECT_EQ(Answers(tunerOnly, {"!6PWR01"}), Messages{"!6PWR01"});
    EXPECT_EQ(Answers(tunerOnly, {"!9PWR01"}), Messages{});
    // A unit character with no word after it, or a command without "!", gets no answer either.
    EXPECT_EQ(Answers(tunerOnly, {"!6"}), Messages{});
    EXPECT_EQ(Answers(tunerOnly, {"PWR01"}), Messages{});
}

}  // namespace
}  // namespace qmtest
