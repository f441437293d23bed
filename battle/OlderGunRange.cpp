/*
 * Builds a row of guns from one configuration and passes the chosen one to the player. Start fills
 * the list, and Update waits for the battle's player before handing over the first gun and reading
 * the keys. The list order matters, because an index is both a key number and the argument of
 * Hold. If the configuration can't be loaded the list stays empty and Update does nothing.
 */
#include "battle/OlderGunRange.h"

#include "battle/GameScene.h"
#include "battle/GrenadeRifle.h"
#include "battle/LaserGun.h"
#include "battle/MachineGun.h"
#include "battle/Player.h"
#include "battle/RocketLauncher.h"
#include "battle/Saw.h"
#include "battle/Sniper.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(OlderGunRange)

namespace {
constexpr const char* kConfig = "config/OlderGunsTest";

// The guns keep a pointer to their configuration for as long as they live: one for the process.
const GameConfig* RangeConfig() {
    // Filled after a successful load and not before, so a failed attempt is tried again on the
    // next call.
    static std::unique_ptr<GameConfig> config;
    if (config) return config.get();
    auto text = engine::Resources::Load<engine::TextAsset>(kConfig);
    if (!text) {
        engine::Debug::LogError(
            engine::Str("OlderGunRange: ", kConfig, ".xml is missing; the range has no guns"));
        return nullptr;
    }
    auto c = std::make_unique<GameConfig>();
    if (!c->LoadFromText(text->text, "config/OlderGunsTest.xml")) return nullptr;  // the reader logged why
    config = std::move(c);
    return config.get();
}
}  // namespace

void OlderGunRange::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void OlderGunRange::Start() {
    const GameConfig* config = RangeConfig();
    if (!config) return;
    auto add = [&](std::shared_ptr<Weapon> w, const char* name) {
        // OlderWeapon::CreateGun appends this name to "guns/", so for a kind that uses it the name
        // also picks the model.
        w->Name = name;
        w->Exist = WeaponExistState::Owned;
        w->LoadConfig(*config, GameMode::NORMAL);
        guns.push_back(std::move(w));
    };
    add(std::make_shared<Sniper>(), "Sniper");
    add(std::make_shared<LaserGun>(), "Laser");
    add(std::make_shared<MachineGun>(), "MachineGun");
    add(std::make_shared<RocketLauncher>(), "RPG");
    add(std::make_shared<Saw>(), "Saw");
    add(std::make_shared<GrenadeRifle>(), "GrenadeRifle");
}

Weapon* OlderGunRange::Gun(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // Hold relies on the null result before it indexes the list itself.
    return index >= 0 && index < static_cast<int>(guns.size()) ? guns[static_cast<size_t>(index)].get()
                                                               : nullptr;
}

void OlderGunRange::Hold(int index) {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Player* player = scene ? scene->GetPlayer() : nullptr;
    if (!player || !Gun(index)) return;
    player->HoldWeapon(guns[static_cast<size_t>(index)]);
}

void OlderGunRange::Update() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Player* player = scene ? scene->GetPlayer() : nullptr;
    if (!player || guns.empty()) return;
    if (!started) {
        started = true;  // the battle has built its player by now
        Hold(0);
    }
    // Index 0 maps to '1' and index 5 to '6'.
    for (int i = 0; i < static_cast<int>(guns.size()); ++i)
        if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>('1' + i))) Hold(i);
    // Compares with the gun really in hand, so a change made elsewhere also ends the lock-on. The
    // empty-list exit above makes guns[0] valid.
    if (player->GetWeapon() == guns[0].get()) player->AutoAim(engine::Time::deltaTime());
}

}  // namespace Rotmarch
