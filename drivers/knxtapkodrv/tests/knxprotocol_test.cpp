// Group addresses, the DPT table, value texts and the datapoint tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/memoryfile.h"
#include "common/qmmsg.h"
#include "drivers/knxtapkodrv/KNX_Device.h"
#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "drivers/knxtapkodrv/datapointknx.h"
#include "drivers/knxtapkodrv/knxconfig.h"
#include "varkel/runtime/calllog.h"

namespace {

// Switches the call log on for each test, since failed assertions of the driver are read from it,
// and off again afterwards so that the setting does not outlast the test.
class KnxProtocol : public testing::Test {
protected:
    KnxProtocol() {
        CCallLog::Enable(true);
        CCallLog::Clear();
    }
    ~KnxProtocol() override { CCallLog::Enable(false); }
};

TEST_F(KnxProtocol, GroupAddressTextsReadAndPrint) {
    struct Row {
        const char* text;
        int address;
    };
    // The three parts take 5, 3 and 8 bits: 1/2/3 is 0x0800 + 0x0200 + 3, 0x0A03, and 31/7/255
    // fills all sixteen. A "$" introduces the address in hexadecimal. A fourth part is ignored,
    // while a missing or empty one gives -1.
    for (const Row& row : {Row{"1/2/3", 0x0A03}, Row{"31/7/255", 0xFFFF}, Row{"0/0/0", 0}, Row{"$1A03", 0x1A03},
                           Row{"$ffff", 0xFFFF}, Row{"1/2/3/4", 0x0A03}, Row{"1/2", -1}, Row{"", -1}, Row{"$", -1},
                           Row{"$10000", -1}, Row{"a/b/c", -1}, Row{"1//3", -1}, Row{"-1/2/3", -1},
                           // Out of range: refused rather than carried into another group.
                           Row{"0/8/0", -1}, Row{"32/0/0", -1}, Row{"1/2/256", -1}})
        EXPECT_EQ(GroupAddressFromText(row.text), row.address) << row.text;
    EXPECT_EQ(GroupAddressText(0x0A03), "1/2/3");
    EXPECT_EQ(GroupAddressText(0xFFFF), "31/7/255");
    // -1 stands for no address and prints as an empty text, which in turn reads back as -1.
    EXPECT_EQ(GroupAddressText(-1), "");
}

TEST_F(KnxProtocol, DptFormatsObjectTypesAndDefaults) {
    struct Row {
        int index, format;
        const char* name;
    };
    // Format numbers are finer than their names: 32 and 33 are both "U8B8", and 4 serves two
    // indices here. Index 325 still has a format; 326 and -1 give -1, whose name is "Unknown".
    for (const Row& row : {Row{0, 5, "B1"}, Row{22, 5, "B1"}, Row{35, 9, "B1U3"}, Row{39, 31, "U8"}, Row{46, 46, "V8"},
                           Row{68, 15, "F16"}, Row{182, 6, "B1r1U6"}, Row{199, 21, "N8"}, Row{237, 4, "An"}, Row{241, 4, "An"},
                           Row{288, 32, "U8B8"}, Row{298, 33, "U8B8"}, Row{325, 2, "A8A8"}, Row{326, -1, "Unknown"},
                           Row{-1, -1, "Unknown"}}) {
        EXPECT_EQ(DptFormat(row.index), row.format) << row.index;
        EXPECT_STREQ(DptFormatName(row.format), row.name) << row.index;
    }
    EXPECT_STREQ(DptFormatName(26), "r2U6r3N5r4N4r1U7");
    EXPECT_STREQ(DptFormatName(62), "Unknown");

    int dpts[2] = {-1, -1};
    // The return value says how many defaults were written to the array, at most two here; a type
    // without a name, such as 22, gets none.
    EXPECT_EQ(DefaultDpts(0, dpts), 2);
    EXPECT_EQ(dpts[0], 68);
    EXPECT_EQ(dpts[1], 85);
    EXPECT_EQ(DefaultDpts(13, dpts), 1);
    EXPECT_EQ(dpts[0], 182);
    EXPECT_EQ(DefaultDpts(22, dpts), 0);
    EXPECT_TRUE(ObjectTypeName(11) == "Switch Control/Status");
    EXPECT_TRUE(ObjectTypeName(21) == "Operating Mode");
    EXPECT_TRUE(ObjectTypeName(22) == "Unknown");
}

TEST_F(KnxProtocol, FloatValuesEncodeAndDecode) {
    struct Row {
        double value;
        const char* text;
    };
    // The value is 0.01 x mantissa x 2^exponent, with a mantissa from -2048 to 2047. 21.5 is 2150
    // hundredths, too many, so it is halved to 1075 with exponent 1: $0C33. -20.48 just fits with
    // exponent 0, whereas 20.48 needs exponent 1. The last row is the largest value, 0.01 x 2047 x
    // 2^15.
    for (const Row& row : {Row{21.5, "$0C $33"}, Row{-1.0, "$87 $9C"}, Row{0.0, "$00 $00"}, Row{20.48, "$0C $00"},
                           Row{-20.48, "$80 $00"}, Row{670760.96, "$7F $FF"}}) {
        KNXValue value;
        value.number = row.value;
        int cls = -1;
        EXPECT_EQ(EncodeValue(68, value, &cls), row.text) << row.value;
        EXPECT_EQ(cls, 2);
    }
    bool failed = true;
    EXPECT_DOUBLE_EQ(DecodeValue(68, "$0C $33", 2, &failed).number, 21.5);
    EXPECT_FALSE(failed);
    EXPECT_DOUBLE_EQ(DecodeValue(68, "$87 $9C", 2, &failed).number, -1.0);
    // This word decodes to its own number, 32767, and not to the 670760.96 that encodes to it, so
    // the largest value does not survive a round trip.
    EXPECT_EQ(DecodeValue(68, "$7F $FF", 2, &failed).number, 32767.0);
    // One byte where the format needs two is a failure, even though the length class matches.
    EXPECT_EQ(DecodeValue(68, "$0C", 2, &failed).valid, 0);
    EXPECT_TRUE(failed);

    // Past exponent 15, or no number at all: nothing to send.
    for (double huge : {700000.0, -700000.0, double(INFINITY), double(NAN)}) {
        KNXValue value;
        value.number = huge;
        int cls = -1;
        // An empty text means there is nothing to send. 700000 lies above the largest value,
        // 670760.96, and -700000 below the smallest, -671088.64.
        EXPECT_EQ(EncodeValue(68, value, &cls), "") << huge;
    }
}

TEST_F(KnxProtocol, ByteAndBitValuesEncodeAndDecodeByFormat) {
    // One value object serves all the calls, because each format reads its own field: byte,
    // signedByte or bit. The fields set for other formats must not matter.
    KNXValue value;
    value.byte = 100;
    int cls = -1;
    // DPT 39 scales percent to a full byte, so 100 becomes 255. DPT 40 does so for degrees: 180 of
    // 360 is 127.5, rounded to $80. DPT 41 takes the byte as it is, and 180 is $B4.
    EXPECT_EQ(EncodeValue(39, value, &cls), "$FF");
    EXPECT_EQ(cls, 1);
    value.byte = 180;
    EXPECT_EQ(EncodeValue(40, value, &cls), "$80");
    EXPECT_EQ(EncodeValue(41, value, &cls), "$B4");
    value.signedByte = -2;
    EXPECT_EQ(EncodeValue(46, value, &cls), "$FE");
    value.bit = 1;
    EXPECT_EQ(EncodeValue(0, value, &cls), "$01");
    EXPECT_EQ(cls, 0);
    value.byte = 0x0B;
    // DPT 35 needs only four bits and goes out in length class 0. The same text for DPT 182 is a
    // whole byte and has class 1, so the text alone does not tell the length.
    EXPECT_EQ(EncodeValue(35, value, &cls), "$0B");
    EXPECT_EQ(cls, 0);
    EXPECT_EQ(EncodeValue(182, value, &cls), "$0B");
    EXPECT_EQ(cls, 1);

    bool failed = true;
    EXPECT_EQ(DecodeValue(39, "$FF", 1, &failed).byte, 100);
    EXPECT_EQ(DecodeValue(39, "$80", 1, &failed).byte, 50);
    // The angle comes back in number, since 360 is more than eight bits can hold.
    EXPECT_EQ(DecodeValue(40, "$FF", 1, &failed).number, 360.0);
    EXPECT_EQ(DecodeValue(46, "$FE", 1, &failed).signedByte, -2);
    EXPECT_EQ(DecodeValue(199, "$03", 1, &failed).byte, 3);
    KNXValue on = DecodeValue(0, "$01", 0, &failed);
    EXPECT_EQ(on.valid, 1);
    EXPECT_EQ(on.bit, 1);
    EXPECT_FALSE(failed);
    // The failing inputs are a switch sent as a byte, a byte sent as a short value, a text without
    // "$" and a "$" without digits.
    for (const auto& [dpt, text, lengthClass] : {std::tuple{0, "$01", 1}, std::tuple{39, "$80", 0}, std::tuple{39, "80", 1},
                                                std::tuple{39, "$", 1}}) {
        failed = false;
        EXPECT_EQ(DecodeValue(dpt, text, lengthClass, &failed).valid, 0) << text;
        EXPECT_TRUE(failed) << text;
    }
    // Malformed input from the bus is reported through the flag alone and must not count as an
    // assertion.
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);

