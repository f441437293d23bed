#pragma once
// Reads a whole JSON file for the asset loaders; one log line names the file when it cannot be read
// or parsed.
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out);

}  // namespace engine
