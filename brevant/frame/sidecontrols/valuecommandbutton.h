#pragma once
#include <cstdint>

#include "brevant/ui/qm3dbutton.h"

class CControlDef;

// A layout button that sends its layout's parameter and its own id to the controller when
// pressed (4726). Its look comes from the definition, a transport symbol in place of the caption
// when the definition names one.
class CValueCommandButton : public CQM3DButton {
public:
    static constexpr std::int16_t kMsgPress = 4726;
    static constexpr int kOwnCommand = 1000;

    CValueCommandButton(CQMWindow* parent, const CQMRect& rect, int layoutParameter, const CControlDef& def);

    int GetLayoutParameter() const { return m_nLayoutParameter; }
    int GetDefinitionId() const { return m_nDefinitionId; }

    CQMWindow* SendCommand(int id) override;

private:
    int m_nDefinitionId;
    int m_nLayoutParameter;
};
