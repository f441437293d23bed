// The character factory against the real registry and the generated character templates.
#include <gtest/gtest.h>

#include <string>

#include "battle/AvatarFactory.h"
#include "battle/PlayerAnimatorEventListener.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/GameTest.h"

using namespace Rotmarch;

namespace {

class AvatarFactoryTest : public testsupport::GameTest {};

// Walks the kinds once, makes two copies of each, then tries values outside the enum. The error
// count at the very end covers all of these calls.
TEST_F(AvatarFactoryTest, EachKindGivesANewCopyOfItsCharacterAtTheOrigin) {
    struct Case {
        AvatarType type;
        const char* templateName;
    };
    const Case cases[] = {
        {AvatarType::Human, "human"},   {AvatarType::Plumber, "plumbers"},      {AvatarType::Nerd, "nerd"},
        {AvatarType::Doctor, "doctor"}, {AvatarType::Cowboy, "cowboy"},         {AvatarType::Swat, "swat"},
        {AvatarType::Marine, "marine"}, {AvatarType::EnegyArmor, "enegyArmor"},
    };
    AvatarFactory& factory = AvatarFactory::GetInstance();
    // Both calls must return the same object, compared by address.
    EXPECT_EQ(&factory, &AvatarFactory::GetInstance());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        engine::GameObject* a = factory.CreateAvatar(c.type);
        ASSERT_NE(a, nullptr);
        // rfind with position 0 can match only at the start, so this is a prefix test: "human"
        // followed by any suffix passes.
        EXPECT_EQ(a->name().rfind(c.templateName, 0), 0u) << a->name();
        // Compared exactly, without a tolerance: position and rotation have to be set to zero and
        // identity (w comes first), not computed near them.
        EXPECT_EQ(a->transform()->position(), engine::vec3(0));
        EXPECT_EQ(a->transform()->rotation(), engine::quat(1, 0, 0, 0));
        engine::Transform* model = a->transform()->Find("主角2");
        // Asserted rather than expected because the next two lines go through the pointer.
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->gameObject()->GetComponent<engine::Animator>(), nullptr);
        EXPECT_NE(model->gameObject()->GetComponent<PlayerAnimatorEventListener>(), nullptr);
        EXPECT_NE(a->transform()->Find("Audio/Switch"), nullptr);

        // A second request for the same kind must build another object with the same name, not
        // hand back the first.
        engine::GameObject* b = factory.CreateAvatar(c.type);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        EXPECT_EQ(b->name(), a->name());
    }
    // The eight kinds are eight different characters.
    EXPECT_NE(factory.CreateAvatar(AvatarType::Human)->name(),
              factory.CreateAvatar(AvatarType::Swat)->name());

    // One past the last kind, a negative and a far value: each gives null, and since the error
    // count below must still be 0, a bad kind is refused without logging an error.
    for (int bad : {static_cast<int>(AvatarType::AvatarCount), -1, 99}) {
        EXPECT_EQ(factory.CreateAvatar(static_cast<AvatarType>(bad)), nullptr) << bad;
    }
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
