#pragma once

// Adds the month calendar (control type 180) and the date and time labels (107-109) to the
// control factory.
void RegisterCalendarControls();
