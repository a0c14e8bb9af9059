#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CQMMSG;
class CQMPushButton;
class CQMQuery;

// Layout control 152: a grid of push buttons, one per option of one mode of a controller object
// (a receiver zone's listening modes, say), the current option selected. It asks for the option
// names and the object's levels at once and builds its buttons at its first paint, which waits
// for both answers; a touch sends the option's index as the level under the mode key + 2.
class CAudioModeWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgOptionsRequest = 4123;
    static constexpr std::int16_t kMsgOptions = 4124;
    static constexpr std::int16_t kMsgLevelRequest = 4119;
    static constexpr std::int16_t kMsgLevels = 4120;
    static constexpr std::int16_t kMsgSetLevel = 4121;
    static constexpr std::int16_t kMsgObjectState = 4016;
    static constexpr int kFirstOptionCommand = 1000;
    static constexpr int kLastOptionCommand = 1100;
    static constexpr int kTileWidth = 150;
    static constexpr int kMinTileHeight = 40;

    // The mode key is the layout's eighth style byte, taken as 0..255; the font size and the
    // type are the factory's, which sets the font size after construction. The colours go
    // unused: the window takes its parent's face.
    CAudioModeWnd(CQMWindow* parent, const CQMRect& rect, int modeKey, const CQMString& caption, int fontSize,
                  COLORREF textColor, COLORREF faceColor, int controlID, int controlType);
    ~CAudioModeWnd() override;

    void SetOpacity(int percent) override;
    void Paint(CQMDC* dc, int erase) override;
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

    // Selects the option's button and no other; an index without a button selects none.
    void SelectOption(int index, int repaint);

    // The option names of a 4124 for this object and mode key; false when it is another's or
    // holds no count. The names end at the first that is not there whole.
    static bool ReadOptions(CQMMSG* record, int controlID, int modeKey, std::vector<CQMString>& names);

    int GetControlID() const { return m_nControlID; }
    int GetModeKey() const { return m_nModeKey; }
    int GetOptionCount() const { return static_cast<int>(m_options.size()); }
    CQMPushButton* GetOption(int index) const;

private:
    void BuildOptions(CQMMSG* reply);
    // A level list for this object: the pair of the mode's key moves the selection.
    void ApplyLevels(CQMMSG* record, int repaint);
    int LevelKey() const { return m_nModeKey + 2; }

    int m_nControlID;
    std::vector<CQMPushButton*> m_options;  // children, in option order
    int m_nModeKey;
    std::unique_ptr<CQMQuery> m_pOptionQuery;
    std::unique_ptr<CQMQuery> m_pValueQuery;
};
