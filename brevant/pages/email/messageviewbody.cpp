// How the message view lays out a body: text lines as labels, pictures as image windows.
#include <algorithm>

#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/pages/email/messageview.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/dibwnd.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kSideStripMetric = 26;

bool StartsNextLine(char16_t c) { return c == u'\n' || c == u'\r' || c == u' '; }

}  // namespace

bool CMessageView::LayoutBody(const std::vector<CMessageBodyPart>& parts) {
    CFlatListWnd* body = m_pBody;
    const bool scrolls = body->GetScrollBar() != nullptr;
    const int margin = body->GetTitleBandHeight();
    const int radius = body->GetCornerRadius();
    const int strip = CTheme::CurrentMetric(kSideStripMetric);
    const int startY = margin + body->GetEdgeWidth() + radius;
    const int limit = body->GetHeight() - strip - margin;
    CQMRect column = body->GetClientRect();
    column.Inset(0, startY);
    column.BreakOffLeft(radius + strip, 0);
    column.BreakOffRight(scrolls ? strip : radius + strip, 0);

    int y = startY;
    for (const CMessageBodyPart& part : parts) {
        OnIdle(1);
        if (part.type == CMessageBodyPart::kText) {
            for (const CQMString& paragraph : part.paragraphs) {
                OnIdle(1);
                y = LayoutParagraph(body, paragraph, y, column);
                if (!scrolls && y > limit) return false;
            }
        } else if (part.type == CMessageBodyPart::kJpeg) {
            if (CQMWindow* picture = MakePicture(part.bytes, column.x, y)) {
                y += picture->GetHeight();
                if (!scrolls && y > limit) return false;
            }
        }
    }
    m_pSpinner.reset();
    if (IsOnScreen()) body->Redraw();
    return true;
}

int CMessageView::LayoutParagraph(CFlatListWnd* body, const CQMString& text, int y, const CQMRect& column) {
    CQMString copy = text;
    const std::u16string chars(copy.GetLength() > 0 ? static_cast<const char16_t*>(copy) : u"");
    if (chars.empty()) return y + m_nFont;
    std::size_t at = 0;
    while (at < chars.size()) {
        const int left = static_cast<int>(chars.size() - at);
        int n = g_pFontServer ? g_pFontServer->GetFitLength(m_nFont, chars.data() + at, left, column.width,
                                                            kLineLookBack, 1)
                              : left;
        // A column narrower than one character still takes one a line, so that the text ends.
        n = std::clamp(n, 1, left);
        auto* label = new CTextLabel(body, {column.x, y, column.width, m_nFont});
        label->SetFontSize(m_nFont);
        label->SetText(CQMString(chars.substr(at, static_cast<std::size_t>(n)).c_str()), 0, 0);
        label->SetTextFormat((label->GetTextFormat() & ~7) | 1);
        body->AddChild(label);
        y += m_nFont;
        at += static_cast<std::size_t>(n);
        while (at < chars.size() && StartsNextLine(chars[at])) ++at;
    }
    return y;
}

CQMWindow* CMessageView::MakePicture(const std::vector<std::uint8_t>& bytes, int x, int y) {
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    if (!GetJpegSize(bytes.data(), size, width, height) || width < 1 || height < 1 ||
        static_cast<std::int64_t>(width) * height > kMaxPicturePixels)
        return nullptr;
    auto picture = std::make_unique<CDIBWnd>(m_pBody, CQMRect(x, y, width, height));
    CDIBDC* image = picture->GetBuffer();
    // No progress object: the body comes with a record, outside any idle task, and the main
    // window's would answer "stop" a few rows in.
    if (!image || !DecodeJpegWithProgress(bytes.data(), size, image->GetPixelAddress(0, 0), image->GetRowPixels(),
                                          image->m_height, 0, 0, 0, 0, nullptr))
        return nullptr;
    m_pBody->AddChild(picture.get());
    return picture.release();
}
