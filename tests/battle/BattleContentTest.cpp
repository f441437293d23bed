// The battle's generated content (characters, guns, effects, the player's controller, the test
// level) loaded through the engine as the game will use it: clean loads, the bone paths and named
// children the game code finds, the fire rate and the reload and change events of the clips, and
// one drawn frame of a character holding a gun.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Near 10000 neighbouring float values lie about 0.001 apart, which is why the height checks below
// allow 0.005 and 0.001 instead of asking for equality.
constexpr float kFloorHeight = 10000.1f;
// These are layer indices, not masks; a ray cast needs 1 << index, so the floor's mask is 1 << 15.
constexpr int kFloorLayer = 15, kWallLayer = 11, kWoodBoxLayer = 19;

// Each name serves twice: after "characters/" it finds the template, and alone it must equal the
// name of the template's root.
const char* const kCharacters[] = {"human",  "plumbers", "marine", "nerd",
                                   "doctor", "cowboy",   "swat",   "enegyArmor"};
const char* const kEffects[] = {"hitBlood", "hitparticles",  "bullets",
                                "fireline", "shotgunBullet", "powerLogo"};

// The field is the template's name under "guns/", and the muzzle is the path of the child that
// carries the flash. The muzzle name also tells the gun test which guns are pistols.
struct GunCase {
    const char* field;
    const char* muzzle;
};
const GunCase kGuns[] = {
    {"DBF", "ShouQiang_kaihuo"},   {"DesertEagle", "ShouQiang_kaihuo"},
    {"M9", "ShouQiang_kaihuo"},    {"M629", "ShouQiang_kaihuo"},
    {"M1911", "ShouQiang_kaihuo"}, {"P99", "ShouQiang_kaihuo"},
    {"CAKRA", "SanDanQiang"},      {"FNSLP", "SanDanQiang"},
    {"KelTecKSG", "SanDanQiang"},  {"SAPS12", "SanDanQiang"},
    {"UTS15", "SanDanQiang"},      {"XMAS1300", "SanDanQiang"},
    {"AK47", "gun_fire_new"},      {"AUG", "gun_fire_new"},
    {"FAMAS", "gun_fire_new"},     {"G36", "gun_fire_new"},
    {"GHOST", "gun_fire_new"},     {"HK416", "gun_fire_new"},
    {"M4", "gun_fire_new"},        {"M60", "gun_fire_new"},
    {"M249", "gun_fire_new"},      {"MP5", "gun_fire_new"},
    {"UMP45", "gun_fire_new"},
};

// Starts below the model object, so it is used as it stands from the model and with "主角2/" in
// front from the character's root. The two paths after it are built from this string at start-up,
// in order of definition, so it has to stay above them.
const std::string kSpine = "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1";
const std::string kWeaponPath = kSpine +
                                "/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R "
                                "Hand/Gun";
const std::string kHeadPath = kSpine + "/Bip001 Neck/Bip001 Head";

// Stands in for the character's event listener: records each clip event with the game time.
class ClipEventRecorder : public Component {
    ENGINE_COMPONENT(ClipEventRecorder)
public:
    // The quoted names are the ones the clips' events call, so they must match the clips letter
    // for letter; the functions behind them may be named freely.
    static void Describe(Describer& d) {
        Component::Describe(d);
        d.Method("OnPlayerFireKeyFrame", &ClipEventRecorder::Fire);
        d.Method("OnPlayerChargeOver", &ClipEventRecorder::ChargeOver);
        d.Method("OnPlayerChangeGunKeyFrame", &ClipEventRecorder::ChangeGun);
    }
    // Times are kept rather than a counter: the list's size gives the number of events, and the
    // reload test also needs the moment of the event.
    void Fire() { fires.push_back(Time::time()); }
    void ChargeOver() { chargeOvers.push_back(Time::time()); }
    void ChangeGun() { changes.push_back(Time::time()); }
    void Clear() { fires.clear(), chargeOvers.clear(), changes.clear(); }
    std::vector<float> fires, chargeOvers, changes;
};
ENGINE_REGISTER_COMPONENT(ClipEventRecorder)

float AngleBetween(quat a, quat b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Rounding can push it slightly above 1, where acos gives NaN, hence the cap. A dot
    // of 0.7071 gives 45 degrees, doubled to a turn of 90.
    const float d = std::min(1.f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.f * std::acos(d));
}

