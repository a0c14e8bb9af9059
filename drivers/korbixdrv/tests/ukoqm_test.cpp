// The keypad component's saved data, in the forms older versions wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/qmfile.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "tests/support/temproot.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

class KeypadData : public testing::Test {
protected:
    static CQMString Path() { return CQMString("\\keypad.dat"); }
    // A file as a version wrote it: the client settings, the component's id and name, then the
    // ints, then as many identity bytes as given.
    void Write(std::initializer_list<int> ints, int identityBytes) {
        CQMFile out(Path());
        ASSERT_TRUE(out.Open(CQMFile::kWrite));
        ASSERT_TRUE(out.WriteInt(0) && out.WriteInt(0) && out.WriteInt(7) && out.WriteString(CQMString("Hall keypad")));
        for (int v : ints) ASSERT_TRUE(out.WriteInt(v));
        for (int i = 0; i < identityBytes; ++i) {
            const std::uint8_t b = static_cast<std::uint8_t>(0x30 + i);
            ASSERT_TRUE(out.WriteBytes(&b, 1));
        }
        out.Close();
    }
    int Read(CUKOQM& keypad, int version) {
        CQMFile file(Path());
        if (!file.Open(CQMFile::kRead)) return -1;
        return keypad.ReadData(&file, version);
    }

    qmtest::TempRoot root;
    CSystemComponentDef def{22000, CQMString("KEVA RV5"), CQMString("Korbix ID"), 0x100000, 0};
};

TEST_F(KeypadData, WhatItWritesItReadsBack) {
    CUKOQM written(&def);
    const std::uint8_t identity[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    written.SetIdentity(identity);
    {
        CQMFile file(Path());
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_EQ(written.WriteData(&file, 362), 1);
    }
    CUKOQM read(&def);
    ASSERT_EQ(Read(read, 362), 1);
    EXPECT_EQ(read.Identity()[15], 16);
    EXPECT_EQ(read.HomeOptions(), 7);
    EXPECT_EQ(read.ScreenTimeoutMs(), 10000);
}

TEST_F(KeypadData, OlderVersionsHoldFewerFields) {
    // 300: one lighting keypad, no home options; the screen time-out and the identity.
    Write({1, 2, 3, 4, 25000}, 16);
    CUKOQM v300(&def);
    ASSERT_EQ(Read(v300, 300), 1);
    EXPECT_EQ(v300.ScreenTimeoutMs(), 25000);
    EXPECT_EQ(v300.HomeOptions(), 7);
    EXPECT_EQ(v300.Identity()[0], 0x30);
    EXPECT_TRUE(v300.Name() == "Hall keypad");
    // 302: home options read but not kept before 306.
    Write({1, 2, 3, 4, 3, 25000}, 16);
    CUKOQM v302(&def);
    ASSERT_EQ(Read(v302, 302), 1);
    EXPECT_EQ(v302.HomeOptions(), 7);
    EXPECT_EQ(v302.ScreenTimeoutMs(), 25000);
    // 285: neither time-out nor identity.
    Write({1, 2, 3, 4}, 0);
    CUKOQM v285(&def);
    ASSERT_EQ(Read(v285, 285), 1);
    EXPECT_EQ(v285.ScreenTimeoutMs(), 10000);
    EXPECT_EQ(v285.Identity()[0], 0);
    // Cut short: the read fails.
    Write({1, 2, 3, 4, 25000}, 8);
    CUKOQM cut(&def);
    EXPECT_EQ(Read(cut, 300), 0);
}

}  // namespace
