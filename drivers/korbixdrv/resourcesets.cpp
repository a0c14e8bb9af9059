// The bus layer's resource sets, which every keypad on the bus holds at the same addresses.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/stringlib.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/filesearch.h"
#include "platform/utf8.h"

namespace {

constexpr const char* kSource = "korbixi";
constexpr std::uint32_t kResourceRetryMs = 5000;
constexpr const char* kIcons = "C:\\QUILLMONT\\APPLET\\ICONS\\";
constexpr const char* kKeypadFolder = "C:\\QUILLMONT\\TABLET\\UKO";
// Places in the chain.
constexpr int kWeather = 0, kFonts = 1, kTransport = 2, kSystem = 3, kWeatherIcons = 4, kChannels = 5;
constexpr int kFirstClassSet = kTransport;

struct Box {
    int width, height;
};
// Each icon set's box by screen class.
constexpr Box kTransportBox[] = {{32, 24}, {48, 32}};
constexpr Box kSystemBox[] = {{32, 20}, {48, 28}};
constexpr Box kWeatherIconBox[] = {{26, 26}, {32, 32}};
constexpr Box kChannelBox[] = {{52, 26}, {64, 32}};
constexpr Box kWeatherBox = {88, 88};

struct NamedIcon {
    const char* chunk;
    const char* file;
};
constexpr NamedIcon kTransportIcons[] = {
    {"1", "PLAY"},     {"2", "STOP"},          {"3", "PAUSE"},      {"6", "UP"},         {"7", "DOWN"},   {"8", "FFWD"},
    {"4", "RIGHT"},    {"5", "LEFT"},          {"9", "RWD"},        {"10", "TRACK_FORWARD"}, {"11", "TRACK_BACK"},
    {"12", "RECORD"},  {"19", "LIST_PLUS"},    {"20", "LIST_MINUS"}, {"23", "RANDOM"},   {"24", "REPEAT"}, {"25", "HOME"},
    {"26", "REPLAY"},  {"27", "ADVANCE"},      {"21", "CHECK"},     {"14", "EJECT"},     {"13", "POWER"}, {"15", "UP"},
    {"16", "DOWN"},    {"17", "UP_DOWN"},      {"18", "LEFT_RIGHT"}};
constexpr const char* kMediaLibraryIcons[] = {"ARTIST", "ALBUM", "PLAYLIST", "GENRE", "RHAPSODY", "PANDORA", "SHOUTCAST", "TUNEIN"};
constexpr NamedIcon kSystemIcons[] = {{"MEDIA", "MAIN\\128PT\\SYS\\MEDIA"},
                                      {"LIGHTING", "MAIN\\128PT\\SYS\\LIGHTING"},
                                      {"SECURITY", "MAIN\\128PT\\SYS\\SECURITY"},
                                      {"HVAC", "MAIN\\128PT\\SYS\\CLIMATE"}};
constexpr const char* kZoneIcons[] = {"ZONE_ON", "ZONE_MUTE", "ZONE_OFF"};
constexpr int kFontSizes[] = {12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 50, 60, 70, 80};

struct FontFolder {
    int codePage;
    const char* format;
};
constexpr FontFolder kFontFolders[] = {{874, "%s\\THA\\FONT%d.BIN"},  {936, "%s\\CHI\\FONT%d.BIN"},  {1250, "%s\\EUR\\FONT%d.BIN"},
                                       {1251, "%s\\RUS\\FONT%d.BIN"}, {1252, "%s\\ENG\\FONT%d.BIN"}, {1253, "%s\\GRK\\FONT%d.BIN"},
                                       {1254, "%s\\TUR\\FONT%d.BIN"}, {1255, "%s\\HBR\\FONT%d.BIN"}, {1256, "%s\\ARB\\FONT%d.BIN"},
                                       {1257, "%s\\BAL\\FONT%d.BIN"}, {1258, "%s\\VIE\\FONT%d.BIN"}};

CQMString Text(const std::string& text) { return CQMString(text.c_str()); }

bool NameLess(const platform::FoundFile& a, const platform::FoundFile& b) {
    std::u16string x = a.name, y = b.name;
    for (char16_t& c : x) c = platform::ToUpper(c);
    for (char16_t& c : y) c = platform::ToUpper(c);
    return x < y;
}

}  // namespace

CQMString CKorbixI::FontPath(int size) {
    const CStringLib* strings = CStringLib::Instance();
    const int codePage = strings ? strings->GetCodePage() : CStringLib::kDefaultCodePage;
    for (const FontFolder& folder : kFontFolders) {
        if (folder.codePage != codePage) continue;
        char path[96];
        std::snprintf(path, sizeof path, folder.format, kKeypadFolder, size);
        return CQMString(path);
    }
    return CQMString("");
}

void CKorbixI::TakeResourceLock() {
    while (!m_resourceLock.QMLockSilent(kSource, __LINE__)) platform::Sleep(kResourceRetryMs);
}

