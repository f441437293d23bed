/*
 * Turns a file on disk into a JSON value, with failures reported as false instead of thrown.
 */
#include "engine/core/JsonFile.h"

#include <fstream>

#include "engine/core/Debug.h"

namespace engine {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError(Str(file.string(), ": cannot be read"));
        return false;
    }
    try {
        // The parse finishes before the assignment, so a failure leaves out unchanged.
        out = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Debug::LogError(Str(file.string(), ": not valid JSON: ", e.what()));
        return false;
    }
    return true;
}

}  // namespace engine
