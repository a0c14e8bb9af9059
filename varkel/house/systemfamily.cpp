#include "varkel/house/systemfamily.h"

#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"
#include "varkel/house/systemcomponent.h"

CSystemComponent* CSystemFamily::AddNewComponent(int typeId, const CQMString& name, int mode) {
    CQMString text(name);
    text.ConvertTochar();
    CCallLog::Record("AddNewComponent(%d, %d, %s, %d)", m_nCategory, typeId, static_cast<const char*>(text), mode);
    CSystem* system = CSystem::Instance();
    CSystemComponent* component = system ? system->CreateComponent(typeId, name) : nullptr;
    if (!component) return nullptr;
    component->Install();
    component->OnComponentInit();
    system->ComponentEnrolled(component);
    system->NotifyWrite();
    return component;
}

void CSystemFamily::DeleteComponent(CSystemComponent* component) {
    CSystem* system = CSystem::Instance();
    if (!component || !system) return;
    CCallLog::Record("DeleteComponent(%d, %d)", m_nCategory, component->ID());
    component->UnInstall();
    system->DeleteComponent(component);
}