CRV5ResourceFile* CKorbixI::ChainSet(int place, int screenClass, bool rebuild) {
    if (screenClass < 0 || screenClass >= kScreenClasses) return nullptr;
    const int kept = place < kFirstClassSet ? 0 : screenClass;
    const CRV5ResourceFile* before = place == kWeather ? nullptr : ChainSet(place - 1, screenClass, false);
    const CFlashBlock* base = before ? before->LastBlock() : nullptr;
    TakeResourceLock();
    std::unique_ptr<CRV5ResourceFile>& set = m_sets[place][kept];
    if (set && (!rebuild || set->IsValid())) {
        m_resourceLock.QMUnlock();
        return set.get();
    }
    if (set) set->Reset(base);
    else set = std::make_unique<CRV5ResourceFile>(base);
    FillSet(place, kept, *set);
    set->SetValid(1);
    // What lies behind this set in flash moves with it.
    for (int later = place + 1; later < kChainLength; ++later)
        for (int c = 0; c < kScreenClasses; ++c)
            if (m_sets[later][c] && (place < kFirstClassSet || c == kept)) m_sets[later][c]->SetValid(0);
    CRV5ResourceFile* built = set.get();
    m_resourceLock.QMUnlock();
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* keypad = dynamic_cast<CUKOQM*>(Client(i)); keypad && (place < kFirstClassSet || keypad->ScreenClass() == kept))
            keypad->InvalidateOwnSets();
    return built;
}

void CKorbixI::FillSet(int place, int screenClass, CRV5ResourceFile& set) {
    // Every picture of a folder, by name without case; folders and hidden names are passed over.
    const auto addFolder = [&](const std::string& folder, Box box, bool sixteen) {
        std::vector<platform::FoundFile> files = platform::FindFiles(platform::FromUtf8(folder + "\\*.PNG"));
        std::sort(files.begin(), files.end(), NameLess);
        for (const platform::FoundFile& file : files) {
            if (file.folder || file.name.empty() || file.name[0] == u'.') continue;
            const std::string path = folder + "\\" + platform::ToUtf8(file.name);
            Trace("Adding: %s", path.c_str());
            const CQMString name(file.name.c_str());
            if (sixteen) set.AddPNG16(name, Text(path), box.width, box.height, 0);
            else set.AddPNG(name, Text(path), box.width, box.height);
        }
    };
    const auto icon = [](const std::string& file) { return Text(kIcons + file + ".PNG"); };
    switch (place) {
        case kWeather:
            addFolder(std::string(kIcons) + "WEATHER", kWeatherBox, true);
            break;
        case kFonts:
            for (const int size : kFontSizes) set.AddFont(Text(std::to_string(size)), FontPath(size));
            break;
        case kTransport: {
            const Box box = kTransportBox[screenClass];
            for (const NamedIcon& named : kTransportIcons)
                set.AddPNG(CQMString(named.chunk), icon(std::string("MAIN\\96PT\\TRANSPORT\\") + named.file), box.width, box.height);
            for (const char* word : kMediaLibraryIcons)
                set.AddPNG(CQMString(word), icon(std::string("MAIN\\96PT\\MEDIALIB\\") + word), box.width, box.height);
            break;
        }
        case kSystem: {
            const Box box = kSystemBox[screenClass];
            for (const NamedIcon& named : kSystemIcons) set.AddPNG(CQMString(named.chunk), icon(named.file), box.width, box.height);
            for (const char* zone : kZoneIcons)
                set.AddPNG(CQMString(zone), Text(std::string(kKeypadFolder) + "\\UKO_" + zone + ".PNG"), box.width, box.height);
            break;
        }
        case kWeatherIcons:
            addFolder(std::string(kIcons) + "WEATHER", kWeatherIconBox[screenClass], true);
            break;
        case kChannels:
            addFolder(std::string(kIcons) + "CHANNELS\\SATRAD", kChannelBox[screenClass], false);
            break;
        default:
            break;
    }
}

CRV5ResourceFile* CKorbixI::WeatherSet(bool rebuild) { return ChainSet(kWeather, 0, rebuild); }
CRV5ResourceFile* CKorbixI::FontSet(bool rebuild) { return ChainSet(kFonts, 0, rebuild); }
CRV5ResourceFile* CKorbixI::TransportIconSet(bool rebuild, int screenClass) { return ChainSet(kTransport, screenClass, rebuild); }
CRV5ResourceFile* CKorbixI::SystemIconSet(bool rebuild, int screenClass) { return ChainSet(kSystem, screenClass, rebuild); }
CRV5ResourceFile* CKorbixI::WeatherIconSet(bool rebuild, int screenClass) { return ChainSet(kWeatherIcons, screenClass, rebuild); }
CRV5ResourceFile* CKorbixI::ChannelIconSet(bool rebuild, int screenClass) { return ChainSet(kChannels, screenClass, rebuild); }

void CKorbixI::ReleaseFonts() {
    TakeResourceLock();
    std::unique_ptr<CRV5ResourceFile>& fonts = m_sets[kFonts][0];
    if (fonts && fonts->Users() > 0) fonts->SetValid(0);
    else fonts.reset();
    m_resourceLock.QMUnlock();
}

void CKorbixI::ReleaseUnusedSets() {
    for (auto& place : m_sets)
        for (auto& set : place)
            if (set && set->Users() == 0) set->ReleaseData();
}
