#pragma once

// Adds the security pages' layout controls to the control factory; called once before layouts
// are built.
void RegisterSecurityControls();
