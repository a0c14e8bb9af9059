/*
 * Makes a set of single-colour PNG icons from an icon theme's pictures. For each listed icon
 * MakeIcons finds the pixel size from the name's prefix, picks the theme picture drawn for that
 * size or the nearest larger one, and resamples its alpha channel with Coverage. The source's own
 * colours are ignored: the alpha gives the shape and the settings give the colour. Icons are
 * written one by one, so an error part way throws LookError and leaves those already written in
 * place.
 */
#include "look/maker/iconmaker.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "look/maker/lookerror.h"
#include "look/maker/lookfiles.h"

namespace {

// The sizes the icon theme draws its pictures at.
constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 96};

// Rows run without padding, four bytes a pixel in the order red, green, blue, alpha, so rgba holds
// width * height * 4 bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The bytes must outlive both libpng calls, since the second goes on reading from the same memory.
Picture ReadPicture(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw LookError(path, std::string("not a PNG picture: ") + image.message);
    // Has to stand between the two calls: the first fills in the file's own format, and replacing
    // it makes the second convert to 8-bit RGBA. PNG_IMAGE_SIZE depends on it too.
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        throw LookError(path, std::string("damaged PNG picture: ") + image.message);
    }
    return picture;
}

void WritePicture(const std::filesystem::path& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only measures the encoded size; the second one encodes into a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr))
        throw LookError(path, "cannot be encoded");
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr))
        throw LookError(path, "cannot be encoded");
    bytes.resize(size);
    WriteBytes(path, bytes);
}

// The coverage of the picture at size x size: an average over each target pixel's area when
// shrinking, linear between source pixels when growing.
std::vector<float> Coverage(const Picture& p, int size) {
    std::vector<float> out(static_cast<std::size_t>(size) * size, 0.0f);
    // Taken from the width and used for both axes, so pictures are expected to be square.
    const float scale = static_cast<float>(p.width) / static_cast<float>(size);
    // Coordinates outside the picture take the nearest edge pixel, which the interpolation below
    // relies on at the borders.
    auto alpha = [&p](int x, int y) {
        x = std::clamp(x, 0, p.width - 1);
        y = std::clamp(y, 0, p.height - 1);
        return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3] / 255.0f;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            if (scale >= 1.0f) {
                // Whole source pixels are averaged, without fractional weights. From 48 to 32 the
                // scale is 1.5, and targets 0, 1 and 2 take source columns 0, 1-2 and 3. The max
                // keeps at least one pixel in the range, so the division below is never by zero.
                const int x0 = static_cast<int>(x * scale), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * scale));
                const int y0 = static_cast<int>(y * scale), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * scale));
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx) sum += alpha(sx, sy);
                sum /= static_cast<float>((x1 - x0) * (y1 - y0));
            } else {
                // Pixel centres are matched, not corners. From 96 to 128 the scale is 0.75, so
                // target 0 lies at 0.5 * 0.75 - 0.5 = -0.125. That needs floor: it gives pixel -1
                // with weight 0.875 for pixel 0, where a plain cast would give pixel 0 and a
                // negative weight.
                const float fx = (x + 0.5f) * scale - 0.5f, fy = (y + 0.5f) * scale - 0.5f;
                const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                const float ax = fx - ix, ay = fy - iy;
                sum = (alpha(ix, iy) * (1 - ax) + alpha(ix + 1, iy) * ax) * (1 - ay) +
                      (alpha(ix, iy + 1) * (1 - ax) + alpha(ix + 1, iy + 1) * ax) * ay;
            }
            out[static_cast<std::size_t>(y) * size + x] = sum;
        }
    return out;
}

std::vector<int> Colour(const nlohmann::json& rgb, const std::filesystem::path& file) {
    if (!rgb.is_array() || rgb.size() != 3) throw LookError(file, "a colour is [red, green, blue]");
    std::vector<int> out;
    for (const nlohmann::json& c : rgb) {
        if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255)
            throw LookError(file, "colour channels are 0-255");
        out.push_back(c.get<int>());
    }
    return out;
}

