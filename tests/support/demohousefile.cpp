/*
 * Fills in a house file's marks from two sources: the list beside that file gives every known mark
 * a default, and the caller's values then override single entries. Only after this merge is the
 * text rewritten, so a given value wins over a listed one. A last scan of the result throws for
 * mark-shaped text the list does not know.
 */
#include "tests/support/demohousefile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace qmtest {
namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replace(std::string& text, const std::string& mark, const std::string& value) {
    // The search resumes behind the inserted value, so replacing a mark by itself, as a mark
    // listed without a value is, still ends.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

std::string DemoHouseText(const std::string& path, const std::vector<std::pair<std::string, std::string>>& marks) {
    const std::filesystem::path listPath = std::filesystem::path(path).parent_path() / "demo-ports";
    // Each mark of the list with its value where no simulator serves it (none: it stays).
    std::map<std::string, std::string> listed;
    std::istringstream list(FileText(listPath));
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string mark, value;
        // Blank lines and lines whose first word starts with # hold no mark.
        if (!(words >> mark) || mark[0] == '#') continue;
        words >> value;
        listed[mark] = value.empty() ? mark : value;
    }
    std::string text = FileText(path);
    for (const auto& [mark, value] : marks) {
        if (!listed.contains(mark)) throw std::invalid_argument(mark + " is not a mark of " + listPath.string());
        listed[mark] = value;
    }
    for (const auto& [mark, value] : listed) Replace(text, mark, value);
    // A mark the list lacks would reach the gateway as it stands.
    static const std::regex kMark("@[A-Z0-9_]+@");
    // This runs after the replacing, so marks that arrived inside a value are checked too.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kMark); it != std::sregex_iterator(); ++it)
        if (!listed.contains(it->str())) throw std::invalid_argument(it->str() + " is not a mark of " + listPath.string());
    return text;
}

}  // namespace qmtest
