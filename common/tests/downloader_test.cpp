/*
 * Drives CDownloader::Download against a scripted controller and checks both its return value and
 * the bytes left on disk. WholeFile and Chunk build answer records, Serve installs them as the
 * reply to the fetch request, and Fetch runs one download into the target. SetUp has already put
 * "old font" there and logged in, so a test can tell a replaced file from an untouched one.
 * Success returns 1 with the new bytes in place; failure returns 0, keeps the old text and leaves
 * no .part file.
 */
#include "common/downloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/tests/serverfixture.h"
#include "tests/support/diskfaultrun.h"

namespace servertest {
namespace {

using qmtest::WireRecord;

// Shared by Fetch, which sends a request under this id, and by the controller handlers registered
// for it; the two must agree or the request meets no handler.
constexpr std::int16_t kMsgFetch = 7700;
// One file in two spellings: the backslash path handed to CDownloader, and the path relative to
// the temporary root by which the tests read it back.
const char kTarget[] = "\\fonts\\panel.fnt";
const char kTargetNative[] = "fonts/panel.fnt";

// The i / 256 term shifts the pattern every 256 bytes, so data stored at a wrong offset shows:
// byte 0 is 0, while byte 256 is 1 (256 * 7 leaves 0 in eight bits, plus 1).
std::vector<std::uint8_t> Content(int size) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return bytes;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Lays out a 32-bit size followed by the content. The size is a separate argument so that a test
// can announce something other than what it sends, such as 101 for 100 bytes.
WireRecord WholeFile(std::int16_t sender, const std::vector<std::uint8_t>& content, std::int32_t announced) {
    WireRecord record{sender, CDownloader::kMsgFile, {}};
    qmtest::AppendInt32(record.data, announced);
    record.data.insert(record.data.end(), content.begin(), content.end());
    return record;
}

// Lays out the total file size, the size of this chunk, its bytes, then zeros up to a multiple of
// 4: 5 bytes would make 8 + 5 = 13 and be filled to 16. Only the announced size tells content from
// filling.
WireRecord Chunk(std::int16_t sender, std::int32_t total, const std::vector<std::uint8_t>& bytes, std::int32_t announced) {
    WireRecord record{sender, CDownloader::kMsgChunk, {}};
    qmtest::AppendInt32(record.data, total);
    qmtest::AppendInt32(record.data, announced);
    record.data.insert(record.data.end(), bytes.begin(), bytes.end());
    while (record.data.size() % 4) record.data.push_back(0);
    return record;
}

// Notes the progress and, at each step, what the target holds meanwhile.
class ProgressLog : public CDownloadCallback {
public:
    explicit ProgressLog(qmtest::TempRoot& root) : m_root(root) {}
    void OnProgress(int received, int total) override {
        steps.emplace_back(received, total);
        targetMeanwhile.push_back(m_root.ReadFile(kTargetNative));
    }
    // Answers from the public field, so a test can ask for the stop before the download begins.
    int IsCancelled() override { return cancel; }

    std::vector<std::pair<int, int>> steps;
    std::vector<std::string> targetMeanwhile;
    int cancel = 0;

private:
    qmtest::TempRoot& m_root;
};

class DownloaderTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // The old text must be on disk before a fetch, because the failure tests judge by its
        // survival.
        root.WriteFile(kTargetNative, "old font");
        LogInToController();
    }

    // The controller answers the fetch request with these records, addressed to the asker.
    void Serve(std::function<std::vector<WireRecord>(std::int16_t sender)> answer) {
        // The handler keeps its own copy of answer and so outlives this call. What answer itself
        // captured by reference stays with the test, which must keep it alive until its last fetch
        // is over.
        controller.OnRequest(kMsgFetch, [answer](const WireRecord& request) { return answer(request.senderId); });
    }

    // Makes a new downloader for each call, gone on return, so repeated fetches in one test share
    // the link and the disk but no downloader.
    int Fetch(CDownloadCallback* callback = nullptr) {
        CDownloader downloader(callback, CQMString(kTarget));
        CQMMSG request(0, kMsgFetch);
        request.PutString(CQMString("panel.fnt"));
        return downloader.Download(&request);
    }

    // The temporary file bears the target's name with .part added and must be gone after success
    // and failure alike.
    bool NoPartLeft() const { return !std::filesystem::exists(root.Path() / "fonts" / "panel.fnt.part"); }
};

