#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/elfimage.h"
#include "tests/support/temproot.h"

// A fresh root with the install folder and its driver folder, and modules to put there.
struct InstallFixture : ::testing::Test {
    qmtest::TempRoot root;

    InstallFixture() { std::filesystem::create_directories(root.Path() / "QUILLMONT/DRIVERS"); }

    std::filesystem::path Installed(const std::string& name) const { return root.Path() / "QUILLMONT" / name; }
    void Put(const std::string& name, const std::string& bytes) const { root.WriteFile("QUILLMONT/" + name, bytes); }
    std::string Get(const std::string& name) const { return root.ReadFile("QUILLMONT/" + name); }

    // A module of its kind, told apart from others by what follows its header.
    static std::string Library(const std::string& tag) { return qmtest::ElfImage(qmtest::ElfKind::Library) + tag; }
    static std::string Program(const std::string& tag) { return qmtest::ElfImage(qmtest::ElfKind::Program) + tag; }
};
