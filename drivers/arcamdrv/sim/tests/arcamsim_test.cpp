// The Arcam devices alone, fed their command lines: what each answers and what it ignores.
#include <gtest/gtest.h>

#include "drivers/arcamdrv/sim/arcamav8.h"
#include "drivers/arcamdrv/sim/arcamavp700.h"
#include "drivers/arcamdrv/sim/arcamdv29.h"

namespace {

using qmtest::ArcamAv8;
using qmtest::ArcamAvp700;
using qmtest::ArcamDv29;

TEST(ArcamAv8Sim, AnswersCommandsAndQueriesWithTheStateTheyAddress) {
    ArcamAv8 av8;
    // A new simulator has its zones off, so the input reads "0" whatever is stored.
    EXPECT_EQ(av8.Receive("?Z1AUD\r"), "Z1AUD0\r");  // off
    EXPECT_EQ(av8.Receive("Z1PWR1\rZ1AUDA\r"), "Z1PWR1\rZ1AUDA\r");
    EXPECT_EQ(av8.Receive("Z1VOL-21\r"), "Z1VOL-21\r");
    EXPECT_EQ(av8.Receive("Z2VOL40\r"), "Z2VOL19\r");  // clamped
    av8.terminator = "\r\n";
    // "B" is good for zone 2 alone; the same input for zone 1 is among the refused lines below.
    EXPECT_EQ(av8.Receive("Z2PWR1\rZ2AUDB\r?Z2AUD\r"), "Z2PWR1\r\nZ2AUDB\r\nZ2AUDB\r\n");
    for (const char* bad : {"Z3PWR1\r", "Z1PWR7\r", "Z1AUDB\r", "Z1VOLx\r", "?Z1PWR1\r", "Z1\r", "hello\r"})
        EXPECT_EQ(av8.Receive(bad), "") << bad;
    // Unanswered lines are kept too: 8 answered above and 7 refused make 15.
    EXPECT_EQ(av8.Lines().size(), 15u);
}

TEST(ArcamAvp700Sim, AnswersWithTheGroupAndTheTunersFrequency) {
    ArcamAvp700 avp;
    EXPECT_EQ(avp.Receive("PC_*11\r"), ArcamAvp700::Reply('*', '1', '1'));
    EXPECT_EQ(avp.Receive("PC_12:\r"), ArcamAvp700::Reply('1', '2', ':'));
    // Volume travels as one byte, "0" plus the percent: 0x30 + 90 = 0x8A. The "/" query on the
    // next line reads the same volume back.
    EXPECT_EQ(avp.Receive("PC_01\x8A\r"), ArcamAvp700::Reply('0', '1', '\x8A'));
    EXPECT_EQ(avp.Receive("PC_/19\r"), ArcamAvp700::Reply('/', '1', '\x8A'));
    // A new zone is not muted, and "1" is the value for sound on.
    EXPECT_EQ(avp.Receive("PC_.19\r"), ArcamAvp700::Reply('.', '1', '1'));
    EXPECT_EQ(avp.Receive("PC_411\r"), ArcamAvp700::Reply('4', '1', '1'));
    EXPECT_EQ(avp.Receive("PC_@~9\r"), ArcamAvp700::FrequencyReply(101, 50));
    EXPECT_EQ(avp.Receive("PC_117\r"), ArcamAvp700::Reply('1', '1', '7'));  // tuner on AM
    EXPECT_EQ(avp.Receive("PC_9~1\r"), ArcamAvp700::Reply('9', '~', '1'));
    // The AM side starts at 1000 kHz and one seek adds 10, so both numbers are 10.
    EXPECT_EQ(avp.Receive("PC_@~9\r"), ArcamAvp700::FrequencyReply(10, 10));  // 1010 kHz
    // In turn: a zone 3, a line one character short, a power value that is neither on nor off, a
    // frequency query with a zone, an unknown input and a wrong prefix.
    for (const char* bad : {"PC_*31\r", "PC_1x\r", "PC_*17\r", "PC_@19\r", "PC_11Z\r", "XX_*11\r"})
        EXPECT_EQ(avp.Receive(bad), "") << bad;
}

TEST(ArcamDv29Sim, AnswersWithCodesAndKeepsZoomAndDrawer) {
    ArcamDv29 dvd;
    EXPECT_EQ(dvd.Receive("!7Q~\r"), "!7@23\r");
    EXPECT_EQ(dvd.Receive("!61~\r"), "!6@1\r");
    EXPECT_EQ(dvd.Receive("!D3~\r!DQ~\r"), "!D@3\r!D@3\r");
    EXPECT_EQ(dvd.Receive("!O1~\r"), "!O@1\r");
    // Setting the speed only reports that there is something to ask for; the query then brings the
    // stored "11".
    EXPECT_EQ(dvd.Receive("!A11\r!AQ~\r"), "!AA~\r!A@11\r");
    EXPECT_EQ(dvd.Receive("!J~~\r"), "!J0~\r");
    EXPECT_EQ(dvd.Receive("!Z~~\r"), "!Z5~\r");
    // The first line has the wrong start and the second is one character short, so neither gets
    // even the "5" answer.
    EXPECT_EQ(dvd.Receive("?J~~\r!J~\r"), "");
    EXPECT_EQ(dvd.zoom, '3');
    EXPECT_EQ(dvd.drawer, '1');
}

}  // namespace
