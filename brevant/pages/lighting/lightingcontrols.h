#pragma once

// Adds the lighting tab to the tab classes and the lighting controls to the control factory;
// called once before the frame and layouts are built.
void RegisterLightingControls();