// Joins the text of warnings and errors for the failure messages; the verdict itself comes from
// Complaints.
std::string Errors() {
    std::string out;
    for (const auto& e : Debug::Captured())
        if (e.level >= LogLevel::Warning) out += e.text + "\n";
    return out;
}

// Warnings count as much as errors, so content that loads with a mere warning still fails these
// tests.
int Complaints() {
    return Debug::CapturedCount(LogLevel::Error) + Debug::CapturedCount(LogLevel::Warning);
}

// The level starts its battle when it loads, so the game's state is fresh for each test.
class BattleContentTest : public testsupport::GameTest {
protected:
    // The base set-up has to run before the scene loads. A failed assertion here keeps the test
    // body from running, so the tests can rely on the level being there.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow("BattleTest")) << Errors();
    }

    // Gives null when the level has no object tagged Respawn or the template cannot be loaded;
    // callers check the result or a pointer derived from it.
    GameObject* Spawn(const std::string& name) {
        GameObject* spawn = GameObject::FindWithTag("Respawn");
        Template t = Resources::LoadTemplate(name);
        if (!spawn || !t) return nullptr;
        return Instantiate(t, spawn->transform()->position(), spawn->transform()->rotation());
    }

    // A character whose model records the clip events, standing at the spawn point.
    struct Rig {
        // State reads through the animator without a check, so a test asserts that the animator is
        // set before it uses the rig.
        GameObject* root = nullptr;
        Animator* animator = nullptr;
        ClipEventRecorder* events = nullptr;
        std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name(); }
    };
    // A failed spawn returns a rig with all pointers null. The recorder is added to the object
    // that holds the Animator, since that is where the clip events are delivered.
    Rig SpawnRig(const std::string& character = "characters/human") {
        Rig r;
        r.root = Spawn(character);
        if (!r.root) return r;
        GameObject* model = r.root->transform()->Find("主角2")->gameObject();
        r.animator = model->GetComponent<Animator>();
        r.events = model->AddComponent<ClipEventRecorder>();
        return r;
    }

    // Runs frames until the animator settles in the state (out of any fade); false after 3 s.
    bool RunUntilIn(const Rig& r, const std::string& state) {
        // The state is looked at before a frame is run, so a rig already settled there returns at
        // once without time passing. At 60 frames a second, 180 frames are the 3 seconds. A state
        // that is still fading does not count.
        for (int i = 0; i < 180; ++i) {
            if (r.State() == state && !r.animator->IsInTransition(0)) return true;
            RunFrames(1);
        }
        return false;
    }

    // Equips a gun family the way the player does: the kind number, then the change trigger.
    bool Equip(const Rig& r, int weaponType, const std::string& idle) {
        // The kind is set before the trigger so that it is already in place when the change clip
        // ends and the idle state of that family is chosen.
        r.animator->SetInteger("WeaponType", weaponType);
        r.animator->SetTrigger("ChangeGun");
        // Old events go before the change plays, so what is left afterwards belongs to this change
        // alone; the shooting test relies on finding exactly one.
        r.events->Clear();
        // The order matters: when the rig already stands in the wanted idle state, waiting for
        // that state alone would succeed before the change had begun. Each wait has its own limit
        // of 3 seconds, and the second is skipped if the first fails.
        return RunUntilIn(r, "ChangeGun") && RunUntilIn(r, idle);
    }
};

