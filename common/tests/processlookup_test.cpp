#include "common/processlookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace {

TEST(ProcessLookup, ARunningProgramAndItsThreadAreFoundByName) {
    // A program of a name no other test uses: a copy of sleep.
    qmtest::TempRoot root;
    std::string name = "qmlookup" + std::to_string(::getpid());
    std::filesystem::path program = root.Path() / name;
    std::filesystem::copy_file("/bin/sleep", program);
    qmtest::ChildProcess child(program.string(), {"600"});
    ASSERT_GT(child.Pid(), 0);

    CQMString windowsName;
    windowsName.Format(u"QMLOOKUP%d.EXE", static_cast<int>(::getpid()));
    int pid = 0;
    ASSERT_TRUE(FindProcess(windowsName, pid));
    EXPECT_EQ(pid, child.Pid());
    int tid = 0;
    ASSERT_TRUE(FindThread(pid, tid));
    EXPECT_EQ(tid, pid);  // its one thread, the main thread

    CQMString otherCase;
    otherCase.Format(u"qmlookup%d.exe", static_cast<int>(::getpid()));
    EXPECT_FALSE(FindProcess(otherCase, pid));  // the name is compared with case

    child.Kill();
    child.Wait();
    EXPECT_FALSE(FindProcess(windowsName, pid));
    EXPECT_FALSE(FindThread(tid, tid));
}

}  // namespace
