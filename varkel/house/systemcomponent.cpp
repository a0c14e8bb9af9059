#include "varkel/house/systemcomponent.h"

#include "common/qmfile.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

CSystemComponent::CSystemComponent(CSystemComponentDef* def) : m_pDef(def) {}

CSystemComponent::~CSystemComponent() = default;

int CSystemComponent::ComponentType() const { return m_pDef ? m_pDef->TypeID() : 0; }

CQMString CSystemComponent::TypeName() const { return m_pDef ? m_pDef->TypeName() : CQMString(); }

int CSystemComponent::ReadData(CQMFile* file, int) {
    std::int32_t id = 0;
    CQMString name;
    if (!file || !file->ReadInt(id) || !file->ReadString(name)) return 0;
    m_nID = id;
    m_name = name;
    return 1;
}

int CSystemComponent::WriteData(CQMFile* file, int) {
    return file && file->WriteInt(m_nID) && file->WriteString(m_name) ? 1 : 0;
}

void CSystemComponent::Install() { RegisterEventServer(); }

void CSystemComponent::UnInstall() { CEventServer::DeleteAllByOwner(m_nID); }

int CSystemComponent::LoadConfigDropList(CQMMSG*) { return 0; }

void CSystemComponent::SetConfigDropList(int) {}
