#include "monitor/errorlog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/clock.h"
#include "tests/support/temproot.h"

namespace {

namespace fs = std::filesystem;

struct ErrorLogTest : ::testing::Test {
    qmtest::TempRoot root;
    platform::FakeClock clock;  // Thursday 29 March 2012, 13:40:09.000
    ErrorLogTest() { fs::create_directories(root.Path() / "QUILLMONT"); }
    std::string Log() const { return root.ReadFile("QUILLMONT/ERRORS.LOG"); }
};

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST_F(ErrorLogTest, AMissingLogGetsTheStartupRecordByteForByte) {
    AppendErrorLog(u"Startup");
    const std::string expected =
        Bytes({0, 0, 0, 0, 40, 0, 0, 0}) +                                          // ids 0, D = 40
        Bytes({0xdc, 7, 3, 0, 3, 0, 29, 0, 13, 0, 40, 0, 9, 0, 0, 0}) +             // time, Monday = 0
        Bytes({64, 0, 0, 0, 14, 0, 0, 0x80}) +                                      // type, UTF-16 length
        Bytes({'S', 0, 't', 0, 'a', 0, 'r', 0, 't', 0, 'u', 0, 'p', 0, 0, 0});     // text, padded
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(Log().size(), 48u);
}

TEST_F(ErrorLogTest, RecordsAreAppendedWithTheirLengthCodeAndPadding) {
    AppendErrorLog(u"Startup");
    AppendErrorLog(u"ABCDE");
    const std::string second = Log().substr(48);
    ASSERT_EQ(second.size(), 8u + 36u);
    EXPECT_EQ(second.substr(4, 4), Bytes({36, 0, 0, 0}));
    EXPECT_EQ(second.substr(28, 4), Bytes({10, 0, 0, 0x80}));
    EXPECT_EQ(second.substr(32), Bytes({'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 0, 0}));
}

TEST_F(ErrorLogTest, NothingIsAppendedOnceTheFileHasPassedTheLimit) {
    const fs::path log = root.Path() / "QUILLMONT/ERRORS.LOG";
    root.WriteFile("QUILLMONT/ERRORS.LOG", "");
    fs::resize_file(log, kErrorLogLimit);
    AppendErrorLog(u"Startup");  // at the limit: one more record may cross it
    EXPECT_EQ(fs::file_size(log), kErrorLogLimit + 48u);
    fs::resize_file(log, kErrorLogLimit + 1);
    AppendErrorLog(u"Startup");
    EXPECT_EQ(fs::file_size(log), kErrorLogLimit + 1u);
}

TEST_F(ErrorLogTest, AnUnwritableLogIsSilent) {
    fs::remove_all(root.Path() / "QUILLMONT");
    AppendErrorLog(u"Startup");
    EXPECT_FALSE(fs::exists(root.Path() / "QUILLMONT"));
}

}  // namespace
