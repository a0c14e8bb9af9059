#include "brevant/ui/keyboardwnd.h"

#include <string>

#include "brevant/ui/keybutton.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

// The row as translated in its section, kept to n characters: the keys beyond a short
// translation keep the built-in characters.
CQMString RowText(const char* builtIn, const char* section, int n) {
    CQMString translated(builtIn, section);
    CQMString fallback(builtIn);
    translated.ToWide();
    fallback.ToWide();
    std::u16string row(static_cast<const char16_t*>(fallback));
    const std::u16string given(static_cast<const char16_t*>(translated));
    row.resize(static_cast<std::size_t>(n), u' ');
    for (std::size_t i = 0; i < row.size() && i < given.size(); ++i) row[i] = given[i];
    return CQMString(row.c_str());
}

char16_t CharAt(CQMString& text, int i) {
    const char16_t* chars = static_cast<const char16_t*>(text);
    return i < text.GetLength() ? chars[i] : u' ';
}

}  // namespace

CKeyboardWnd::CKeyboardWnd(CQMWindow* parent, const CQMRect& rect, CQMWindow* target, const CQMString& enterCaption)
    : CQMWindow(parent, rect, kKindPlain), m_pTarget(target) {
    const CQMRect client = GetClientRect();
    const int w = client.width, u = w / 14, h = u / 2;
    const int rowHeight = client.height / 5;
    auto row = [&](int i) { return CQMRect(client.x, client.y + i * rowHeight, w, rowHeight); };

    CQMRect r = row(0);
    AddKeyRow(RowText("1234567890-=", "KYBD R1 LC 12 keys", 12), RowText("!@#$%^&*()_+", "KYBD R1 UC 12 keys", 12), 12,
              {r.x, r.y, w - 2 * u, r.height});
    AddIconButton({r.x + w - 2 * u, r.y, 2 * u, r.height}, kBackspace, CQMString("MAIN\\96PT\\TRANSPORT\\LEFT"), 1);

    r = row(1);
    AddKeyRow(RowText("qwertyuiop[]\\", "KYBD R2 LC 13 keys", 13), RowText("QWERTYUIOP{}|", "KYBD R2 UC 13 keys", 13),
              13, {r.x + h, r.y, w - h, r.height});

    r = row(2);
    AddKeyRow(RowText("asdfghjkl;'", "KYBD R3 LC 11 keys", 11), RowText("ASDFGHJKL:\"", "KYBD R3 UC 11 keys", 11), 11,
              {r.x + u, r.y, w - 3 * u, r.height});
    CQM3DButton* enter = AddTextButton({r.x + w - 2 * u, r.y, 2 * u, r.height}, kEnter, enterCaption);
    enter->SetTint(kEnterTint);

    r = row(3);
    auto shift = [this](const CQMRect& place, int command) {
        auto* button = new CQMPushButton(this, place, command);
        button->SetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\UP"), 1);
        AddChild(button);
        return button;
    };
    m_pLeftShift = shift({r.x, r.y, 3 * h, r.height}, kLeftShiftCommand);
    AddKeyRow(RowText("zxcvbnm,./", "KYBD R4 LC 10 keys", 10), RowText("ZXCVBNM<>?", "KYBD R4 UC 10 keys", 10), 10,
              {r.x + 3 * h, r.y, w - 3 * h - (h + 2 * u), r.height});
    m_pRightShift = shift({r.x + w - (h + 2 * u), r.y, h + 2 * u, r.height}, kRightShiftCommand);

    r = row(4);
    AddButton({r.x + 2 * u, r.y, w - 5 * u, r.height}, kSpace);
}

CQM3DButton* CKeyboardWnd::AddButton(const CQMRect& rect, int commandId) {
    auto* button = new CQM3DButton(this, rect, commandId);
    AddChild(button);
    return button;
}

void CKeyboardWnd::AddKeyRow(const CQMString& lower, const CQMString& upper, int n, const CQMRect& rect) {
    if (n < 1) return;
    CQMString low(lower), up(upper);
    low.ToWide();
    up.ToWide();
    const int width = rect.width / n;
    for (int i = 0; i < n; ++i) {
        const int x = rect.x + i * width;
        const int w = i == n - 1 ? rect.x + rect.width - x : width;
        auto* key = new CKeyButton(this, {x, rect.y, w, rect.height}, kFirstKeyCommand + GetKeyCount(), CharAt(low, i),
                                   CharAt(up, i));
        m_keys.push_back(key);
        AddChild(key);
    }
}

bool CKeyboardWnd::IsShifted() const { return m_pLeftShift && m_pLeftShift->IsSelected(); }

void CKeyboardWnd::SetShift(bool shifted) {
    for (CKeyButton* key : m_keys) key->SetShift(shifted);
}

CQMWindow* CKeyboardWnd::SendCommand(int id) {
    if (id == kLeftShiftCommand) {
        m_pRightShift->SetSelected(m_pLeftShift->IsSelected(), 0, 1);
        SetShift(IsShifted());
        return this;
    }
    if (id == kRightShiftCommand) {
        m_pLeftShift->SetSelected(m_pRightShift->IsSelected(), 0, 1);
        SetShift(IsShifted());
        return this;
    }
    if (!m_pTarget) return this;  // no field to type into
    if (id >= kFirstKeyCommand && id <= kLastKeyCommand) {
        const int index = id - kFirstKeyCommand;
        if (index < GetKeyCount()) {
            CKeyButton* key = GetKey(index);
            m_pTarget->OnChar(IsShifted() ? key->GetUpper() : key->GetLower());
        }
        return this;
    }
    m_pTarget->OnChar(id);
    return this;
}
