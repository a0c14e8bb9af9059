/*
 * Checks how a command line of slash options becomes a StartupOptions, and how the port, machine
 * name and SDK version are read from files under a temporary root. The parsing cases work on
 * strings alone; the last two tests create a TempRoot before they write or read anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "brevant/app/startupoptions.h"
#include "platform/programpath.h"
#include "tests/support/temproot.h"

namespace {

TEST(StartupOptions, CommandLineCases) {
    StartupOptions o = ReadStartupOptions("/NAME:My House /R");
    EXPECT_TRUE(o.hasSystemName);
    EXPECT_EQ(o.systemName, "My House");
    EXPECT_TRUE(o.remote);

    // A height given without a width stays 0, and a width alone is kept but leaves bit 4 of the
    // flags clear.
    o = ReadStartupOptions("/WNDDY:300");
    EXPECT_EQ(o.height, 0);
    EXPECT_EQ(o.OptionFlags(), 1u);
    o = ReadStartupOptions("/WNDDX:800");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.OptionFlags() & 4, 0u);
    o = ReadStartupOptions("/WNDDX:800 /WNDDY:600 /EXIT");
    EXPECT_EQ(o.OptionFlags(), 7u);

    // The login options count only for a remote client.
    o = ReadStartupOptions("/USER:ann /PASS:secret /SOCKET:9");
    EXPECT_FALSE(o.hasUser);
    EXPECT_FALSE(o.hasPassword);
    EXPECT_EQ(o.socket, 0);
    o = ReadStartupOptions("/R /USER:ann /PASS:secret /SOCKET:9");
    EXPECT_EQ(o.user, "ann");
    EXPECT_EQ(o.password, "secret");
    EXPECT_EQ(o.socket, 9);

    o = ReadStartupOptions("/IP:192.168.0.5");
    EXPECT_EQ(o.address, 192u | 168u << 8 | 0u << 16 | 5u << 24);
    EXPECT_EQ(ReadStartupOptions("/IP:").address, 0u);
}

TEST(StartupOptions, ValuesKeep255CharactersAndLoseTrailingBlanks) {
    std::string value;
    EXPECT_EQ(GetOption(("/NAME:" + std::string(300, 'x')).c_str(), "/NAME:", value), 1);
    EXPECT_EQ(value, std::string(255, 'x'));
    // The value ends at the next option and its blanks and line ends go; the result is still 1,
    // since the option is present though empty.
    EXPECT_EQ(GetOption("/NAME:   \r\n/X", "/NAME:", value), 1);
    EXPECT_EQ(value, "");
    EXPECT_EQ(GetOption("/PORT:81", "/NAME:", value), 0);
}

TEST(StartupOptions, DottedAddresses) {
    EXPECT_EQ(ParseIPv4("10.1.2.3"), 10u | 1u << 8 | 2u << 16 | 3u << 24);
    EXPECT_EQ(ParseIPv4("10.1"), 10u | 1u << 8);  // 10.1.0.0
    EXPECT_EQ(ParseIPv4(""), 0u);
}

TEST(StartupOptions, BasePortAndMachineNameFromTheRegistry) {
    qmtest::TempRoot root;
    // The override outlives this test's root, so the last line sets it back to empty.
    platform::OverrideProgramPath(u"\\brevant.exe");
    EXPECT_EQ(BasePort(ReadStartupOptions("/PORT:0")), 80);
    // 65616 is 0x10050; the port expected below is its low 16 bits, 0x50 or 80.
    root.WriteFile("registry.txt", "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tBasePort\tREG_DWORD\t65616\n"
                                   "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tMachineName\tREG_SZ\tHall\n");
    EXPECT_EQ(BasePort(ReadStartupOptions("")), 0x50);
    EXPECT_EQ(BasePort(ReadStartupOptions("/PORT:8080")), 8080);
    CQMString name = ReadMachineName();
    name.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(name), "Hall");
    platform::OverrideProgramPath(u"");
}

TEST(StartupOptions, SdkVersionLine) {
    qmtest::TempRoot root;
    EXPECT_TRUE(ReadSdkVersion().IsEmpty());
    // The version stands on the third line, after an empty one and with no line end.
    root.WriteFile("windows/version.txt", "Build 7\r\n\r\nQuillmont SDK Version 5.2 (rel)");
    CQMString line = ReadSdkVersion();
    line.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(line), "Quillmont SDK Version 5.2 (rel)");
    root.WriteFile("windows/version.txt", "nothing here\n");
    EXPECT_TRUE(ReadSdkVersion().IsEmpty());
}

}  // namespace
