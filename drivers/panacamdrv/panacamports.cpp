#include "drivers/panacamdrv/panacamports.h"

#include "drivers/panacamdrv/panacamera.h"

int PanaRequestPort() { return CNetworkCamera::SettingsPort("PanasonicRequestPort", CPanaCamera::kRequestPort); }
int PanaAnswerPort() { return CNetworkCamera::SettingsPort("PanasonicAnswerPort", CPanaCamera::kAnswerPort); }
