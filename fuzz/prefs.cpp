// The settings file as the engine opens it at start. A file that opens is written back and read
// again to the same text; a file that does not is moved aside whole and the settings start empty.
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
namespace fs = std::filesystem;
using engine::Prefs;
using fuzzsupport::Fail;

std::string Read(const fs::path& file) {
    std::string text;
    if (!engine::Files::ReadText(file, text)) Fail("cannot read back " + file.string());
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    const fs::path folder = fuzzsupport::dataRoot() / "settings";
    const fs::path file = folder / "settings.json";
    Prefs::Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fuzzsupport::WriteFile(file, data, size);

    Prefs::Open(file);
    if (Prefs::hasUnsavedChanges()) Fail("opening the settings left changes to write");
    if (!fs::exists(file, ec)) {
        // Kept aside: the only other file in the folder, holding the bytes as they were.
        fs::path aside;
        for (const auto& entry : fs::directory_iterator(folder, ec)) aside = entry.path();
        if (aside.empty()) Fail("a broken settings file was removed, not kept aside");
        if (Read(aside) != fuzzsupport::Text(data, size))
            Fail("the settings kept aside differ from the file");
        if (Prefs::HasKey("") || Prefs::GetInt("music", -7) != -7) Fail("a broken file left values");
        return 0;
    }
    if (!Prefs::Save()) Fail("opened settings could not be written");
    const std::string written = Read(file);
    Prefs::Open(file);
    if (!fs::exists(file, ec)) Fail("settings just written were kept aside as broken");
    if (!Prefs::Save()) Fail("settings could not be written twice");
    if (Read(file) != written) Fail("settings just written read back different");
    return 0;
}
