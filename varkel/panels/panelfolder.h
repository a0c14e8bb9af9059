#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The files the controller serves to panels, in the folder "panel" under QM_ROOT (names are
// looked up without regard to case; scripts/demo fills it):
//   strings.qmr   the string dictionary: the data of the string-table record as panels load it
//   settings.qmr  the panel settings: the data of the panel-settings record
//   theme.qmr     the theme: the data of the theme record
//   home.qmr      the home layout: the data of the layout record of the home tab (without it
//                 the layout is built from the house)
//   *.wav         the theme's sounds
//   icons/        the icon library (the default look, look/, fills these)
//   brevant       the panel program ("BREVANT.EXE" to clients), with its version note; tablet
//                 monitors download it
//   any other     fonts and further files that panels ask for by name (say "ARIAL.TTF")
// A name from a client is only ever a plain file name of this folder.
class CPanelFolder {
public:
    static constexpr const char* kProgramFile = "BREVANT.EXE";

    // The whole file; none when it is missing, unreadable, larger than limit, or the name is not
    // a plain file name.
    std::optional<std::vector<std::uint8_t>> Read(const std::string& name, std::size_t limit) const;
    // The panel program's file version as "a.b.c.d"; none when the file or its note is missing.
    std::optional<std::string> ProgramVersion() const;

    static bool IsPlainFileName(const std::string& name);
};
