// The converter interface on the simulated converter: its firmware check, the confirmations it
// waits for by version, the census's reports, and the blocking reads procedures use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drivers/deviceimage/firmwarefiles.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"
#include "varkel/links/bridge.h"

namespace {

using qmtest::BQ2Simulator;

class BQ2Converter : public qmtest::BQ2Test {
protected:
    void SetVersion(std::array<std::uint8_t, 4> version) {
        auto lock = sim.Lock();
        sim.version = version;
    }
    void PutFile(const std::string& name) { root.WriteFile("QUILLMONT/TABLET/UKO/" + name, "firmware"); }
    void RemoveFiles() { std::filesystem::remove_all(root.Path() / "QUILLMONT"); }
    void Send(std::uint8_t type, const std::vector<std::uint8_t>& payload) { sim.Send(BQ2Simulator::Encode(type, payload)); }
};

TEST_F(BQ2Converter, TheNewestFirmwareFileNamesItsVersionInFourTwoDigitNumbers) {
    EXPECT_EQ(NewestFirmwareVersion(u"C:\\QUILLMONT\\TABLET\\UKO\\JD6*.BIN"), 0u);
    PutFile("JD6_CODE_01_00_02_04.BIN");
    PutFile("jd6_code_01_00_03_00.bin");
    PutFile("JD6_CODE_02.BIN");            // too short to carry a version
    PutFile("JD6_CODE_09_0A_00_00.BIN");   // not numbers
    PutFile("RV5_CODE_02_01_00_07.BIN");
    EXPECT_EQ(NewestFirmwareVersion(u"C:\\QUILLMONT\\TABLET\\UKO\\JD6*.BIN"), 0x01000300u);
    // Connecting reads both: the converter's and the keypads'.
    Load();
    system->CommPass();
    EXPECT_EQ(bus->FileVersion(), 0x01000300u);
    EXPECT_EQ(bus->KeypadFirmwareVersion(), 0x02010007u);
}

// Converters up to 1.0.2.2 are never updated; a newer one is when a file of another version
// above that lies in the folder.
TEST_F(BQ2Converter, FirmwareIsDueForAnotherFileVersionAboveTheFixedOnes) {
    struct Case {
        std::array<std::uint8_t, 4> converter;
        const char* file;
        bool due;
    };
    const Case cases[] = {{{1, 0, 2, 3}, "JD6_CODE_01_00_02_04.BIN", true},
                          {{1, 0, 2, 2}, "JD6_CODE_01_00_02_04.BIN", false},
                          {{1, 0, 2, 3}, "JD6_CODE_01_00_02_02.BIN", false},
                          {{1, 0, 2, 4}, "JD6_CODE_01_00_02_04.BIN", false}};
    for (const Case& c : cases) {
        RemoveFiles();
        PutFile(c.file);
        SetVersion(c.converter);
        {
            // The file's firmware, once downloaded, reports the file's version.
            auto lock = sim.Lock();
            sim.bootVersion = {1, 0, 2, 4};
            sim.bootImage.clear();
        }
        Load();
        if (c.due) {
            ASSERT_TRUE(PassUntil([&] { return bus->Initialised() && bus->ConverterVersion() == 0x01000204; })) << c.file;
            auto lock = sim.Lock();
            EXPECT_EQ(sim.bootImage.size(), 256u) << c.file;
        } else {
            ASSERT_TRUE(StartBus()) << c.file;
            EXPECT_FALSE(bus->FirmwareDue());
        }
    }
}

TEST_F(BQ2Converter, OldConvertersMustConfirmTheCensusTokenBeforeTheBusStarts) {
    SetVersion({1, 0, 2, 1});
    Load();
    ASSERT_TRUE(StartBus());
    // Restarted and silent, it confirms nothing: the start fails and is tried again every pass.
    sim.SetAnswering(false);
    sim.PowerOn();
    ASSERT_TRUE(PassUntil([&] { return !bus->Initialised(); }));
    const int tokens = Frames(5);
    Passes(3);
    EXPECT_FALSE(bus->Initialised());
    EXPECT_GT(Frames(5), tokens);
    // From 1.0.2.2 on nothing is confirmed, so nothing is waited for.
    SetVersion({1, 0, 2, 2});
    sim.PowerOn();
    ASSERT_TRUE(StartBus());
}

TEST_F(BQ2Converter, TheCensusConfiguresTheKeypadsThatReportAScreenOfAtLeast100) {
    AddSimKeypad(5);
    AddSimKeypad(6);
    {
        auto lock = sim.Lock();
        sim.keypads[0].width = 120;
        sim.keypads[0].height = 110;
        sim.keypads[1].width = 99;
    }
    Load({5, 6});
    ASSERT_TRUE(StartBus());
    system->IdlePass();
    auto* five = Component<CUKOQM>("Keypad 5");
    auto* six = Component<CUKOQM>("Keypad 6");
    ASSERT_TRUE(five && six);
    EXPECT_TRUE(five->IsConfigured());
    EXPECT_EQ(five->ScreenWidth(), 120);
    EXPECT_EQ(five->ScreenHeight(), 110);
    EXPECT_EQ(five->ConfigurationByte(), 3);
    EXPECT_FALSE(six->IsConfigured());
}

// The census runs on the comm thread; the keypads hear of it on the idle pass, where their pages
// are drawn.
TEST_F(BQ2Converter, CensusReportsReachTheKeypadsOnTheIdlePass) {
    AddSimKeypad(5);
    Load({5});
    ASSERT_TRUE(CommUntil([&] { return bus->Initialised(); }));
    auto* keypad = Component<CUKOQM>("Keypad 5");
    ASSERT_NE(keypad, nullptr);
    EXPECT_FALSE(keypad->IsConfigured());
    EXPECT_GT(bus->ReceivedMessages(), 0);
    system->IdlePass();
    EXPECT_TRUE(keypad->IsConfigured());
}

// A converter that never answers holds no pass longer than the waits of a bus start.
TEST_F(BQ2Converter, ASilentConverterHoldsEachPassForBoundedTime) {
    {
        auto lock = sim.Lock();
        sim.reports = false;
    }
    sim.SetAnswering(false);
    Load();
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t start = clock.TickCount();
        system->CommPass();
        system->IdlePass();
        // Listening (1 s) and a restart's or a start's waits (at most 2 × 500 ms, or 1.5 s).
        EXPECT_LE(clock.TickCount() - start, 3000u) << i;
    }
    EXPECT_FALSE(bus->Initialised());
    EXPECT_EQ(bus->ConverterVersion(), CBQ2Interface::kAssumedVersion);
}

