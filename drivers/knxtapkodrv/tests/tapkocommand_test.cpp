// The SIM-KNX command lines, the module's answers and its error texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "drivers/knxtapkodrv/KNX_TapkoCOM_Command.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM_Message.h"

namespace {

std::string Bytes(std::unique_ptr<CKNX_TapkoCOM_Command> command) {
    CKNX_TapkoCOM_Message message(std::move(command));
    int count = 0;
    const std::uint8_t* bytes = message.GetData(&count);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)) : std::string();
}

KNXCommandParameter Write(const char* address, int dpt, double number, int bit = 0) {
    KNXCommandParameter p;
    p.write.addressText = address;
    p.write.dptIndex = dpt;
    p.write.value.number = number;
    p.write.value.bit = bit;
    return p;
}

TEST(TapkoCommand, LinesEndInTwoCarriageReturns) {
    KNXCommandParameter read;
    read.addressText = "1/2/3";
    KNXCommandParameter settings;
    const int values[5] = {1, 1, 1, 0, 0};
    std::copy(values, values + 5, settings.settings);
    EXPECT_EQ(Bytes(CreateCommand(CKNX_TapkoCOM_Command::kDR, {})), "dr\r\r");
    EXPECT_EQ(Bytes(CreateCommand(CKNX_TapkoCOM_Command::kDTS, settings)), "dts %010111\r\r");
    EXPECT_EQ(Bytes(CreateCommand(CKNX_TapkoCOM_Command::kTRS, read)), "trs (1/2/3)\r\r");
    EXPECT_EQ(Bytes(CreateCommand(CKNX_TapkoCOM_Command::kTDS, Write("1/2/3", 68, 21.5))), "tds (1/2/3 $02) $0C $33\r\r");
    EXPECT_EQ(Bytes(CreateCommand(CKNX_TapkoCOM_Command::kTDS, Write("1/2/3", 0, 0, 1))), "tds (1/2/3 $00) $01\r\r");
    // A value with no text to send makes no command; nor does a type the driver never sends.
    EXPECT_EQ(CreateCommand(CKNX_TapkoCOM_Command::kTDS, Write("1/2/3", 68, 1e9)), nullptr);
    EXPECT_EQ(CreateCommand(CKNX_TapkoCOM_Command::kTDI, {}), nullptr);
    EXPECT_EQ(Bytes(nullptr), "");
    EXPECT_STREQ(CommandName(9), "trn");
    EXPECT_STREQ(CommandName(11), "Unknown");

    // A copy of a message builds its command anew.
    CKNX_TapkoCOM_Message original(CreateCommand(CKNX_TapkoCOM_Command::kTDS, Write("4/0/1", 68, -1.0)));
    std::unique_ptr<CDeviceNetworkMsg> copy(original.Clone());
    auto* knx = static_cast<CKNX_TapkoCOM_Message*>(copy.get());
    EXPECT_EQ(knx->Command()->Line(), "tds (4/0/1 $02) $87 $9C\r");
    EXPECT_EQ(knx->Command()->AddressText(), "4/0/1");
}

TEST(TapkoCommand, IndicationsGiveSourceAddressClassAndValue) {
    CKNX_TapkoCOM_Command_TDI tdi("tdi (1.1.5 1/2/3 $01) $80");
    EXPECT_EQ(tdi.Source(), "1.1.5");
    EXPECT_EQ(tdi.AddressText(), "1/2/3");
    EXPECT_EQ(tdi.GroupAddress(), 0x0A03);
    EXPECT_EQ(tdi.LengthClass(), 1);
    EXPECT_EQ(tdi.ValueText(), "$80");
    EXPECT_EQ(tdi.ErrorText(), "");

    for (const char* bad : {"tdi 1/2/3", "tdi (1.1.5 1/2/3", "tdi (1.1.5) $01", "tdi )1.1.5 1/2/3 $01("}) {
        CKNX_TapkoCOM_Command_TDI broken(bad);
        EXPECT_EQ(broken.ErrorText(), std::string("Invalid input: '") + bad + "'");
        EXPECT_EQ(broken.GroupAddress(), -1);
        EXPECT_EQ(broken.LengthClass(), 0);
        EXPECT_EQ(broken.ValueText(), "");
    }
    // Nothing after the parentheses: no value.
    EXPECT_EQ(CKNX_TapkoCOM_Command_TDI("tdi (1.1.5 9/9/9 $00)").ValueText(), "");
    EXPECT_EQ(CKNX_TapkoCOM_Command_TDI("tdi (1.1.5 9/9/9 $00)").GroupAddress(), -1);
}

