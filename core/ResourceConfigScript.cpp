/*
 * Registers the members of the resource registry with the engine's field description, each under
 * its own C++ name. It holds no other logic: the base class is described first, then single
 * templates, texts, sounds and whole tables follow through one macro. A member added to the class
 * needs a line here as well to be described.
 */
#include "core/ResourceConfigScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTraits.h"
#include "engine/ui/Sprite.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ResourceConfigScript)

void ResourceConfigScript::Describe(engine::Describer& d) {
    using R = ResourceConfigScript;
    Singleton<R>::Describe(d);
// Builds the text and the member pointer from one word: RCS_FIELD(human) becomes d.Field("human",
// &R::human). Renaming a member therefore renames its described field too, and the unusual
// spellings are part of those names.
#define RCS_FIELD(name) d.Field(#name, &R::name)
    RCS_FIELD(human);
    RCS_FIELD(plumbers);
    // This order is not the AvatarType numbering: marine stands third here but has the value 6.
    RCS_FIELD(marine);
    RCS_FIELD(nerd);
    RCS_FIELD(doctor);
    RCS_FIELD(cowboy);
    RCS_FIELD(swat);
    RCS_FIELD(enegyArmor);
    RCS_FIELD(mapData);
    RCS_FIELD(hitBlood);
    RCS_FIELD(deadBlood);
    RCS_FIELD(deadFoorblood);
    RCS_FIELD(deadFoorblood2);
    RCS_FIELD(hitparticles);
    RCS_FIELD(projectile);
    RCS_FIELD(rocketExlposion);
    RCS_FIELD(boomerExplosion);
    RCS_FIELD(shotgunfire);
    RCS_FIELD(rpgFloor);
    RCS_FIELD(laser);
    RCS_FIELD(laserHit);
    RCS_FIELD(fireline);
    RCS_FIELD(bullets);
    RCS_FIELD(shotgunBullet);
    RCS_FIELD(nurseSaliva);
    RCS_FIELD(nurseSalivaProjectile);
    RCS_FIELD(salivaExplosion);
    RCS_FIELD(gunfire);
    RCS_FIELD(woodExplode);
    RCS_FIELD(copBomb);
    RCS_FIELD(halo);
    RCS_FIELD(graveRock);
    RCS_FIELD(headShootParticle);
    RCS_FIELD(enemyJerrican);
    RCS_FIELD(DBF);
    RCS_FIELD(DesertEagle);
    RCS_FIELD(M9);
    RCS_FIELD(M629);
    RCS_FIELD(M1911);
    RCS_FIELD(P99);
    RCS_FIELD(CAKRA);
    RCS_FIELD(FNSLP);
    RCS_FIELD(KelTecKSG);
    RCS_FIELD(SAPS12);
    RCS_FIELD(UTS15);
    RCS_FIELD(XMAS1300);
    RCS_FIELD(AK47);
    RCS_FIELD(AUG);
    RCS_FIELD(FAMAS);
    RCS_FIELD(G36);
    RCS_FIELD(GHOST);
    RCS_FIELD(HK416);
    RCS_FIELD(M4);
    RCS_FIELD(M60);
    RCS_FIELD(M249);
    RCS_FIELD(MP5);
    RCS_FIELD(UMP45);
    RCS_FIELD(itemLuckyBox);
    RCS_FIELD(itemHP);
    RCS_FIELD(itemPower);
    RCS_FIELD(itemGold);
    RCS_FIELD(itemAssaultGun);
    RCS_FIELD(itemShotGun);
    RCS_FIELD(itemRocketLauncer);
    RCS_FIELD(itemGatlin);
    RCS_FIELD(itemLaser);
    RCS_FIELD(itemMissle);
    RCS_FIELD(powerLogo);
    RCS_FIELD(woodBoxes);
    RCS_FIELD(configXml);
    RCS_FIELD(shareHtm);
    RCS_FIELD(menuAudio);
    RCS_FIELD(btnAudio);
    // Each array is described as one field, not entry by entry, and its length is fixed by the
    // member's type.
    RCS_FIELD(levels);
    RCS_FIELD(enemy);
    RCS_FIELD(enemy_elite);
    RCS_FIELD(deadbody);
    RCS_FIELD(deadhead);
    RCS_FIELD(items);
    RCS_FIELD(gunSprite);
    RCS_FIELD(gunIcon);
    RCS_FIELD(gunTypeSprite);
    RCS_FIELD(coinIcon);
    RCS_FIELD(diamondIcon);
    // This table and modelIcon are vectors, so their length is not fixed in the code and an index
    // needs checking against size().
    RCS_FIELD(arenaRankIcon);
    RCS_FIELD(modelIcon);
#undef RCS_FIELD
}

}  // namespace Rotmarch
