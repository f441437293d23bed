// Manager singletons: made from their template once, found when already in the scene, kept
// across scene loads, and never re-created once destroyed other than on purpose.
#include <gtest/gtest.h>

#include "core/DynamicData.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameTest.h"

namespace {

using Rotmarch::DynamicData;

class SingletonTest : public testsupport::GameTest {};

TEST_F(SingletonTest, MadeFromTemplateOnceAndKeptAcrossSceneLoads) {
    // These two checks must come before the first Instance call, which creates the object.
    EXPECT_FALSE(DynamicData::Exists());  // the query never creates
    EXPECT_EQ(DynamicData::Existing(), nullptr);
    DynamicData* data = DynamicData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameObject()->name(), "(singleton) DynamicData");
    EXPECT_EQ(DynamicData::Instance(), data);
    EXPECT_TRUE(DynamicData::Exists());
    // A marker value: finding 7 after the load shows that the object kept its state as well as its
    // address.
    data->SelectLevel = 7;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    // Fatal, since data may point to a destroyed object if the instance changed.
    ASSERT_EQ(DynamicData::Instance(), data);
    EXPECT_EQ(data->SelectLevel, 7);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SingletonTest, UsesAnInstanceAlreadyInTheScene) {
    // Placed before the first Instance call, so the lookup finds it and has no need of the
    // template. Its name stays as it was, without the singleton prefix.
    engine::GameObject* obj = engine::GameObject::Create("RunData");
    auto* placed = obj->AddComponent<DynamicData>();
    EXPECT_EQ(DynamicData::Instance(), placed);
    EXPECT_EQ(obj->name(), "RunData");
    EXPECT_TRUE(LogContains("[Singleton] Using instance already created: RunData"));
}

TEST_F(SingletonTest, DestroyedInstanceIsNotRecreatedButDestorySingletonAllowsANewOne) {
    DynamicData* first = DynamicData::Instance();
    ASSERT_NE(first, nullptr);
    // The deliberate route: it clears the instance and leaves the next Instance call free to build
    // another.
    DynamicData::DestorySingleton();
    EXPECT_FALSE(DynamicData::Exists());
    DynamicData* second = DynamicData::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    // Destroying the object directly counts as shutdown instead. From then on Instance returns
    // null, and the scene load below doesn't lift that.
    engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(DynamicData::Instance(), nullptr);
    EXPECT_FALSE(DynamicData::Exists());
    EXPECT_TRUE(LogContains("[Singleton] Instance DynamicData already destroyed on application quit"));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    EXPECT_EQ(DynamicData::Instance(), nullptr);
}

TEST_F(SingletonTest, MissingTemplateFailsWithOneErrorLine) {
    // Switched before Instance is first called, so the template lookup runs against the empty
    // folder.
    UseTestAssets();  // an empty asset folder
    EXPECT_EQ(DynamicData::Instance(), nullptr);
    EXPECT_TRUE(LogContains("cannot create DynamicData"));
    const int errors = ErrorCount();
    // The lower bound rules out a silent failure, the upper one a repeated report.
    EXPECT_GE(errors, 1);
    EXPECT_LE(errors, 2);  // the resource lookup's own line and ours
}

TEST_F(SingletonTest, TemplateWithoutTheComponentFailsCleanly) {
    // Valid JSON that loads as an object but lacks the component, so creation fails one stage
    // later than with a missing template.
    WriteTestAsset("templates/DynamicData.json", R"({"name": "DynamicData"})");
    UseTestAssets();
    EXPECT_EQ(DynamicData::Instance(), nullptr);
    EXPECT_TRUE(LogContains("template \"DynamicData\" has no DynamicData component"));
    // The object built from the template must not stay behind in the scene after the failure.
    EXPECT_EQ(engine::GameObject::Find("DynamicData"), nullptr);
}

}  // namespace