TEST_F(BattleContentTest, EveryTemplateTheControllerAndTheLevelLoadWithoutComplaint) {
    std::vector<std::string> names;
    for (const char* c : kCharacters) names.push_back(std::string("characters/") + c);
    for (const auto& g : kGuns) names.push_back(std::string("guns/") + g.field);
    for (const char* e : kEffects) names.push_back(std::string("effects/") + e);
    for (const auto& n : names) {
        Template t = Resources::LoadTemplate(n);
        ASSERT_TRUE(t) << n;
        // Cuts off the folder and its slash: "guns/AK47" must have a root named "AK47".
        EXPECT_EQ(t.root()->name(), n.substr(n.find('/') + 1))
            << "the root is named after its registry field";
        GameObject* copy = Instantiate(t);
        ASSERT_NE(copy, nullptr) << n;
    }
    // The copies live for three frames before the count, so complaints from their first updates
    // are caught as well as those from loading.
    RunFrames(3);
    EXPECT_EQ(Complaints(), 0) << Errors();

    auto c = Resources::Load<AnimatorController>("PlayerController");
    ASSERT_NE(c, nullptr);
    struct P {
        const char* name;
        AnimatorParameterType type;
        float def;
    };
    for (const P& p :
         {P{"isMoving", AnimatorParameterType::Bool, 0}, P{"isShooting", AnimatorParameterType::Bool, 0},
          P{"ShootSpeed", AnimatorParameterType::Float, 1}, P{"ChargeSpeed", AnimatorParameterType::Float, 1},
          P{"WeaponType", AnimatorParameterType::Int, 0}, P{"ChangeGun", AnimatorParameterType::Trigger, 0},
          P{"Charge", AnimatorParameterType::Trigger, 0}}) {
        // A missing parameter gives a negative index, and the index is used on the list right
        // below, so the test must stop here.
        const int i = c->FindParameter(p.name);
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(c->parameters[i].type, p.type) << p.name;
        // Only the two speeds have their default compared. It has to be 1, so that clips run at
        // their own pace until a gun sets another; the def of the other rows is not read.
        if (p.type == AnimatorParameterType::Float) {
            EXPECT_EQ(c->parameters[i].defaultFloat, p.def) << p.name;
        }
    }
    for (const char* s : {"Idle01", "Run01", "Shoot01", "RunShoot01", "Idle01_Shotgun", "Shoot01_Shotgun",
                          "RunShoot01_Shotgun", "Idle01_HandGun", "Shoot01_HandGun", "RunShoot01_HandGun",
                          "Reload", "ChangeGun", "Damage01"})
        EXPECT_GE(c->FindState(0, s), 0) << s;
}

TEST_F(BattleContentTest, CharactersCarryTheRigSoundsAndMuzzleLightAndLookDifferent) {
    // Collects each character's suit colour under its name; the comparison waits until all of them
    // have been seen.
    std::map<std::string, std::string> suitColours;
    for (const char* name : kCharacters) {
        SCOPED_TRACE(name);
        GameObject* c = Spawn(std::string("characters/") + name);
        ASSERT_NE(c, nullptr);
        Transform* root = c->transform();
        auto* agent = c->GetComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_FALSE(agent->enabled()) << "the player enables it at the spawn point";
        // Enabled only now, with the character already at the spawn point, so the next check tells
        // whether that point lies on the navigation mesh.
        agent->SetEnabled(true);
        EXPECT_TRUE(agent->isOnNavMesh());
        auto* capsule = c->GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        // Extents are half sizes, so doubling gives the full height, which must exceed 1.5.
        EXPECT_GT(capsule->bounds().extents.y * 2, 1.5f);

        Transform* model = root->Find("主角2");
        ASSERT_NE(model, nullptr);
        auto* animator = model->gameObject()->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller(), nullptr);
        EXPECT_EQ(animator->controller()->name, "PlayerController");

        // The paths the game looks up, from the root and from the model.
        Transform* gun = root->Find("主角2/" + kWeaponPath);
        ASSERT_NE(gun, nullptr);
        // The root path and the model path have to end at the very same transform, not at two
        // objects with equal names.
        EXPECT_EQ(model->Find(kWeaponPath), gun);
        ASSERT_NE(root->Find("主角2/" + kSpine), nullptr);
        ASSERT_NE(model->Find(kHeadPath), nullptr);
        // In the rest (aiming) pose a gun's -z barrel points where the character faces, at chest height.
        EXPECT_GT(glm::dot(-gun->forward(), root->forward()), 0.97f);
        // Measured from the character's own root because world heights here start at about 10000;
        // the hand has to be between 1.1 and 1.5 above the feet.
        const float handHeight = gun->position().y - root->position().y;
        EXPECT_GT(handHeight, 1.1f);
        EXPECT_LT(handHeight, 1.5f);

        Transform* light = root->Find("主角2/Model/Point light");
        ASSERT_NE(light, nullptr);
        // Looks at the light's own switch rather than at its parents, so it is the light itself
        // that starts turned off.
        EXPECT_FALSE(light->gameObject()->activeSelf());
        auto* l = light->gameObject()->GetComponent<Light>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->lightType, LightType::Point);

        // Each sound has its own child and its own source with a clip, and none may start by
        // itself when the character appears.
        for (const char* sound : {"GetItem", "Dead", "Switch", "Walk", "HeartBeat", "Hurt"}) {
            Transform* s = root->Find(std::string("Audio/") + sound);
            ASSERT_NE(s, nullptr) << sound;
            auto* src = s->gameObject()->GetComponent<AudioSource>();
            ASSERT_NE(src, nullptr) << sound;
            ASSERT_NE(src->clip, nullptr) << sound;
            EXPECT_FALSE(src->playOnAwake) << sound;
            EXPECT_FALSE(src->isPlaying()) << sound;
        }

        MeshRenderer* suit = nullptr;
        int renderers = 0;
        for (auto* r : c->GetComponentsInChildren<MeshRenderer>()) {
            ++renderers;
            if (r->gameObject()->name() == "Avatar_Suit") suit = r;
        }
        ASSERT_NE(suit, nullptr);
        EXPECT_GE(renderers, 16) << "pelvis, spine, head, arms and legs are drawn";
        const Color col = suit->sharedMaterial()->color();
        // The colour becomes text such as "0.2,0.3,0.4" so that it can serve as a map key in the
        // count below.
        suitColours[name] = Str(col.r, ",", col.g, ",", col.b);
    }
    // Counting first and judging in a second pass means that every character with a shared colour
    // is named in the failure, not just the later one.
    std::map<std::string, int> uses;
    for (const auto& [n, col] : suitColours) ++uses[col];
    for (const auto& [n, col] : suitColours) EXPECT_EQ(uses[col], 1) << n << " shares its suit colour";
    EXPECT_EQ(Complaints(), 0) << Errors();
}

