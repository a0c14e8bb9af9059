// Command texts read into their numbers, and the node reports of the reply lines.
#include <gtest/gtest.h>

#include <string>

#include "drivers/zwavedrv/messagezwave.h"
#include "drivers/zwavedrv/nodereport.h"

namespace {

// A level command such as ">N12L50,UP" has no class or command, so its 50 appears as the
// parameter. In an "SE" command the first three numbers fill class, command and parameter; the
// later 9 and 70 of ">N5SE67,1,1,9,70" show in none of the four.
TEST(MessageZWave, CommandTextsGiveNodeClassCommandAndParameter) {
    struct Row {
        const char* text;
        int node, cls, command, parameter;
    };
    // Among the edge rows, nodes 0 and 233 lie outside 1 to 232 and give no numbers at all, while
    // class 1000 loses class and command but keeps node 5.
    for (const Row& row : {Row{">N12ON,UP", 12, -1, -1, -1}, Row{">N12L50,UP", 12, -1, -1, 50}, Row{">N12SE133,2,1", 12, 133, 2, 1},
                           Row{">?N7", 7, -1, -1, -1}, Row{">N7?NN", 7, -1, -1, -1}, Row{">N12,13 ON,UP", 12, -1, -1, -1},
                           Row{">N5SE67,1,1,9,70", 5, 67, 1, 1}, Row{">DE", -1, -1, -1, -1}, Row{">UP", -1, -1, -1, -1},
                           Row{">?FI0,8,0,1", -1, -1, -1, -1}, Row{">N,", -1, -1, -1, -1}, Row{">N", -1, -1, -1, -1},
                           Row{">N233ON,UP", -1, -1, -1, -1}, Row{">N0L5", -1, -1, -1, -1}, Row{">N5SE1000,2", 5, -1, -1, -1},
                           Row{">N5S", 5, -1, -1, -1}, Row{">N5SE", 5, -1, -1, -1}, Row{"", -1, -1, -1, -1}}) {
        const CMessageZWave message(row.text);
        EXPECT_EQ(message.Node(), row.node) << row.text;
        EXPECT_EQ(message.CommandClass(), row.cls) << row.text;
        EXPECT_EQ(message.Command(), row.command) << row.text;
        EXPECT_EQ(message.Parameter(), row.parameter) << row.text;
    }
}

TEST(MessageZWave, WireBytesAreTheTextAndOneCrAndCopiesKeepEverything) {
    CMessageZWave message(">N5L49,UP");
    int count = 0;
    const std::uint8_t* bytes = message.GetData(&count);
    // The string is built from the count, since the bytes have no terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)), ">N5L49,UP\r");
    std::unique_ptr<CDeviceNetworkMsg> copy(message.Clone());
    const auto& clone = static_cast<const CMessageZWave&>(*copy);
    EXPECT_EQ(clone.Text(), ">N5L49,UP");
    EXPECT_EQ(clone.Parameter(), 49);
    CMessageZWave assigned;
    // Assigning through the base reference reaches the virtual operator=, which a plain assignment
    // between two CMessageZWave objects would not call.
    static_cast<CDeviceNetworkMsg&>(assigned) = message;
    EXPECT_EQ(assigned.Node(), 5);
}

TEST(NodeReport, ReadsClassLevelAndSceneReportsAndRefusesTheRest) {
    const NodeReport cls("<N005:067,003,001,009,070");
    ASSERT_TRUE(cls.valid);
    EXPECT_EQ(cls.kind, NodeReport::kClass);
    EXPECT_EQ(cls.node, 5);
    EXPECT_EQ(cls.commandClass, 67);
    ASSERT_EQ(cls.count, 3);
    EXPECT_EQ(cls.values[2], 70);

    const NodeReport level("<N012L050");
    ASSERT_TRUE(level.valid);
    EXPECT_EQ(level.kind, NodeReport::kLevel);
    EXPECT_EQ(level.node, 12);
    EXPECT_EQ(level.values[0], 50);

    const NodeReport scene("<N005S001,050,000");
    ASSERT_TRUE(scene.valid);
    EXPECT_EQ(scene.kind, NodeReport::kScene);
    EXPECT_EQ(scene.values[0], 1);
    EXPECT_EQ(scene.values[1], 50);

    // Level lines must be 9 characters, so 8 and 10 fail; node 233, node 0 and class 0 are out of
    // range; a class report whose first value is unreadable, as in "003,0a1", has count 0.
    for (const char* line : {"<N012L05", "<N012L0500", "<N005:067,003", "<N233L050", "<N000L050", "<N005:000,003,001", "<N0x5L050",
                             "<N005S001,050", "<N005\"Den", "<N", "<X000", "<N005:067,003,0a1"})
        EXPECT_FALSE(NodeReport(line).valid) << line;
    // A value cut short ends the values.
    const NodeReport cut("<N005:064,003,001,00");
    // The two digits of "00" end the loop after the value 1, and one value is enough for a valid
    // report.
    EXPECT_TRUE(cut.valid);
    EXPECT_EQ(cut.count, 1);
}

}  // namespace
