// A Blu-ray changer's film library, the whole road through real processes: our gateway with a
// house holding the changer on its simulator program's line, the changer holding discs of two
// genres, and on the panel's side a movie page's records, sent as the page's disc functions send
// them, on a connection of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/media/movies/discunit.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

std::string Narrow(CQMString text) { return static_cast<const char*>(text); }

// The records a page's sink receives, whole, in order.
class RecordSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { records.emplace_back(*record); }
    // The newest record of that id, or null.
    CQMMSG* Last(std::int16_t id) {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->MessageID() == id) {
                it->ResetRead();
                return &*it;
            }
        return nullptr;
    }
    int Count(std::int16_t id) const {
        return static_cast<int>(std::count_if(records.begin(), records.end(), [id](const CQMMSG& r) { return r.MessageID() == id; }));
    }
    std::vector<CQMMSG> records;
};

struct Title {
    int id = 0;
    std::string name;
};

class DiscRoad : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(
            root, "sony7000", QM_SONY7000_SIMULATOR,
            std::vector<std::string>{"--device", "2", "--disc", "1:Action:Heat", "--disc", "2:Action:Ronin", "--disc",
                                     "3:Comedy:Airplane"});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "components": [ { "name": "Film library", "type": 18017, "address": 2, "serial": { "port": "COM1" } } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
        panel.AddSink(&page);
        panel.AddSink(&cover);
    }
    void TearDown() override {
        panel.RemoveSink(&cover);
        panel.RemoveSink(&page);
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }

    bool PumpUntil(const std::function<bool()>& done, int ceilingMs = 30000) { return qmtest::PumpUntil(panel, done, ceilingMs); }

    // The genre names of the newest 4701.
    std::vector<std::string> Genres() {
        std::vector<std::string> names;
        CQMMSG* reply = page.Last(4701);
        std::int32_t unitId = 0, count = 0;
        if (!reply || !reply->GetInt(&unitId) || !reply->GetInt(&count)) return names;
        for (int i = 0; i < count; ++i) names.push_back(Narrow(reply->GetString()));
        return names;
    }
    // Asks for the genres until they name the changer's discs' genres, as the page asks again on 4015.
    bool GenresHold(const std::string& genre) {
        int polls = 0;
        return PumpUntil([&] {
            if (polls++ % 100 == 0) RequestDiscGenres(&page, unit);
            const auto names = Genres();
            return std::find(names.begin(), names.end(), genre) != names.end();
        });
    }
    int GenreIndex(const std::string& genre) {
        const auto names = Genres();
        return static_cast<int>(std::find(names.begin(), names.end(), genre) - names.begin());
    }
    std::vector<Title> Titles(int genre) {
        const int before = page.Count(4691);
        SendDiscCommand(&page, unit, genre);
        std::vector<Title> titles;
        if (!PumpUntil([&] { return page.Count(4691) > before; })) return titles;
        CQMMSG* reply = page.Last(4691);
        std::int32_t unitId = 0, count = 0, id = 0, type = 0;
        reply->GetInt(&unitId);
        reply->GetInt(&count);
        for (int i = 0; i < count && reply->GetInt(&id) && reply->GetInt(&type); ++i) titles.push_back({id, Narrow(reply->GetString())});
        return titles;
    }
    // The JPEG bytes of the cover's newest 11000.
    std::vector<std::uint8_t> CoverFor(int titleId, int genre) {
        const int before = cover.Count(11000);
        SendInts(cover.ID(), 4117, {cover.ID(), 160, 120, unit, titleId, genre});
        if (!PumpUntil([&] { return cover.Count(11000) > before; })) return {};
        CQMMSG* reply = cover.Last(11000);
        return std::vector<std::uint8_t>(reply->Data() + 8, reply->Data() + reply->DataSize());
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_SONY_PLUGIN, "sonydrv.so"}}};
    CQMServer panel;
    RecordSink page, cover;
    // The changer is the house's one component.
    int unit = 1;
};