TEST_F(DownloaderTest, WholeFileReplacesTheTarget) {
    std::vector<std::uint8_t> content = Content(3001);
    Serve([&](std::int16_t sender) { return std::vector<WireRecord>{WholeFile(sender, content, 3001)}; });
    ProgressLog log(root);
    EXPECT_EQ(Fetch(&log), 1);
    EXPECT_EQ(root.ReadFile(kTargetNative), Text(content));
    EXPECT_TRUE(NoPartLeft());
    // ASSERT rather than EXPECT, since back() on an empty vector is undefined.
    ASSERT_FALSE(log.steps.empty());
    EXPECT_EQ(log.steps.back().second, 3005);  // the record's data: size field and content
    EXPECT_EQ(server.Socket()->IsConnected(), 1);
}

TEST_F(DownloaderTest, ChunksAreWrittenOnlyOnceComplete) {
    std::vector<std::uint8_t> content = Content(2500);
    auto part = [&](int from, int count) {
        return std::vector<std::uint8_t>(content.begin() + from, content.begin() + from + count);
    };
    Serve([&](std::int16_t sender) {
        return std::vector<WireRecord>{Chunk(sender, 2500, part(0, 1000), 1000), Chunk(sender, 2500, part(1000, 1000), 1000),
                                       Chunk(sender, 2500, part(2000, 500), 500)};
    });
    ProgressLog log(root);
    EXPECT_EQ(Fetch(&log), 1);
    EXPECT_EQ(root.ReadFile(kTargetNative), Text(content));
    EXPECT_TRUE(NoPartLeft());
    // No step reports 2500 of 2500: the list ends at 2000, and completion is told by the return
    // value of Download alone.
    std::vector<std::pair<int, int>> expected{{0, 2500}, {1000, 2500}, {2000, 2500}};
    EXPECT_EQ(log.steps, expected);
    for (const std::string& meanwhile : log.targetMeanwhile) EXPECT_EQ(meanwhile, "old font");
}

// Every failure leaves the old file as it was and no temporary file behind.
TEST_F(DownloaderTest, BadAnswersFailAndKeepTheOldFile) {
    std::vector<std::uint8_t> some = Content(100);
    struct Case {
        const char* name;
        std::function<std::vector<WireRecord>(std::int16_t)> answer;
    };
    // Sizes are wrong by little or by much: 100 bytes announced as 101 or as -1, a record of 2
    // bytes that cannot hold the 4-byte size, and two chunks of 100 against a total of 150, where
    // the second would reach 200.
    std::vector<Case> cases{
        {"other id", [](std::int16_t s) { return std::vector<WireRecord>{{s, 8130, {}}}; }},
        {"size beyond the record", [&](std::int16_t s) { return std::vector<WireRecord>{WholeFile(s, some, 101)}; }},
        {"negative size", [&](std::int16_t s) { return std::vector<WireRecord>{WholeFile(s, some, -1)}; }},
        {"no size", [](std::int16_t s) { return std::vector<WireRecord>{{s, CDownloader::kMsgFile, {1, 2}}}; }},
        {"chunk beyond the record", [&](std::int16_t s) { return std::vector<WireRecord>{Chunk(s, 200, some, 120)}; }},
        {"chunk beyond the total",
         [&](std::int16_t s) { return std::vector<WireRecord>{Chunk(s, 150, some, 100), Chunk(s, 150, some, 100)}; }},
        {"negative chunk", [&](std::int16_t s) { return std::vector<WireRecord>{Chunk(s, 150, some, -4)}; }},
        {"total above the limit",
         [&](std::int16_t s) { return std::vector<WireRecord>{Chunk(s, CDownloader::kMaxFileSize + 1, some, 100)}; }},
        {"chunk then other id",
         [&](std::int16_t s) { return std::vector<WireRecord>{Chunk(s, 200, some, 100), {s, 8130, {}}}; }},
    };
    // The cases share one link, so a refused answer must not close it: the next case fetches
    // through the same connection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.answer);
        EXPECT_EQ(Fetch(), 0);
        EXPECT_EQ(root.ReadFile(kTargetNative), "old font");
        EXPECT_TRUE(NoPartLeft());
        EXPECT_EQ(server.Socket()->IsConnected(), 1);
    }
}

