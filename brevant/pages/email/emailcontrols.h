#pragma once

// Adds the e-mail page (layout controls 166 and 167) to the control factory; called once before
// layouts are built.
void RegisterEmailControls();