TEST_F(DiscRoad, ThePageReadsGenresAndTitlesPlaysOneAndGetsItsCovers) {
    SubscribeDiscUnit(&page, unit);
    ASSERT_TRUE(GenresHold("Comedy")) << gateway.Trace() << simulator->Output();
    ASSERT_EQ(Genres().front(), "All Movies");
    const int action = GenreIndex("Action");
    const std::vector<Title> titles = Titles(action);
    ASSERT_EQ(titles.size(), 2u);
    const auto ronin = std::find_if(titles.begin(), titles.end(), [](const Title& t) { return t.name == "Ronin"; });
    ASSERT_NE(ronin, titles.end());

    // Playing Ronin selects its disc, 2, and the changer's play report comes back pushed.
    SendDiscSelect(&page, unit, action, ronin->id);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Output().find(" 4A 00 02 ") != std::string::npos; })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] {
        CQMMSG* status = page.Last(4693);
        std::int32_t unitId = 0, state = 0, count = 0, playing = -1;
        return status && status->GetInt(&unitId) && status->GetInt(&state) && status->GetInt(&count) && status->GetInt(&playing) &&
               state == 1002 && count == 1 && playing == ronin->id;
    })) << gateway.Trace();

    // Ronin's cover file comes back byte for byte; Heat, without one, gets a black picture of the asked size.
    const std::vector<std::uint8_t> jpeg = MakeJpeg(160, 120, [](int x, int) { return Rgb8{x, 40, 200}; });
    root.WriteFile("COVERART/" + std::to_string(unit) + "-2.jpg", std::string(jpeg.begin(), jpeg.end()));
    EXPECT_EQ(CoverFor(ronin->id, action), jpeg);
    const auto heat = std::find_if(titles.begin(), titles.end(), [](const Title& t) { return t.name == "Heat"; });
    ASSERT_NE(heat, titles.end());
    int width = 0, height = 0;
    const std::vector<std::uint16_t> black = ReferenceDecode(CoverFor(heat->id, action), 1, width, height);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    EXPECT_TRUE(!black.empty() && std::all_of(black.begin(), black.end(), [](std::uint16_t p) { return p == 0; }));

    // A disc the changer newly reports tells the page to ask again.
    const int notices = page.Count(4015);
    ASSERT_TRUE(simulator->Remote("disc 5 Comedy:Brazil"));
    EXPECT_TRUE(PumpUntil([&] { return page.Count(4015) > notices; })) << gateway.Trace();
    EXPECT_TRUE(GenresHold("Comedy"));
    const auto comedy = Titles(GenreIndex("Comedy"));
    EXPECT_TRUE(std::any_of(comedy.begin(), comedy.end(), [](const Title& t) { return t.name == "Brazil"; }));
}

TEST_F(DiscRoad, BadRecordsAreTracedAndACoverRequestAlwaysAnswered) {
    SendDiscCommand(&page, 999, 0);
    SendDiscCommand(&page, unit, 77);
    SendInts(page.ID(), 4694, {unit});
    SendInts(cover.ID(), 4117, {cover.ID(), 160, 120, unit, 350, 1});
    SendInts(cover.ID(), 4117, {cover.ID(), 160});
    EXPECT_TRUE(PumpUntil([&] { return cover.Count(11000) == 2; }));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(cover.records[static_cast<std::size_t>(i)].DataSize(), 8);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("names no disc player") && gateway.Traced("cut short"); }))
        << gateway.Trace();
    // The gateway still answers.
    RequestDiscInfo(&page, unit);
    EXPECT_TRUE(PumpUntil([&] { return page.Count(4693) > 0; }));
    EXPECT_EQ(page.Count(4691), 0);
}

// The cover cells the film library draws right of its genres: each cover writes its title in white
// across its top, so each is a run of columns with bright pixels; an empty list writes one text.
struct CoverCell {
    int x, y;  // the middle of the title
};
std::vector<CoverCell> CoverCells(const RgbImage& image) {
    constexpr int kLeft = 230, kRight = 770, kTop = 320, kBottom = 590, kGap = 12;
    std::vector<CoverCell> cells;
    int runStart = -1, lastLit = -100, top = 0;
    for (int x = kLeft; x < kRight; ++x) {
        int litY = -1;
        for (int y = kTop; y < kBottom && litY < 0; ++y) {
            const auto p = image.At(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) litY = y;
        }
        if (litY < 0) continue;
        if (x - lastLit > kGap) {
            if (runStart >= 0) cells.push_back({(runStart + lastLit) / 2, top});
            runStart = x;
            top = litY;
        }
        lastLit = x;
    }
    if (runStart >= 0) cells.push_back({(runStart + lastLit) / 2, top});
    return cells;
}

// The panel program on the gateway's own home layout: the film library shows the changer's genres
// and its titles as covers; a cover's popup plays its disc.
TEST_F(DiscRoad, TheHomePagesFilmLibraryShowsTheCoversAndACoversPopupPlaysIt) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "films");
    RgbImage image;
    // "All Movies" first: Airplane, Heat and Ronin, by name.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return program.Shot(image) && CoverCells(image).size() == 3; }, 30000))
        << program.KeepShot("films") << gateway.Trace();
    const CoverCell ronin = CoverCells(image).back();
    const RgbImage library = image;

    // The cover opens its popup ("Play Movie" over the cover), and the popup plays Ronin's disc, 2.
    // The popup zooms out of the cover: its button is touched once the screen holds still, and
    // again if a busy panel let the touch go by.
    ASSERT_TRUE(program.Tap(ronin.x, ronin.y + 30));
    program.Settled([&](const RgbImage& now) { return now.rgb != library.rgb; }, 1000);
    const auto played = [&] { return simulator->Output().find(" 4A 00 02 ") != std::string::npos; };
    for (int attempt = 0; attempt < 3 && !played(); ++attempt) {
        ASSERT_TRUE(program.Tap(ronin.x, 430));
        qmtest::WaitUntil(played, 5000);
    }
    EXPECT_TRUE(played()) << simulator->Output() << program.KeepShot("films-popup");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
