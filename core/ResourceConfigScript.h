#pragma once
// The registry of editor-set references: character and gun models, effects, projectiles,
// pick-ups, the configuration text, interface sounds and the sprite tables. Code only reads it.
#include <array>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Resources.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Rotmarch {

class ResourceConfigScript : public Singleton<ResourceConfigScript> {
    ENGINE_COMPONENT(ResourceConfigScript)
public:
    static void Describe(engine::Describer& d);

    using Tpl = engine::Template;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Character models by AvatarType.
    Tpl human, plumbers, marine, nerd, doctor, cowboy, swat, enegyArmor;
    Tpl mapData;
    // Blood and hit effects.
    Tpl hitBlood, deadBlood, deadFoorblood, deadFoorblood2, hitparticles;
    // Projectiles and blasts.
    Tpl projectile, rocketExlposion, boomerExplosion, shotgunfire, rpgFloor, laser, laserHit, fireline,
        bullets, shotgunBullet, nurseSaliva, nurseSalivaProjectile, salivaExplosion, gunfire, woodExplode,
        copBomb, halo, graveRock, headShootParticle, enemyJerrican;
    // Gun display models, by gun name.
    Tpl DBF, DesertEagle, M9, M629, M1911, P99, CAKRA, FNSLP, KelTecKSG, SAPS12, UTS15, XMAS1300, AK47, AUG,
        FAMAS, G36, GHOST, HK416, M4, M60, M249, MP5, UMP45;
    // Pick-ups.
    Tpl itemLuckyBox, itemHP, itemPower, itemGold, itemAssaultGun, itemShotGun, itemRocketLauncer, itemGatlin,
        itemLaser, itemMissle, powerLogo, woodBoxes;
    // Texts.
    std::shared_ptr<engine::TextAsset> configXml, shareHtm;
    // Sounds.
    std::shared_ptr<engine::AudioClip> menuAudio, btnAudio;
    // Object template tables. The enemy tables are indexed by EnemyType (0..24).
    std::array<Tpl, 10> levels, items;
    std::array<Tpl, 25> enemy, enemy_elite, deadbody, deadhead;
    // Gun sprites by the weapon's sprite index (0..22), kind sprites by WeaponType value.
    std::array<SpritePtr, 23> gunSprite, gunIcon;
    std::array<SpritePtr, 11> gunTypeSprite;
    // Price and rank icons.
    SpritePtr coinIcon, diamondIcon;
    std::vector<SpritePtr> arenaRankIcon, modelIcon;
};

}  // namespace Rotmarch
