/*
 * Helpers for text files, folders and photos under the documents folder, plus a resource reader
 * and two string helpers. File and folder names given by callers pass through DocumentPath, which
 * joins them to SavePath and refuses those SafeJoin rejects. File errors are logged; callers see
 * them as a false result, an unchanged output or not at all.
 */
#include "legacy2d/Utils.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/render/ScreenCapture.h"

namespace legacy2d {

using engine::Files;

// Creates the folder when it is missing. A failure is logged and the path is returned all the
// same, so a result does not prove that the folder exists.
std::string Utils::SavePath() {
    const std::filesystem::path dir = Files::documentsFolder();
    if (!Files::DirectoryExists(dir)) {
        std::string error;
        if (!Files::CreateDirectories(dir, &error)) engine::Debug::LogError(engine::Str("Utils: ", error));
    }
    return dir.string();
}

// Goes through SavePath, so even a read or a delete creates the documents folder if needed; caller
// only labels the log line.
bool Utils::DocumentPath(const std::string& name, std::filesystem::path& out, const char* caller) {
    // The name was appended after a "/"; one leading "/" is that separator, not a root.
    std::string_view rel = name;
    if (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
    std::string error;
    if (!Files::SafeJoin(SavePath(), rel, out, &error, true)) {
        engine::Debug::LogError(engine::Str(caller, ": refused the name \"", name, "\": ", error));
        return false;
    }
    return true;
}

bool Utils::CreateDocumentSubDir(const std::string& dirname) {
    std::filesystem::path dir;
    if (!DocumentPath(dirname, dir, "CreateDocumentSubDir")) return false;
    // True means this call made the folder; an existing one gives false, just like an error, but
    // without a log line.
    if (Files::DirectoryExists(dir)) return false;
    std::string error;
    if (!Files::CreateDirectories(dir, &error)) {
        engine::Debug::LogError(engine::Str("CreateDocumentSubDir: ", error));
        return false;
    }
    return true;
}

void Utils::DeleteDocumentDir(const std::string& dirname) {
    std::filesystem::path dir;
    if (!DocumentPath(dirname, dir, "DeleteDocumentDir")) return;
    if (!Files::DirectoryExists(dir)) return;
    std::string error;
    if (!Files::DeleteDirectory(dir, &error))
        engine::Debug::LogError(engine::Str("DeleteDocumentDir: ", error));
}

std::string Utils::GetResourceText(const std::string& txt_name) {
    auto text = engine::Resources::Load<engine::TextAsset>(txt_name);
    // A missing asset gives the same empty string as an empty one.
    return text ? text->text : std::string();
}

void Utils::FileSaveString(const std::string& name, const std::string& content) {
    std::filesystem::path file;
    if (!DocumentPath(name, file, "FileSaveString")) return;
    std::string error;
    if (!Files::WriteText(file, content, &error))
        engine::Debug::LogError(engine::Str("Save", file.string(), " error: ", error));
}

void Utils::FileGetString(const std::string& name, std::string& content) {
    std::filesystem::path file;
    if (!DocumentPath(name, file, "FileGetString")) return;
    // A missing file is not logged, and content keeps what the caller put in, which can serve as a
    // default.
    if (!Files::FileExists(file)) return;
    std::string text, error;
    if (!Files::ReadText(file, text, &error)) {
        engine::Debug::LogError(engine::Str("Load", file.string(), " error: ", error));
        return;
    }
    // EF BB BF is the UTF-8 byte order mark, cut so that it does not become the first character.
    // Text shorter than three bytes just compares unequal.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    content = std::move(text);
}

// True for any character outside ASCII, so "é" (bytes C3 A9) counts as well.
bool Utils::IsChineseLetter(const std::string& input) {
    // In UTF-8 every byte of a character above 127 is 128 or more.
    for (unsigned char c : input)
        if (c >= 128) return true;
    return false;
}

std::string Utils::PhotoKey() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. Zero padding keeps the parts
    // at a fixed width, so 7 ms prints as 007.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
    return engine::Str(buf, engine::Random::Range(1, 10000));
}

void Utils::AvataTakePhotoWin32(const std::string& photo_key) {
    std::filesystem::path file;
    // The key is one file name: no folders of its own.
    if (photo_key.find('/') != std::string::npos ||
        !DocumentPath("Avatar/" + photo_key + "_photo.png", file, "AvataTakePhotoWin32")) {
        engine::Debug::LogError("AvataTakePhotoWin32 error: refused the key \"" + photo_key + "\"");
        return;
    }
    // The path is captured by value, so the callback has its own copy if it runs after this
    // function has returned.
    engine::ScreenCapture::CaptureScreenshotAsTexture([file](std::shared_ptr<engine::Texture> frame) {
        if (!frame) {
            engine::Debug::LogError("AvataTakePhotoWin32 error: no frame is drawn");
            return;
        }
        const std::vector<uint8_t> png = engine::ScreenCapture::EncodeToPNGRGB(*frame);
        std::string error;
        if (png.empty() || !Files::WriteBytes(file, png, &error))
            engine::Debug::LogError(engine::Str("AvataTakePhotoWin32 error: ", error));
    });
}

}  // namespace legacy2d
