// The player's front panel: the queue of screens, rendered into the 320 x 32 picture of the
// graphic display and packed into its frame buffer, or sent as the text display's packet; its
// brightness, visualizer, start-up animation and the clock and weather pages.
#include <algorithm>

#include "drivers/logitechdrv/displaypacket.h"
#include "drivers/logitechdrv/playerscreens.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/weatherserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Screens reach the player in two steps: methods here put items into m_display, and
// SendNextDisplayItem takes them out one at a time, renders or packs them for the model and sends
// them. The two Display overloads empty the queue first and hold the idle pages back for 15
// seconds, while QueueItem and QueueLines append behind what is waiting. The queue, its timers,
// the power and brightness values and the last picture are shared under the component's lock,
// which is released before a screen is sent. The start-up animation bypasses the queue and sends
// its frames directly.
constexpr const char* kSource = "squeezeboxdisplay";
constexpr std::uint32_t kItemGapMs = 25;
constexpr std::uint32_t kDisplayHoldMs = 15000;
constexpr std::uint32_t kClockPageMs = 1000;
constexpr std::uint32_t kWeatherPageMs = 3000;
constexpr int kIdleCycle = 10;
constexpr int kWeatherColumn = 72;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The "grfb" value of each brightness code, 14 (off) to 18.
constexpr std::uint16_t kBrightness[] = {65535, 0, 1, 3, 4};
// The text display's level of each brightness code.
constexpr std::uint8_t kTextLevel[] = {0, 3, 2, 1, 0};
constexpr std::uint32_t kVisualizer[] = {0, 0, 65536, 0, 160, 0, 4, 1, 1, 1, 3, 160, 160, 1, 4, 1, 1, 1, 3};

// The result can be null, so callers test it before they read its size or draw it.
std::unique_ptr<CRGBImage> Text(const CQMString& text, int size, std::uint32_t background, std::uint32_t colour) {
    return CRGBImage::CreateTextImage(text, size, background, colour);
}

CQMString Centred(const CQMString& text) { return CQMString(DisplayPacket::Centre(NarrowText(text)).c_str()); }

}  // namespace

// With the power off the item still goes in, but with two empty lines, so the text display is
// blanked rather than left with its old text. Restarting m_lastDisplay is what keeps IdleDisplay
// from covering the message for kDisplayHoldMs.
void CSqueezeBox::Display(const CQMString& line1, const CQMString& line2) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_display.clear();
    const bool on = m_bPower;
    m_lastDisplay.Restart();
    // The clamp keeps the index inside the five-entry table: code 18 gives kTextLevel[4], which is
    // 0, and code 15 gives kTextLevel[1], which is 3.
    const int code = std::clamp(m_nBrightness, 14, 18);
    m_display.push_back(std::make_unique<CDisplayItem>(on ? line1 : CQMString(""), on ? line2 : CQMString(""), kTextLevel[code - 14]));
}

// Power is not looked at here: with it off, SendFrame drops the picture later, although the item
// has still passed through the queue.
int CSqueezeBox::Display(const CQMString& label, const CQMString& line1, const CQMString& line2, int mode) {
    if (m_nType != kGraphicType) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_display.clear();
    m_lastDisplay.Restart();
    m_display.push_back(std::make_unique<CDisplayItem>(label, line1, line2, 0, mode));
    return 1;
}

void CSqueezeBox::QueueItem(std::unique_ptr<CDisplayItem> item) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_display.push_back(std::move(item));
}

void CSqueezeBox::QueueLines(const CQMString& line1, const CQMString& line2) {
    const int code = std::clamp(Brightness(), 14, 18);
    QueueItem(std::make_unique<CDisplayItem>(line1, line2, kTextLevel[code - 14]));
}

void CSqueezeBox::ClearDisplayQueue() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_display.clear();
}

