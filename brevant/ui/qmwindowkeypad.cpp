// The base window's numeric keypad and push-button convenience.
#include <algorithm>

#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/qmwindow.h"
#include "common/localstring.h"

namespace {

// Lays out up to twelve keys on a grid of four rows by three columns, where a key's index fixes
// its place, label and command. AddPushButton is separate and makes a single child.
constexpr int kMaxKeypadFontSize = 40;
constexpr int kCancelKey = 9;
constexpr int kEnterKey = 11;

// Index 0 sends 11001 and index 8 sends 11009; index 10 is the zero key and sends 11000.
int KeyCommand(int index) {
    if (index == kCancelKey) return CQMWindow::kKeypadCancelCommand;
    if (index == kEnterKey) return CQMWindow::kKeypadEnterCommand;
    return CQMWindow::kKeypadDigitCommand + (index == 10 ? 0 : index + 1);
}

}  // namespace

CQMPushButton* CQMWindow::AddPushButton(CQMRect rect, const CQMString& text, int commandId) {
    auto* button = new CQMPushButton(this, rect, commandId);
    button->SetText(text, 0, 0);
    AddChild(button);
    return button;
}

void CQMWindow::CreateNumericKeypad(CQMRect rect, int gap, int fontSize, const CQMString& soundName, int flags,
                                    CQM3DButton* buttons[kKeypadKeys]) {
    fontSize = std::min(fontSize, kMaxKeypadFontSize);
    CQMString labels[kKeypadKeys] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", ""};
    labels[kCancelKey] = flags & 0x8 ? CQMString("*") : LoadLocalString("Cancel", "Keypad", 0);
    labels[kEnterKey] = flags & 0x4 ? CQMString("#") : LoadLocalString("Enter", "Keypad", 0);
    const bool made[kKeypadKeys] = {true, true, true, true, true, true, true, true, true, (flags & 0xA) != 0, true,
                                    (flags & 0x5) != 0};
    CFontFitter fitter(this);
    for (int index = 0; index < kKeypadKeys; ++index) {
        // Cleared before the test, so a skipped key never leaves the caller's old value in the
        // array.
        buttons[index] = nullptr;
        if (!made[index]) continue;
        // Index 7, the "8", falls in row 7 / 3 = 2 and column 7 % 3 = 1.
        const CQMRect key = rect.CreateYSection(index / 3, 4, gap).CreateXSection(index % 3, 3, gap);
        CQM3DButton* button = CreateTextButton(key, KeyCommand(index), labels[index]);
        button->SetPressSound(soundName);
        button->SetReleaseSound(CQMString(""));
        button->SetFontSize(fontSize);
        if (index == kCancelKey || index == kEnterKey) fitter.AddWindow(button);
        buttons[index] = button;
    }
    // Runs after the loop, when the word keys that exist have been added; the digits keep
    // fontSize.
    fitter.Apply(fontSize);
}
