#include "brevant/pages/control/climate/hvacstatuslist.h"

#include "brevant/pages/control/climate/tstat.h"

CHVACStatusRow::CHVACStatusRow(int index, int columns, std::unique_ptr<CThermostat> model)
    : CColumnListRow(index, columns), m_pModel(std::move(model)) {
    data = m_pModel.get();
}

CHVACStatusRow::~CHVACStatusRow() = default;

CHVACStatusRow* CHVACStatusList::AddThermostat(const CQMString& name, std::unique_ptr<CThermostat> model) {
    auto* row = new CHVACStatusRow(GetCount(), GetColumnCount(), std::move(model));
    row->SetCell(0, name);
    AddItem(row);
    return row;
}
