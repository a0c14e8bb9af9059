#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/kit/tests/zonefixture.h"
#include "brevant/pages/media/tuner/tunerpagelink.h"
#include "brevant/pages/media/tuner/tunerview.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace tunertest {

using zonetest::IntsOf;
using Ints = std::vector<std::int32_t>;

inline constexpr int kFontSize = 20;  // every glyph 10 pixels wide, solid

// What the controller's tuner holds, and its favourites.
struct TunerState {
    std::int32_t word = 3100;
    std::int32_t band = 3103;
    std::int32_t frequency = 971;
    std::int32_t preset = 0;
    std::string texts[3];
    struct Preset {
        std::int32_t id;
        std::string name, icon;
    };
    std::vector<Preset> presets;
};

inline TunerState Tuner(std::int32_t word, std::int32_t band, std::int32_t frequency,
                        std::vector<std::string> texts = {}, std::int32_t preset = 0) {
    TunerState state;
    state.word = word;
    state.band = band;
    state.frequency = frequency;
    state.preset = preset;
    for (std::size_t i = 0; i < texts.size() && i < 3; ++i) state.texts[i] = texts[i];
    return state;
}

// Stands in for the tuner page: it is the page of what it holds and hands every command to the
// display, as the page does with those it does not handle itself.
class TestPage : public CQMWindow, public CTunerPageLink {
public:
    explicit TestPage(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}
    CQMWindow* GetPage() override { return this; }
    CQMWindow* SendCommand(int id) override {
        sent.push_back(id);
        if (display) display->SendCommand(id);
        return this;
    }
    CTunerView* GetTunerDisplay() override { return display; }
    void EnableAddButton() override { ++addButtonEnables; }
    CTunerView* display = nullptr;
    std::vector<int> sent;
    int addButtonEnables = 0;
};

// The controller's side of a tuner zone, shared with its responders: they may still run while
// the fixture is torn down.
struct TunerController {
    std::mutex m_mutex;
    TunerState m_state;

    qmtest::WireRecord Info(std::int16_t sender, std::int16_t messageId) const {
        return zonerecords::TunerInfo(sender, m_state.band, m_state.frequency, m_state.preset, m_state.texts[0],
                                      m_state.texts[1], m_state.texts[2], messageId);
    }
    qmtest::WireRecord PresetList(std::int16_t sender) {
        std::lock_guard<std::mutex> lock(m_mutex);
        CQMMSG reply(sender, 4581);
        reply.PutInt(static_cast<std::int32_t>(m_state.presets.size()));
        for (const TunerState::Preset& p : m_state.presets) {
            reply.PutInt(p.id);
            reply.PutString(CQMString(p.name.c_str()));
            reply.PutString(CQMString(p.icon.c_str()));
            reply.PutInt(0);
            reply.PutInt(0);
        }
        return qmtest::WireRecord::From(reply);
    }
    std::vector<qmtest::WireRecord> Rename(const qmtest::WireRecord& request) {
        CQMMSG record(request.senderId, request.messageId);
        record.PutData(request.data.data(), static_cast<int>(request.data.size()));
        record.ResetRead();
        std::int32_t id = 0, satellite = 0, word = 0;
        CQMString name;
        if (!record.GetInt(&id) || !record.GetInt(&satellite) || !record.GetInt(&word) || !record.GetString(name))
            return {};
        name.ConvertTochar();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (TunerState::Preset& p : m_state.presets)
            if (p.id == id) p.name = static_cast<const char*>(name);
        return {};
    }
    std::vector<qmtest::WireRecord> Delete(const qmtest::WireRecord& request) {
        const Ints values = IntsOf(request);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!values.empty())
            std::erase_if(m_state.presets, [&](const TunerState::Preset& p) { return p.id == values[0]; });
        return {};
    }
};

