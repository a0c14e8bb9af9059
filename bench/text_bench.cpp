// A whole panel screen (800x480) of 14-pixel text in the bitmap fonts' two glyph formats, and
// one line in the system font that stands in before the font file arrives, beside the same line
// in a bitmap font, its reference.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "brevant/graphics/bitmapfont.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "common/qmstring.h"
#include "tests/support/fontfilemaker.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kSize = 14;

// Letters of 6 to 9 pixels and a space, coverage varied over the glyph.
std::unique_ptr<CBitmapFont> MakeFont(int format) {
    qmtest::FontSize size{kSize, format, {}};
    const std::uint8_t top = format == qmtest::FontSize::kRunLength ? 8 : 3;
    for (char16_t c = u'a'; c <= u'z'; ++c) size.glyphs.push_back(qmtest::PatternGlyph(c, 6 + c % 4, kSize, top));
    size.glyphs.push_back(qmtest::SolidGlyph(u' ', 4, kSize, 0));
    const std::vector<std::uint8_t> record = qmtest::FontRecord(size);
    return std::make_unique<CBitmapFont>(record.data() + 4);
}

// Lines of words as wide as the screen, one line a font height.
CQMString ScreenText(const CBitmapFont& font) {
    std::u16string text;
    for (int line = 0; line < kHeight / kSize; ++line) {
        if (line) text += u'\n';
        int width = 0;
        for (int i = 0;; ++i) {
            const char16_t c = i % 7 == 6 ? u' ' : static_cast<char16_t>(u'a' + (i * 5 + line) % 26);
            if (width + font.Advance(c) > kWidth) break;
            width += font.Advance(c);
            text += c;
        }
    }
    CQMString made;
    made.Assign16(text.data(), static_cast<int>(text.size()));
    return made;
}

// arg 0: the glyph format (1 run-length levels, 2 two-bit coverage); arg 1: opacity
void TextScreen(benchmark::State& state) {
    auto font = MakeFont(static_cast<int>(state.range(0)));
    const CQMString text = ScreenText(*font);
    CDIBDC dib(kWidth, kHeight);
    dib.FillRect(0x202020, 0, 0, kWidth, kHeight);
    const int opacity = static_cast<int>(state.range(1));
    for (auto _ : state) {
        font->DrawText(&dib, text, CQMRect(0, 0, kWidth, kHeight), 0, RGB(240, 240, 200), opacity, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * text.GetLength());
}

// The same screen clipped to its middle half, so that every line takes the clipped path.
void TextScreenClipped(benchmark::State& state) {
    auto font = MakeFont(static_cast<int>(state.range(0)));
    const CQMString text = ScreenText(*font);
    CDIBDC dib(kWidth, kHeight);
    dib.FillRect(0x202020, 0, 0, kWidth, kHeight);
    for (auto _ : state) {
        font->DrawText(&dib, text, CQMRect(kWidth / 4, 0, kWidth / 2, kHeight), 0, RGB(240, 240, 200), 100, 0);
        benchmark::ClobberMemory();
    }
}

const char* const kLine = "The quick brown fox jumps over the lazy dog 0123456789";

void SystemFontLine(benchmark::State& state) {
    CFontServer server;
    CDIBDC dib(kWidth, 40);
    const CQMString text(kLine);
    for (auto _ : state) {
        server.DrawSystemText(&dib, kSize, text, CQMRect(0, 0, kWidth, 40), 0, RGB(240, 240, 200));
        benchmark::ClobberMemory();
    }
}

void BitmapFontLine(benchmark::State& state) {
    auto font = MakeFont(1);
    CDIBDC dib(kWidth, 40);
    const CQMString text(kLine);
    for (auto _ : state) {
        font->DrawText(&dib, text, CQMRect(0, 0, kWidth, 40), 0, RGB(240, 240, 200), 100, 0);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(TextScreen)->Args({1, 100})->Args({2, 100})->Args({1, 50})->Args({2, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(TextScreenClipped)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(SystemFontLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitmapFontLine)->Unit(benchmark::kMicrosecond);
