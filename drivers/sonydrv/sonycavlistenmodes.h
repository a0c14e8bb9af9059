#pragma once

class CModeCategory;

// Adds the receiver's listen modes, with their code bytes, in the receiver's order.
void AddSonyCAVListenModes(CModeCategory* category);
