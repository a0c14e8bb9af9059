/*
 * Sends messages between threads, and in the last test between programs, through queues addressed
 * by thread id. Each queue has an entry in the run folder under the current root, so a TempRoot is
 * made before the queue and outlives it. Take never waits and returns false on an empty queue,
 * while WaitForMessage waits for a limited time.
 */
#include "platform/threadmessage.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace {

using platform::ThreadMessage;

constexpr std::uint32_t kAreYouAlive = 0x401;

TEST(ThreadMessage, CarriesAllBitsOfBothParametersInOrder) {
    qmtest::TempRoot root;
    platform::ThreadMessageQueue queue;
    ASSERT_TRUE(queue.IsOpen());
    EXPECT_EQ(queue.ThreadId(), platform::CurrentThreadId());
    ThreadMessage taken;
    EXPECT_FALSE(queue.Take(taken));

    // The values need more than 32 bits and a sign, so a parameter narrowed on its way would come
    // out different.
    ASSERT_TRUE(platform::PostToThread(queue.ThreadId(), {0x405, 0x1122334455667788u, -2}));
    ASSERT_TRUE(platform::PostToThread(queue.ThreadId(), {0x12, 0, 0}));
    ASSERT_TRUE(queue.Take(taken));
    EXPECT_EQ(taken.message, 0x405u);
    EXPECT_EQ(taken.wParam, 0x1122334455667788u);
    EXPECT_EQ(taken.lParam, -2);
    ASSERT_TRUE(queue.Take(taken));
    EXPECT_EQ(taken.message, 0x12u);
    EXPECT_FALSE(queue.Take(taken));
}

TEST(ThreadMessage, PostingToAThreadWithoutQueueFails) {
    qmtest::TempRoot root;
    int threadId;
    {
        // The queue ends with this scope, and its id then names a thread that can't receive.
        platform::ThreadMessageQueue queue;
        threadId = queue.ThreadId();
    }
    EXPECT_FALSE(platform::PostToThread(threadId, {kAreYouAlive, 0, 0}));
}

TEST(ThreadMessage, AQueueTakesOverWhatAnEndedThreadLeftUnderItsId) {
    qmtest::TempRoot root;
    std::filesystem::create_directories(root.Path() / "run");
    // Puts an ordinary file at the very path the queue needs. Binding a socket to an existing path
    // fails, so the queue has to clear it away first.
    std::ofstream(root.Path() / "run" / ("thread-" + std::to_string(platform::CurrentThreadId()))) << "stale";
    platform::ThreadMessageQueue queue;
    ASSERT_TRUE(queue.IsOpen());
    EXPECT_TRUE(platform::PostToThread(queue.ThreadId(), {kAreYouAlive, 0, 0}));
}

TEST(ThreadMessage, DatagramsOfAnotherSizeAreDropped) {
    qmtest::TempRoot root;
    platform::ThreadMessageQueue queue;
    // A raw socket is used because PostToThread sends only whole messages.
    int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (root.Path() / "run" / ("thread-" + std::to_string(queue.ThreadId()))).string();
    // The path must fit into sun_path, which holds only about a hundred bytes, so the temporary
    // root can't lie too deep.
    std::strcpy(address.sun_path, path.c_str());
    // On a little-endian machine the first four bytes read as 0x401, the same number as
    // kAreYouAlive. The wParam of 7 below tells the real message from this one.
    const char shortFrame[7] = {1, 4, 0, 0, 0, 0, 0};
    ASSERT_EQ(::sendto(fd, shortFrame, sizeof shortFrame, 0, reinterpret_cast<sockaddr*>(&address), sizeof address),
              7);
    ::close(fd);
    ASSERT_TRUE(platform::PostToThread(queue.ThreadId(), {kAreYouAlive, 7, 0}));
    ThreadMessage taken;
    ASSERT_TRUE(queue.Take(taken));
    EXPECT_EQ(taken.message, kAreYouAlive);
    EXPECT_EQ(taken.wParam, 7u);
    // The short frame was sent first, so a queue that kept it would have handed out two messages.
    EXPECT_FALSE(queue.Take(taken));
}

// The watchdog's exchange between two programs: the asker names its own thread in wParam and
// the other side answers there.
TEST(ThreadMessage, AnotherProgramAnswersTheThreadNamedInTheQuestion) {
    qmtest::TempRoot root;
    platform::ThreadMessageQueue queue;
    // The exit code names the step that failed: 1 for no question, 2 for a wrong one, 3 for an
    // answer that could not be posted. The parent reads it at the end through Wait.
    qmtest::ChildProcess answerer([] {
        platform::ThreadMessageQueue own;
        if (!own.WaitForMessage(10000)) return 1;
        ThreadMessage question;
        if (!own.Take(question) || question.message != kAreYouAlive) return 2;
        return platform::PostToThread(static_cast<int>(question.wParam), {kAreYouAlive, 0, 0}) ? 0 : 3;
    });
    // The child's main thread has its process id; it may not have opened its queue yet.
    bool posted = false;
    for (int i = 0; i < 1000 && !posted; ++i) {
        posted = platform::PostToThread(answerer.Pid(), {kAreYouAlive, static_cast<std::uint64_t>(queue.ThreadId()), 0});
        // Serves as a short pause between tries. Nothing can arrive here yet, because the child
        // answers only after it has been asked.
        if (!posted) queue.WaitForMessage(10);
    }
    ASSERT_TRUE(posted);
    ASSERT_TRUE(queue.WaitForMessage(10000));
    ThreadMessage answer;
    ASSERT_TRUE(queue.Take(answer));
    EXPECT_EQ(answer.message, kAreYouAlive);
    // Also waits for the child to end, so it does not outlive the test's folder.
    EXPECT_EQ(answerer.Wait(), 0);
}

}  // namespace
