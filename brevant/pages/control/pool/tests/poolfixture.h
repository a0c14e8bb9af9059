#pragma once
// The pool pages' test kit: a panel logged in to the fake controller (the calendar kit's window,
// fence and record marks) and a model from a scripted configuration.
#include <memory>
#include <vector>

#include "brevant/frame/tests/calendarfixture.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltile.h"
#include "brevant/pages/control/pool/pooltoppage.h"
#include "brevant/pages/control/pool/poolviewwnd.h"
#include "brevant/pages/control/pool/tests/poolrecords.h"
#include "brevant/ui/choiceitem.h"
#include "common/qmoblist.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace pooltest {

using poolrecords::Circuit;
using poolrecords::Configuration;
using qmtest::WireRecord;

// Spa, pool, a light, a cleaner and an aux circuit on a controller of type 2.
inline Configuration Backyard() {
    Configuration c;
    c.circuits = {{1, "Spa", 1, 1, 1},
                  {6, "Pool", 2, 0, 6},
                  {10, "Pool Light", 16, 3, 3, 720, 0, 2},
                  {3, "Cleaner", 9, 2, 2, 30},
                  {20, "Aux 7", 0, 2, 7}};
    c.colours = {{"White", 255, 255, 255}, {"Blue", 0, 0, 255}};
    return c;
}

// Integers of a record's data in order.
inline std::vector<std::int32_t> IntsOf(const WireRecord& r) {
    std::vector<std::int32_t> ints;
    for (std::size_t i = 0; i + 4 <= r.data.size(); i += 4)
        ints.push_back(static_cast<std::int32_t>(r.data[i] | r.data[i + 1] << 8 | r.data[i + 2] << 16 |
                                                 static_cast<std::uint32_t>(r.data[i + 3]) << 24));
    return ints;
}

using Tabs = std::vector<std::pair<std::string, int>>;

// The text and command of each tab entry, in order; the entries go.
inline Tabs TakeTabs(CQMObList& entries) {
    Tabs tabs;
    while (!entries.IsEmpty()) {
        std::unique_ptr<CChoiceItem> entry(static_cast<CChoiceItem*>(entries.RemoveHead()));
        tabs.emplace_back(calendartest::Text(entry->m_strText), entry->m_nValue);
    }
    return tabs;
}

class PoolTest : public calendartest::CalendarTest {
protected:
    // A model read from the configuration's reply record.
    static std::unique_ptr<CPoolModel> Model(const Configuration& c) {
        poolrecords::Received reply(poolrecords::ConfigurationReply(0, c));
        return std::make_unique<CPoolModel>(0, reply.Get());
    }
    static void Apply(CPoolModel& model, const WireRecord& record) {
        poolrecords::Received r(record);
        if (record.messageId == pool::kMsgChemistry || record.messageId == pool::kMsgChemistryReply) model.ReadChemistry(r.Get());
        else model.ReadStatus(r.Get());
    }
    // Answers every request of the id with the records the function makes of it.
    template <class Make>
    void Answer(std::int16_t id, Make make) {
        controller.OnRequest(id, [make](const WireRecord& r) { return std::vector<WireRecord>{make(r)}; });
    }
    void ServeConfiguration(const Configuration& c) {
        Answer(pool::kMsgConfiguration, [c](const WireRecord& r) { return poolrecords::ConfigurationReply(r.senderId, c); });
    }
    // Assertion reports the panel sent from the mark on that name the file and line.
    int Reports(std::size_t from, const char* file, int line) {
        const std::string wanted = std::string(file) + "(line " + std::to_string(line) + ":";
        int n = 0;
        for (const WireRecord& r : SentSince(from, kMsgAssertReport)) {
            std::string text;
            for (std::size_t i = 4; i + 1 < r.data.size(); i += 2) text += static_cast<char>(r.data[i]);
            n += text.find(wanted) != std::string::npos;
        }
        return n;
    }
};

// A view of one colour that counts what the page tells it.
class ColourView : public CPoolViewWnd {
public:
    ColourView(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int viewId)
        : CPoolViewWnd(parent, rect, model), viewId(viewId) {}
    void Draw(CQMDC* dc) override { dc->FillRect(Colour(viewId), 0, 0, m_width, m_height); }
    void OnPoolStatus() override { ++statuses; }
    void OnPoolNotice(const CQMString& text, int a, int b, int n) override {
        notices.push_back(calendartest::Text(text) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                          std::to_string(n));
    }
    static COLORREF Colour(int viewId) { return RGB(40 + (viewId - 1000) * 40, 200, 120 - (viewId - 1000) * 20); }

    int viewId;
    int statuses = 0;
    std::vector<std::string> notices;
};