TEST_F(BattleContentTest, GunsCarryMuzzleEffectShotSoundAndRecoil) {
    // Starting values that the first gun of each family replaces: anything is longer than 0 and
    // shorter than 1e9.
    float longestPistol = 0, shortestLongGun = 1e9f;
    for (const auto& g : kGuns) {
        SCOPED_TRACE(g.field);
        GameObject* gun = Spawn(std::string("guns/") + g.field);
        ASSERT_NE(gun, nullptr);
        Transform* muzzle = gun->transform()->Find(g.muzzle);
        ASSERT_NE(muzzle, nullptr);
        // The search includes the muzzle's children, so the particle system may sit on the muzzle
        // or below it.
        auto* flash = muzzle->gameObject()->GetComponentInChildren<ParticleSystem>();
        ASSERT_NE(flash, nullptr);
        EXPECT_FALSE(flash->isPlaying()) << "the weapon starts the flash at each shot";
        // The barrel runs along -z of the model, and the flash sprays along it.
        EXPECT_LT(muzzle->localPosition().z, -0.1f);
        EXPECT_GT(glm::dot(muzzle->forward(), -gun->transform()->forward()), 0.99f);
        // The barrel points to negative z, so the sign is turned to get a length: a muzzle at z
        // -0.3 reaches 0.3.
        const float reach = -muzzle->localPosition().z;
        if (std::string(g.muzzle) == "ShouQiang_kaihuo")
            longestPistol = std::max(longestPistol, reach);
        else
            shortestLongGun = std::min(shortestLongGun, reach);

        auto* shot = gun->GetComponent<AudioSource>();
        ASSERT_NE(shot, nullptr);
        ASSERT_NE(shot->clip, nullptr);
        EXPECT_FALSE(shot->playOnAwake);
        // A gun may carry several tweens; the recoil is the one with the id "fire", and if two had
        // it the last would be taken.
        TweenAnimation* fire = nullptr;
        for (auto* t : gun->GetComponents<TweenAnimation>())
            if (t->id == "fire") fire = t;
        ASSERT_NE(fire, nullptr);
        EXPECT_FALSE(fire->autoKill) << "replayed on every shot";
        EXPECT_FALSE(fire->autoPlay);
        EXPECT_GE(gun->GetComponentsInChildren<MeshRenderer>().size(), 4u);
    }
    // Compares the extremes of the families, so a single pistol as long as the shortest long gun
    // is enough to fail.
    EXPECT_LT(longestPistol, shortestLongGun) << "pistols are the short family";
    EXPECT_EQ(Complaints(), 0) << Errors();
}

