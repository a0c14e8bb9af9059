#pragma once
#include <string>

class CServerClient;

// A panel's name where the house shows one (the intercom's list, a voice message's sender): the
// machine name it logged in with, else "Panel <client id>".
std::string PanelName(const CServerClient& client);
