// The save file as the game reads it at start-up: the bytes are the file in the documents folder,
// read against the game's own configuration. Beyond not crashing, what the reader promises:
// - a file that does not load is moved aside whole, a file that loads with something dropped or
//   changed (a gun the configuration lacks, ...) is copied aside whole, a clean load keeps nothing;
// - what a load gives back is saved and read again unchanged, byte for byte;
// - the stored counts (cash, diamonds, score, lifetime kills and headshots) stop at the int range
//   when raised, whatever the file held.
#include <climits>
#include <cstdint>
#include <memory>
#include <system_error>
#include <vector>

#include "core/DynamicData.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "engine/core/BinaryIO.h"
#include "engine/core/Files.h"
#include "engine/core/Str.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
namespace fs = std::filesystem;
using fuzzsupport::Fail;
using Rotmarch::GameConfig;
using Rotmarch::GameState;
using Rotmarch::RunTotals;
using Rotmarch::SaveFile;

std::vector<uint8_t> Read(const fs::path& file) {
    std::vector<uint8_t> bytes;
    if (!engine::Files::ReadBytes(file, bytes)) Fail("cannot read back " + file.string());
    return bytes;
}

// The configuration is read once; its level records carry the progress's level states, which go
// back to locked before each model is made, as in a new process.
GameConfig& Config(int which) {
    static GameConfig configs[2];
    static bool loaded[2] = {false, false};
    GameConfig& c = configs[which];
    if (!loaded[which]) {
        if (!c.LoadFromXML()) Fail("the game's configuration does not load: " + c.loadError());
        loaded[which] = true;
    }
    for (Rotmarch::LevelCfg* level : c.GetLevelCfgs()) level->state = Rotmarch::LevelState::Lock;
    return c;
}

// The start-up's model.
struct Model {
    std::unique_ptr<GameState> state;
    explicit Model(int which) {
        state = std::make_unique<GameState>(Config(which));
        state->Init();
        state->InitLevelData();
    }
};

std::vector<uint8_t> SaveBytes(const GameState& state, const RunTotals& run) {
    engine::BinaryWriter writer;
    state.SaveData(writer, run);
    return writer.TakeBytes();
}

void CheckCountsSaturate(GameState& state, const RunTotals& run) {
    if (!state.Alert_cash(INT_MAX) || state.Cash() != INT_MAX) Fail("cash raised past the int range wrapped");
    if (!state.Alert_diamond(INT_MAX) || state.Diamond() != INT_MAX)
        Fail("diamonds raised past the int range wrapped");
    const int score = state.GetScore();
    state.AddScore(INT_MAX);
    if (state.GetScore() < score) Fail("the score raised past the int range wrapped");

    Rotmarch::DynamicData* data = Rotmarch::DynamicData::Instance();
    if (!data) Fail("no run data");
    data->totalKillNum = run.totalKillNum;
    data->totalHeadShotNum = run.totalHeadShotNum;
    data->DoKillEnemy();
    data->DoHeadShot();
    if (data->totalKillNum < run.totalKillNum) Fail("lifetime kills raised past the int range wrapped");
    if (data->totalHeadShotNum < run.totalHeadShotNum)
        Fail("lifetime headshots raised past the int range wrapped");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Game);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    const fs::path folder = engine::Files::documentsFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    const fs::path file = SaveFile::DefaultPath();
    fuzzsupport::WriteFile(file, data, size);
    const std::vector<uint8_t> input(data, data + size);

    Model model(0);
    RunTotals run;
    SaveFile save;
    const SaveFile::LoadResult result = save.Load(*model.state, run);
    if (result == SaveFile::LoadResult::Missing) Fail("a written save was not found");
    if (result == SaveFile::LoadResult::Rejected) {
        if (save.keptAside().empty()) Fail("a rejected save was not kept aside");
        if (fs::exists(file, ec)) Fail("a rejected save was left in place to be overwritten");
        if (Read(save.keptAside()) != input) Fail("the save kept aside differs from the file");
        if (!save.canSave()) Fail("a save that was kept aside still stops saving");
        return 0;
    }
    if (!save.canSave()) Fail("a loaded save stops saving");
    if (!save.keptAside().empty() && Read(save.keptAside()) != input)
        Fail("the copy of a save that loaded with changes differs from the file");

    // What was loaded survives the next save and start-up as it is.
    if (!save.Save(*model.state, run)) Fail("the loaded progress could not be saved");
    const std::vector<uint8_t> written = Read(file);
    Model again(1);
    RunTotals runAgain;
    SaveFile reload;
    if (reload.Load(*again.state, runAgain) != SaveFile::LoadResult::Loaded)
        Fail("a save just written does not load");
    if (!reload.keptAside().empty()) Fail("a save just written loads with changes");
    if (SaveBytes(*again.state, runAgain) != written) Fail("a save just written reads back different");

    CheckCountsSaturate(*model.state, run);
    return 0;
}