TEST_F(BattleContentTest, ShootStatesFireOncePerCycleScaledByShootSpeed) {
    // The expected number is a count of events within 60 frames, not a rounded rate. A 0.4 s cycle
    // fits 2.5 times into a second, yet shots at t, t + 0.4 and t + 0.8 give 3 as long as the
    // first comes before 0.2 s. A 0.8 s cycle gives 2 in the same way.
    struct Case {
        int weaponType;
        const char* idle;
        bool moving;
        float shootSpeed;
        int expectedPerSecond;
    } cases[] = {
        {1, "Idle01", false, 1, 6},           // one shot per 0.167 s
        {1, "Idle01", true, 1, 6},            // the same while running
        {1, "Idle01", false, 2, 12},          // a faster gun plays the clip faster
        {10, "Idle01_HandGun", false, 1, 3},  // 0.4 s
        {2, "Idle01_Shotgun", true, 1, 2},    // 0.8 s
    };
    Rig r = SpawnRig();
    ASSERT_NE(r.animator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.idle, c.moving ? " running" : "", " at ", c.shootSpeed));
        // Done for every row, even when the kind stays the same, so each one starts from a settled
        // idle state and a fresh gun change.
        ASSERT_TRUE(Equip(r, c.weaponType, c.idle)) << r.State();
        EXPECT_EQ(r.events->changes.size(), 1u) << "the change clip's key frame";
        // The speed is set before shooting begins, so the whole counted second runs at it.
        r.animator->SetFloat("ShootSpeed", c.shootSpeed);
        r.animator->SetBool("isMoving", c.moving);
        r.animator->SetBool("isShooting", true);
        // Cleared right before the 60 frames, so that the count covers exactly one second from the
        // moment the flags are set, including the fade into the shooting state.
        r.events->Clear();
        RunFrames(60);
        EXPECT_EQ(static_cast<int>(r.events->fires.size()), c.expectedPerSecond);
        // Adding 6 skips "Idle01" and leaves the family's ending: "Idle01_Shotgun" while moving
        // becomes "RunShoot01_Shotgun", and plain "Idle01" leaves nothing and gives "Shoot01".
        const std::string shootState = std::string(c.moving ? "RunShoot01" : "Shoot01") + (c.idle + 6);
        EXPECT_EQ(r.State(), shootState);
        // A last shot may still fall while the state fades out, so the rig first settles in idle,
        // and only then is the list cleared and watched for another half second.
        r.animator->SetBool("isShooting", false);
        r.animator->SetBool("isMoving", false);
        ASSERT_TRUE(RunUntilIn(r, c.idle));
        r.events->Clear();
        RunFrames(30);
        EXPECT_TRUE(r.events->fires.empty()) << "no shot once the aim is gone";
    }
    EXPECT_EQ(Complaints(), 0) << Errors();
}

TEST_F(BattleContentTest, ReloadIsLeftOnlyAfterItsEndEventWhichChargeSpeedBringsForward) {
    Rig r = SpawnRig("characters/swat");
    ASSERT_NE(r.animator, nullptr);
    // The same course twice, at normal and at double speed, so the reload has to take about 1.6 s
    // and then about 0.8 s.
    for (float chargeSpeed : {1.f, 2.f}) {
        SCOPED_TRACE(chargeSpeed);
        ASSERT_TRUE(Equip(r, 1, "Idle01"));
        r.animator->SetFloat("ChargeSpeed", chargeSpeed);
        r.animator->SetBool("isShooting", true);
        // The reload is asked for while the gun is firing, which shows that it interrupts a
        // trigger that is still held.
        ASSERT_TRUE(RunUntilIn(r, "Shoot01"));
        r.events->Clear();
        // Taken when the trigger is set, so the fade into the reload is part of the measured time;
        // the tolerance of 0.1 s, six frames, leaves room for it.
        const float start = Time::time();
        r.animator->SetTrigger("Charge");
        // Six frames let the animator get into Reload before its state is checked frame by frame.
        RunFrames(6);
        // A shot may still come during the fade, so the count at this point is the baseline: the
        // reload must add none to it.
        const size_t firesAtStart = r.events->fires.size();
        // Moving, shooting and a gun change must all wait for the end of the reload.
        r.animator->SetBool("isMoving", true);
        // Set once and not repeated: the trigger has to stay pending through the whole reload and
        // start the gun change afterwards.
        r.animator->SetTrigger("ChangeGun");
        const float length = 1.6f / chargeSpeed;
        // The limit of 3 seconds ends the loop if the event never comes; the assertion after it
        // then reports the missing event. Until the event arrives, each frame must still be in
        // Reload.
        while (r.events->chargeOvers.empty() && Time::time() - start < 3) {
            EXPECT_EQ(r.State(), "Reload");
            RunFrames(1);
        }
        // Exactly one entry is required before the first is read on the next line.
        ASSERT_EQ(r.events->chargeOvers.size(), 1u);
        EXPECT_NEAR(r.events->chargeOvers[0] - start, length, 0.1f);
        EXPECT_EQ(r.events->fires.size(), firesAtStart) << "no shot during the reload";
        EXPECT_TRUE(r.events->changes.empty());
        ASSERT_TRUE(RunUntilIn(r, "ChangeGun")) << "the waiting change follows";
        // Forty frames, about 0.67 s, are enough for the change clip to end. Moving and shooting
        // are still on, so the animator goes straight to RunShoot01, which has no ending because
        // the kind is 1.
        RunFrames(40);
        EXPECT_EQ(r.events->chargeOvers.size(), 1u) << "the end event fires once";
        EXPECT_EQ(r.events->changes.size(), 1u);
        EXPECT_EQ(r.State(), "RunShoot01");
        // Both flags are cleared so that the next round's Equip can settle in the plain idle
        // state.
        r.animator->SetBool("isShooting", false);
        r.animator->SetBool("isMoving", false);
    }
    EXPECT_EQ(Complaints(), 0) << Errors();
}

