// The 2D toolkit's options file in the documents folder, read as the demos read it at start. The
// switches it gives are written and read back unchanged.
#include "fuzz/support/FuzzSupport.h"
#include "legacy2d/OptionsInterface.h"
#include "legacy2d/Utils.h"

namespace {
using legacy2d::OptionsInterface;

struct Switches {
    bool music, sound, invertY;
    bool operator==(const Switches&) const = default;
};
Switches Now() {
    return {OptionsInterface::IsOpenMusic(), OptionsInterface::IsOpenSound(),
            OptionsInterface::IsRevertYAris()};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    fuzzsupport::WriteFile(std::filesystem::path(legacy2d::Utils::SavePath()) / "Options.dat", data, size);
    OptionsInterface::Reset();
    OptionsInterface::Load();
    const Switches loaded = Now();
    OptionsInterface::Save();
    OptionsInterface::Reset();
    OptionsInterface::Load();
    if (!(Now() == loaded)) fuzzsupport::Fail("the options written read back different");
    return 0;
}
