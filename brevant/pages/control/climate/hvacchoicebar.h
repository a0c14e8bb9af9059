#pragma once
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CButtonStrip;
class CQMPushButton;
class CThermostat;

// A strip of one push button per choice of a thermostat (its HVAC modes or its fan modes),
// the model's current choice selected; a press never deselects. It follows the model's notices.
class CHVACChoiceBar : public CQMWindow, public CObjectSink {
public:
    ~CHVACChoiceBar() override;

    // Selects the button at the position, none for -1.
    void Select(int position);
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CQMPushButton* GetButton(int position) const;

    int OnCommand(int id, int count) override;
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int, int) override;

protected:
    static constexpr int kMaxCommands = 11;

    CHVACChoiceBar(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int firstCommand);
    // The buttons, one per name, each with the flags.
    void AddButtons(const std::vector<CQMString>& names, std::uint32_t flags, const CQMString& hint);
    virtual int CurrentPosition() const = 0;
    virtual void Choose(int position) = 0;
    virtual bool Animates();

    CThermostat* m_pModel;

private:
    int m_nFirstCommand;
    CButtonStrip* m_pStrip = nullptr;  // a child
    std::vector<CQMPushButton*> m_buttons;  // the strip's
};

// One button per HVAC mode; a change takes a held press.
class CHVACModeBar : public CHVACChoiceBar {
public:
    static constexpr int kFirstCommand = 1000;
    CHVACModeBar(CQMWindow* parent, const CQMRect& rect, CThermostat* model);

protected:
    int CurrentPosition() const override;
    void Choose(int position) override;
};

// One button per fan mode, acting on a plain tap; none selected while the thermostat is offline.
class CHVACFanBar : public CHVACChoiceBar {
public:
    static constexpr int kFirstCommand = 1020;
    CHVACFanBar(CQMWindow* parent, const CQMRect& rect, CThermostat* model);

protected:
    int CurrentPosition() const override;
    void Choose(int position) override;
    bool Animates() override;
};
