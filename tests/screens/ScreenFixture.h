#pragma once
// A scene with what screens need: "Canvas", "EventSystem" and a started fader, on the game's
// own screen templates.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIMgr.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiSupport.h"

namespace screentest {

class ScreenTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::MakeCanvas("Canvas");
        fader = MakeFader();
        mgr = Rotmarch::UIMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        RunFrames(1);  // the fader starts
        ASSERT_EQ(Rotmarch::FadeAnimationScript::GetInstance(), fader);
    }

    static Rotmarch::FadeAnimationScript* MakeFader(engine::Color init = {0, 0, 0, 0}) {
        engine::GameObject* obj = engine::GameObject::Create("FadeOverlay");
        obj->AddComponent<engine::MeshRenderer>();
        auto* f = obj->AddComponent<Rotmarch::FadeAnimationScript>();
        f->initColor = init;
        return f;
    }

    // Game time moves on past the back key's interval.
    void PassTime(float seconds) { RunSeconds(seconds); }

    void PressBack() {
        engine::Input::TapKey(engine::Key::Escape);
        RunFrames(1);
    }

    Rotmarch::FadeAnimationScript* fader = nullptr;
    Rotmarch::UIMgr* mgr = nullptr;
};

}  // namespace screentest