void CSqueezeBox::SendNextDisplayItem() {
    std::unique_ptr<CDisplayItem> item;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // At most one item leaves per call, and only when more than 25 ms have passed since the
        // last one; an early call leaves the queue untouched.
        if (m_display.empty() || m_lastItem.Elapsed() <= kItemGapMs) return;
        m_lastItem.Restart();
        // The item is moved out and owned locally, so rendering and sending need no lock and a
        // Display call that clears the queue meanwhile cannot destroy it.
        item = std::move(m_display.front());
        m_display.pop_front();
    }
    // The item has already been removed, so the touch model's queue drains without anything being
    // sent.
    if (m_nType == kTouchType) return;
    Trace("VFD1: %s VFD2: %s", NarrowText(item->line1).c_str(), NarrowText(item->line2).c_str());
    if (m_nType == kGraphicType) {
        CRGBImage image(kWidth, kHeight);
        Render(*item, image);
        SendFrame(image);
        // The picture is kept even when SendFrame dropped it because the power is off, which lets
        // SendCurrentImage send it later.
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_image = image;
        return;
    }
    std::array<std::uint8_t, DisplayPacket::kLength> packet = DisplayPacket::Build(*item);
    packet[0] = 0;
    SlimProto::Message text("vfdc");
    text.AddBytes(packet.data(), DisplayPacket::kLength);
    Send(text);
}

// Kind 1 draws an optional label beside two 16-row lines; other items get one large line, two
// small ones, or a line with a boxed column at the right. Only the picture passed in is touched,
// so the result depends on the item alone.
void CSqueezeBox::Render(const CDisplayItem& item, CRGBImage& image) {
    if (item.kind == 1) {
        const std::unique_ptr<CRGBImage> label = item.label.IsEmpty() ? nullptr : Text(item.label, 16, 0, kWhite);
        // The colour mode picks the inverted line: 0 draws the first black on white, 1 does so for
        // the second, and another value inverts neither.
        const std::unique_ptr<CRGBImage> first = Text(item.line1, 16, item.colourMode == 0 ? kWhite : 0, item.colourMode == 0 ? 0 : kWhite);
        const std::unique_ptr<CRGBImage> second = Text(item.line2, 16, item.colourMode == 1 ? kWhite : 0, item.colourMode == 1 ? 0 : kWhite);
        // The lines start 10 pixels right of the label and are cut to the remaining width: a
        // 40-pixel label gives a margin of 50 and leaves 270 pixels. Without a label they start at
        // 0.
        const int margin = label ? label->Width() + 10 : 0;
        if (label) image.Blt(0, 16 - label->Height() / 2, *label, 0, 0, label->Width(), label->Height());
        if (first) image.Blt(margin, 0, *first, 0, 4, std::min(first->Width(), kWidth - margin), 16);
        if (second) image.Blt(margin, 16, *second, 0, 4, std::min(second->Width(), kWidth - margin), 16);
        return;
    }
    const bool oneLine = item.line1.IsEmpty() || item.line2.IsEmpty() || item.columnWidth > 0;
    int size = oneLine ? 28 : 16;
    const CQMString* lines[2] = {&item.line1, &item.line2};
    // A lone second line is moved to the first place so that it is drawn at the top; at index 1
    // its large text would start at row 16 and lose its lower part.
    if (oneLine && item.columnWidth <= 0 && item.line1.IsEmpty()) lines[0] = &item.line2, lines[1] = &item.line1;
    for (int i = 0; i < 2; ++i) {
        if (lines[i]->IsEmpty()) continue;
        // One-line layouts start at size 28 and the loop below shrinks them a step at a time until
        // they fit 320 pixels or reach size 11. Two-line text stays at 16, the height of half the
        // picture.
        std::unique_ptr<CRGBImage> text = Text(*lines[i], size, 0, kWhite);
        while (text && oneLine && text->Width() > kWidth && size > 11) text = Text(*lines[i], --size, 0, kWhite);
        if (!text) continue;
        const int x = item.columnWidth > 0 && i == 1 ? kWidth - 1 - item.columnWidth : 0;
        const int y = item.columnWidth > 0 ? 0 : 16 * i;
        image.Blt(x, y, *text, 0, 0, text->Width(), text->Height());
    }
    // The column's box: a width of 72 puts its sides at x 247 and 319 and its edges on rows 0 and
    // 31. Setting the first byte of a pixel is enough, because FrameBody tests only that one.
    if (item.columnWidth > 0) {
        const int left = kWidth - 1 - item.columnWidth;
        for (int y = 0; y < kHeight; ++y)
            for (int x : {left, kWidth - 1})
                if (std::uint8_t* p = image.Pixel(x, y)) p[0] = 255;
        for (int x = left; x < left + item.columnWidth; ++x)
            for (int y : {0, kHeight - 1})
                if (std::uint8_t* p = image.Pixel(x, y)) p[0] = 255;
    }
}

