#pragma once
#include "brevant/ui/textlabel.h"
#include "common/messagesink.h"

// The line of a downloaded page layout that says which mode the house is in, by the name the main
// window's house-mode list gives the controller's mode.
class CHouseModeBanner : public CTextLabel, public CMessageSink {
public:
    static constexpr COLORREF kTextColour = 0xffffff;

    CHouseModeBanner(CQMWindow* parent, const CQMRect& rect);
    ~CHouseModeBanner() override;

    void OnMessage(CQMMSG* record) override;
};