TEST_F(BattleContentTest, ClipsVisiblyMoveTheBodyAndTheSpineTiltDoesNotBuildUp) {
    Rig r = SpawnRig("characters/cowboy");
    ASSERT_NE(r.animator, nullptr);
    Transform* model = r.root->transform()->Find("主角2");
    const std::string neck = kSpine + "/Bip001 Neck";
    // The two flags belong to the state: with others set, the controller could leave the state
    // while it is being sampled.
    struct Case {
        const char* state;
        bool moving, shooting;
        std::string bone;
        float minSwing;  // degrees between the extremes seen over one second
    } cases[] = {
        {"Run01", true, false, "Model/Bip001/Bip001 Pelvis/Bip001 L Thigh", 45},
        {"Run01", true, false, "Model/Bip001/Bip001 Pelvis/Bip001 R Thigh/Bip001 R Calf", 30},
        {"Shoot01", false, true, neck + "/Bip001 R Clavicle/Bip001 R UpperArm", 3},
        {"Shoot01_Shotgun", false, true, neck + "/Bip001 R Clavicle/Bip001 R UpperArm", 10},
        {"Reload", false, false, neck + "/Bip001 L Clavicle/Bip001 L UpperArm", 50},
        {"ChangeGun", false, false, neck + "/Bip001 R Clavicle/Bip001 R UpperArm", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.state, " ", c.bone));
        Transform* bone = model->Find(c.bone);
        ASSERT_NE(bone, nullptr);
        // The flags are set before Play so that the first update in the new state already sees the
        // matching values.
        r.animator->SetBool("isMoving", c.moving);
        r.animator->SetBool("isShooting", c.shooting);
        r.animator->Play(c.state, 0, 0);
        // This frame applies the new clip's pose; without it the first sample would be the pose of
        // the previous case.
        RunFrames(1);
        std::vector<quat> seen;
        for (int i = 0; i < 60; ++i) {
            seen.push_back(bone->localRotation());
            RunFrames(1);
        }
        float widest = 0;
        // Every pose is compared with every other because a looping clip ends near where it began:
        // comparing just the first and last could show almost no swing in a full stride.
        for (const quat& a : seen)
            for (const quat& b : seen) widest = std::max(widest, AngleBetween(a, b));
        // The limits follow the motion: a rifle's recoil needs to turn the upper arm by only 3
        // degrees, while a reload or gun change has to swing an arm by more than 50.
        EXPECT_GT(widest, c.minSwing);
    }

    // The camera tilts Spine1 after the animation each frame; the next pose replaces the tilt.
    Transform* spine1 = model->Find(kSpine);
    r.animator->Play("Idle01", 0, 0);
    RunFrames(2);
    for (int i = 0; i < 20; ++i) {
        // Twenty tilts left in place would add up to 500 degrees, which is 140 away from the rest
        // pose, so a build-up could not hide as a full turn.
        spine1->Rotate(vec3(1, 0, 0), -25.f);
        // A frame follows every tilt, the last one included, so the angle checked below is that of
        // the animated pose with no tilt on top.
        RunFrames(1);
    }
    EXPECT_LT(AngleBetween(spine1->localRotation(), quat(1, 0, 0, 0)), 5.f) << "the idle pose, not 20 tilts";
    EXPECT_EQ(Complaints(), 0) << Errors();
}

