#include "brevant/core/panelsettings.h"

#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "common/tests/serverfixture.h"

namespace {

// The nine wire values 1..9 (the sixth is read and dropped), then the option flags.
qmtest::WireRecord SettingsRecord(std::int16_t sender, std::uint32_t flags, int values = 9) {
    qmtest::WireRecord record{sender, CPanelSettings::kMsgSettings, {}};
    for (int i = 1; i < values && i < 9; ++i) qmtest::AppendInt32(record.data, i * 1000);
    if (values >= 9) qmtest::AppendInt32(record.data, static_cast<std::int32_t>(flags));
    return record;
}

CQMMSG Received(const qmtest::WireRecord& wire) {
    CQMMSG record(wire.senderId, wire.messageId);
    record.PutData(wire.data.data(), static_cast<int>(wire.data.size()));
    record.ResetRead();
    return record;
}

TEST(PanelSettings, ReadFromMapsTheWireOrderAndSkipsTheVideoDelay) {
    CPanelSettings settings;
    CQMMSG record = Received(SettingsRecord(0, 0x400000));
    EXPECT_EQ(settings.ReadFrom(&record), 1);
    EXPECT_EQ(settings.m_nScreenSaverDelay, 1000);
    EXPECT_EQ(settings.m_nSystemIdleTimeout, 2000);
    EXPECT_EQ(settings.m_nDisplayOffDelay, 3000);
    EXPECT_EQ(settings.m_nCarried4, 4000);
    EXPECT_EQ(settings.m_nCarried5, 5000);
    EXPECT_EQ(settings.m_bSlideControls, 7000);  // 6000 is dropped
    EXPECT_EQ(settings.m_nSlideInterval, 8000);
    EXPECT_EQ(settings.m_dwOptionFlags, 0x400000u);
    EXPECT_EQ(settings.m_nVideoDelay, 3600000);
    EXPECT_EQ(settings.m_bLoaded, 1);
    EXPECT_EQ(settings.DisplayMode(), CPanelSettings::kDisplaySurfaces);
    EXPECT_EQ(settings.SystemIdleSeconds(), 2u);
    EXPECT_EQ(settings.ScreenSaveSeconds(), 3u);
}

TEST(PanelSettings, AShortRecordKeepsWhatItDoesNotCarry) {
    CPanelSettings settings;
    CQMMSG record = Received(SettingsRecord(0, 0, 3));  // two values only
    settings.ReadFrom(&record);
    EXPECT_EQ(settings.m_nSystemIdleTimeout, 2000);
    EXPECT_EQ(settings.m_nDisplayOffDelay, 0);
    EXPECT_EQ(settings.m_nSlideInterval, 10000);
    EXPECT_EQ(settings.m_bLoaded, 1);
    EXPECT_EQ(settings.ScreenSaveSeconds(), 0xFFFFFFFFu);  // a display-off delay of 0 is "never"
}

TEST(PanelSettings, VolumesTakeTheFirstSetBit) {
    const struct {
        std::uint32_t flags;
        int playback, stream;
    } cases[] = {
        {0, 50, 50},           {0x800 | 0x4000, 0, 50}, {0x1000, 25, 50},     {0x2000 | 0x4000, 75, 50},
        {0x4000, 100, 50},     {0x8000, 50, 0},         {0x10000 | 0x40000, 50, 25},
        {0x20000, 50, 75},     {0x40000 | 0x800, 0, 100},
    };
    for (const auto& c : cases) {
        CPanelSettings settings;
        settings.m_dwOptionFlags = c.flags;
        EXPECT_EQ(settings.PlaybackVolume(), c.playback) << std::hex << c.flags;
        EXPECT_EQ(settings.StreamVolume(), c.stream) << std::hex << c.flags;
    }
}

class PanelSettingsLoad : public servertest::ServerTest {};

TEST_F(PanelSettingsLoad, AsksWithAnEmptyRequestAndReadsTheAnswer) {
    LogInToController();
    std::size_t requestBytes = 99;
    controller.Expect(CPanelSettings::kMsgSettingsQuery, [&](const qmtest::WireRecord& request) {
        requestBytes = request.data.size();
        return std::vector<qmtest::WireRecord>{SettingsRecord(request.senderId, 0x800000)};
    });
    CPanelSettings settings;
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(requestBytes, 0u);
    EXPECT_EQ(settings.m_nScreenSaverDelay, 1000);
    EXPECT_EQ(settings.DisplayMode(), CPanelSettings::kDisplayNoSmoothing);
}

TEST_F(PanelSettingsLoad, NoAnswerInTimeLeavesTheDefaults) {
    LogInToController();
    CPanelSettings settings;
    servertest::ClockTicker ticker(clock, 500);
    EXPECT_FALSE(settings.Load());
    EXPECT_EQ(settings.m_nScreenSaverDelay, 300000);
    EXPECT_EQ(settings.m_bLoaded, 0);
}

}  // namespace