// Packs the picture column by column from the left, four bytes per column from top to bottom, with
// the upper row of each byte in its highest bit. A pixel in row 10 falls in band 1, row 2, and
// sets 0x80 >> 2 = 0x20. The body is always 4 + 320 * 4 = 1284 bytes.
std::vector<std::uint8_t> CSqueezeBox::FrameBody(const CRGBImage& image) {
    std::vector<std::uint8_t> body = {0, 0, 'c', 0};
    for (int x = 0; x < kWidth; ++x)
        for (int band = 0; band < 4; ++band) {
            std::uint8_t bits = 0;
            for (int row = 0; row < 8; ++row) {
                const std::uint8_t* p = image.Pixel(x, band * 8 + row);
                if (p && p[0] > 128) bits |= static_cast<std::uint8_t>(0x80 >> row);
            }
            body.push_back(bits);
        }
    return body;
}

void CSqueezeBox::SendFrame(const CRGBImage& image) {
    // The size test matters because FrameBody walks a fixed 320 x 32 area whatever the picture's
    // own size is.
    if (m_nType != kGraphicType || !PowerOn() || image.Width() != kWidth || image.Height() != kHeight) return;
    const std::vector<std::uint8_t> body = FrameBody(image);
    SlimProto::Message frame("grfe");
    frame.AddBytes(body.data(), static_cast<int>(body.size()));
    Send(frame);
}

void CSqueezeBox::SendCurrentImage() {
    if (m_nType == kGraphicType) SendFrame(DisplayImage());
}

// The level is a brightness code less 14, so 0 is off and 4 is code 18. The 5009 gets no
// brightness message: a new screen is queued instead, and its level comes from m_nBrightness, not
// from this argument.
void CSqueezeBox::SetBrightness(int level) {
    const int code = std::clamp(level, 0, 4);
    if (m_nType == kGraphicType) {
        SlimProto::Message brightness("grfb");
        brightness.AddShort(kBrightness[code]);
        Send(brightness);
    } else if (m_nType == 5009) {
        Display(CQMString("Quillmont"), Name());
    }
}

void CSqueezeBox::SetVisualizer(bool on) {
    SlimProto::Message visualizer("visu");
    visualizer.AddByte(on ? 2 : 0);
    // This equals the number of entries in kVisualizer sent after it, so the two must change
    // together. The entries follow when switching off too.
    visualizer.AddByte(19);
    for (std::uint32_t parameter : kVisualizer) visualizer.AddInt(parameter);
    Send(visualizer);
}