TEST(TapkoCommand, RepliesParseByCommand) {
    CKNX_TapkoCOM_Command_DSG dsg;
    EXPECT_TRUE(dsg.ParseReply("$01"));
    EXPECT_TRUE(dsg.TransparentMode());
    EXPECT_TRUE(dsg.ParseReply("$00"));
    EXPECT_FALSE(dsg.TransparentMode());
    EXPECT_FALSE(dsg.ParseReply("ok"));
    EXPECT_EQ(dsg.ErrorText(), "Invalid response: 'ok'");

    CKNX_TapkoCOM_Command_DVG dvg;
    EXPECT_TRUE(dvg.ParseReply("$01 $0A $05"));
    EXPECT_EQ(dvg.VersionText(), "1.10.5");
    EXPECT_TRUE(dvg.ParseReply("$02"));
    EXPECT_EQ(dvg.VersionText(), "2.0.0");

    CKNX_TapkoCOM_Command_DR dr;
    EXPECT_TRUE(dr.ParseReply("SIM-KNX gui 1"));
    EXPECT_FALSE(dr.ParseReply("ok"));

    CKNX_TapkoCOM_Command_TRS trs("1/2/3");
    EXPECT_TRUE(trs.ParseReply("tei (1.1.255 1/2/3 $02) $0C $33"));
    EXPECT_EQ(trs.ReplyAddressText(), "1/2/3");
    EXPECT_EQ(trs.ReplyValueText(), "$0C $33");
    EXPECT_EQ(trs.ReplyLengthClass(), 2);
    EXPECT_FALSE(trs.ParseReply("$01"));
    EXPECT_EQ(trs.ErrorText(), "Invalid response: '$01'");
    EXPECT_FALSE(trs.ParseReply("tei (1/2/3)"));
    EXPECT_EQ(trs.ErrorText(), "Invalid input: 'tei (1/2/3)'");
}

TEST(TapkoCommand, ErrorRepliesAndReadErrorsGiveTheirTraceTexts) {
    EXPECT_EQ(ErrorReplyText("!error $0104 "), "ERROR 0x0104 \"The value is out of range\" received.");
    EXPECT_EQ(ErrorReplyText("!error $0FFF x"), "ERROR 0x0FFF \"Unknown\" received.");
    for (const char* bad : {"!error", "!error $0104", "!error 0104 ", "!error $ "})
        EXPECT_EQ(ErrorReplyText(bad), std::string("Invalid response: '") + bad + "'");
    EXPECT_EQ(std::string(TapkoErrorText(528)), "Command expected. Possible reasons: serial string doesn\x92t start with an command");
    EXPECT_EQ(std::string(TapkoErrorText(547)), "The requested userParameter doesn\x92t exist");
    EXPECT_STREQ(TapkoErrorText(16), "Requested Transmission of an object failed. Possible reasons: object is already transmitting");

    EXPECT_EQ(ReadErrorText("trn (1.1.255 1/2/3)"), "Read ERROR received for Group Address: 1/2/3.");
    EXPECT_EQ(ReadErrorText("trn (1/2/3)"), "Invalid response: 'trn (1/2/3)'");
    EXPECT_EQ(ReadErrorText("trn (1.1.255 1/2/3"), "Invalid response: 'trn (1.1.255 1/2/3'");

    EXPECT_TRUE(IsError("!error $0104 "));
    EXPECT_TRUE(IsConfirmation("tdc"));
    EXPECT_TRUE(IsConfirmation("trc (1/2/3)"));
    EXPECT_TRUE(IsReadNegative("trn"));
    EXPECT_TRUE(IsDataIndication("tdi (1.1.5 1/2/3 $00) $01"));
    EXPECT_FALSE(IsDataIndication("tei (1.1.5 1/2/3 $00) $01"));
}

}  // namespace