TEST_F(BQ2Converter, BlockingReadsSkipStrayBytesAndBadFramesAndEndOnTime) {
    Load();
    ASSERT_TRUE(StartBus());
    system->IdlePass();
    CKorbixMsg message;
    // Stray bytes before the start byte are traced; a frame whose checksum fails is passed over.
    sim.Send(std::string("\x11\x22", 2) + "\xA4\x06\x03\x75\x01\x82" + BQ2Simulator::Encode(6, {0x75, 0x01}));
    ASSERT_TRUE(bus->ReadMessage(message, 1000));
    EXPECT_EQ(message.Type(), 6);
    EXPECT_EQ(message.Count(), 4);
    EXPECT_EQ(message.Get(3), 0x81);
    EXPECT_TRUE(Traced("UNEXPECTED BYTE : 0x11"));
    EXPECT_TRUE(Traced("UNEXPECTED BYTE : 0x22"));
    EXPECT_TRUE(Traced("RECV: QRPL_SMALL_RTKN"));
    // A type and a count that are the escape byte read as any other.
    Send(0x1B, std::vector<std::uint8_t>(0x1A, 0x1B));
    ASSERT_TRUE(bus->ReadMessage(message, 1000));
    EXPECT_EQ(message.Type(), 0x1B);
    EXPECT_EQ(message.Count(), 0x1B + 1);
    EXPECT_EQ(message.Get(1), 0x1B);
    // Silence ends the wait on the fake clock; a frame cut short is a time-out.
    const std::uint32_t start = clock.TickCount();
    EXPECT_FALSE(bus->ReadMessage(message, 1000));
    EXPECT_GE(clock.TickCount() - start, 1000u);
    sim.Send("\xA4\x06\x05\x01");
    EXPECT_FALSE(bus->ReadMessage(message, 1000));
    EXPECT_TRUE(Traced("Timeout Waiting For MSG"));
    EXPECT_TRUE(bus->WaitForByte(0xA4, 10) == false);
}

TEST_F(BQ2Converter, EscapedSendsGoInChunksOfAtMost5000Bytes) {
    Load();
    ASSERT_TRUE(StartBus());
    CBridge* bridge = bus->CommThread();
    const CBridge::Statistics before = bridge->GetStatistics();
    std::vector<std::uint8_t> data(12000, 0x00);
    data[0] = 0xA4;
    data[11999] = 0x1B;
    ASSERT_TRUE(bus->SendEscaped(data.data(), static_cast<int>(data.size())));
    const CBridge::Statistics after = bridge->GetStatistics();
    EXPECT_EQ(after.nSends - before.nSends, 3);
    EXPECT_EQ(after.nBytesSent - before.nBytesSent, 12002);
    EXPECT_EQ(TraceCount("sendEsc: "), 1);
    EXPECT_EQ(TraceCount(". send:  "), 3);
    // The traces show the bytes as given and as sent.
    const std::uint8_t few[] = {0xA4, 0x1B, 0x01};
    ASSERT_TRUE(bus->SendEscaped(few, 3));
    EXPECT_TRUE(Traced("sendEsc: A4 1B 01"));
    EXPECT_TRUE(Traced(". send:  1B 53 1B 1B 01"));
    ASSERT_TRUE(bus->SendRawByte('R'));
    EXPECT_TRUE(Traced("sendRaw: 52"));
}

}  // namespace
