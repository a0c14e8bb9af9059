#include "common/qmregistry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/debugoutput.h"
#include "platform/programpath.h"
#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace {

class QMRegistryTest : public testing::Test {
protected:
    QMRegistryTest() { platform::OverrideProgramPath(u"\\Windows\\brevant.exe"); }
    ~QMRegistryTest() override { platform::OverrideProgramPath(u""); }

    qmtest::TempRoot m_root;
};

TEST_F(QMRegistryTest, ReadsTheSectionOfTheRunningProgram) {
    m_root.WriteFile("registry.txt",
                     "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tBasePort\tREG_DWORD\t8080\n"
                     "SOFTWARE\\Quillmont\\tessel\\ProgramDefaults\tBasePort\tREG_DWORD\t9090\n"
                     "software\\quillmont\\BREVANT\\ProgramDefaults\tMachineName\tREG_SZ\tPanel %25 1\n");
    CQMRegistry registry(CQMString("ProgramDefaults"));
    EXPECT_TRUE(registry.GetKeyPath() == u"SOFTWARE\\Quillmont\\brevant\\ProgramDefaults");
    int port = 80;
    EXPECT_TRUE(registry.ReadInt(CQMString("BasePort"), port));
    EXPECT_EQ(port, 8080);
    CQMString machine;
    EXPECT_TRUE(registry.ReadString(CQMString(u"MachineName"), machine));
    EXPECT_TRUE(machine == u"Panel % 1");
}

TEST_F(QMRegistryTest, DefaultsStayWhenTheValueIsMissingOrOfAnotherKind) {
    int port = 80;
    EXPECT_FALSE(CQMRegistry(CQMString("ProgramDefaults")).ReadInt(CQMString("BasePort"), port));  // no registry
    m_root.WriteFile("registry.txt",
                     "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tMachineName\tREG_SZ\t80\n"
                     "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tShort\tREG_BINARY\t01 02 03 04\n"
                     "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tStamp\tREG_BINARY\t01 02 03 04 05 06 07 08\n");
    CQMRegistry registry(CQMString("ProgramDefaults"));
    EXPECT_FALSE(registry.ReadInt(CQMString("BasePort"), port));     // absent
    EXPECT_FALSE(registry.ReadDWORD(CQMString("MachineName"), port));  // a string read as DWORD
    EXPECT_EQ(port, 80);
    CQMString text(u"kept");
    EXPECT_FALSE(registry.ReadString(CQMString("Short"), text));
    EXPECT_TRUE(text == u"kept");
    std::int64_t stamp = 0;
    EXPECT_FALSE(registry.ReadBinary(CQMString("Short"), stamp));  // binary of 8 bytes only
    EXPECT_TRUE(registry.ReadBinary(CQMString("Stamp"), stamp));
    EXPECT_EQ(stamp, 0x0807060504030201);
    EXPECT_FALSE(CQMRegistry(CQMString("Other")).ReadString(CQMString("MachineName"), text));
}

TEST_F(QMRegistryTest, TheKeyKeepsTheModeOfItsFirstUse) {
    CQMRegistry writer(CQMString("ProgramDefaults"));
    ASSERT_TRUE(writer.WriteInt(CQMString("BasePort"), 8080));
    ASSERT_TRUE(writer.WriteUINT(CQMString("Mask"), 0xFFFFFFF0u));
    ASSERT_TRUE(writer.WriteString(CQMString("BrevantPath"), CQMString(u"\\Windows\\brevant.exe")));
    ASSERT_TRUE(writer.WriteBinary(CQMString("Stamp"), -2));
    CQMRegistry reader(CQMString("ProgramDefaults"));
    int port = 0;
    unsigned int mask = 0;
    CQMString path;
    std::int64_t stamp = 0;
    EXPECT_TRUE(reader.ReadDWORD(CQMString("BasePort"), port) && reader.ReadUINT(CQMString("Mask"), mask) &&
                reader.ReadString(CQMString("BrevantPath"), path) && reader.ReadBinary(CQMString("Stamp"), stamp));
    EXPECT_EQ(port, 8080);
    EXPECT_EQ(mask, 0xFFFFFFF0u);
    EXPECT_TRUE(path == u"\\Windows\\brevant.exe");
    EXPECT_EQ(stamp, -2);
    EXPECT_FALSE(reader.WriteInt(CQMString("BasePort"), 1));  // opened for reading: the write fails
    EXPECT_TRUE(CQMRegistry(CQMString("ProgramDefaults")).ReadInt(CQMString("BasePort"), port));
    EXPECT_EQ(port, 8080);
    EXPECT_EQ(m_root.ReadFile("registry.txt"),
              "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tBasePort\tREG_DWORD\t8080\n"
              "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tMask\tREG_DWORD\t4294967280\n"
              "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tBrevantPath\tREG_SZ\t\\Windows\\brevant.exe\n"
              "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tStamp\tREG_BINARY\tFE FF FF FF FF FF FF FF\n");
}

TEST_F(QMRegistryTest, TheProgramNameIsTheModuleNameBetweenBackslashAndDot) {
    struct Case {
        const char16_t* program;
        const char16_t* key;
        bool reported;
    } cases[] = {
        {u"\\Program Files\\v1.2\\Tool.Panel.bin", u"SOFTWARE\\Quillmont\\Tool.Panel\\S", false},
        {u"\\BREVANT.EXE", u"SOFTWARE\\Quillmont\\BREVANT\\S", false},
        {u"brevant.exe", u"SOFTWARE\\Quillmont\\brevant\\S", true},     // no backslash
        {u"\\dir.d\\brevant", u"SOFTWARE\\Quillmont\\brevant\\S", true},  // the dot comes first
    };
    for (const Case& c : cases) {
        platform::OverrideProgramPath(c.program);
        platform::DebugCapture capture;
        CQMRegistry registry(CQMString("S"));
        EXPECT_TRUE(registry.GetKeyPath() == c.key) << static_cast<const char*>(CQMString(c.program));
        EXPECT_EQ(capture.Contains(u"A: qmregistry.cpp"), c.reported);
    }
}

TEST_F(QMRegistryTest, TwoProcessesWritingAtOnceLoseNeitherValue) {
    constexpr int kValues = 40;
    auto writeAll = [](const char* prefix) {
        for (int i = 0; i < kValues; ++i) {
            CQMString name;
            name.Format(u"%hs%d", prefix, i);
            if (!CQMRegistry(CQMString("ProgramDefaults")).WriteInt(name, i)) return 1;
        }
        return 0;
    };
    qmtest::ChildProcess child([&] { return writeAll("Child"); });
    ASSERT_GT(child.Pid(), 0);
    EXPECT_EQ(writeAll("Parent"), 0);
    EXPECT_EQ(child.Wait(), 0);
    CQMRegistry reader(CQMString("ProgramDefaults"));
    for (const char* prefix : {"Child", "Parent"}) {
        for (int i = 0; i < kValues; ++i) {
            CQMString name;
            name.Format(u"%hs%d", prefix, i);
            int value = -1;
            EXPECT_TRUE(reader.ReadInt(name, value)) << prefix << i;
            EXPECT_EQ(value, i);
        }
    }
}

}  // namespace
