/*
 * Turns one Level element of the XML configuration into a SpawnConfig: waves hold rounds, and
 * rounds hold enemy entries. Load only finds the text, either in a folder below the data folder or
 * in the registry, and passes it on to LoadFromText, which parses it, picks the level and walks
 * the tree. Attributes are read through a Reader, which keeps the message of the failed read, so
 * the nested loops can leave through one error exit. A level is returned whole or not at all.
 */
#include "core/GameParametersXML.h"

#include <algorithm>

#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/core/Xml.h"

namespace Rotmarch {

namespace {

// Reads attributes that must be present. A failed read stores its message in error and returns
// false, so the caller only has to stop at the first false and log that message.
struct Reader {
    std::string_view source;
    std::string error;

    bool Int(const engine::XmlElement& e, const char* name, int& out) {
        if (!e.HasAttribute(name)) {
            error = engine::Str("<", e.name(), "> has no attribute \"", name, "\"");
            return false;
        }
        if (!engine::ParseInt(e.Attribute(name), out)) {
            error = engine::Str("<", e.name(), "> attribute ", name, "=\"", e.Attribute(name),
                                "\" is not a decimal integer");
            return false;
        }
        return true;
    }
    // Only a missing attribute fails here; one that is present but empty is handed on as empty
    // text.
    bool Text(const engine::XmlElement& e, const char* name, std::string_view& out) {
        if (!e.HasAttribute(name)) {
            error = engine::Str("<", e.name(), "> has no attribute \"", name, "\"");
            return false;
        }
        out = e.Attribute(name);
        return true;
    }
};

// The words are compared exactly, including case. An unknown word is no error: it becomes an
// ordinary E_ZOMBIE, so a misspelt id in the configuration shows up only as the wrong enemy.
EnemyType EnemyByWord(std::string_view id) {
    if (id == "nurse") return EnemyType::E_NURSE;
    if (id == "tank") return EnemyType::E_TANK;
    if (id == "hunter") return EnemyType::E_HUNTER;
    if (id == "boomer") return EnemyType::E_BOOMER;
    if (id == "swat") return EnemyType::E_SWAT;
    return EnemyType::E_ZOMBIE;
}

// Looks at direct children only, so an element of the same name deeper in the tree is not picked
// up.
std::vector<engine::XmlElement> ChildrenNamed(const engine::XmlElement& e, std::string_view name) {
    std::vector<engine::XmlElement> out;
    for (const engine::XmlElement& c : e.Children())
        if (c.name() == name) out.push_back(c);
    return out;
}

}  // namespace

std::optional<SpawnConfig> GameParametersXML::Load(const std::string& path, int levelNum) {
    engine::Debug::Log("Load");
    if (!path.empty()) {
        engine::Debug::Log("path not null");
        engine::Files::Path folder;
        std::string error;
        // The order matters: the folder is created only after SafeJoin has accepted the path,
        // because the || stops at the first failure.
        if (!engine::Files::SafeJoin(engine::Files::dataFolder(), path, folder, &error, true) ||
            !engine::Files::CreateDirectories(folder, &error)) {
            engine::Debug::LogError("[GameParametersXML] refused the folder \"" + path + "\": " + error);
            return std::nullopt;
        }
        const engine::Files::Path file = folder / "config.xml";
        std::string text;
        if (!engine::Files::ReadText(file, text, &error)) {
            engine::Debug::LogError("[GameParametersXML] " + error);
            return std::nullopt;
        }
        return LoadFromText(text, file.string(), levelNum);
    }
    ResourceConfigScript* registry = GameApp::GetInstance().GetResourceConfig();
    if (!registry || !registry->configXml) {
        engine::Debug::LogError("[GameParametersXML] the registry has no configuration text (configXml)");
        return std::nullopt;
    }
    return LoadFromText(registry->configXml->text, "configXml", levelNum);
}

std::optional<SpawnConfig> GameParametersXML::LoadFromText(std::string_view xml, std::string_view sourceName,
                                                           int levelNum) {
    engine::XmlDocument doc;
    if (!doc.Parse(xml, sourceName)) {
        engine::Debug::LogError("[GameParametersXML] " + doc.error());
        return std::nullopt;
    }
    // A different root element or a missing EnemySpawns leaves the list empty, so both end in the
    // same error as a list without levels.
    std::vector<engine::XmlElement> levels;
    if (doc.root().name() == "Config")
        if (const engine::XmlElement spawns = doc.root().Child("EnemySpawns"))
            levels = ChildrenNamed(spawns, "Level");
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        engine::Debug::LogError(
            engine::Str("[GameParametersXML] ", sourceName, ": no Config/EnemySpawns/Level elements"));
        return std::nullopt;
    }
    // The index counts from 0 while levelNum counts from 1. With 30 levels, level 12 gives index
    // 11, and level 35 draws from 20 up to but not including 30, which is one of levels 21 to 30.
    int index;
    if (count < levelNum) {
        // One of the last ten (all of them when there are fewer).
        index = engine::Random::Range(std::max(0, count - 10), count);
    } else {
        // A level number of 0 or below is raised to 1 and so reads the first level instead of a
        // negative index.
        index = std::max(levelNum, 1) - 1;
    }
    engine::Debug::Log(engine::Str("levelNum", index));

    // Both objects stand ahead of the loops because a goto may not jump forward over an
    // initialisation in the scope of its label.
    Reader r{sourceName, {}};
    SpawnConfig config;
    for (const engine::XmlElement& w : ChildrenNamed(levels[static_cast<size_t>(index)], "Wave")) {
        Wave wave;
        int value = 0;
        // Pauses are read as whole numbers and only then turned into float, so a value such as
        // "1.5" fails the level.
        if (!r.Int(w, "intermission", value)) goto fail;
        wave.intermission = static_cast<float>(value);
        for (const engine::XmlElement& rd : ChildrenNamed(w, "Round")) {
            Round round;
            if (!r.Int(rd, "intermission", value)) goto fail;
            round.intermission = static_cast<float>(value);
            for (const engine::XmlElement& e : ChildrenNamed(rd, "Enemy")) {
                EnemyInfo info;
                std::string_view id, from;
                if (!r.Text(e, "id", id) || !r.Int(e, "count", info.Count) || !r.Text(e, "from", from))
                    goto fail;
                info.EType = EnemyByWord(id);
                // Only the exact word "door" selects the door; other text, even empty, means the
                // grave.
                info.From = from == "door" ? SpawnFromType::Door : SpawnFromType::Grave;
                round.EnemyInfos.push_back(info);
            }
            wave.Rounds.push_back(std::move(round));
        }
        config.Waves.push_back(std::move(wave));
    }
    return config;
fail:
    engine::Debug::LogError(
        engine::Str("[GameParametersXML] ", sourceName, ": level ", index + 1, ": ", r.error));
    // The waves read so far are dropped with config, so a caller does not get half a level.
    return std::nullopt;
}

}  // namespace Rotmarch