    // A format the driver does not interpret is reported.
    EXPECT_EQ(EncodeValue(48, value, &cls), "");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(KNX_Protocol, 1271)"));
    failed = false;
    EXPECT_EQ(DecodeValue(48, "$01 $02", 2, &failed).valid, 0);
    // An unhandled format leaves the flag false and only valid at 0, so a caller has to look at
    // valid as well.
    EXPECT_FALSE(failed);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(KNX_Protocol, 1196)"));
}

TEST_F(KnxProtocol, DeviceKeepsOneDatapointPerTypeAndFindsThemByAddressText) {
    // The table of datapoints is tested without a bus, so the two handlers have nothing to do.
    class Device : public CDeviceKNX {
        void OnValue(const std::string&, const std::string&, int) override {}
        void OnIndication(const CKNX_TapkoCOM_Command_Indication&) override {}
    } device;
    EXPECT_TRUE(device.AddDatapoint(1, 0x0A03, 68));
    // The type is the key: a second datapoint of type 1 is refused even with another address, and
    // the first keeps its own.
    EXPECT_FALSE(device.AddDatapoint(1, 0x0A04, 68));
    EXPECT_TRUE(device.AddUnconfigured(11));
    EXPECT_TRUE(device.AddDatapoint(30, 0x0A05, 400));  // type and DPT out of range: kept as -1
    EXPECT_EQ(device.FindByType(-1)->DptIndex(), -1);
    EXPECT_EQ(device.FindByType(1)->GroupAddress(), 0x0A03);
    // The search goes by the address and not by its spelling, so "1/2/3" and "$0A03" find the same
    // datapoint.
    EXPECT_EQ(device.FindByAddress("1/2/3"), device.FindByType(1));
    EXPECT_EQ(device.FindByAddress("$0A03"), device.FindByType(1));
    EXPECT_TRUE(device.HasAddress("1/2/5"));
    EXPECT_FALSE(device.HasAddress(""));  // the unconfigured one is not found by an empty text
    EXPECT_FALSE(device.HasAddress("1/2/4"));
    // First and Next share a position kept in the device, so the walk is done between Lock and
    // Unlock.
    device.Lock(__LINE__);
    int n = 0;
    for (CDataPointKNX* dp = device.First(); dp; dp = device.Next()) ++n;
    device.Unlock();
    // Type 1, the unconfigured type 11 and the one kept as -1; the refused duplicate is not among
    // them.
    EXPECT_EQ(n, 3);
    device.RemoveAll();
    EXPECT_EQ(device.FindByType(1), nullptr);
}

