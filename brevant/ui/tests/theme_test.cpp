/*
 * Checks where a theme's values come from and where they go. They start as defaults, are replaced
 * by a reply that MakeReply builds, and come either straight from Parse or over the test
 * controller's link. The reply's numbers are computed from their index, so an expected value can
 * be worked out and a shifted read shows up. The last two tests follow the values onward, to the
 * rebuild requests noted by the host and to the global metrics that drawing reads.
 */
#include "brevant/ui/theme.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/windowhostfixture.h"
#include "common/qmmsg.h"

namespace {

constexpr std::int16_t kThemeReply = 9612;

// A theme reply: client kind 3, flags 0x400, the font, four unused texts, five names, then the
// metrics (2 x index) and colours (RGB(i, 2i, 3i)), cut short after cutAfterColours colours.
CQMMSG MakeReply(int metrics, int colours, int cutAfterColours = -1) {
    CQMMSG reply(0, kThemeReply);
    reply.PutInt(3);
    reply.PutInt(0x400);
    reply.PutString(CQMString("panel.font"));
    reply.PutString(CQMString("Verdana"));
    for (const char* text : {"u1", "u2", "u3", "u4", "picture", "press.wav", "release.wav", "up.wav", "down.wav"})
        reply.PutString(CQMString(text));
    reply.PutInt(metrics);
    for (int i = 0; i < metrics; ++i) reply.PutInt(2 * i);
    reply.PutInt(colours);
    for (int i = 0; i < colours; ++i) {
        // Stops with the full count already written. MakeReply(47, 84, 20) announces 84 colours
        // but carries 20, and the two closing numbers are absent as well. The default of -1 never
        // equals i, so such a reply is complete.
        if (i == cutAfterColours) return reply;
        reply.PutColor(RGB(i, 2 * i, 3 * i));
    }
    reply.PutInt(0);
    // Read back as the font version, so a test that sees 77 knows the parse stayed in step up to
    // the end.
    reply.PutInt(77);
    return reply;
}

class Theme : public hosttest::HostTest {
protected:
    void Parse(CQMMSG reply) {
        // A second message is made from the header of the built one and parsed as if received. The
        // by-value parameter lives until the parse is over.
        CQMMSG received(reply.Header());
        theme.ParseReply(&received);
    }
    void ExpectSoundNames() {
        EXPECT_TRUE(theme.GetPressSoundName() == CQMString("press.wav"));
        EXPECT_TRUE(theme.GetReleaseSoundName() == CQMString("release.wav"));
        EXPECT_TRUE(theme.GetConnectSoundName() == CQMString("up.wav"));
        EXPECT_TRUE(theme.GetDisconnectSoundName() == CQMString("down.wav"));
    }
};

TEST_F(Theme, DefaultsAndRanges) {
    EXPECT_EQ(theme.Metric(31), 50);
    // Metrics run from 0 to 46 and colours from 0 to 83. An index outside reads as 0 instead of
    // reaching past the table.
    EXPECT_EQ(theme.Metric(47), 0);
    EXPECT_EQ(theme.Metric(-1), 0);
    EXPECT_EQ(theme.Colour(84), 0u);
    EXPECT_EQ(theme.Colour(17), RGB(38, 125, 172));
    EXPECT_EQ(theme.Colour565(1), 0xFFFF);
    EXPECT_EQ(theme.Colour565(44), 0xF800);
    EXPECT_EQ(theme.Colour565(84), 0);
    EXPECT_TRUE(theme.GetFontFace() == CQMString("TAHOMA"));
    EXPECT_EQ(theme.IsStandardClient(), 1);
}

TEST_F(Theme, DownloadAsksWithTheLayoutAndAppliesTheReply) {
    LogInToController();
    int askedLayout = -1;
    controller.Expect(CTheme::kMsgThemeRequest, [&](const qmtest::WireRecord& request) {
        // The layout travels as a four-byte payload with its low byte first. A request of another
        // size leaves askedLayout at -1 and fails the check.
        if (request.data.size() == 4) askedLayout = request.data[0];
        // Sends three metrics more than the theme holds and far fewer colours. The surplus 47 to
        // 49 must still be read off the message, or the colour count after them would be taken
        // from the wrong place.
        CQMMSG reply = MakeReply(50, 10);
        // The reply goes back under the ID of the asking object, which is how it finds its way to
        // the theme.
        reply.SetSenderID(request.senderId);
        return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
    });
    // Returns with the reply already applied, so the checks follow without pumping messages.
    theme.Download();
    EXPECT_EQ(askedLayout, 2);  // no main window: the 800 x 480 screen
    EXPECT_EQ(theme.GetState() & CTheme::kStateParsed, CTheme::kStateParsed);
    EXPECT_EQ(theme.Metric(46), 92);
    EXPECT_EQ(theme.Metric(47), 0);
    EXPECT_EQ(theme.Colour(9), RGB(9, 18, 27));
    EXPECT_EQ(theme.Colour(10), RGB(175, 0, 175));  // past the ten sent: the default
    EXPECT_EQ(theme.GetFlags(), 0x400);
    EXPECT_EQ(theme.IsStandardClient(), 0);
    EXPECT_TRUE(theme.GetFontFile() == CQMString("panel.font"));
    EXPECT_TRUE(theme.GetFontFace() == CQMString("Verdana"));
    EXPECT_EQ(theme.GetFontVersion(), 77);
    ExpectSoundNames();
}

TEST_F(Theme, AShortReplyRestoresTheDefaultsButKeepsFlagsKindAndSounds) {
    // All 47 metrics and the first 20 colours do arrive, yet they are discarded: metric 10 is the
    // default 32, not the 20 sent, and colour 5 is not RGB(5, 10, 15). Flags, kind and sound names
    // stand before the counts in the message and stay as sent.
    Parse(MakeReply(47, 84, 20));
    EXPECT_EQ(theme.Metric(10), 32);
    EXPECT_EQ(theme.Colour(5), RGB(200, 0, 0));
    EXPECT_TRUE(theme.GetFontFace() == CQMString("TAHOMA"));
    EXPECT_TRUE(theme.GetFontFile() == CQMString(""));
    EXPECT_EQ(theme.GetFlags(), 0x400);
    EXPECT_EQ(theme.GetClientKind(), 3);
    ExpectSoundNames();
}

TEST_F(Theme, AnEmptyReplyChangesNothing) {
    theme.SetMetric(3, 9);
    CQMMSG empty(0, kThemeReply);
    // With nothing to read, ParseReply gives up before it touches a value. Unlike a short reply it
    // does not restore defaults, so the 9 set by hand survives.
    EXPECT_EQ(theme.ParseReply(&empty), 0);
    EXPECT_EQ(theme.Metric(3), 9);
    EXPECT_EQ(theme.GetClientKind(), 1);
}

TEST_F(Theme, VersionAndChangeMessagesReachTheRebuildRequest) {
    MakeHost();
    // Has to be in place before the login, because the theme is requested as soon as the link is
    // up.
    controller.OnRequest(CTheme::kMsgThemeRequest, [](const qmtest::WireRecord& request) {
        CQMMSG reply = MakeReply(47, 84);
        reply.SetSenderID(request.senderId);
        return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
    });
    LogInToController();
    // The link came up without a theme: it is fetched, then the pages are to be rebuilt.
    ASSERT_TRUE(PumpUntil([&] { return !host->rebuilds.empty(); }));
    EXPECT_EQ(host->rebuilds, std::vector<int>{-1});
    EXPECT_EQ(theme.Metric(46), 92);
    // Cleared before the next message, so that PumpUntil waits for a new request and is not
    // satisfied by the old one.
    host->rebuilds.clear();
    controller.SendNow(qmtest::Frame({servertest::Record(theme.ID(), CTheme::kMsgConfigVersion, 12)}));
    ASSERT_TRUE(PumpUntil([&] { return !host->rebuilds.empty(); }));
    EXPECT_EQ(host->rebuilds, std::vector<int>{12});
    host->rebuilds.clear();
    // Spoils the fetched value. Finding 92 (2 x 46) again afterwards proves that a second fetch
    // took place before the rebuild was asked for.
    theme.SetMetric(46, 0);
    controller.SendNow(qmtest::Frame({{theme.ID(), CTheme::kMsgThemeChanged, {}}}));
    ASSERT_TRUE(PumpUntil([&] { return !host->rebuilds.empty(); }));
    EXPECT_EQ(host->rebuilds, std::vector<int>{-1});
    EXPECT_EQ(theme.Metric(46), 92);  // fetched again first
}

TEST_F(Theme, DrawingReadsTheThemesMetricsWhileItLives) {
    struct Case {
        int metric;
        int CDrawMetrics::*field;
    };
    const Case metrics[] = {{12, &CDrawMetrics::shadowBlur},     {13, &CDrawMetrics::shadowStrength},
                            {14, &CDrawMetrics::shadowPercent},  {15, &CDrawMetrics::shadowSecondStrength},
                            {21, &CDrawMetrics::highlightTop},   {22, &CDrawMetrics::highlightBottom},
                            {27, &CDrawMetrics::rampFlags}};
    const CDrawMetrics* mine = g_pDrawMetrics;
    ASSERT_NE(mine, nullptr);
    for (const Case& c : metrics) {
        // Each metric gets a number of its own, such as 1012 for metric 12, so two fields wired
        // the wrong way round would show.
        theme.SetMetric(c.metric, 1000 + c.metric);
        EXPECT_EQ(g_pDrawMetrics->*c.field, 1000 + c.metric) << c.metric;
    }
    struct Colour {
        int index;
        COLORREF CDrawMetrics::*field;
    };
    const Colour colours[] = {{15, &CDrawMetrics::faceColour}, {17, &CDrawMetrics::highlightColour},
                              {41, &CDrawMetrics::rimColour}};
    for (const Colour& c : colours) {
        theme.SetColour(c.index, RGB(c.index, 1, 2));
        EXPECT_EQ(g_pDrawMetrics->*c.field, RGB(c.index, 1, 2)) << c.index;
    }
    // Colour indexes by strip kind and band. The colour written encodes both positions, so a
    // swapped cell would be noticed.
    const int strips[2][3] = {{30, 81, 31}, {33, 82, 34}};
    for (int kind = 0; kind < 2; ++kind)
        for (int band = 0; band < 3; ++band) {
            theme.SetColour(strips[kind][band], RGB(kind, band, 9));
            EXPECT_EQ(g_pDrawMetrics->stripColours[kind][band], RGB(kind, band, 9)) << kind << "/" << band;
        }
    theme.RestoreDefaults();
    EXPECT_EQ(g_pDrawMetrics->shadowStrength, theme.Metric(13));
    EXPECT_EQ(g_pDrawMetrics->rimColour, theme.Colour(41));
    {
        // Constructing a second theme moves the global pointer to it. Destroying that theme sets
        // the pointer to null and does not put the first one back, although the first still lives.
        CTheme other;  // the latest theme is the one drawing reads
        EXPECT_NE(g_pDrawMetrics, mine);
    }
    EXPECT_EQ(g_pDrawMetrics, nullptr);
}

}  // namespace
