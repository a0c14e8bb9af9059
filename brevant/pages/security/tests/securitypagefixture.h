#pragma once
// The security tab of a panel logged in to the fake controller: the tab list names it, the
// controller answers its first query with two partitions and every status request with the
// status the test set for that partition.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "brevant/frame/tabitem.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/security/securitypage.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/pages/security/securitytile.h"
#include "brevant/pages/security/tests/securityfixture.h"
#include "brevant/ui/sidebar.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/pagefixture.h"

namespace securitytest {

inline constexpr int kBarn = 7;
inline constexpr std::int16_t kMsgTabQuery = 1005;

// The status first answered: disarmed and ready, with a bit the panel does not use, so that a
// test can tell it arrived.
inline constexpr int kFirstStatus = 0x204;

struct PartitionStatus {
    std::vector<const char*> faults;
    std::vector<std::pair<int, int>> zones;
    int status = kFirstStatus;
};

// A sink that hears the mark record sent behind the records a test delivers.
struct DeliveryMark : CMessageSink {
    static constexpr std::int16_t kMarkId = 31000;
    DeliveryMark(CQMServer& server, int number) : n(number), m_server(server) {
        SetID(server.NextSinkID());
        server.AddSink(this);
    }
    ~DeliveryMark() override { m_server.RemoveSink(this); }
    void OnMessage(CQMMSG* record) override {
        int v = 0;
        if (record->MessageID() == kMarkId && record->GetInt(&v) && v == n) done = true;
    }
    int n;
    bool done = false;

private:
    CQMServer& m_server;
};

class SecurityPageTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        RegisterSecurityTab();
        // The controller's thread may still answer while the fixture goes: the book is shared.
        controller.OnRequest(CSecurityPartition::kMsgStatusRequest, [book = m_pBook](const qmtest::WireRecord& r) {
            const int partition = IntAt(r.data, 0);
            std::lock_guard<std::mutex> lock(book->lock);
            const PartitionStatus& s = book->status[partition];
            return std::vector<qmtest::WireRecord>{Status(r.senderId, s.faults, s.zones, s.status)};
        });
    }
    void TearDown() override {
        RegisterTabClass(1, nullptr);
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
        PageTest::TearDown();
    }

    // The 1006 reply: House (4) and Barn (7), the current item value and the tab flags, less
    // cut bytes at the end.
    void ServePartitions(int current = kBarn, int flags = 0, int cut = 0, int count = 2) {
        controller.OnRequest(kMsgTabQuery, [=](const qmtest::WireRecord& r) {
            CQMMSG reply(r.senderId, kMsgTabQuery + 1);
            for (int v : {current, flags, 0, count}) reply.PutInt(v);
            PutDefinition(reply, 0, kModes, kZones, kPartition, "House");
            PutDefinition(reply, 0, kModes, {{20, "Barn Door"}}, kBarn, "Barn");
            qmtest::WireRecord record = qmtest::WireRecord::From(reply);
            record.data.resize(record.data.size() - static_cast<std::size_t>(cut));
            return std::vector<qmtest::WireRecord>{record};
        });
    }
    // What the controller answers from now on for the partition's status.
    void SetStatus(int partition, const PartitionStatus& status) {
        std::lock_guard<std::mutex> lock(m_pBook->lock);
        m_pBook->status[partition] = status;
    }

    CSecurityTile* Build() {
        MakePageWnd({{0, "Home"}, {1, "Security"}});
        tile = dynamic_cast<CSecurityTile*>(bar->FindTab(CSecurityTile::kType));
        // The models' first status replies are in before the test delivers its own.
        if (tile) {
            EXPECT_TRUE(PumpUntil([&] {
                for (int i = 0; i < tile->GetPartitionCount(); ++i)
                    if (Partition(i)->GetStatus() == CSecurityPartition::kOffline) return false;
                return true;
            }));
        }
        return tile;
    }
    CSecurityPartition* Partition(int index) const { return tile->GetPartition(index); }

    // The status reply sent to the model and taken in.
    void Deliver(int index, const PartitionStatus& s) {
        CSecurityPartition* model = Partition(index);
        Listener listener;
        model->AddSink(&listener);
        controller.SendNow(Status(model->ID(), s.faults, s.zones, s.status).Bytes());
        EXPECT_TRUE(PumpUntil([&] { return !listener.calls.empty() && model->GetStatus() == s.status; }));
        model->RemoveSink(&listener);
    }

    // Sent from the controller and taken in by the panel, which reads records in order.
    void DeliverToPanel(const qmtest::WireRecord& record) {
        DeliveryMark mark(server, ++m_nMarks);
        CQMMSG markRecord(mark.ID(), DeliveryMark::kMarkId);
        markRecord.PutInt(mark.n);
        controller.SendNow(qmtest::Frame({record, qmtest::WireRecord::From(markRecord)}));
        EXPECT_TRUE(PumpUntil([&] { return mark.done; }));
    }

    // The item's page made and shown by the frame.
    CSecurityPage* OpenPage(int index) {
        PaintScreen();
        Animated([&] { bar->SelectTab(CSecurityTile::kType, index, nullptr, 0); });
        page = dynamic_cast<CSecurityPage*>(wnd->GetCurrentPage());
        return page;
    }

    // The House partition's page shown by the frame, on its status view.
    void OpenHouse() {
        ServePartitions();
        ASSERT_NE(Build(), nullptr);
        ASSERT_NE(OpenPage(0), nullptr);
    }
    // The side bar's choice, as a touch makes it: the bar tells its owner.
    void Choose(int index) {
        page->GetSideBar()->Select(index, 0);
        Animated([&] { page->SendCommand(CSecurityPage::kCmdSideBar); });
    }

    // Solid glyphs, so that texts show in their exact colour and each character is 10 wide.
    void UseSolidFont(int size = 20) {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{size, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c = 32; c < 127; ++c) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, size, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }

    // Records the panel sent from the mark on, once all sent so far arrived.
    std::size_t Mark() {
        Fence();
        return controller.Received().size();
    }
    std::vector<qmtest::WireRecord> SentSince(std::size_t mark, std::int16_t id) {
        Fence();
        std::vector<qmtest::WireRecord> found;
        const std::vector<qmtest::WireRecord> all = controller.Received();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].messageId == id) found.push_back(all[i]);
        return found;
    }
    void Fence() {
        CQMMSG fence(0, kFence);
        fence.PutInt(++m_nFences);
        server.Send(&fence);
        EXPECT_TRUE(PumpUntil([&] {
            for (const qmtest::WireRecord& r : controller.Received())
                if (r.messageId == kFence && IntAt(r.data, 0) == m_nFences) return true;
            return false;
        }));
    }

    static constexpr std::int16_t kFence = 30999;
    CFontServer fonts;
    CSecurityTile* tile = nullptr;
    CSecurityPage* page = nullptr;
    int m_nFences = 0;
    int m_nMarks = 0;
    struct StatusBook {
        std::mutex lock;
        std::map<int, PartitionStatus> status;
    };
    std::shared_ptr<StatusBook> m_pBook = std::make_shared<StatusBook>();
};

}  // namespace securitytest
