#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "brevant/core/controldef.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/controls/mediacontrols.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "common/queryitem.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/layoutrecords.h"
#include "tests/support/zonerecords.h"

namespace layouttest {

using Ints = std::vector<std::int32_t>;
using layoutrecords::Definition;

inline constexpr int kFontSize = 16;  // every glyph 8 pixels wide, solid
inline constexpr std::int16_t kFence = 4780;

inline Ints IntsOf(const qmtest::WireRecord& record) { return qmtest::Int32s(record); }

// A logged-in panel of 800 x 480 whose controller keeps the objects of layout controls: mode
// option names (4123), level lists (4119), toggle states (4624) and settings layouts (4618),
// each answered from what the test set. The reply cache is on, as in the program.
class LayoutTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        hosttest::HostTest::SetUp();
        LogInToController();
        server.Pump(0);
        LoadFont();
        g_pImageService = &faces;
        MakeHost(800, 480);
        RegisterMediaControls();
        QueryListCreate();
        fenceSink.NewID();
        server.AddSink(&fenceSink);
        controller.OnRequest(4123, [this](const qmtest::WireRecord& r) { return Answer(r, &LayoutTest::Options); });
        controller.OnRequest(4119, [this](const qmtest::WireRecord& r) { return Answer(r, &LayoutTest::Levels); });
        controller.OnRequest(4624, [this](const qmtest::WireRecord& r) { return Answer(r, &LayoutTest::Toggle); });
        controller.OnRequest(4618, [this](const qmtest::WireRecord& r) { return Answer(r, &LayoutTest::Layout); });
    }
    void TearDown() override {
        if (host) host->DestroyChildren();
        server.RemoveSink(&fenceSink);
        QueryListDestroy();
        hosttest::HostTest::TearDown();
        g_pImageService = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    // What the controller answers; set before the control asks.
    void SetOptions(int id, int key, std::vector<std::string> names) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_options[{id, key}] = std::move(names);
    }
    void SetLevels(int id, std::vector<std::pair<int, int>> pairs) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_levels[id] = std::move(pairs);
    }
    void SetToggle(int id, int state) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_toggles[id] = state;
    }
    void SetLayout(int id, std::vector<layoutrecords::Page> pages) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_layouts[id] = std::move(pages);
    }

    // The definition as the factory gets it from a layout record of this panel's layout class.
    static CControlDef Read(const Definition& d) {
        CQMMSG record(0, 9644);
        layoutrecords::AppendDefinition(record, d, GetScreenLayoutType());
        record.ResetRead();
        CControlDef def;
        EXPECT_EQ(def.Read(&record, GetScreenLayoutType()), 1);
        return def;
    }
    // The control the factory makes of the definition, on the host at the rectangle.
    template <typename Control>
    Control* Make(const Definition& d, const CQMRect& rect, int context = 0, const CControlDefList* defs = nullptr) {
        const CControlDef def = Read(d);
        CQMWindow* made = CreateControl(nullptr, host.get(), rect, def, context, defs, 0);
        auto* control = dynamic_cast<Control*>(made);
        EXPECT_NE(control, nullptr);
        if (made) host->AddChild(made);
        return control;
    }
    void Drop(CQMWindow* window) {
        host->RemoveChild(window);
        delete window;
    }

    // Sends the record to the panel and returns once the panel has handled it.
    void Push(const qmtest::WireRecord& record) {
        controller.SendNow(record.Bytes());
        Fence();
    }
    // Broadcasts reach the fence's sink too: only its own fences count.
    void Fence() {
        const auto fences = [this] { return std::count(fenceSink.messages.begin(), fenceSink.messages.end(), kFence); };
        const auto seen = fences();
        controller.SendNow(zonerecords::Ints(fenceSink.ID(), kFence, {}).Bytes());
        EXPECT_TRUE(PumpUntil([&] { return fences() > seen; }));
    }
    std::size_t Mark() { return controller.Received().size(); }
    // The records of the id sent since the mark, once a fence record has come behind them.
    std::vector<qmtest::WireRecord> Sent(std::int16_t messageId, std::size_t from) {
        const std::size_t fenceMark = Mark();
        CQMMSG fence(0, kFence);
        server.Send(&fence);
        EXPECT_TRUE(PumpUntil([&] {
            const std::vector<qmtest::WireRecord> all = controller.Received();
            for (std::size_t i = fenceMark; i < all.size(); ++i)
                if (all[i].messageId == kFence) return true;
            return false;
        }));
        std::vector<qmtest::WireRecord> found;
        const std::vector<qmtest::WireRecord> all = controller.Received();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].messageId == messageId) found.push_back(all[i]);
        return found;
    }
    std::vector<Ints> SentInts(std::int16_t messageId, std::size_t from) {
        std::vector<Ints> values;
        for (const qmtest::WireRecord& r : Sent(messageId, from)) values.push_back(IntsOf(r));
        return values;
    }

    static void PenDown(CQMWindow* w) { w->OnPenDown(CentreX(w), CentreY(w), 0); }
    static void PenUp(CQMWindow* w) { w->OnPenUp(CentreX(w), CentreY(w), 0); }
    static void Tap(CQMWindow* w) {
        PenDown(w);
        PenUp(w);
    }
    static int CentreX(CQMWindow* w) { return w->ToScreenX(0) + w->GetWidth() / 2; }
    static int CentreY(CQMWindow* w) { return w->ToScreenY(0) + w->GetHeight() / 2; }
    static std::string Str(CQMString text) {
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }
    // The screen's pixels of a rectangle, row by row.
    std::vector<std::uint16_t> Pixels(const CQMRect& r) {
        std::vector<std::uint16_t> pixels;
        for (int y = r.y; y <= r.Bottom(); ++y)
            for (int x = r.x; x <= r.Right(); ++x) pixels.push_back(ScreenAt(x, y));
        return pixels;
    }
    int CountColour(const CQMRect& r, COLORREF colour) {
        int n = 0;
        for (std::uint16_t p : Pixels(r)) n += p == ToRGB565(colour);
        return n;
    }

    CFontServer fonts;
    CDIBServer faces;
    servertest::RecordingSink fenceSink;

