// The Toshiba cameras' answers as their bytes may come: the administrator page's cookie suffix,
// the login id and the WAVE parts of the sound stream.
#include <gtest/gtest.h>

#include <string>

#include "drivers/toshibacamdrv/sim/toshibacamerasimulator.h"
#include "drivers/toshibacamdrv/toshibaanswers.h"

namespace {

TEST(ToshibaAnswers, TheCookieSuffixIsTheSixCharactersAfterId) {
    EXPECT_EQ(CookieSuffix("<script>x = \"id0AE3AF=\";</script>"), "0AE3AF");
    EXPECT_EQ(CookieSuffix("\"id12345"), "");       // cut short
    EXPECT_EQ(CookieSuffix("id0AE3AF"), "");        // no quote before it
    EXPECT_EQ(CookieSuffix("\"id0A\r\nAF"), "");    // not a cookie name
}

TEST(ToshibaAnswers, TheLoginIdRunsFromTheEqualsToTheQuoteSemicolonLineEnd) {
    EXPECT_EQ(LoginId("document.cookie = \"admsesid0AE3AF=S1D2E3\";\r\n</html>"), "S1D2E3");
    EXPECT_EQ(LoginId("admsesid=" + std::string(64, 'a') + "\";\r\n"), std::string(64, 'a'));
    EXPECT_EQ(LoginId("admsesid=" + std::string(65, 'a') + "\";\r\n"), "");
    EXPECT_EQ(LoginId("admsesid0AE3AF S1D2E3\";\r\n"), "");   // no "="
    EXPECT_EQ(LoginId("admsesid0AE3AF=S1D2E3\";"), "");       // no end
    EXPECT_EQ(LoginId("<html>login failed</html>"), "");     // no tag
    EXPECT_EQ(LoginId("admsesid=a b\";\r\n"), "");          // not a cookie value
}

std::vector<std::uint8_t> Part(const std::string& wave) {
    const std::string part = "_getstream.cgi...\r\nContent-Type: audio/wav\r\n\r\n" + wave;
    return {part.begin(), part.end()};
}

TEST(ToshibaAnswers, AWavePartsSamplesStartAfterTheDataTagAndItsSize) {
    const std::string wave = qmtest::ToshibaCameraSimulator::Wave({1000, -1000, 7});
    const std::vector<std::uint8_t> part = Part(wave);
    int start = 0, bytes = 0;
    ASSERT_TRUE(WavePCM(part.data(), static_cast<int>(part.size()), &start, &bytes));
    ASSERT_EQ(bytes, 6);
    EXPECT_EQ(part[static_cast<std::size_t>(start)], 1000 & 0xFF);
    EXPECT_EQ(part[static_cast<std::size_t>(start) + 5], 0);
}

TEST(ToshibaAnswers, AWavePartWithoutItsPiecesHasNoSamples) {
    const std::string wave = qmtest::ToshibaCameraSimulator::Wave({1, 2, 3});
    const std::string noFormat = wave.substr(0, 16) + "\x10" + wave.substr(17);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no data chunk", Part(qmtest::ToshibaCameraSimulator::Wave({1, 2, 3}, false))},
        {"no 12 00 00", Part(noFormat)},
        {"no header end", std::vector<std::uint8_t>(wave.begin(), wave.end())},
        {"cut after the tag", Part(wave.substr(0, wave.find("data") + 6))},
    };
    for (const auto& c : cases) {
        int start = 0, bytes = 0;
        EXPECT_FALSE(WavePCM(c.bytes.data(), static_cast<int>(c.bytes.size()), &start, &bytes)) << c.what;
    }
}

}  // namespace