// The pixel size of a name: its longest prefix among the sizes (the empty prefix for the rest).
int SizeOf(const std::string& name, const nlohmann::json& sizes, const std::filesystem::path& file) {
    int size = 0;
    std::size_t longest = 0;
    bool found = false;
    for (const auto& [prefix, value] : sizes.items()) {
        // A prefix matches whole segments only: "rooms" covers rooms\hall, but neither roomsize
        // nor the bare name rooms.
        const bool matches = prefix.empty() || name.compare(0, prefix.size() + 1, prefix + "\\") == 0;
        // The longest match wins in whatever order the entries come: with "" at 32, "rooms" at 48
        // and "rooms\hall" at 64, the icon rooms\hall\lamp gets 64, rooms\attic 48 and door 32.
        if (!matches || (found && prefix.size() < longest)) continue;
        if (!value.is_number_integer() || value.get<int>() < 8 || value.get<int>() > 512)
            throw LookError(file, "icon size of \"" + prefix + "\" is not 8-512 pixels");
        size = value.get<int>();
        longest = prefix.size();
        found = true;
    }
    if (!found) throw LookError(file, "no size for the icon " + name);
    return size;
}

// The theme's picture drawn nearest above the size, else its largest.
std::filesystem::path SourceOf(const std::filesystem::path& theme, const std::string& picture, int size) {
    // The loop takes the first size that is large enough, so kThemeSizes must stay in ascending
    // order: 40 takes the 48x48 folder, 32 its own, and 200 falls back to 96x96 and is enlarged by
    // Coverage.
    int drawn = kThemeSizes[std::size(kThemeSizes) - 1];
    for (int s : kThemeSizes)
        if (s >= size) {
            drawn = s;
            break;
        }
    const std::string folder = std::to_string(drawn) + "x" + std::to_string(drawn);
    return theme / folder / (picture + "-symbolic.symbolic.png");
}

// Turns a name such as rooms\hall into rooms/hall.png below the output folder. Dot segments and
// slashes are refused because they would change the folder; a leading, trailing or doubled
// backslash shows up as an empty segment and is refused too.
std::filesystem::path OutputOf(const std::filesystem::path& out, const std::string& name, const std::filesystem::path& file) {
    std::filesystem::path path = out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('\\', start);
        const std::string segment = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "." || segment == ".." || segment.find('/') != std::string::npos)
            throw LookError(file, "icon name \"" + name + "\" is not a path of plain segments");
        if (end == std::string::npos) return path / (segment + ".png");
        path /= segment;
        start = end + 1;
    }
}

}  // namespace

int MakeIcons(const nlohmann::json& icons, const std::filesystem::path& file, const std::filesystem::path& out) {
    const std::filesystem::path theme = TextMember(icons, "theme", file);
    const std::vector<int> tint = Colour(Member(icons, "colour", file), file);
    const nlohmann::json& sizes = Member(icons, "sizes", file);
    const nlohmann::json& list = Member(icons, "icons", file);
    if (!list.is_object()) throw LookError(file, "\"icons\" is not an object");
    int count = 0;
    for (const auto& [name, entry] : list.items()) {
        const bool detailed = entry.is_object();
        // An entry is either the picture's name or an object with "picture" and perhaps its own
        // "colour". Another kind of value ends as an empty name and is refused below.
        const std::string picture = detailed ? TextMember(entry, "picture", file) : entry.is_string() ? entry.get<std::string>() : "";
        if (picture.empty()) throw LookError(file, "icon " + name + " names no picture");
        const std::vector<int> colour = detailed && entry.contains("colour") ? Colour(entry["colour"], file) : tint;
        const int size = SizeOf(name, sizes, file);
        const std::vector<float> coverage = Coverage(ReadPicture(SourceOf(theme, picture, size)), size);
        Picture icon{size, size, std::vector<std::uint8_t>(coverage.size() * 4)};
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            // Fully transparent pixels get the colour as well, so later smoothing or scaling of
            // the icon does not blend in a dark edge.
            for (int c = 0; c < 3; ++c) icon.rgba[i * 4 + c] = static_cast<std::uint8_t>(colour[c]);
            // The clamp catches float rounding just outside 0-1, which would otherwise wrap round
            // in the byte.
            icon.rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(coverage[i], 0.0f, 1.0f) * 255.0f));
        }
        WritePicture(OutputOf(out, name, file), icon);
        ++count;
    }
    return count;
}