// The pool tab of a panel logged in to the fake controller; views 1000-1003 and 1005 are
// ColourViews until their own windows exist.
class PoolPageTest : public PoolTest {
protected:
    static constexpr int kViews[] = {1000, 1001, 1002, 1003, 1005};
    static constexpr std::int16_t kNotAReply = 12599;

    void SetUp() override {
        PoolTest::SetUp();
        RegisterPoolTab();
        for (int id : kViews)
            RegisterPoolView(id, [id](CQMWindow* parent, const CQMRect& rect, CPoolModel* model) {
                return new ColourView(parent, rect, model, id);
            });
    }
    void TearDown() override {
        if (m_bFence) server.RemoveSink(&fence);
        for (int id : kViews) RegisterPoolView(id, nullptr);
        RegisterTabClass(10, nullptr);
        PoolTest::TearDown();
    }
    // The window with Home and the pool tab; with a configuration it answers the tab's request,
    // without one it answers a record that is no configuration reply, so that the request ends
    // without a reply at once (a time-out on the clock would race the frame's other requests).
    CPoolTile* MakePoolWindow(const Configuration* c) {
        if (c) ServeConfiguration(*c);
        else Answer(pool::kMsgConfiguration, [](const WireRecord& r) { return WireRecord{r.senderId, kNotAReply, {}}; });
        MakePageWnd({{0, "Home"}, {10, "Pool"}});
        server.Pump(0);
        server.AddSink(&fence);
        m_bFence = true;
        PaintScreen();
        return dynamic_cast<CPoolTile*>(bar->FindTab(CPoolTile::kType));
    }
    // The pool page opened from the tab.
    CPoolTopPage* OpenPage() {
        Animated([&] { bar->SelectTab(CPoolTile::kType, 0, nullptr, 0); });
        return dynamic_cast<CPoolTopPage*>(wnd->GetCurrentPage());
    }
    // The page of the backyard's configuration with the options word.
    CPoolTopPage* OpenPageWithOptions(int options) {
        Configuration c = Backyard();
        c.options = options;
        MakePoolWindow(&c);
        return OpenPage();
    }
    void DeliverStatus(CPoolTopPage* page, const poolrecords::Status& s) { Deliver(poolrecords::StatusRecord(page->ID(), s)); }
    ColourView* View(CPoolTopPage* page) const { return dynamic_cast<ColourView*>(page->GetView()); }

private:
    bool m_bFence = false;
};

// Pool windows placed on a logged-in panel of 800 x 480 (or the size asked for) with the
// backyard's model; the windows go with the test.
class PoolViewTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        config = Backyard();
    }
    // The windows go before the model they point into.
    void TearDown() override {
        for (CQMWindow* window : m_placed) {
            wnd->RemoveChild(window);
            delete window;
        }
        model.reset();
        m_oldModels.clear();
        PoolTest::TearDown();
        if (g_pFontServer == &m_fonts) {
            g_pFontServer = nullptr;
            platform::OverrideProgramPath(u"");
        }
    }
    // A font file of solid glyphs of the characters at the size: text drawn in it shows its
    // colour unblended.
    void UseFont(const std::u16string& characters, int size) {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{size, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c : characters) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, size / 2, size, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(m_fonts.LoadFontFile(0));
        g_pFontServer = &m_fonts;
    }
    // The window, and the model of the configuration as it stands.
    void Open(int width = 800, int height = 480) {
        MakeWindow(width, height);
        model = Model(config);
    }
    // A new model of the configuration; the old one stays for the windows made over it.
    void Remodel() {
        m_oldModels.push_back(std::move(model));
        model = Model(config);
    }
    template <class Window>
    Window* Put(Window* window) {
        m_placed.push_back(Place(window));
        return window;
    }
    // The clock moves on and the windows' timers and idle steps run.
    void Idle(std::uint32_t ms) {
        clock.Advance(ms);
        wnd->CQMWindow::OnIdle(0);
    }
    // A press and a release in the middle of the window.
    void Tap(CQMWindow* window) {
        const CQMRect r = window->GetScreenRect();
        Down(r.x + r.width / 2, r.y + r.height / 2);
        Up(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The data of the last record of the id sent from the mark on; empty when none was.
    std::vector<std::int32_t> Last(std::size_t mark, std::int16_t id) {
        const std::vector<WireRecord> sent = SentSince(mark, id);
        return sent.empty() ? std::vector<std::int32_t>{} : IntsOf(sent.back());
    }

    Configuration config;
    std::unique_ptr<CPoolModel> model;

private:
    std::vector<CQMWindow*> m_placed;
    std::vector<std::unique_ptr<CPoolModel>> m_oldModels;
    CFontServer m_fonts;
};

}  // namespace pooltest
