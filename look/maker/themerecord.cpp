#include "look/maker/themerecord.h"

#include <string>

#include "common/qmmsg.h"
#include "look/maker/lookerror.h"
#include "look/maker/lookfiles.h"

namespace {

constexpr int kMetricCount = 47;
constexpr int kColourCount = 84;
constexpr std::int16_t kMsgThemeReply = 9612;
const char* const kSounds[] = {"press", "release", "connect", "disconnect"};

// Each key starts with its index; every index below count must be given once.
std::vector<nlohmann::json> Indexed(const nlohmann::json& table, int count, const char* what,
                                    const std::filesystem::path& file) {
    if (!table.is_object()) throw LookError(file, std::string("\"") + what + "\" is not an object");
    std::vector<nlohmann::json> values(static_cast<std::size_t>(count));
    for (const auto& [key, value] : table.items()) {
        std::size_t digits = 0;
        int index = -1;
        try {
            index = std::stoi(key, &digits);
        } catch (const std::exception&) {
        }
        if (digits == 0 || index < 0 || index >= count)
            throw LookError(file, std::string(what) + " \"" + key + "\" does not start with an index below " + std::to_string(count));
        if (!values[static_cast<std::size_t>(index)].is_null())
            throw LookError(file, std::string(what) + " " + std::to_string(index) + " is given twice");
        values[static_cast<std::size_t>(index)] = value;
    }
    for (int i = 0; i < count; ++i)
        if (values[static_cast<std::size_t>(i)].is_null())
            throw LookError(file, std::string(what) + " " + std::to_string(i) + " is missing");
    return values;
}

bool IsChannel(const nlohmann::json& v) { return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 255; }

// The sound's file name, or empty when the theme names none.
std::string SoundName(const nlohmann::json& theme, const char* which, const std::filesystem::path& file) {
    if (!theme.contains("sounds") || !theme["sounds"].contains(which) || theme["sounds"][which].is_null()) return {};
    return TextMember(theme["sounds"][which], "file", file);
}

}  // namespace

std::vector<int> ThemeMetrics(const nlohmann::json& theme, const std::filesystem::path& file) {
    std::vector<int> metrics;
    int index = 0;
    for (const nlohmann::json& value : Indexed(Member(theme, "metrics", file), kMetricCount, "metric", file)) {
        if (!value.is_number_integer()) throw LookError(file, "metric " + std::to_string(index) + " is not a whole number");
        metrics.push_back(value.get<int>());
        ++index;
    }
    return metrics;
}

std::vector<std::uint8_t> ThemeRecord(const nlohmann::json& theme, const std::filesystem::path& file,
                                      int fontFileLength) {
    const nlohmann::json& font = Member(theme, "font", file);
    CQMMSG record(0, kMsgThemeReply);
    record.PutInt(IntMember(theme, "clientKind", file));
    record.PutInt(IntMember(theme, "flags", file));
    record.PutString(CQMString(TextMember(font, "file", file).c_str()));
    record.PutString(CQMString(TextMember(font, "face", file).c_str()));
    for (int i = 0; i < 5; ++i) record.PutString(CQMString(""));  // four unused, then the first name, unused too
    for (const char* which : kSounds) record.PutString(CQMString(SoundName(theme, which, file).c_str()));
    const std::vector<int> metrics = ThemeMetrics(theme, file);
    record.PutInt(kMetricCount);
    for (int value : metrics) record.PutInt(value);
    record.PutInt(kColourCount);
    int index = 0;
    for (const nlohmann::json& rgb : Indexed(Member(theme, "colours", file), kColourCount, "colour", file)) {
        if (!rgb.is_array() || rgb.size() != 3 || !IsChannel(rgb[0]) || !IsChannel(rgb[1]) || !IsChannel(rgb[2]))
            throw LookError(file, "colour " + std::to_string(index) + " is not [red, green, blue] of 0-255");
        record.PutColor(RGB(rgb[0].get<int>(), rgb[1].get<int>(), rgb[2].get<int>()));
        ++index;
    }
    record.PutInt(0);
    record.PutInt(fontFileLength);
    return {record.Data(), record.Data() + record.DataSize()};
}
