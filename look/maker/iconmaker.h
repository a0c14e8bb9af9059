#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

// The icon library's pictures: each name of "icons" becomes out/<its backslash segments as
// folders>.png, made from the icon theme's monochrome picture of that name at the size its name's
// longest prefix in "sizes" gives, tinted with "colour" (or the icon's own). Answers the count.
int MakeIcons(const nlohmann::json& icons, const std::filesystem::path& file, const std::filesystem::path& out);
