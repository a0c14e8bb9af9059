#include "look/maker/lookfiles.h"

#include <fstream>
#include <iterator>

#include "look/maker/lookerror.h"

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LookError(file, "cannot be opened");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw LookError(file, std::string("not JSON: ") + e.what());
    }
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LookError(file, "cannot be opened");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw LookError(file, "cannot be written");
}

const nlohmann::json& Member(const nlohmann::json& object, const char* name, const std::filesystem::path& file) {
    if (!object.is_object() || !object.contains(name)) throw LookError(file, std::string("no \"") + name + "\"");
    return object.at(name);
}

int IntMember(const nlohmann::json& object, const char* name, const std::filesystem::path& file) {
    const nlohmann::json& value = Member(object, name, file);
    if (!value.is_number_integer()) throw LookError(file, std::string("\"") + name + "\" is not a whole number");
    return value.get<int>();
}

std::string TextMember(const nlohmann::json& object, const char* name, const std::filesystem::path& file) {
    const nlohmann::json& value = Member(object, name, file);
    if (!value.is_string()) throw LookError(file, std::string("\"") + name + "\" is not a text");
    return value.get<std::string>();
}
