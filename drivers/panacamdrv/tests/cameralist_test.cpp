// A camera that the search found reaches the panels: the camera service's next list names it, and
// a panel's window gets its pictures.
#include "setupfixture.h"

#include <cstring>

#include "common/qmmsg.h"
#include "varkel/panels/cameraservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/loginaccounts.h"
#include "varkel/runtime/serverhost.h"

namespace qmtest {
namespace {

class PanaCameraListTest : public PanaSetUpTest {
protected:
    void SetUp() override {
        PanaSetUpTest::SetUp();
        link = std::make_unique<CClientLink>(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
        CServerHost::AddClient(&link->Client());
    }
    void TearDown() override {
        CServerHost::RemoveClient(&link->Client());
        service.ClientGone(&link->Client());
        link.reset();
        PanaSetUpTest::TearDown();
    }
    void Send(std::int16_t id, std::initializer_list<std::int32_t> values) {
        CQMMSG record(9, id);
        for (std::int32_t value : values) record.PutInt(value);
        service.Answer(*link, record);
    }
    // The records the client was sent since the last look, of that id.
    std::vector<std::vector<std::uint8_t>> Taken(std::int16_t id) {
        const std::vector<std::uint8_t> bytes = link->TakeOutput();
        std::vector<std::vector<std::uint8_t>> records;
        for (std::size_t at = 0; at + 8 <= bytes.size();) {
            QMT_HEADER header;
            std::memcpy(&header, &bytes[at], 8);
            const std::size_t end = at + 8 + static_cast<std::size_t>(header.nDataSize);
            if (header.nDataSize < 0 || end > bytes.size()) break;
            if (header.nMessageID == id) records.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
        }
        return records;
    }
    // The camera names of the list the service answers with.
    std::vector<CQMString> CameraNames() {
        Send(6008, {});
        const std::vector<std::vector<std::uint8_t>> lists = Taken(6009);
        if (lists.size() != 1) return {};
        CQMMSG list(reinterpret_cast<const QMT_HEADER*>(lists[0].data()));
        std::int32_t skip = 0, count = 0, value = 0;
        std::vector<CQMString> names;
        if (!list.GetInt(&skip) || !list.GetInt(&skip) || !list.GetInt(&count)) return {};
        for (int i = 0; i < count; ++i) {
            list.GetInt(&value);
            names.push_back(list.GetString());
            list.GetInt(&value);
            list.GetInt(&value);
        }
        return names;
    }

    CLoginAccounts accounts;
    std::unique_ptr<CClientLink> link;
    CCameraService service;
};

TEST_F(PanaCameraListTest, AnAdoptedCameraIsInTheNextListAndStreamsToAWindow) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    EXPECT_TRUE(CameraNames().empty());
    CPanaCamera* found = AdoptFound();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(CameraNames(), std::vector<CQMString>{CQMString("BB-HCM381A at (127.0.0.1)")});
    ASSERT_TRUE(ClockUntil([&] { return found->ConfigState() == CPanaCamera::kConfigured; }));
    Send(6018, {found->ID(), 9, 320, 240, 7, 1});
    ASSERT_TRUE(PassUntil([&] { return !Taken(6080).empty(); }));
}

}  // namespace
}  // namespace qmtest
