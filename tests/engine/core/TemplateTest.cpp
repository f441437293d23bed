/*
 * Tests templates: how they are read from JSON, copied into the world, nested, cached and counted
 * as broken. The Squadron file holds a field of every kind, and ExpectReferencesInside checks its
 * references both on the template itself and on copies, since a copy has to point into its own
 * tree. References that lead out of the copied tree must stay as they are. Files are written first
 * and taken into use with UseAssets, after which templates are loaded by name and copied with
 * Instantiate.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreProbes.h"

using namespace engine;
using coretest::FieldBag;
using coretest::Mood;
using coretest::Probe;

namespace {

// A template with one field of every kind; its references point inside the tree.
const char* kSquadron = R"({
  "name": "Squadron", "tag": "Enemy", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
  "components": [
    {"type": "FieldBag", "enabled": false, "flag": true, "count": 7, "speed": 1.5, "precise": 0.125,
     "text": "主角2", "mood": "Angry", "size": [1, 2], "offset": [1, 2, 3], "extra": [1, 2, 3, 4],
     "tint": "#ff800080", "turn": [0, 90, 0], "arg": {"path": "Body"}, "spawn": "Bullet",
     "target": "Body/Head", "probe": "Body", "anchor": {"path": "Body/Head"},
     "targets": ["Body", "Body/Head", ".", {"template": "Bullet"}], "numbers": [4, 5], "slots": [9],
     "squad": {"name": "alpha", "leg": {"foot": "Body/Head", "length": 0.5}, "members": ["Body", "."]},
     "squads": [{"name": "b", "members": ["Body"]}, {"name": "c", "leg": {"foot": "."}}]},
    {"type": "Probe", "label": "root"}
  ],
  "children": [
    {"name": "Body", "components": [{"type": "Probe", "label": "body", "other": "Body/Head"}],
     "children": [{"name": "Head", "active": false}]}
  ]
})";

class TemplateTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WriteAsset("templates/Squadron.json", kSquadron);
        WriteAsset("templates/Bullet.json", R"({"name": "Bullet"})");
        UseAssets();
    }

    // Every reference of the bag points inside the tree under root, as in the file.
    static void ExpectReferencesInside(GameObject* root) {
        GameObject* body = root->transform()->Find("Body")->gameObject();
        GameObject* head = root->transform()->Find("Body/Head")->gameObject();
        Probe* rootProbe = root->GetComponent<Probe>();
        Probe* bodyProbe = body->GetComponent<Probe>();
        auto* bag = root->GetComponent<FieldBag>();
        // A failed ASSERT leaves just this helper and not the test that called it. It guards the
        // pointers used below.
        ASSERT_TRUE(bag && rootProbe && bodyProbe);
        EXPECT_EQ(bag->target.get(), head);
        EXPECT_EQ(bag->probe.get(), bodyProbe);
        EXPECT_EQ(bag->anchor.get(), head->transform());
        EXPECT_EQ(bag->arg.AsObject(), body);
        ASSERT_EQ(bag->targets.size(), 4u);
        EXPECT_EQ(bag->targets[0].get(), body);
        EXPECT_EQ(bag->targets[1].get(), head);
        // The path "." names the object at the top of the tree, here the one that carries the bag.
        EXPECT_EQ(bag->targets[2].get(), root);
        // This entry names another template, so it is not part of the tree: copies have to share
        // it and must not get a Bullet of their own.
        EXPECT_EQ(bag->targets[3].get(), Resources::LoadTemplate("Bullet").root())
            << "a template stays itself";
        EXPECT_EQ(bag->squad.leg.foot.get(), head);
        ASSERT_EQ(bag->squad.members.size(), 2u);
        EXPECT_EQ(bag->squad.members[0].get(), bodyProbe);
        // The same path "." now fills a component field, so it gives the Probe on that object and
        // not the object.
        EXPECT_EQ(bag->squad.members[1].get(), rootProbe);
        ASSERT_EQ(bag->squads.size(), 2u);
        ASSERT_EQ(bag->squads[0].members.size(), 1u);
        EXPECT_EQ(bag->squads[0].members[0].get(), bodyProbe);
        EXPECT_EQ(bag->squads[1].leg.foot.get(), root);
        // The probe sits on Body, yet its path is written "Body/Head": paths start at the top of
        // the tree and not at the object that carries the component.
        EXPECT_EQ(bodyProbe->other.get(), head);
    }
};

TEST_F(TemplateTest, EveryFieldKindIsReadFromJson) {
    Template t = Resources::LoadTemplate("Squadron");
    ASSERT_TRUE(t);
    EXPECT_EQ(ErrorCount(), 0);
    GameObject* root = t.root();
    auto* bag = root->GetComponent<FieldBag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(bag->enabled());
    EXPECT_TRUE(bag->flag);
    EXPECT_EQ(bag->count, 7);
    EXPECT_FLOAT_EQ(bag->speed, 1.5f);
    EXPECT_DOUBLE_EQ(bag->precise, 0.125);
    EXPECT_EQ(bag->text, "主角2");
    EXPECT_EQ(bag->mood, Mood::Angry);
    EXPECT_EQ(bag->size, vec2(1, 2));
    EXPECT_EQ(bag->offset, vec3(1, 2, 3));
    EXPECT_EQ(bag->extra, vec4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(bag->tint.r, 1.f);
    // The colour is written as hex pairs in the order red, green, blue, alpha: "#ff800080" gives
    // 255, 128, 0 and 128, each divided by 255.
    EXPECT_FLOAT_EQ(bag->tint.g, 128 / 255.f);
    EXPECT_FLOAT_EQ(bag->tint.b, 0.f);
    EXPECT_FLOAT_EQ(bag->tint.a, 128 / 255.f);
    // Compares directions and not quaternions, as q and -q are the same rotation: 90 degrees about
    // y must turn forward to right.
    EXPECT_NEAR(glm::length(bag->turn * Vec3::forward - Vec3::right), 0, 1e-5);
    EXPECT_EQ(bag->spawn, Resources::LoadTemplate("Bullet"));
    EXPECT_EQ(bag->numbers, (std::vector<int>{4, 5}));
    // The file gives one number for an array of three, and the rest stays 0. Just a list that is
    // too long is an error.
    EXPECT_EQ(bag->slots, (std::array<int, 3>{9, 0, 0}));
    EXPECT_EQ(bag->squad.name, "alpha");
    EXPECT_FLOAT_EQ(bag->squad.leg.length, 0.5f);
    EXPECT_EQ(bag->squads[0].name, "b");
    ExpectReferencesInside(root);

    EXPECT_EQ(root->tag(), "Enemy");
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(root->transform()->localPosition(), vec3(1, 2, 3));
    // A single number for the scale counts for all three axes.
    EXPECT_EQ(root->transform()->localScale(), vec3(2));
    EXPECT_FALSE(root->transform()->Find("Body/Head")->gameObject()->activeSelf());
    // A template is inert: never awoken, never found.
    EXPECT_FALSE(root->GetComponent<Probe>()->awoken());
    EXPECT_EQ(GameObject::Find("Squadron"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    // One Probe on the root and one on Body, although the search through the world above finds
    // neither.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u) << "lookups work inside a template";
}

TEST_F(TemplateTest, CopiesGetTheirOwnInternalReferencesAndTheSameValues) {
    Template t = Resources::LoadTemplate("Squadron");
    GameObject* a = Instantiate(t);
    // With two copies a reference that leads into the template or into the other copy is noticed,
    // because both are checked against their own tree.
    GameObject* b = Instantiate(t);
    ASSERT_TRUE(a && b);
    {
        SCOPED_TRACE("first copy");
        ExpectReferencesInside(a);
    }
    {
        SCOPED_TRACE("second copy");
        ExpectReferencesInside(b);
    }
    auto* bag = a->GetComponent<FieldBag>();
    EXPECT_EQ(bag->text, "主角2");
    EXPECT_EQ(bag->mood, Mood::Angry);
    EXPECT_EQ(bag->slots, (std::array<int, 3>{9, 0, 0}));
    EXPECT_EQ(bag->squad.name, "alpha");
    EXPECT_EQ(bag->spawn, Resources::LoadTemplate("Bullet"));
    EXPECT_FALSE(bag->enabled());
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->layer(), 9);
    EXPECT_FALSE(a->transform()->Find("Body/Head")->gameObject()->activeSelf());
    EXPECT_TRUE(a->GetComponent<Probe>()->awoken());
    // The bag is disabled in the file. It may have been awoken, but then it must not have been
    // started as well.
    EXPECT_FALSE(bag->awoken() && bag->started());
    // Two probes in each of the two copies; the two in the template itself do not count.
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 4u);
}

// A copy of a live tree: references inside it go to the copy, references outside stay.
TEST_F(TemplateTest, ReferencesOutsideTheCopiedTreeKeepPointingAtTheOriginal) {
    GameObject* outside = GameObject::Create("Outside");
    Probe* outsideProbe = Probe::AddTo(outside, "outside");
    GameObject* live = GameObject::Create("Live");
    GameObject* child = GameObject::Create("Child", live->transform());
    Probe* childProbe = Probe::AddTo(child, "child");
    auto* bag = live->AddComponent<FieldBag>();
    bag->target = outside;
    bag->probe = childProbe;
    // The lists mix an object inside the tree with one outside, so the choice has to be made item
    // by item and not once for a field.
    bag->targets = {child, outside};
    bag->squad.leg.foot = outside;
    bag->squad.members = {childProbe, outsideProbe};
    bag->arg = Value(static_cast<Object*>(outside));

    auto check = [&](GameObject* copy) {
        auto* cb = copy->GetComponent<FieldBag>();
        GameObject* copyChild = copy->transform()->Find("Child")->gameObject();
        // Without this the checks below could pass on the original child, as if nothing had been
        // copied.
        ASSERT_NE(copyChild, child);
        EXPECT_EQ(cb->target.get(), outside);
        EXPECT_EQ(cb->probe.get(), copyChild->GetComponent<Probe>());
        ASSERT_EQ(cb->targets.size(), 2u);
        EXPECT_EQ(cb->targets[0].get(), copyChild);
        EXPECT_EQ(cb->targets[1].get(), outside);
        EXPECT_EQ(cb->squad.leg.foot.get(), outside);
        ASSERT_EQ(cb->squad.members.size(), 2u);
        EXPECT_EQ(cb->squad.members[0].get(), copyChild->GetComponent<Probe>());
        EXPECT_EQ(cb->squad.members[1].get(), outsideProbe);
        EXPECT_EQ(cb->arg.AsObject(), outside);
    };
    {
        SCOPED_TRACE("copy of the live tree");
        check(Instantiate(live));
    }
    {
        SCOPED_TRACE("copy of a template made from it");
        Template t = Resources::MakeTemplate(live, "LiveT");
        // Making a template is a copy too, so the template's own references must already lead into
        // its tree, and copying it again must keep that.
        check(t.root());
        check(Instantiate(t));
    }
    // The original is untouched.
    EXPECT_EQ(bag->targets[0].get(), child);
    EXPECT_EQ(bag->probe.get(), childProbe);
}

TEST_F(TemplateTest, InstantiatePlacesTheCopy) {
    Template t = Resources::LoadTemplate("Squadron");  // at (1,2,3), turned 90 about y, scale 2
    GameObject* parent = GameObject::Create("Parent");
    // Position, turn and scale all differ from the default, so a pose that is taken as local
    // instead of world, or the other way round, gives a visibly different result.
    parent->transform()->SetPosition(vec3(10, 0, 0));
    parent->transform()->SetRotation(Quat::Euler(0, 90, 0));
    parent->transform()->SetLocalScale(vec3(2));
    GameObject* liveParent = GameObject::Create("LiveParent");
    // The child below ends up at (0, 5, 0) + (1, 0, 0) = (1, 5, 0) in the world. Both copies of it
    // are expected there, with and without the parent.
    liveParent->transform()->SetPosition(vec3(0, 5, 0));
    GameObject* liveChild = GameObject::Create("LiveChild", liveParent->transform());
    liveChild->transform()->SetLocalPosition(vec3(1, 0, 0));

    const quat turned = Quat::Euler(0, 90, 0);
    const quat q = Quat::Euler(30, 0, 0);
    struct Case {
        const char* name;
        // A function, so that the copy is made inside the loop, under the trace with the name of
        // its case.
        std::function<GameObject*()> make;
        Transform* parent;
        vec3 worldPosition;
        quat worldRotation;
    };
    // With the local pose kept, the parent acts on the template's own pose: (1, 2, 3) times scale
    // 2 is (2, 4, 6), which is turned by the parent's 90 degrees and moved by (10, 0, 0), and the
    // two turns add up to 180 degrees. With a given pose, or the world pose kept, the parent must
    // not shift the result.
    const std::vector<Case> cases = {
        {"as authored", [&] { return Instantiate(t); }, nullptr, vec3(1, 2, 3), turned},
        {"at a pose", [&] { return Instantiate(t, vec3(4, 5, 6), q); }, nullptr, vec3(4, 5, 6), q},
        {"at a pose under a parent", [&] { return Instantiate(t, vec3(4, 5, 6), q, parent->transform()); },
         parent->transform(), vec3(4, 5, 6), q},
        {"under a parent, local pose kept", [&] { return Instantiate(t, parent->transform()); },
         parent->transform(), vec3(10, 0, 0) + turned * vec3(2, 4, 6), turned * turned},
        {"under a parent, world pose kept", [&] { return Instantiate(t, parent->transform(), true); },
         parent->transform(), vec3(1, 2, 3), turned},
        {"a live child alone", [&] { return Instantiate(liveChild); }, nullptr, vec3(1, 5, 0),
         Quat::identity},
        {"a live child beside the original", [&] { return Instantiate(liveChild, liveParent->transform()); },
         liveParent->transform(), vec3(1, 5, 0), Quat::identity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* copy = c.make();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->transform()->parent(), c.parent);
        EXPECT_NEAR(glm::distance(copy->transform()->position(), c.worldPosition), 0, 1e-4);
        EXPECT_NEAR(Quat::Angle(copy->transform()->rotation(), c.worldRotation), 0, 0.05);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TemplateTest, NestedTemplateInstancesTakeOverrides) {
    WriteAsset("templates/Gun.json", R"({"name": "Gun", "components": [{"type": "Probe", "label": "gun"}],
        "children": [{"name": "Muzzle"}]})");
    // The node takes Gun as its base and changes parts of it. Its Probe entry names just "other",
    // so the label has to come from Gun, and the path goes through the new name MainGun to a child
    // that Gun brings along.
    WriteAsset("templates/Soldier.json", R"({"name": "Soldier", "children": [{"name": "Hand", "children": [
        {"template": "Gun", "name": "MainGun", "position": [0, 1, 0],
         "components": [{"type": "Probe", "other": "Hand/MainGun/Muzzle"}]}]}]})");
    WriteAsset("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    UseAssets();
    GameObject* soldier = Instantiate(Resources::LoadTemplate("Soldier"));
    ASSERT_NE(soldier, nullptr);
    Transform* gun = soldier->transform()->Find("Hand/MainGun");
    ASSERT_NE(gun, nullptr);
    auto* p = gun->gameObject()->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "gun") << "the nested template's values stay where not overridden";
    EXPECT_EQ(p->other.get(), soldier->transform()->Find("Hand/MainGun/Muzzle")->gameObject());
    EXPECT_EQ(gun->localPosition(), vec3(0, 1, 0));
    // A component entry on a nested template changes the Probe that is already there and does not
    // add a second one.
    EXPECT_EQ(gun->gameObject()->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(ErrorCount(), 0);

    // A template that contains itself is cut off with an error instead of looping.
    Template loop = Resources::LoadTemplate("Loop");
    EXPECT_TRUE(loop);
    // The outer template survives: its inner node still makes one child, but that child does not
    // go on into another Loop. The inner request is reported as a missing template.
    EXPECT_EQ(loop.root()->childCount(), 1);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("missing template \"Loop\""));
}

TEST_F(TemplateTest, TemplatesAreCachedByNameAndDroppedWithTheCache) {
    Template a = Resources::LoadTemplate("Squadron");
    EXPECT_EQ(Resources::LoadTemplate("templates/Squadron"), a) << "by relative path too";
    EXPECT_EQ(a.name(), "Squadron");
    EXPECT_FALSE(Resources::LoadTemplate("Nothing"));
    EXPECT_TRUE(LogContains("Template \"Nothing\" not found"));
    // The name that cannot be found gives an empty Template, and copying that gives null, so
    // callers have to check the result.
    EXPECT_EQ(Instantiate(Resources::LoadTemplate("Nothing")), nullptr);
    Resources::ClearCache();
    EXPECT_FALSE(a) << "a handle to a dropped template reads empty";
    Template b = Resources::LoadTemplate("Squadron");
    EXPECT_TRUE(b);
    // Loading again after the cache was cleared makes a new template, so an old handle does not
    // come back to life.
    EXPECT_FALSE(b == a);
}

// A template is as broken as the parts it names: a level built of it must be able to tell.
TEST_F(TemplateTest, ProblemsOfTheTemplatesItNamesCountAsItsOwn) {
    // The one real fault is here. The files below reach it by a template field, by a child node
    // and, through ByNode, over two steps, and each of them must report it at the place where it
    // names the other template.
    WriteAsset("templates/Broken.json",
               R"({"name": "Broken", "components": [{"type": "FieldBag", "count": "many"}]})");
    WriteAsset("templates/ByField.json",
               R"({"name": "ByField", "components": [{"type": "FieldBag", "spawn": "Broken"}]})");
    // The child has no name of its own, so the error line calls it GameObject.
    WriteAsset("templates/ByNode.json", R"({"name": "ByNode", "children": [{"template": "Broken"}]})");
    WriteAsset(
        "templates/ByObjectField.json",
        R"({"name": "ByObjectField", "components": [{"type": "FieldBag", "target": {"template": "ByNode"}}]})");
    WriteAsset("scenes/Broken.json", R"({"objects": [{"name": "A"}, {"template": "ByField"}]})");
    WriteAsset("scenes/Whole.json", R"({"objects": [{"template": "Squadron"}]})");
    UseAssets();
    struct Case {
        const char* name;
        int problems;
        std::string said;
    };
    const Case cases[] = {
        {"Squadron", 0, ""},
        {"Broken", 1, "object 'Broken', field 'FieldBag.count': expected a number"},
        {"ByField", 1,
         "object 'ByField', field 'FieldBag.spawn': template \"Broken\" was read with 1 problem(s)"},
        {"ByNode", 1, "object 'ByNode/GameObject': template \"Broken\" was read with 1 problem(s)"},
        {"ByObjectField", 1, "field 'FieldBag.target': template \"ByNode\" was read with 1 problem(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each step counts the template it names as one problem, however deep the fault lies, so
        // ByObjectField has 1 and not a sum.
        EXPECT_EQ(Resources::TemplateProblems(Resources::LoadTemplate(c.name)), c.problems);
        if (!c.said.empty()) {
            EXPECT_TRUE(LogContains(c.said)) << c.said;
        }
    }
    EXPECT_EQ(Resources::TemplateProblems(Template()), 0);

    ASSERT_TRUE(SceneManager::LoadSceneNow("Broken"));
    // Problems do not make the load fail, so the number is the way to notice them. The plain
    // object A adds none; the one comes from ByField.
    EXPECT_EQ(SceneManager::activeSceneLoadProblems(), 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Whole"));
    // The number belongs to the active scene and is not carried over from the scene before.
    EXPECT_EQ(SceneManager::activeSceneLoadProblems(), 0);
}

}  // namespace
