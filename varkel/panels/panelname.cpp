/*
 * Labels a client: without a machine name, id 7 gives "Panel 7".
 */
#include "varkel/panels/panelname.h"

#include "varkel/runtime/serverclient.h"

std::string PanelName(const CServerClient& client) {
    if (!client.m_strMachineName.empty()) return client.m_strMachineName;
    return "Panel " + std::to_string(client.ID());
}
