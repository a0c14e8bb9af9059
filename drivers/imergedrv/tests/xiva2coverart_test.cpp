// The series-2 cover-art export: its settings read once and retried while the server has none,
// the picture address, a picture fetched into the cache and sent to each panel that asked.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "drivers/imergedrv/tests/xiva2fixture.h"
#include "varkel/audio/coverclient.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::XiVA2Server;

class XiVA2CoverArtTest : public qmtest::XiVA2Fixture {
protected:
    // Builds a request that can be told apart by its three consecutive values, such as 10, 11 and
    // 12. Ownership passes to whoever is given the pointer.
    std::unique_ptr<CCoverClient> Requester(CServerClient& client, std::int16_t sink, std::int16_t message, int value) {
        auto requester = std::make_unique<CCoverClient>(&client, sink, message);
        requester->SetValues(value, value + 1, value + 2);
        requester->SetText(CQMString("Abbey Road"));
        return requester;
    }
    // The folders match the names passed along with it: TOMRA_1_21 for the artist, MEDIA for the
    // album, and ID_ with the media id for the file.
    static constexpr const char* kFile = "C:\\CDART\\TOMRA_1_21\\MEDIA\\ID_21.jpg";
};

TEST(XiVA2PictureURL, AddressPortRootAndId) {
    const int address[4] = {192, 168, 1, 20};
    struct Case {
        const char* root;
        const char* url;
    };
    for (const Case& c : {Case{"/covers/", "http://192.168.1.20:8080/covers/21?Accept=image/jpeg&ReturnGenre&NoErrors"},
                          Case{"/covers", "http://192.168.1.20:8080/covers21?Accept=image/jpeg&ReturnGenre&NoErrors"},
                          Case{"@evil.example/", ""}, Case{"/a@b/", ""}, Case{"/a b/", ""}, Case{"/a?b=", ""},
                          Case{"/a#", ""}, Case{"/a\x01", ""}, Case{"covers/", ""}, Case{"", ""}})
        EXPECT_EQ(CImergeGetMediaArt::PictureURL(address, 8080, c.root, 21), c.url) << c.root;
}

TEST_F(XiVA2CoverArtTest, PictureReachesEachRequesterWithItsOwnIds) {
    Server([&] { return server.AddPicture(21, "JPEG-BYTES"), 0; });
    ASSERT_TRUE(Started());
    // A client the house does not know; its request must be passed over without stopping the
    // others.
    CServerClient dropped{55};
    auto art = std::make_unique<CImergeGetMediaArt>(kFile, 21, "TOMRA_1_21", "MEDIA");
    art->AddRequest(Requester(panel, 301, 4100, 10));
    art->AddRequest(Requester(second, 302, 4101, 20));
    art->AddRequest(Requester(dropped, 303, 4102, 30));
    // The link owns the job from here on, and art is empty.
    link->QueueProc(std::move(art));
    ASSERT_TRUE(PassUntil([&] { return !Records(4101, second).empty(); }));
    std::string request;
    ASSERT_TRUE(server.pictures.WaitForRequest(&request));
    EXPECT_EQ(request.rfind("GET /covers/21?Accept=image/jpeg&ReturnGenre&NoErrors", 0), 0u) << request;
    EXPECT_TRUE(CCallLog::Contains("RegisterSearchUpdate(0, 21, TOMRA_1_21, MEDIA, " + std::string(kFile) + ", 1)"));
    for (auto [client, message, sink, value] : {std::tuple{&panel, 4100, 301, 10}, std::tuple{&second, 4101, 302, 20}}) {
        const auto records = Records(static_cast<std::int16_t>(message), *client);
        // Each panel gets exactly one record; the assertion also guards the index below.
        ASSERT_EQ(records.size(), 1u);
        const auto* header = reinterpret_cast<const QMT_HEADER*>(records[0].data());
        EXPECT_EQ(header->nSenderID, sink);
        CQMMSG msg(header);
        // The braces matter: an initializer list is evaluated from left to right, so the three
        // reads take the values in message order. The text, the byte count and the bytes have to
        // be read after them in that same order.
        EXPECT_EQ((std::vector<int>{msg.X_GetInt(), msg.X_GetInt(), msg.X_GetInt()}), (std::vector<int>{value, value + 1, value + 2}));
        CQMString name = msg.GetString();
        name.ConvertTochar();
        EXPECT_STREQ(static_cast<const char*>(name), "Abbey Road");
        ASSERT_EQ(msg.X_GetInt(), 10);
        char bytes[10];
        msg.GetData(bytes, 10);
        // The bytes carry no terminator, so the string is built with its length of 10.
        EXPECT_EQ(std::string(bytes, 10), "JPEG-BYTES");
    }
    EXPECT_TRUE(dropped.Received().empty());
    EXPECT_TRUE(Traced("Client Dropped"));
}

