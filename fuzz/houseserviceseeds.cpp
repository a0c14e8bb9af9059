// The controller's own services as a panel uses them: the clock, the house modes listed, asked and
// set (also to a mode the house lacks), icons and pictures by name (also names that leave the
// folder), the weather and its icons, the histories, a client that goes; picture files of each kind for the header
// reader; and weather reports for the source's reader.
#include "brevant/graphics/tests/gifmaker.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kClock, kAskMode, kSelectMode, kModeList, kIcon, kPicture, kNamedPicture, kWeather, kDayIcon, kPresentIcon,
    kMonth, kNote, kStore, kBrowser, kFavourites, kFavourite, kStatus, kPageReport, kAssertion, kTrace,
    kSecurityHistory, kPoolHistory, kChemistryHistory, kIrrigationHistory, kClimateHistory, kClimateSummary
};

void AddRecord(std::vector<std::uint8_t>& seed, Pick pick, const std::vector<std::uint8_t>& data) {
    seed.push_back(static_cast<std::uint8_t>(1 + data.size()));
    seed.push_back(pick);
    seed.insert(seed.end(), data.begin(), data.end());
}

std::vector<std::uint8_t> Int(std::int32_t value) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return bytes;
}

// A record text: its byte count, then the 8-bit characters padded to four.
std::vector<std::uint8_t> Text(const std::string& text) {
    std::vector<std::uint8_t> bytes = Int(static_cast<std::int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    while (bytes.size() % 4) bytes.push_back(0);
    return bytes;
}

// A record time: eight 16-bit values (year, month, day of week, day, hour, minute, second, ms).
std::vector<std::uint8_t> Time(int year, int month, int day) {
    std::vector<std::uint8_t> bytes;
    for (int value : {year, month, 0, day, 12, 0, 0, 0}) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    return bytes;
}

std::vector<std::uint8_t> Joined(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> bytes;
    for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

}  // namespace

void WriteHouseServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddRecord(seed, kClock, {});
    AddRecord(seed, kModeList, {});
    AddRecord(seed, kAskMode, {});
    AddRecord(seed, kSelectMode, Int(2));
    AddRecord(seed, kSelectMode, Int(9));
    AddRecord(seed, kSelectMode, {});
    AddRecord(seed, kIcon, Text("MAIN\\I_HOME"));
    AddRecord(seed, kIcon, Text("..\\..\\house.json"));
    AddRecord(seed, kPicture, Text("DVD"));
    AddRecord(seed, kNamedPicture, Text("dvd.gif"));
    AddRecord(seed, kWeather, {});
    std::vector<std::uint8_t> day = Int(0);
    for (std::int32_t size : {80, 80}) {
        const std::vector<std::uint8_t> bytes = Int(size);
        day.insert(day.end(), bytes.begin(), bytes.end());
    }
    AddRecord(seed, kDayIcon, day);
    AddRecord(seed, kDayIcon, Int(-3));
    AddRecord(seed, kPresentIcon, {});
    // A note of one line of two points on the 21st, read back and cleared, with the month watched.
    AddRecord(seed, kMonth, Time(2026, 12, 1));
    AddRecord(seed, kStore, Joined({Time(2026, 12, 21), Int(1), Int(2), {10, 0, 20, 0, 30, 0, 40, 0}}));
    AddRecord(seed, kNote, Time(2026, 12, 21));
    AddRecord(seed, kStore, Joined({Time(2026, 12, 21), Int(0)}));
    AddRecord(seed, kMonth, Time(2026, 13, 1));
    AddRecord(seed, kFavourites, {});
    AddRecord(seed, kFavourite, Text("favorites.html"));
    AddRecord(seed, kBrowser, Joined({Int(1), Int(12), Int(369)}));
    AddRecord(seed, kStatus, Joined({Int(1 << 20), Int(100), Int(-60)}));
    AddRecord(seed, kPageReport, Joined({Int(14), Int(-1)}));
    AddRecord(seed, kAssertion, Text("qmwindow(line 12: 5.5 Build 115.0 Rel)"));
    AddRecord(seed, kTrace, Text("WARNING:GCU SLOW1 %s %n"));
    // Histories: a thermostat the house lacks, a span that ends before it starts, one cut short.
    AddRecord(seed, kClimateHistory, Joined({Int(7), Time(2026, 12, 1), Time(2026, 12, 21), Int(40)}));
    AddRecord(seed, kClimateSummary, Joined({Int(7), Time(2026, 12, 21), Time(2026, 12, 1), Int(40)}));
    AddRecord(seed, kClimateHistory, Int(7));
    AddRecord(seed, kIrrigationHistory, Joined({Int(-1), Time(2026, 12, 1), Time(2026, 12, 21)}));
    seed.push_back(1);
    seed.push_back(0xFF);
    AddRecord(seed, kAskMode, {});
    WriteSeed(root, "houseservices", "panel", seed);

    PngMaker png;
    png.width = 3, png.height = 2, png.rows = {std::vector<std::uint8_t>(9, 0x40), std::vector<std::uint8_t>(9, 0x80)};
    WriteSeed(root, "imageheader", "png", png.Make());
    WriteSeed(root, "imageheader", "jpeg", MakeJpeg(16, 8, [](int x, int y) { return Rgb8{x * 16, y * 32, 128}; }));
    GifMaker gif;
    gif.globalPalette = {0, 0, 0, 255, 255, 255};
    GifImage image;
    image.width = 2, image.height = 2, image.minCodeSize = 2, image.indices = {0, 1, 1, 0};
    gif.images.push_back(image);
    WriteSeed(root, "imageheader", "gif", gif.Make());

    WriteSeed(root, "weathersource", "report", std::string(R"({ "units": "F", "location": "Lakeside", "time": "2026-12-17T07:00",
  "current": { "condition": "Partly cloudy", "icon": "partly-cloudy", "temperature": 41, "humidity": 65, "wind": "NW 8 mph",
               "pressure": 1016.2, "dewPoint": 30, "windChill": 37, "visibility": 10 },
  "forecast": [ { "date": "2026-12-17", "high": 45, "low": 31, "condition": "Rain", "icon": "rain", "caption": "60%" } ] })"));
    WriteSeed(root, "weathersource", "celsius", std::string(R"({ "units": "C", "current": { "temperature": -3.5 }, "forecast": [] })"));
}
