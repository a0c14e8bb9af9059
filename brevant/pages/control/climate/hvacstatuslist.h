#pragma once
#include <memory>

#include "brevant/ui/columnlistwnd.h"

class CThermostat;

// One row of the whole-house table, with the model made for its thermostat.
class CHVACStatusRow : public CColumnListRow {
public:
    CHVACStatusRow(int index, int columns, std::unique_ptr<CThermostat> model);
    ~CHVACStatusRow() override;

    CThermostat* GetModel() const { return m_pModel.get(); }

private:
    std::unique_ptr<CThermostat> m_pModel;
};

// The table of the thermostats: its rows own their models, so emptying the list or destroying it
// deletes them.
class CHVACStatusList : public CColumnListWnd {
public:
    using CColumnListWnd::CColumnListWnd;

    CHVACStatusRow* AddThermostat(const CQMString& name, std::unique_ptr<CThermostat> model);
    CHVACStatusRow* GetStatusRow(int index) const { return static_cast<CHVACStatusRow*>(GetItemAt(index)); }
};