TEST_F(XiVA2CoverArtTest, MissingPictureIsTracedForItsRequester) {
    ASSERT_TRUE(Started());
    CDBQueryData entry(0, 0, 0, "Help!");
    // The server has no picture with id 22, so the fetch fails.
    entry.m_nMediaID = 22;
    EXPECT_EQ(link->ArtistName(0, entry), "TOMRA_" + std::to_string(link->CommThread()->BridgeID()) + "_22");
    EXPECT_EQ(link->AlbumName(0, entry), "MEDIA");
    EXPECT_EQ(link->FileName(0, entry), "ID_22");
    link->GetAlbumArt("C:\\CDART\\X\\ID_22.jpg", 0, entry, Requester(panel, 301, 4100, 1));
    ASSERT_TRUE(PassUntil([&] { return Traced("ERROR: File Missing"); }));
    // The requester is sent no record at all, not even one without bytes.
    EXPECT_TRUE(Records(4100).empty());
}

TEST_F(XiVA2CoverArtTest, ExportSettingsRetriedOneRequestAPassWhileTheServerHasNone) {
    Server([&] { return server.exportPort.clear(), 0; });
    ASSERT_TRUE(PassUntil([&] { return Count("$CONFIG$<READ>CoverArtExport<ITEM>Port") >= 3; }));
    // The root path is asked for only once a port is known.
    EXPECT_EQ(Count("$CONFIG$<READ>CoverArtExport<ITEM>RootPath"), 0);
    EXPECT_EQ(link->CoverArt().IsRead(), 0);
    // A port without a root path keeps the port and reads again.
    Server([&] { return server.exportPort = "8123", server.rootPath.clear(), 0; });
    ASSERT_TRUE(PassUntil([&] { return Count("$CONFIG$<READ>CoverArtExport<ITEM>RootPath") >= 2; }));
    EXPECT_EQ(link->CoverArt().Port(), 8123);
    EXPECT_EQ(link->CoverArt().IsRead(), 0);
    // The retries run over the one connection; missing settings do not close it.
    EXPECT_EQ(wire.Connections(), 1);
}

TEST_F(XiVA2CoverArtTest, RootPathNamingAnotherMachineFetchesNothing) {
    Server([&] { return server.rootPath = "@127.0.0.2/", server.AddPicture(21, "JPEG"), 0; });
    ASSERT_TRUE(Started());
    // The refused path is stored as empty, for which PictureURL gives no address.
    EXPECT_EQ(link->CoverArt().RootPath(), "");
    EXPECT_TRUE(Traced("Cover art root path refused: @127.0.0.2/"));
    CDBQueryData entry(0, 0, 0, "Abbey Road");
    entry.m_nMediaID = 21;
    link->GetAlbumArt(kFile, 0, entry, Requester(panel, 301, 4100, 1));
    ASSERT_TRUE(PassUntil([&] { return Traced("ERROR: File Missing"); }));
    std::string request;
    // No waiting is needed: the trace above has shown that the job is over, so a request would
    // already be there.
    EXPECT_FALSE(server.pictures.WaitForRequest(&request, 0));
}

}  // namespace