// Returns 51 frames, n going from 1000 down to 0 in steps of 20, in which scattered pixels close
// in on the text.
std::vector<CRGBImage> CSqueezeBox::ReadyAnimation() {
    CRGBImage source(kWidth, kHeight);
    if (const std::unique_ptr<CRGBImage> text = Text(CQMString("SqueezeBox Ready"), 22, 0, 0xFFFFFFFF))
        source.Blt(0, 0, *text, 0, 0, text->Width(), text->Height());
    std::vector<CRGBImage> frames;
    for (int n = 1000; n >= 0; n -= 20) {
        CRGBImage frame(kWidth, kHeight);
        // Each lit pixel is pushed away from the centre (160, 16) in proportion to n. At n = 1000,
        // x = 170 moves by 10 * 320 * 1000 / 50000 = 64 to 234, and x = 200 lands at 456, outside
        // the picture, so SetPixel has to cope with such positions. At n = 0 the text stands in
        // its place.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (source.Pixel(x, y)[0] != 0)
                    frame.SetPixel(x + (x - 160) * 320 * n / 50000, y + (y - 16) * 32 * n / 50000, kWhite);
        frames.push_back(std::move(frame));
    }
    return frames;
}

void CSqueezeBox::ShowReadyAnimation() {
    if (m_nType != kGraphicType) return;
    // These frames do not go into m_image, so SendCurrentImage does not repeat the last of them.
    for (const CRGBImage& frame : ReadyAnimation()) SendFrame(frame);
}

void CSqueezeBox::ShowNowPlaying() {
    CQMString line1("Playing");
    CQMString line2("");
    if (!MP3Source().CurrentTrackTitle().IsEmpty() || !MP3Source().CurrentTrackArtist().IsEmpty()) {
        line1 = MP3Source().CurrentTrackArtist();
        line2 = MP3Source().CurrentTrackTitle();
    }
    // Paused is tested last because it replaces the track's lines, whatever the source reports.
    if (State() == kPaused) {
        line1 = CQMString("Paused");
        line2 = CQMString("");
    }
    QueueLines(line1, line2);
}

void CSqueezeBox::IdleDisplay() {
    const int state = State();
    if (state == kPlaying || state == kPaused) return;
    bool due;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        // An idle page needs its predecessor's interval to be over, an empty queue, and 15 seconds
        // without a Display call, so it never overtakes a waiting screen.
        due = m_idlePage.Elapsed() > m_nIdleInterval && m_display.empty() && m_lastDisplay.Elapsed() > kDisplayHoldMs;
    }
    if (due) ShowIdlePage();
}

void CSqueezeBox::ShowIdlePage() {
    int page;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        page = m_nIdlePages;
        // Ten pages form a cycle: page 0 is the weather for about 3 seconds and the other nine are
        // the clock at about 1 second each. Without a forecast page 0 shows the clock as well.
        m_nIdlePages = (m_nIdlePages + 1) % kIdleCycle;
    }
    const std::optional<CForecast> forecast = CWeatherServer::Instance()->CurrentForecast();
    const bool graphic = m_nType == kGraphicType;
    std::unique_ptr<CDisplayItem> item;
    std::uint32_t interval = kClockPageMs;
    const int level = kTextLevel[std::clamp(Brightness(), 14, 18) - 14];
    if (page != 0 || !forecast) {
        CQMString date, time;
        PlayerScreens::ClockLines(&date, &time);
        if (graphic)
            item = std::make_unique<CDisplayItem>(PlayerScreens::Formatted("%s %s", NarrowText(date).c_str(), NarrowText(time).c_str()), CQMString(""), level);
        else
            item = std::make_unique<CDisplayItem>(Centred(date), Centred(time), level);
    } else {
        interval = kWeatherPageMs;
        if (graphic) {
            item = std::make_unique<CDisplayItem>(forecast->Text(), CHVACServer::HasOutsideTemp() ? PlayerScreens::Formatted("%d F", CHVACServer::OutsideTempScale())
                                                                                                  : CQMString("-- F"), level);
            // A column width above 0 switches Render to the boxed layout, with the temperature in
            // the column.
            item->columnWidth = kWeatherColumn;
        } else {
            item = std::make_unique<CDisplayItem>(forecast->Text(), PlayerScreens::CurrentTemperature(), level);
        }
    }
    QueueItem(std::move(item));
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_nIdleInterval = interval;
    m_idlePage.Restart();
}
