#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "common/qmtypes.h"

class CIcon;
class CQMDC;
class CQMMSG;
class CQMRect;
class CQMWindow;

// One message of a voice mailbox as the controller lists it (5065), with the texts its row
// shows. A message whose fields ran out keeps the texts read before them, the rest empty.
class CVoiceMessage {
public:
    static constexpr int kNewFlag = 0x1;
    static constexpr int kKindNew = 1;
    static constexpr int kKindOld = 2;

    // How far reading got.
    enum class Read { kNothing, kPartly, kWhole };
    Read ReadFrom(CQMMSG& reply);

    std::int32_t GetMessageID() const { return m_nMessageID; }
    std::int32_t GetValue() const { return m_nValue; }
    std::int32_t GetFlags() const { return m_nFlags; }
    bool IsNew() const { return (m_nFlags & kNewFlag) != 0; }
    void SetFlags(std::int32_t flags) { m_nFlags = flags; }
    const CQMString& GetDateText() const { return m_strDate; }
    const CQMString& GetTimeText() const { return m_strTime; }
    const CQMString& GetLengthText() const { return m_strLength; }
    // The large first line of the row, and the small second one.
    const CQMString& GetSecondText() const { return m_strSecond; }
    const CQMString& GetFirstText() const { return m_strFirst; }

private:
    std::int32_t m_nMessageID = 0;
    std::int32_t m_nValue = 0;
    std::int32_t m_nFlags = 0;
    CQMString m_strDate;
    CQMString m_strTime;
    CQMString m_strLength;
    CQMString m_strSecond;
    CQMString m_strFirst;
};

// Kind 1 is a new message (not yet heard); every other kind an old one.
bool IsVoiceMessageOfKind(const CVoiceMessage& message, int kind);

inline constexpr COLORREF kNoIconColour = static_cast<COLORREF>(-1);

// A message's row content in the rectangle: the new mark (the icon, on its key colour unless
// the colour is kNoIconColour), the two texts, the date over the time, and the length.
void DrawVoiceMessageRow(const CVoiceMessage& message, CQMDC* dc, const CQMRect& rect, CIcon* icon, COLORREF iconColour,
                         CQMWindow* window = nullptr);
