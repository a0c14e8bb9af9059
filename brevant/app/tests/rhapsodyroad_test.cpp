// The streaming music service's road through real processes: the gateway's recorder has service
// 1007 of the internet audio plug-in with the house's account, the gateway program's content
// gateway setting names the content gateway's program on loopback, and the panel browses the
// gateway's ready-made lists, gets the album's picture, is told of an empty playlist and plays the
// album, whose first track the service reports once it played out.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/app/tests/serviceroad.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/waituntil.h"

namespace {

class RhapsodyRoad : public roadtest::ServiceRoad {
protected:
    RhapsodyRoad() : ServiceRoad(QM_NETAUDIODRV_PLUGIN, "netaudiodrv.so") {}
    std::string ServiceEntry() const override {
        return R"({ "id": 1007, "settings": { "Rhapsody Login": "owner@example.net", "Rhapsody Password": "s3cret pw" } })";
    }
    void SetUp() override {
        contentGateway = std::make_unique<qmtest::SimulatorProgram>(
            root, "contentgateway", QM_CONTENTGATEWAY_SIMULATOR,
            std::vector<std::string>{"--seconds", "1", "--account", "owner@example.net", "--password", "s3cret pw"});
        ASSERT_GT(contentGateway->TcpPort(), 0) << contentGateway->Output();
        root.WriteFile("registry.txt", root.ReadFile("registry.txt") + "SOFTWARE\\Quillmont\\gateway\\Dwyrnel\tHost\tREG_SZ\t127.0.0.1:" +
                                           std::to_string(contentGateway->TcpPort()) + "\n");
        ServiceRoad::SetUp();
    }

    std::unique_ptr<qmtest::SimulatorProgram> contentGateway;
};

TEST_F(RhapsodyRoad, ThePanelBrowsesTheGatewaysListsAndPlaysAnAlbumOnTheRecorder) {
    // The plug-in lists no name for the service.
    ASSERT_NO_FATAL_FAILURE(FindTheService(""));
    const CAudioServiceListing home = Listing(0, 0);
    ASSERT_EQ(home.levels.size(), 1u) << gateway.Trace();
    EXPECT_EQ(Text(home.levels[0].name), "Rhapsody");
    ASSERT_EQ(home.rows.size(), 2u);
    EXPECT_EQ(Text(home.rows[0].text), "Jazz");
    EXPECT_EQ(Text(home.rows[1].text), "Channels");
    EXPECT_TRUE(contentGateway->Received("18103")) << "logged in with the house's account";

    const CAudioServiceListing jazz = Listing(0, home.rows[0].id);
    ASSERT_EQ(jazz.levels.size(), 2u) << gateway.Trace();
    EXPECT_EQ(Text(jazz.levels[1].name), "Jazz");
    ASSERT_EQ(jazz.rows.size(), 1u);
    EXPECT_EQ(Text(jazz.rows[0].text), "Blue Hour");

    Ask(jazz.levels.back().id, jazz.rows[0].id, kServiceImage);
    std::unique_ptr<CQMMSG> answer = qmtest::NextRecord(panel, browser, kMsgAudioServiceReply, nullptr, 20000);
    ASSERT_TRUE(answer) << gateway.Trace();
    CAudioServiceImage picture;
    ASSERT_TRUE(picture.Read(answer.get()));
    EXPECT_EQ(picture.type, 2);
    ASSERT_GT(picture.data.size(), 2u);
    EXPECT_EQ(picture.data[0], 0xFF) << "a JPEG";
    EXPECT_EQ(picture.data[1], 0xD8);

    // The genre itself holds no tracks.
    Ask(0, home.rows[0].id, kServicePlay);
    std::unique_ptr<CQMMSG> notice = qmtest::NextRecord(panel, browser, 5491, nullptr, 20000);
    ASSERT_TRUE(notice) << gateway.Trace();
    EXPECT_EQ(Text(notice->GetString()), "Playlist is empty.");

    Ask(jazz.levels.back().id, jazz.rows[0].id, kServicePlay);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return contentGateway->Received("18251"); })) << contentGateway->Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return contentGateway->Received("18257"); }, 20000))
        << "the first track played out and was reported" << contentGateway->Output();
    EXPECT_FALSE(gateway.Traced("s3cret"));
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