private:
    using Reply = qmtest::WireRecord (LayoutTest::*)(const qmtest::WireRecord&, const Ints&);
    std::vector<qmtest::WireRecord> Answer(const qmtest::WireRecord& request, Reply reply) {
        std::lock_guard<std::mutex> lock(m_mutex);
        qmtest::WireRecord answer = (this->*reply)(request, IntsOf(request));
        if (answer.messageId == 0) return {};
        return {answer};
    }
    qmtest::WireRecord Options(const qmtest::WireRecord& r, const Ints& v) {
        const auto found = m_options.find({v.at(0), v.at(1)});
        if (found == m_options.end()) return {};
        CQMMSG reply(r.senderId, 4124);
        for (std::int32_t i : {v[0], v[1], static_cast<std::int32_t>(found->second.size())}) reply.PutInt(i);
        for (const std::string& name : found->second) reply.PutString(CQMString(name.c_str()));
        return qmtest::WireRecord::From(reply);
    }
    qmtest::WireRecord Levels(const qmtest::WireRecord& r, const Ints& v) {
        // Every object has levels, if none the test asked for.
        const std::vector<std::pair<int, int>>& pairs = m_levels[v.at(0)];
        Ints values{v[0], static_cast<std::int32_t>(pairs.size())};
        for (const auto& [key, value] : pairs) values.insert(values.end(), {key, value});
        return zonerecords::Ints(r.senderId, 4120, values);
    }
    qmtest::WireRecord Toggle(const qmtest::WireRecord& r, const Ints& v) {
        const auto found = m_toggles.find(v.at(0));
        if (found == m_toggles.end()) return {};
        return zonerecords::Ints(r.senderId, 4625, {v[0], found->second});
    }
    qmtest::WireRecord Layout(const qmtest::WireRecord& r, const Ints& v) {
        const auto found = m_layouts.find(v.at(0));
        if (found == m_layouts.end()) return {};
        return layoutrecords::SettingsLayout(r.senderId, found->second, v.at(1));
    }

    void LoadFont() {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{kFontSize, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c = u' '; c < 127; ++c) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 8, kFontSize, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }

    std::mutex m_mutex;
    std::map<std::pair<int, int>, std::vector<std::string>> m_options;
    std::map<int, std::vector<std::pair<int, int>>> m_levels;
    std::map<int, int> m_toggles;
    std::map<int, std::vector<layoutrecords::Page>> m_layouts;
};

}  // namespace layouttest
