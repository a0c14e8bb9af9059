#pragma once

// The set-up protocol's UDP ports, as the controller's settings give them (section "Cameras",
// "PanasonicRequestPort", default 10670, where requests go; "PanasonicAnswerPort", default 10669,
// where the cameras answer).
int PanaRequestPort();
int PanaAnswerPort();