TEST_F(KnxProtocol, ConfigRecordsRoundTripAndRefuseMoreThan1024Datapoints) {
    CKNXConfig config;
    config.Add(11, "1/2/3", 0);
    config.Add(12, "", 39);
    config.Add(11, "1/2/9", 0);
    // Unlike a device, this table accepts a type twice. The search by type gives the entry added
    // first; the second is reached by its address.
    EXPECT_EQ(config.FindByType(11)->GroupAddress(), 0x0A03);
    EXPECT_EQ(config.FindByType(12)->GroupAddress(), -1);
    EXPECT_EQ(config.FindByAddress(0x0A09)->ObjectType(), 11);

    CQMMSG msg(1, 1, 256);
    config.GetConfig(msg);
    CKNXConfig copy;
    msg.ResetRead();
    copy.SetConfig(msg);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.FindByAddress(0x0A09)->DptIndex(), 0);

    // The copy still holds three datapoints in the first round, and the refused record must remove
    // them. Counts of 0 and -5 also leave the table empty, but only 1025 logs the assertion.
    for (int count : {1025, 0, -5}) {
        CQMMSG many(1, 1, 64);
        many.PutInt(count);
        many.ResetRead();
        copy.SetConfig(many);
        EXPECT_EQ(copy.Count(), 0) << count;
    }
    EXPECT_EQ(CCallLog::Count("AssertWrap(knxconfig, 74)"), 1);
}