TEST_F(BattleContentTest, LevelHasFloorAtPlayFieldHeightWallsSpawnCameraRigAndBoxes) {
    RaycastHit hit;
    // Starts 20 above the floor and accepts the floor's layer alone, so a box or wall in between
    // cannot be hit instead.
    ASSERT_TRUE(Physics::Raycast(vec3(3, kFloorHeight + 20, -5), vec3(0, -1, 0), hit, 100, 1 << kFloorLayer));
    EXPECT_NEAR(hit.point.y, kFloorHeight, 0.005f);
    EXPECT_EQ(hit.gameObject()->layer(), kFloorLayer);
    EXPECT_TRUE(hit.gameObject()->navigationStatic());
    EXPECT_TRUE(NavMesh::hasData());

    GameObject* spawn = GameObject::FindWithTag("Respawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR(spawn->transform()->position().y, kFloorHeight, 1e-3f);
    // Straight ahead of the spawn point the aim ray meets a wall or a box, never nothing.
    ASSERT_TRUE(Physics::Raycast(spawn->transform()->position() + vec3(0, 1.3f, 0),
                                 spawn->transform()->forward(), hit, 1000, 0x88a00));
    // The mask 0x88a00 holds bits 9, 11, 15 and 19, so the ray can hit the floor too. Meeting the
    // floor first would mean the level is wrong ahead of the spawn point, which is why just the
    // wall and box layers are accepted.
    const int ahead = hit.gameObject()->layer();
    EXPECT_TRUE(ahead == kWallLayer || ahead == kWoodBoxLayer);
    int walls = 0;
    for (const char* w : {"Wall_North", "Wall_South", "Wall_East", "Wall_West"}) {
        GameObject* o = GameObject::Find(w);
        ASSERT_NE(o, nullptr) << w;
        // The three conditions give one true or false, so a wall adds 1 only if its layer, its
        // static flag and its collider are all right; the sum must reach 4.
        walls += o->layer() == kWallLayer && o->navigationStatic() && o->GetComponent<BoxCollider>();
    }
    EXPECT_EQ(walls, 4);
    const auto boxes = GameObject::FindGameObjectsWithTag("WoodBox");
    EXPECT_GE(boxes.size(), 3u);
    for (GameObject* b : boxes) {
        EXPECT_EQ(b->layer(), kWoodBoxLayer);
        EXPECT_NE(b->GetComponent<BoxCollider>(), nullptr);
    }

    GameObject* rig = GameObject::Find("Main_Camera");
    ASSERT_NE(rig, nullptr);
    // The two names differ by one character: the rig has an underscore, and its child, the camera
    // itself, has a space.
    Transform* cam = rig->transform()->Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(Camera::main(), cam->gameObject()->GetComponent<Camera>());
    EXPECT_EQ(cam->gameObject()->tag(), "MainCamera");
    // The camera sits on the rig with no offset or turn of its own, so moving and turning the rig
    // is all that is needed to aim it.
    EXPECT_EQ(cam->localPosition(), vec3(0));
    EXPECT_LT(AngleBetween(cam->localRotation(), quat(1, 0, 0, 0)), 0.01f)
        << "the crosshair is the rig's forward";
    auto* music = cam->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "music_level");
    EXPECT_TRUE(music->loop);
    ASSERT_NE(cam->Find("Screen_Blood"), nullptr);
    // The overlay object exists from the start with just its renderer off, unlike the muzzle
    // light, whose whole object is inactive.
    EXPECT_FALSE(cam->Find("Screen_Blood")->gameObject()->GetComponent<MeshRenderer>()->enabled());
    EXPECT_NE(GameObject::Find("LevelCtrl"), nullptr);
    EXPECT_EQ(Complaints(), 0) << Errors();
}

}  // namespace
