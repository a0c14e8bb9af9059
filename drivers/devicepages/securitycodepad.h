#pragma once
#include <array>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CSecPartition;
class CTraceProducer;

// What the remotes' and the keypads' security pages share: the arming list's commands, the
// 12-key code pad and the code typed on it, which goes to the panel's component and nowhere
// else, and is zeroed once used or left.
class CSecurityCodePad {
public:
    static constexpr int kMaxCode = 32;
    enum Command { kFirstMode = 1000, kDigitZero = 1020, kCancel = 1031, kEnter = 1032 };
    // What a page does after a command: nothing more, open the pad for a mode, or show the list.
    enum class Outcome { kNotTaken, kTaken, kOpenPad, kBackToList };

    struct Key {
        CQMString label;
        int command;
    };
    // The pad's keys in rows of three: "1" to "9", "Cancel", "0", "Enter".
    static std::array<Key, 12> Keys();
    // Key k's place in the pad's area: 4 rows of 3, gaps of 4.
    static CQMRect KeyCell(const CQMRect& area, int k) { return area.CreateYSection(k / 3, 4, 4).CreateXSection(k % 3, 3, 4); }
    // The indexes of the arming modes that get a button, in the panel's order.
    static std::vector<int> ListedModes(const CSecPartition& partition);

    CSecurityCodePad() = default;
    ~CSecurityCodePad() { Clear(); }
    CSecurityCodePad(const CSecurityCodePad&) = delete;
    CSecurityCodePad& operator=(const CSecurityCodePad&) = delete;

    // 0 the arming list, else the pad for arming mode state - 1; the code starts empty.
    int State() const { return m_nState; }
    void SetState(int state);
    int CodeLength() const { return m_nLength; }
    // A touch of the command: an arming mode without code arms at once, one with a code opens the
    // pad; on the pad a digit is kept (32 at most) and a code is sent on "Enter" or once it has
    // the mode's length, to disarm for the first mode and arm for the others.
    Outcome OnCommand(CSecPartition& partition, int id, CTraceProducer& trace);

private:
    void Submit(CSecPartition& partition, CTraceProducer& trace);
    void Clear();

    int m_nState = 0;
    std::array<char, kMaxCode> m_code{};
    int m_nLength = 0;
};