TEST_F(KnxProtocol, FileRecordsUpdateTheDatapointsOfTheirTypeBeforeAndFromVersion358) {
    CKNXConfig config;
    config.Add(11, "", 0);
    config.Add(12, "", 39);
    {
        // Before version 358 a record has type, name, a 16-bit address and DPT. The name is read
        // past to reach the fields behind it.
        CMemoryFile file;
        file.WriteInt(3);
        for (int type : {11, 5, 12}) {  // type 5 is not in the table: dropped
            file.WriteInt(type);
            file.WriteString(CQMString("name"));
            file.WriteWORD(static_cast<std::uint16_t>(0x0A00 + type));
            file.WriteInt(41);
        }
        ASSERT_TRUE(config.ReadData(file, 357));
    }
    EXPECT_EQ(config.Count(), 2);
    EXPECT_EQ(config.FindByType(11)->GroupAddress(), 0x0A0B);
    EXPECT_EQ(config.FindByType(12)->DptIndex(), 41);

    // The extra value is part of the newer form, so it has to come back as 7 below.
    config.FindByType(11)->SetExtraValue(7);
    CMemoryFile file;
    ASSERT_TRUE(config.WriteData(file, 358));
    CKNXConfig read;
    // Reading updates only the types already present, so the empty table first needs both of them.
    read.Add(11, "", -1);
    read.Add(12, "", -1);
    ASSERT_TRUE(read.ReadData(file, 358));
    EXPECT_EQ(read.FindByType(11)->ExtraValue(), 7);
    EXPECT_EQ(read.FindByType(12)->GroupAddress(), 0x0A0C);

    // A record cut short: the fields it lacks are -1, and the count beyond it is not read.
    CMemoryFile cut;
    // The count promises a million records, but the data ends within the first. Reading has to
    // stop at the end of the data and not rely on the count.
    cut.WriteInt(1000000);
    cut.WriteInt(11);
    cut.WriteInt(0x0A01);
    ASSERT_TRUE(read.ReadData(cut, 358));
    EXPECT_EQ(read.FindByType(11)->GroupAddress(), 0x0A01);
    EXPECT_EQ(read.FindByType(11)->DptIndex(), -1);
    // The extra value does not keep the 7 read before; it goes back to 0.
    EXPECT_EQ(read.FindByType(11)->ExtraValue(), 0);
    CMemoryFile empty;
    // Without even a count there is no table, and the read reports failure.
    EXPECT_FALSE(read.ReadData(empty, 358));

    // Written in the older form for an older version, the table reads back whole.
    CMemoryFile old;
    ASSERT_TRUE(config.WriteData(old, 350));
    ASSERT_TRUE(read.ReadData(old, 350));
    EXPECT_EQ(read.FindByType(11)->GroupAddress(), 0x0A0B);
    EXPECT_EQ(read.FindByType(12)->DptIndex(), 41);
}

}  // namespace
