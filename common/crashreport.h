#pragma once

// The last word of a program that hit a fatal fault: one report (message box, debug output and,
// when connected, message 9501), then exit code -1. A second fault during the report only exits.
void InstallCrashReport();
[[noreturn]] void CrashReport(void* faultAddress);
