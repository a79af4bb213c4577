#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// Every line of a JSON-lines file, parsed (keys kept in file order); none when it is missing.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

} // namespace testing_support
