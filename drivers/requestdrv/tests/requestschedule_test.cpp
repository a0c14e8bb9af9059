// The link's procedures on the simulated web interface: sort requests answered from the cache,
// joined or queued once, a superseded running list cancelled, pictures before lists, failed lists
// retried and dropped, the cache trimmed, and the album-art handler's names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Steps the scheduler by hand through its stages: ServeSortRequest enters or joins a list,
// RunProcedure runs one waiting job, and OnInterfaceIdle sends finished lists to their panels and
// deals with cancelled and failed ones. A panel that waits for a list gets its reply only in the
// idle step, so the tests call it before they count replies. A step with nothing to run still
// returns 1; 0 means that the job failed.
class RequestScheduleTest : public qmtest::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        FillLibrary();
        ASSERT_TRUE(Load({}, false));
    }
    // Requires the request to be accepted. The reply comes back under the sink, which lets one
    // client ask for the same list twice.
    void Ask(int type, int p1, CServerClient* client, std::int16_t sink = kSink) {
        EXPECT_EQ(link->ServeSortRequest(type, p1, 0, 0, client, sink, 0), 1);
    }
    // Counts list replies only; progress records are not included.
    int Sizes(CServerClient& client) { return static_cast<int>(Records(CDBQuery::kListReply, client).size()); }
};