TEST_F(DownloaderTest, AnswersForOtherSinksAreNotTaken) {
    std::vector<std::uint8_t> content = Content(40);
    Serve([&](std::int16_t sender) {
        // The first record is addressed to the neighbouring id and carries 8130, which fails the
        // download when it is taken, as the "other id" case above shows. A result of 1 therefore
        // proves it was passed by.
        return std::vector<WireRecord>{{static_cast<std::int16_t>(sender + 1), 8130, {}}, WholeFile(sender, content, 40)};
    });
    EXPECT_EQ(Fetch(), 1);
    EXPECT_EQ(root.ReadFile(kTargetNative), Text(content));
}

TEST_F(DownloaderTest, FifteenSecondsWithoutProgressFail) {
    std::vector<std::uint8_t> some = Content(100);
    // Only 100 of 300 bytes arrive, so the download is left waiting for the rest.
    Serve([&](std::int16_t s) { return std::vector<WireRecord>{Chunk(s, 300, some, 100)}; });
    std::uint32_t start = clock.TickCount();
    {
        // The ticker moves the test clock while Fetch blocks; its block ends before the elapsed
        // ticks are read below.
        ClockTicker ticker(clock, 100);
        EXPECT_EQ(Fetch(), 0);
    }
    EXPECT_GT(clock.TickCount() - start, CDownloader::kNoProgressTimeoutMs);
    EXPECT_EQ(root.ReadFile(kTargetNative), "old font");
    EXPECT_TRUE(NoPartLeft());
}

TEST_F(DownloaderTest, CancellationAndLostLinkFail) {
    ProgressLog log(root);
    log.cancel = 1;
    EXPECT_EQ(Fetch(&log), 0);  // stopped before anything arrived: nothing is written
    EXPECT_EQ(root.ReadFile(kTargetNative), "old font");
    // The request went out in spite of the cancellation. Waiting for it here also keeps it from
    // arriving late at the handler installed next, which drops the link.
    ASSERT_TRUE(controller.WaitForRecord(kMsgFetch));

    // Sends the chunk from inside the handler and drops the link right after it, so the loss falls
    // in the middle of a transfer, with 100 of 300 bytes sent. The empty vector adds no further
    // answer.
    controller.OnRequest(kMsgFetch, [this](const WireRecord& request) {
        controller.SendNow(qmtest::Frame({Chunk(request.senderId, 300, Content(100), 100)}));
        controller.DropNow();
        return std::vector<WireRecord>{};
    });
    EXPECT_EQ(Fetch(), 0);
    EXPECT_EQ(server.Socket()->IsConnected(), 0);
    EXPECT_EQ(root.ReadFile(kTargetNative), "old font");
    EXPECT_TRUE(NoPartLeft());
}

TEST_F(DownloaderTest, CreatesATargetThatDidNotExist) {
    std::vector<std::uint8_t> content = Content(10);
    Serve([&](std::int16_t sender) { return std::vector<WireRecord>{WholeFile(sender, content, 10)}; });
    // Built here and not through Fetch because the last check needs it alive: the server still
    // finds it under its ID after Download has returned.
    CDownloader downloader(nullptr, CQMString("fresh.bin"));
    CQMMSG request(0, kMsgFetch);
    EXPECT_EQ(downloader.Download(&request), 1);
    EXPECT_EQ(root.ReadFile("fresh.bin"), Text(content));
    EXPECT_EQ(server.FindSink(downloader.ID()), &downloader);
}

// Under every fault of the disk layer the old file stays whole until the new one is, a failed
// write is reported, and the next download goes through.
TEST_F(DownloaderTest, TheOldFileSurvivesEveryFailingStep) {
    const std::vector<std::uint8_t> content = Content(7000);
    Serve([&](std::int16_t sender) { return std::vector<WireRecord>{WholeFile(sender, content, 7000)}; });
    // The three callables prepare the disk, try one download and judge the target. Preparation
    // also removes a .part file left by an earlier attempt; remove merely returns false when there
    // is none.
    qmtest::DiskFaultRun run(
        [&] {
            root.WriteFile(kTargetNative, "old font");
            std::filesystem::remove(root.Path() / "fonts" / "panel.fnt.part");
        },
        [&] { return Fetch() == 1; },
        [&] {
            // Only the exact old text or the exact 7000 bytes count as whole; an empty or
            // half-written target is Broken.
            const std::string now = root.ReadFile(kTargetNative);
            return now == "old font" ? qmtest::Stored::Old : now == Text(content) ? qmtest::Stored::New : qmtest::Stored::Broken;
        });
    run.Run();
}

}  // namespace
}  // namespace servertest
