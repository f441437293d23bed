/*
 * Holds fixed display texts as constant tables of string literals, with no code that runs on them.
 * The two character tables are read by the same index and must stay in step with each other, while
 * the tips form a list of their own. The array sizes are also part of the declarations in the
 * header, so adding or removing an entry means changing both places.
 */
#include "battle/AvatarInfo.h"

namespace Rotmarch {

// The order is the one AvatarFactory uses for its templates: index 0 is the human, 1 the plumber
// and 7 the armoured fighter. Moving a name here alone would show it beside another character.
const std::array<const char*, 8> AvatarInfo::AVATAR_NAME = {
    "JOE BLO", "PLUMBER", "NERD", "DOCTOR", "COWBOY", "SWAT", "MARINE", "B.E.A.F.",
};

// One entry per name above, in the same order. Longer texts are split into adjacent literals that
// the compiler joins, so only a comma ends an entry. A comma lost between two entries would merge
// them, shift the later ones down by one and leave the last pointer null without a compile error.
const std::array<const char*, 8> AvatarInfo::AVATAR_INFO = {
    "JUST A REGULAR GUY, NOTHING SPECIAL ABOUT HIM.",
    "THIS STOUT LITTLE FELLA HAS THE STRENGTH OF A BEAR. EVEN THE HEAVIEST WEAPONS ARE A PIECE OF CAKE FOR "
    "HIM.",
    "YES, HIS GLASSES ARE THICK, BUT NOTHING GETS PAST THIS NERD. HIS POWERS OF OBSERVATION ARE ABSOLUTELY "
    "FIRST-RATE.",
    "WITH EXTENSIVE MEDICAL TRAINING, THIS GUY CERTAINLY KNOWS HOW TO TAKE CARE OF HIMSELF. HIS HEALTH "
    "REGENERATES AUTOMATICALLY.",
    "QUICK ON HIS FEET WITH FANTASTIC AGILITY, THIS GUY CAN GET AROUND.",
    "USED TO TAKING A BEATING, THIS EXPERIENCED ENFORCER HAS TONS AND TONS OF HP.",
    "THIS MILITARY TRAINED OFFICER DEFINITELY KNOWS HOW TO USE A WEAPON. HIS ACCURACY AND DAMAGE ARE "
    "UNMATCHED.",
    "BIO-ENHANCED ADVANCED FIGHTER. AN INCREDIBLY POWERFUL MYSTERIOUS WARRIOR FROM THE FUTURE, HIS ABILITIES "
    "IN EVERY AREA CAN ONLY BE DESCRIBED AS SUPERHUMAN.",
};

// The position of a tip says nothing about a character: the doctor's tip is at index 19, though
// the doctor is index 3 in the tables above. With 39 slots the valid indices are 0 to 38, and a
// list with fewer texts would end in null pointers.
const std::array<const char*, 39> AvatarInfo::TIPS_INO = {
    "Shotgun deals great damage to enemies at close range, whereas a terrible accuracy at long range.",
    "Aim first, and then shoot. This would save you a lot of ammo.",
    "The heavier the weapon you use the slower you run.",
    "Killing any enemy has a chance to drop an item.",
    "Boomers are very dangerous. They, however, make special noises.",
    "It is very important to observe enemies more and to keep moving.",
    "Nurses may attack you from long distance; remember to keep a distance from them.",
    "Be careful that grenade has a wide explosion scope!",
    "Be careful with that speedy guy, sometimes he will jump on you.",
    "Power-Up considerably boosts your damage in a short time.",
    "Red Cross can fully recover your character health instantly.",
    "Get a variety of items by shattering wooden cases on the battleground.",
    "It is crucial for combat to wisely use money to reconstruct weapons.",
    "Giants charge in a straight line. Keep moving to evade!",
    "AK-47 is an excellent weapon.",
    "Slow firing weapons can be very useful and practical after reconstruction.",
    "PGM is very powerful. All you need to do is wait until it automatically locks down an enemy and shoot.",
    "RPG-7 is not only powerful but also deals area damage.",
    "Every character has its unique abilities.",
    "Doctor automatically restores your health.",
    "Cowboy is good at running at an impressive high speed.",
    "Worker has amazing strength. Weight of weapons has no bearing on him.",
    "B.E.A.F is a very powerful warrior whose abilities are way better than others.",
    "It is easier for Nerd to get all sorts of items.",
    "Marine is a powerful solider, capable of dealing great damage to enemies.",
    "Swat wears armor with extraordinary stamina.",
    "Check ammo amount before battle.",
    "Weapons with high rate of fire consume ammo very quickly.",
    "Store is where you can buy various weapons and ammo.",
    "Weapons will be gradually unlocked as more levels are unlocked.",
    "Your running speed decreases while shooting.",
    "Watch your back and pay more attention to your surroundings.",
    "Once an item appears it will never disappear. Pick it up at the right time.",
    "Remember to equip equipment to put them in use after purchase.",
    "Great weapons need constant enhancing to see their values.",
    "Electric saw won't consume any ammo. Use it for your pleasure.",
    "Laser is tremendously powerful and able to penetrate enemies.",
    "Generally speaking, the more powerful the weapon the more expensive it is.",
    "When you feel the pinch, you'd better focus on 1 weapon.",
};

}  // namespace Rotmarch
