// A camera of the house through the panels' camera service: a window's frames one at a time as it
// acknowledges them, the position pushed to its sink, the sound to a wave device's sink, and a
// client that goes taking its viewers and its sound with it.
#include "sonycamfixture.h"

#include <cstring>

#include "common/qmmsg.h"

#include "varkel/panels/cameraservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/loginaccounts.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {
namespace {

struct Record {
    std::int16_t sink;
    std::int16_t id;
    std::vector<std::uint8_t> data;
};

class CameraServiceTest : public SonyCamTest {
protected:
    void SetUp() override {
        link = std::make_unique<CClientLink>(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
        CServerHost::AddClient(&link->Client());
    }
    void TearDown() override {
        Gone();
        SonyCamTest::TearDown();
    }
    void Gone() {
        if (!link) return;
        CServerHost::RemoveClient(&link->Client());
        service.ClientGone(&link->Client());
        link.reset();
    }
    void Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        service.Answer(*link, record);
    }
    // What the client was sent since the last look, record by record.
    std::vector<Record> Taken() {
        const std::vector<std::uint8_t> bytes = link->TakeOutput();
        for (std::size_t at = 0; at + 8 <= bytes.size();) {
            QMT_HEADER header;
            std::memcpy(&header, &bytes[at], 8);
            const std::size_t end = at + 8 + static_cast<std::size_t>(header.nDataSize);
            if (header.nDataSize < 0 || end > bytes.size()) break;
            got.push_back({header.nSenderID, header.nMessageID, {bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), bytes.begin() + static_cast<std::ptrdiff_t>(end)}});
            at = end;
        }
        return got;
    }
    int Count(std::int16_t id) {
        int n = 0;
        for (const Record& record : Taken()) n += record.id == id;
        return n;
    }
    int CameraID() const { return camera->ID(); }

    CLoginAccounts accounts;
    std::unique_ptr<CClientLink> link;
    CCameraService service;
    std::vector<Record> got;
};

TEST_F(CameraServiceTest, AWindowGetsOneFrameAtATimeAsItAcknowledgesThem) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    Send(9, 6018, {CameraID(), 9, 320, 240, 7, 1});
    ASSERT_EQ(Count(6019), 1);
    EXPECT_EQ(camera->GetResMask(), 2);
    ASSERT_TRUE(PassUntil([&] { return Count(6080) == 1; }));
    Passes(40);
    EXPECT_EQ(Count(6080), 1);  // no acknowledgement yet
    Send(9, 6001, {20000});
    EXPECT_EQ(Count(6080), 2);  // the newest frame that waited
    // A second start of the same sink only changes its size.
    Send(9, 6018, {CameraID(), 9, 640, 480, 7, 2});
    EXPECT_EQ(camera->NViewers(), 1);
    EXPECT_EQ(camera->GetResMask(), 4);
    Send(9, 6022, {CameraID(), 9});
    EXPECT_EQ(Count(6023), 1);
    EXPECT_FALSE(camera->WorkerRunning());
}

TEST_F(CameraServiceTest, ThePositionIsAnsweredAndPushedToTheViewersSink) {
    sim = std::make_unique<SonySncSimulator>(CSonyCamera::kRZ30N);
    sim->SetPosition(0x0990, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    Send(9, 6018, {CameraID(), 9, 320, 240, 7, 0});
    const auto pushed = [&] {
        for (const Record& record : Taken())
            if (record.id == 6074 && record.sink == 9 && record.data.size() == 16 && record.data[0] == 100) return true;
        return false;
    };
    ASSERT_TRUE(PassUntil(pushed));
    got.clear();
    Send(3, 6073, {CameraID()});
    std::vector<Record> answer = Taken();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].sink, 3);
    std::int32_t values[4];
    std::memcpy(values, answer[0].data.data(), 16);
    EXPECT_EQ(values[0], 100);
    EXPECT_EQ(values[1], 50);
    EXPECT_EQ(values[3], -1);
}

TEST_F(CameraServiceTest, SoundGoesToTheWaveSinkAndAGoneClientLosesEverything) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ25N));
    Send(9, 6018, {CameraID(), 9, 320, 240, 7, 1});
    Send(12, 6045, {CameraID(), 12});
    std::vector<Record> answers = Taken();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].id, 6046);
    ASSERT_GE(answers[1].data.size(), 18u);  // the wave format, padded as records are
    EXPECT_EQ(answers[1].data[0], 1);
    EXPECT_EQ(camera->AudioOn(), 1);
    const auto sound = [&] {
        for (const Record& record : Taken())
            if (record.id == 6004 && record.sink == 12 && record.data.size() > 4) return true;
        return false;
    };
    ASSERT_TRUE(PassUntil(sound));
    Gone();
    EXPECT_EQ(camera->NViewers(), 0);
    EXPECT_EQ(camera->AudioOn(), 0);
    EXPECT_FALSE(camera->WorkerRunning());
}

TEST_F(CameraServiceTest, ControlsReachTheCameraAndBadRecordsAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    Send(0, 6061, {CameraID(), 10, 0, 0, 0});
    SonySncSimulator::Command command;
    ASSERT_TRUE(NextCommand(1, &command));
    EXPECT_EQ(command.body, "AreaZoom=16,0,0,0");
    Send(0, 6049, {CameraID()});
    Send(0, -1, {CameraID()});
    ASSERT_TRUE(NextCommand(2, &command));
    EXPECT_EQ(command.body, "AreaZoom=-40,0,0,0");
    // An unknown camera, a record cut short, a key: nothing happens and nothing is answered.
    got.clear();
    Taken();
    got.clear();
    Send(0, 6061, {CameraID() + 100, 1, 1, 1, 1});
    Send(0, 6061, {CameraID(), 1});
    Send(4, 6018, {CameraID(), 4});
    Send(4, 6002, {1});
    Send(4, 6031, {CameraID(), 7});
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(camera->NViewers(), 0);
    Passes();
    EXPECT_EQ(sim->Commands().size(), 2u);
    // The list holds the camera with its controls.
    Send(5, 6008, {});
    const std::vector<Record> list = Taken();
    ASSERT_EQ(list.size(), 1u);
    std::int32_t head[4];
    std::memcpy(head, list[0].data.data(), 16);
    EXPECT_EQ(head[1], CameraID());
    EXPECT_EQ(head[2], 1);
}

}  // namespace
}  // namespace qmtest