TEST_F(RequestScheduleTest, ListsAreLoadedOnceQueuedOnceAndAnsweredFromTheCache) {
    Ask(1, 0, &panel);
    Ask(1, 0, &second);
    auto artists = link->FindProcedure(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    // The second request joined the first one's procedure and did not make another.
    EXPECT_EQ(artists->NClients(), 2);
    EXPECT_EQ(link->RunProcedure(-1), 1);
    // Queued once: the second step has nothing to run.
    EXPECT_EQ(link->RunProcedure(-1), 1);
    EXPECT_EQ(library.Requests().size(), 1u);
    link->OnInterfaceIdle();
    EXPECT_EQ(artists->State(), CReQuestDBProc::kSent);
    EXPECT_EQ(Sizes(panel), 1);
    EXPECT_EQ(Sizes(second), 1);
    // Sent already: the next panel is answered at once, nothing queued.
    Ask(1, 0, &second, 301);
    EXPECT_EQ(Sizes(second), 2);
    EXPECT_FALSE(link->IsPending(artists));
    EXPECT_TRUE(Traced("> Found Sort, done"));
}

TEST_F(RequestScheduleTest, APanelLeavingARunningListForAnotherCancelsIt) {
    library.window = 1;
    Ask(2, 0, &panel);
    library.onPage = [&](int page) {
        // The panel asks for another list while the first page is being served. Nobody else waits
        // for the album list, so it stops after this page, although a window of 1 leaves two of
        // three albums to fetch.
        if (page == 0) Ask(6, 0, &panel);
    };
    EXPECT_EQ(link->RunProcedure(-1), 1);
    EXPECT_EQ(library.Requests().size(), 1u);
    EXPECT_TRUE(Traced(". Cancelled"));
    link->OnInterfaceIdle();
    // A cancelled list is incomplete and must not stay in the cache, where a later request would
    // find it.
    EXPECT_EQ(link->FindProcedure(2, 0, 0), nullptr);
    EXPECT_EQ(Sizes(panel), 0);
    // The list the panel went to runs next.
    library.onPage = nullptr;
    EXPECT_EQ(link->RunProcedure(-1), 1);
    link->OnInterfaceIdle();
    EXPECT_EQ(Sizes(panel), 1);

    // A list that another panel still waits for goes on.
    Ask(2, 0, &panel);
    Ask(2, 0, &second);
    library.onPage = [&](int page) {
        if (page == 2) Ask(6, 0, &panel);
    };
    EXPECT_EQ(link->RunProcedure(-1), 1);
    EXPECT_EQ(link->FindProcedure(2, 0, 0)->NData(), 3);
}

TEST_F(RequestScheduleTest, PicturesRunBeforeLists) {
    library.pictures[501] = "JPEG";
    Ask(1, 0, &panel);
    auto picture = std::make_unique<CReQuestGetCoverArt>(501, CQMString("cover.jpg"));
    // Queued after the list, yet it runs first. The link takes ownership of the picture job.
    link->QueueCoverArt(std::move(picture));
    EXPECT_EQ(link->RunProcedure(-1), 1);
    ASSERT_EQ(library.Requests().size(), 1u);
    EXPECT_EQ(library.Requests()[0].rfind("GET /shared/mediaart.php?", 0), 0u);
    EXPECT_EQ(link->RunProcedure(-1), 1);
    EXPECT_EQ(library.Requests()[1].rfind("GET /shared/mediabrowser.php?type0=artist", 0), 0u);
}

// The first run and five retries make six failures, and the sixth takes the list off the queue and
// out of the cache.
TEST_F(RequestScheduleTest, AFailedListIsRetriedFiveTimesThenDropped) {
    library.failPages = 1000;
    Ask(1, 0, &panel);
    // This shared pointer keeps the procedure alive, so that its failures can still be read after
    // the link has dropped it.
    auto artists = link->FindProcedure(1, 0, 0);
    for (int run = 1; run <= 6; ++run) {
        // Each failure fails the step, which reopens the control connection.
        EXPECT_EQ(link->RunProcedure(-1), 0) << run;
        link->OnInterfaceIdle();
        EXPECT_EQ(artists->Failures(), run);
        EXPECT_EQ(link->IsPending(artists), run <= 5) << run;
    }
    EXPECT_EQ(link->FindProcedure(1, 0, 0), nullptr);
    EXPECT_EQ(link->RunProcedure(-1), 1);
    EXPECT_EQ(Sizes(panel), 0);
    // Each of the six runs makes three attempts of its own: 6 * 3 = 18.
    EXPECT_EQ(library.Requests().size(), 18u);
}

TEST_F(RequestScheduleTest, TheCacheKeepsAHundredDisposableListsAndEveryMainList) {
    for (int type : {0, 1, 2, 15}) link->AddProcedure(std::make_shared<CReQuestDBProc>(type, 0, 0, 0));
    for (int i = 0; i < 100; ++i) {
        auto query = std::make_shared<CReQuestDBProc>(3, i, 0, 0);
        // Marked as sent because only lists that are no longer waiting may be trimmed.
        query->SetState(CReQuestDBProc::kSent);
        link->AddProcedure(query);
    }
    link->ServeSortRequest(99, 0, 0, 0, nullptr, 0, 0);
    // A waiting list is never trimmed.
    link->ServeSortRequest(4, 5, 0, 0, nullptr, 0, 0);
    // 4 main lists, 100 of type 3 and the two just requested.
    EXPECT_EQ(link->NProcedures(), 106);
    EXPECT_EQ(link->RunProcedure(-1), 1);
    link->OnInterfaceIdle();
    // Without the 4 main lists there are 102, two over the limit of 100. The two added first,
    // places 0 and 1 of type 3, go, and 100 + 4 remain.
    EXPECT_EQ(link->NProcedures(), 104);
    for (int type : {0, 1, 2, 15}) EXPECT_NE(link->FindProcedure(type, 0, 0), nullptr) << type;
    EXPECT_EQ(link->FindProcedure(3, 0, 0), nullptr);
    EXPECT_EQ(link->FindProcedure(3, 1, 0), nullptr);
    EXPECT_NE(link->FindProcedure(3, 2, 0), nullptr);
    EXPECT_NE(link->FindProcedure(4, 5, 0), nullptr);
    EXPECT_NE(link->FindProcedure(99, 0, 0), nullptr);
}

TEST_F(RequestScheduleTest, AlbumArtNamesAndThePictureRequest) {
    CDBQueryData record(4, 5, 6, "Debut");
    record.m_nPictureID = 503;
    EXPECT_EQ(link->ArtistName(2, &record), "RQ_" + std::to_string(link->BridgeID()));
    EXPECT_EQ(link->AlbumName(2, &record), "Media");
    // The file name is built from the picture's number, not from the record's text. Without a
    // record the name is empty.
    EXPECT_EQ(link->FileName(2, &record), "ID_503");
    EXPECT_EQ(link->FileName(2, nullptr), "");
    library.pictures[503] = "PICTURE";
    link->GetAlbumArt("art.jpg", 2, &record, std::make_unique<CCoverClient>(&panel, kSink, 4070));
    EXPECT_EQ(link->RunProcedure(-1), 1);
    EXPECT_EQ(library.Requests().back(), "GET /shared/mediaart.php?type0=id&value0=503&width=200&height=200 HTTP/1.1");

    // Below firmware 6 there is no browsing and no picture.
    link->SetConfigDropList(1);
    EXPECT_EQ(link->ServeSortRequest(1, 0, 0, 0, &panel, kSink, 0), 0);
    CCallLog::Clear();
    link->ArtistName(2, &record);
    // The log was cleared just before, so the assertion comes from the ArtistName call below
    // firmware 6.
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(requestschedule,"));
    const std::size_t before = library.Requests().size();
    link->GetAlbumArt("art.jpg", 2, &record, std::make_unique<CCoverClient>(&panel, kSink, 4070));
    // Nothing was queued for the picture, so the step succeeds idle and the request count stays as
    // it was.
    EXPECT_EQ(link->RunProcedure(-1), 1);
    EXPECT_EQ(library.Requests().size(), before);
}

}  // namespace