// A tuner zone of the fake controller: it answers the zone's state and tuner information from
// the state the test sets, and keeps the zone's favourites (4580-4590, 4606) as the controller
// does: a rename, a delete or a store changes the list the next 4580 gets.
class TunerTest : public zonetest::ZoneTest {
protected:
    void SetUp() override {
        zonetest::ZoneTest::SetUp();
        LoadFont();
        g_pImageService = &faces;
        g_pIconCache = &icons;
        MakeHost(800, 480);
        page = new TestPage(host.get(), {0, 0, 800, 480});
        host->AddChild(page);
        host->currentPage = page;
        auto tuner = m_pTuner;
        controller.OnRequest(4078, [tuner](const qmtest::WireRecord& request) {
            std::lock_guard<std::mutex> lock(tuner->m_mutex);
            return std::vector<qmtest::WireRecord>{
                zonerecords::ZoneState(request.senderId, zonetest::kTunerSource, tuner->m_state.word, 0)};
        });
        controller.OnRequest(4326, [tuner](const qmtest::WireRecord& request) {
            std::lock_guard<std::mutex> lock(tuner->m_mutex);
            return std::vector<qmtest::WireRecord>{tuner->Info(request.senderId, 4327)};
        });
        controller.OnRequest(4580, [tuner](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{tuner->PresetList(request.senderId)};
        });
        controller.OnRequest(4584, [tuner](const qmtest::WireRecord& request) { return tuner->Rename(request); });
        controller.OnRequest(4586, [tuner](const qmtest::WireRecord& request) { return tuner->Delete(request); });
    }
    void TearDown() override {
        if (page) {
            host->RemoveChild(page);
            delete page;
            page = nullptr;
        }
        zonetest::ZoneTest::TearDown();
        g_pImageService = nullptr;
        g_pIconCache = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    // The icon library answers every icon, without a picture, so that nothing waits for one.
    void AnswerIconsWithoutPictures() {
        controller.OnRequest(CIcon::kMsgIconRequest, [](const qmtest::WireRecord& r) {
            return std::vector<qmtest::WireRecord>{zonerecords::Ints(r.senderId, CIcon::kMsgIcon, {0x7fff})};
        });
    }
    void SetState(const TunerState& state) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state = state;
    }
    TunerState State() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_state;
    }

    // The zone on its tuner source, with the controller's first tuner state taken in.
    CAudioZoneData* MakeTunerZone(const TunerState& state) {
        SetState(state);
        zone = std::make_unique<CAudioZoneData>(zonetest::kZone, CQMString("Kitchen"), 32767, 0x30001);
        zone->AddSource(zonetest::kTunerSource, state.word, CQMString("Radio"), CQMString("radio.png"));
        EXPECT_TRUE(PumpUntil([&] {
            return zone->GetSourceWord() == state.word && zone->GetTunerBand() == state.band &&
                   zone->GetTunerFrequency() == state.frequency;
        }));
        zone->AddSink(&listener);
        return zone.get();
    }
    // The window taken off the page and deleted.
    template <typename Window>
    void Unplace(Window*& window) {
        if (!window) return;
        if (static_cast<CQMWindow*>(page->display) == static_cast<CQMWindow*>(window)) page->display = nullptr;
        page->RemoveChild(window);
        delete window;
        window = nullptr;
    }
    void DropZone() {
        if (zone) zone->RemoveSink(&listener);
        zone.reset();
    }
    // The controller pushes a new tuner state; it has reached the zone's listeners on return.
    void PushTuner(std::int32_t band, std::int32_t frequency, std::vector<std::string> texts = {"", "", ""},
                   std::int32_t preset = 0) {
        qmtest::WireRecord push;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_state.band = band;
            m_state.frequency = frequency;
            m_state.preset = preset;
            for (std::size_t i = 0; i < 3; ++i) m_state.texts[i] = texts[i];
            push = m_pTuner->Info(0, 4002);
        }
        Deliver(push);
    }
    // The arguments of the records of that id sent since the mark, once a fence has come behind them.
    std::vector<Ints> SentInts(std::int16_t messageId, std::size_t from) {
        const std::size_t fenceMark = Mark();
        CQMMSG fence(0, 4780);
        server.Send(&fence);
        EXPECT_TRUE(Arrived(4780, fenceMark));
        std::vector<Ints> sent;
        for (const qmtest::WireRecord& r : Sent(messageId, from)) sent.push_back(IntsOf(r));
        return sent;
    }
    std::vector<Ints> ZoneCommands(std::size_t from) { return SentInts(4445, from); }
    void Command(int id) { page->SendCommand(id); }
    static void Tap(CQMWindow* w) {
        const int x = w->ToScreenX(0) + w->GetWidth() / 2, y = w->ToScreenY(0) + w->GetHeight() / 2;
        w->OnPenDown(x, y, 0);
        w->OnPenUp(x, y, 0);
    }

    static std::string Str(CQMString text) {
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }
    // The pixels of a screen rectangle in this colour.
    int CountColour(const CQMRect& rect, COLORREF colour) {
        const std::uint16_t pixel = ToRGB565(colour);
        int n = 0;
        for (int y = rect.y; y <= rect.Bottom(); ++y)
            for (int x = rect.x; x <= rect.Right(); ++x) n += ScreenAt(x, y) == pixel;
        return n;
    }

    TestPage* page = nullptr;
    CFontServer fonts;
    CDIBServer faces;
    CIconCache icons;

private:
    void LoadFont() {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{kFontSize, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c : std::u16string(u"0123456789.-_ kHzAMF"))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, kFontSize, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }

    std::shared_ptr<TunerController> m_pTuner = std::make_shared<TunerController>();
    std::mutex& m_mutex = m_pTuner->m_mutex;
    TunerState& m_state = m_pTuner->m_state;
};

}  // namespace tunertest
