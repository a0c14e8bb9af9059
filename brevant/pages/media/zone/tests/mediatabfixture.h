#pragma once
// The media tab in a real frame: a panel logged in to the fake controller whose tab list names
// the media tab, the zone list the test describes, the zones' standing answers and the icon
// cache serving one red icon for every name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/core/hardwarekeys.h"
#include "brevant/frame/tabitem.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "brevant/ui/tests/iconfixture.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "tests/support/keydriver.h"
#include "tests/support/pagefixture.h"
#include "tests/support/zonerecords.h"

namespace mediatest {

using Ints = std::vector<std::int32_t>;
using qmtest::WireRecord;

struct Source {
    std::int32_t id;
    std::int32_t word;
    std::string name;
    std::string icon;
};
struct SourceGroup {
    std::string name;
    std::vector<Source> sources;
};
struct ZoneDesc {
    std::int32_t id;
    std::string name;
    std::int32_t packed = 0x10000;  // volume control, TV 1
    std::vector<SourceGroup> groups;
    std::int32_t options = 32767;  // no settings layout
};

// The zone description after an entry's kind and value.
inline void PutZone(CQMMSG& m, const ZoneDesc& z) {
    m.PutString(CQMString(z.name.c_str()));
    m.PutInt(z.options);
    m.PutInt(z.packed);
    m.PutInt(static_cast<std::int32_t>(z.groups.size()));
    for (const SourceGroup& g : z.groups) {
        m.PutString(CQMString(g.name.c_str()));
        m.PutInt(static_cast<std::int32_t>(g.sources.size()));
        for (const Source& s : g.sources) {
            m.PutInt(s.id);
            m.PutInt(s.word);
            m.PutString(CQMString(s.name.c_str()));
            m.PutString(CQMString(s.icon.c_str()));
        }
    }
}
inline void PutZoneEntry(CQMMSG& m, const ZoneDesc& z) {
    m.PutInt(CMediaTab::kZoneEntry);
    m.PutInt(z.id);
    PutZone(m, z);
}
// A group entry announcing count sub-entries; the zones follow as its sub-entries.
inline void PutGroupEntry(CQMMSG& m, std::int32_t id, const std::string& name, std::int32_t flags, std::int32_t count,
                          const std::vector<ZoneDesc>& zones) {
    m.PutInt(CMediaTab::kGroupEntry);
    m.PutInt(id);
    m.PutString(CQMString(name.c_str()));
    m.PutInt(flags);
    m.PutInt(count);
    for (const ZoneDesc& z : zones) PutZoneEntry(m, z);
}

inline constexpr std::int32_t kPlaying = 7;  // the source the controller's zones play
inline constexpr int kKitchen = 3, kBed = 4, kBath = 5;
inline const Source kMusic{kPlaying, 3000, "Music", "music.png"};

// Kitchen (playing, own zone) with two source groups, then the group "Upstairs" shown as rows:
// Bed (its sources hold nothing the controller plays: off) and Bath (playing); then an entry
// of a kind nobody knows.
inline CQMMSG House(std::int16_t sender, std::int32_t ownZone = kKitchen) {
    CQMMSG m(sender, 4071);
    for (std::int32_t v : {0, ownZone, 0, 3}) m.PutInt(v);
    PutZoneEntry(m, {kKitchen, "Kitchen", 0x10000, {{"Players", {kMusic, {8, 3001, "Stream", ""}}},
                                                   {"Tuners", {{9, 3100, "Radio", "radio.png"}}}}});
    PutGroupEntry(m, 50, "Upstairs", CMainTabGroup::kVerticalView, 2,
                  {{kBed, "Bed", 0x10000, {{"Players", {{11, 3000, "Disc", "disc.png"}}}}},
                   {kBath, "Bath", 0x10000, {{"Players", {kMusic}}}}});
    m.PutInt(0x99);
    m.PutInt(1);
    return m;
}

inline constexpr int kZoneKey = 2, kVolumeDownKey = 5, kVolumeUpKey = 6;

class MediaTabTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        g_pIconCache = &icons;
        controller.OnRequest(CIcon::kMsgIconRequest, [](const WireRecord& request) {
            return std::vector<WireRecord>{icontest::IconReply(request.senderId, CIcon::kFormatPng, icontest::RedPng(8, 8))};
        });
        RegisterMediaTab();
        controller.OnRequest(4460, [](const WireRecord& request) {
            CQMMSG reply(request.senderId, 4461);
            for (std::int32_t v : {1, 2, 3, 0x05, 5, 6}) reply.PutInt(v);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
        controller.OnRequest(4070, [this](const WireRecord& request) {
            CQMMSG reply = zoneList(request.senderId);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }
    void TearDown() override {
        RegisterTabClass(CMediaTab::kKind, nullptr);
        PageTest::TearDown();
        g_pIconCache = nullptr;
        CAudioZoneData::SetLibraryViewMask(0x1F);
    }
    // The frame of Home and Media; every zone has its first answers.
    CMediaTab* MakeMediaWnd() {
        MakePageWnd({{0, "Home"}, {6, "Media"}});
        // The theme comes with the link and has the panel build its frame once more a while
        // later: the tests start with the frame that stays.
        EXPECT_TRUE(PumpUntil([this] { return (theme.GetState() & CTheme::kStateParsed) != 0; }));
        for (int t = 0; t < 4 * static_cast<int>(CMainWnd::kRebuildDelayMs) && (wnd->IsRebuildRequested() || wnd->IsFrameRebuildDue()); t += 100)
            Idle(100);
        EXPECT_FALSE(wnd->IsRebuildRequested() || wnd->IsFrameRebuildDue());
        bar = wnd->GetTopBar();
        tab = dynamic_cast<CMediaTab*>(bar->FindTab(CMediaTab::kType));
        EXPECT_NE(tab, nullptr);
        if (!tab) return nullptr;
        for (int i = 0; i < tab->GetZoneCount(); ++i) {
            CAudioZoneData* zone = tab->GetZone(i);
            EXPECT_TRUE(PumpUntil([zone] { return zone->GetVolumeMode() == 3; })) << zone->GetZoneID();
        }
        Fence();
        return tab;
    }
    // Everything the controller sent before has been handled: the answer to a request made now
    // comes behind it.
    void Fence() {
        CQMQuery query;
        CQMMSG* reply = nullptr;
        EXPECT_TRUE(query.AskReply(&reply, 4460, {}));
    }
    CAudioZoneData* Zone(int id) const { return tab->GetZone(tab->GetZoneIndex(id)); }
    CTabItem* ItemOf(int id) const {
        for (int i = 0; i < tab->GetItemCount(); ++i)
            if (tab->GetItem(i)->GetKey() == id) return tab->GetItem(i);
        return nullptr;
    }
    // Idle passes of 10 ms of the whole panel, as its main loop gives them.
    void Idle(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            wnd->OnIdle(0);
        }
    }
    std::size_t Mark() const { return controller.Received().size(); }
    // The records of the id that reached the controller after the mark, once count of them came.
    std::vector<Ints> SentAfter(std::size_t mark, std::int16_t id, std::size_t count = 1) {
        std::vector<Ints> found;
        PumpUntil([&] {
            found.clear();
            const std::vector<WireRecord> all = controller.Received();
            for (std::size_t i = mark; i < all.size(); ++i)
                if (all[i].messageId == id) found.push_back(qmtest::Int32s(all[i]));
            return found.size() >= count;
        });
        return found;
    }
    // Everything sent so far has reached the controller: a marker record behind it has.
    void Settle() {
        const std::size_t before = SentAfter(0, 1, 0).size();
        CQMMSG marker(0, 1);
        server.Send(&marker);
        EXPECT_EQ(SentAfter(0, 1, before + 1).size(), before + 1);
    }
    std::vector<Ints> SentSinceSettled(std::size_t mark, std::int16_t id) {
        Settle();
        return SentAfter(mark, id, 0);
    }

    // A pushed record for the zone's own sink.
    void PushTo(int zoneId, WireRecord record) {
        record.senderId = Zone(zoneId)->ID();
        controller.SendNow(qmtest::Frame({record}));
    }
    void SetVolume(int zoneId, int level, int mute = 0, int mode = 3) {
        PushTo(zoneId, zonerecords::Volume(0, level, mute, mode, 4005));
        CAudioZoneData* zone = Zone(zoneId);
        EXPECT_TRUE(PumpUntil([&] {
            return zone->GetVolumeLevel() == level && zone->GetMute() == mute && zone->GetVolumeMode() == mode;
        }));
    }

    CIconCache icons;
    std::function<CQMMSG(std::int16_t)> zoneList = [](std::int16_t sender) { return House(sender); };
    zonerecords::Zone state;
    zonerecords::ZoneResponder responder{controller, state};
    qmtest::KeyDriver keys;
    CMediaTab* tab = nullptr;
};

}  // namespace mediatest
