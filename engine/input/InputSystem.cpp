/*
 * Feeds the input state behind Input once per frame, from SDL's event queue. PollInput opens the
 * frame, translates each SDL event into an InputEvent in drawable pixels with y up, then closes
 * the frame; without SDL's event subsystem the frame is still opened and closed. Data flows the
 * other way for the cursor: ApplyCursorToSdl is registered as a callback and carries lock and
 * visibility changes to SDL. The class stays private here, and callers get it through
 * CreateInputSystem as a plain System.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputState.h"
#include "engine/render/Window.h"

namespace engine {

// Input.h repeats these values so that game code need not include SDL; a mismatch stops the build
// here.
static_assert(Key::Escape == SDLK_ESCAPE && Key::Return == SDLK_RETURN && Key::Space == SDLK_SPACE);
static_assert(Key::Left == SDLK_LEFT && Key::Right == SDLK_RIGHT && Key::Up == SDLK_UP &&
              Key::Down == SDLK_DOWN);
static_assert(Key::LeftCtrl == SDLK_LCTRL && Key::LeftShift == SDLK_LSHIFT && Key::LeftAlt == SDLK_LALT);
static_assert(Key::RightCtrl == SDLK_RCTRL && Key::RightShift == SDLK_RSHIFT && Key::RightAlt == SDLK_RALT);
// F1 plus 11 being F12 ties both ends of the run that the header's "F2..F12 follow" relies on.
static_assert(Key::F1 == SDLK_F1 && Key::F1 + 11 == SDLK_F12 && Key::Tab == SDLK_TAB);

namespace {

using detail::InputEvent;

// Does nothing before a window exists. Relative mode is switched before the warp, so that the
// pointer is already free when it is moved to the middle.
void ApplyCursorToSdl(bool locked, bool visible, bool centre) {
    if (!Window::exists()) return;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
    if (centre) {
        // SDL would put it back where it was before the grab.
        int w = 0, h = 0;
        SDL_GetWindowSize(Window::handle(), &w, &h);
        SDL_WarpMouseInWindow(Window::handle(), w / 2, h / 2);
    }
}

// SDL mouse coordinates are window points from the top left; Input works in drawable pixels
// from the bottom left.
vec2 PixelScale() {
    int w = 0, h = 0;
    SDL_GetWindowSize(Window::handle(), &w, &h);
    // A window without a size would divide by zero, so the scale falls back to 1. Otherwise a
    // window of 800 x 600 points with a 1600 x 1200 drawable gives (2, 2).
    if (w <= 0 || h <= 0) return vec2(1);
    return vec2(float(Window::width()) / float(w), float(Window::height()) / float(h));
}

// SDL counts left, middle, right, while Input wants left, right, middle, so the numbers are mapped
// by name. Other buttons give -1, which the caller drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

class InputSystem final : public System {
public:
    explicit InputSystem(const EngineOptions& options) : touchMode_(options.touch) {
        // The reset comes first, so it cannot undo the touch mode and the callback set after it.
        detail::InputResetAll();
        detail::InputSetMouseAsTouch(options.touch);
        detail::InputSetCursorApplier(&ApplyCursorToSdl);
    }
    ~InputSystem() override { detail::InputSetCursorApplier(nullptr); }

    const char* name() const override { return "input"; }

    void PollInput() override {
        // Unscaled time keeps input running at real speed when game time is slowed or paused.
        detail::InputBeginFrame(Time::unscaledTime());
        if (SDL_WasInit(SDL_INIT_EVENTS)) PollSdl();
        detail::InputEndFrame(Time::unscaledDeltaTime(), Time::unscaledTime());
    }

    void Shutdown() override {
        // Unlocking and showing the cursor go through the callback, so this has to run before the
        // destructor withdraws it.
        Input::SetLockState(CursorLockMode::None);
        Input::SetCursorVisible(true);
        Input::ResetState();
    }

private:
    void PollSdl() {
        SDL_Event ev;
        const bool window = Window::exists();
        const vec2 scale = window ? PixelScale() : vec2(1);
        // Scale and height are read once before the loop, so the mouse events of one poll are
        // converted alike. With scale 2 and height 1200, a mouse y of 100 becomes 1200 - 200 =
        // 1000.
        const float height = float(Window::height());
        auto toPixels = [&](int x, int y) { return vec2(float(x) * scale.x, height - float(y) * scale.y); };
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT:
                    Engine::Quit();
                    break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_CLOSE) Engine::Quit();
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        detail::InputApplyEvent({InputEvent::FocusLost});
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        detail::InputApplyEvent({InputEvent::FocusGained});
                    break;
                case SDL_KEYDOWN:
                    // A held key makes the system send repeated downs; only the first is passed
                    // on.
                    if (!ev.key.repeat) detail::InputApplyEvent({InputEvent::KeyDown, ev.key.keysym.sym});
                    break;
                case SDL_KEYUP:
                    detail::InputApplyEvent({InputEvent::KeyUp, ev.key.keysym.sym});
                    break;
                case SDL_MOUSEMOTION:
                    // Touch screens also move the mouse; with the mouse standing in for a finger,
                    // those copies would count twice, so only real fingers make touches then.
                    if (ev.motion.which == SDL_TOUCH_MOUSEID && touchMode_) break;
                    // In relative mode the pointer has no useful position, so the movement is sent
                    // instead. Being a difference, its y is only negated, not taken from the
                    // height.
                    if (SDL_GetRelativeMouseMode())
                        detail::InputApplyEvent(
                            {InputEvent::MouseMotion, 0,
                             vec2(float(ev.motion.xrel) * scale.x, -float(ev.motion.yrel) * scale.y)});
                    else
                        detail::InputApplyEvent(
                            {InputEvent::MouseMove, 0, toPixels(ev.motion.x, ev.motion.y)});
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (ev.button.which == SDL_TOUCH_MOUSEID && touchMode_) break;
                    const int b = MouseButtonIndex(ev.button.button);
                    if (b < 0) break;
                    // The position goes ahead of the button, so that the press or release happens
                    // where the click was and not at the last reported motion.
                    if (!SDL_GetRelativeMouseMode())
                        detail::InputApplyEvent(
                            {InputEvent::MouseMove, 0, toPixels(ev.button.x, ev.button.y)});
                    detail::InputApplyEvent(
                        {ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp, b});
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Normalised 0..1 from the top left of the window.
                    const vec2 p(ev.tfinger.x * float(Window::width()), (1.f - ev.tfinger.y) * height);
                    const auto kind = ev.type == SDL_FINGERDOWN ? InputEvent::FingerDown
                                      : ev.type == SDL_FINGERUP ? InputEvent::FingerUp
                                                                : InputEvent::FingerMove;
                    detail::InputApplyEvent({kind, FingerId(ev.tfinger.fingerId), p});
                    break;
                }
                default:
                    break;
            }
        }
    }

    // SDL finger ids are 64-bit and device-specific; touches use small stable ints.
    int FingerId(SDL_FingerID id) {
        // The number is the id's place in the list: 0, 1 and so on, or 1, 2 and so on in touch
        // mode, which keeps real fingers off 0.
        for (size_t i = 0; i < fingerIds_.size(); ++i)
            if (fingerIds_[i] == id) return int(i) + (touchMode_ ? 1 : 0);
        fingerIds_.push_back(id);
        if (fingerIds_.size() > 64) fingerIds_.erase(fingerIds_.begin());
        return int(fingerIds_.size() - 1) + (touchMode_ ? 1 : 0);
    }

    bool touchMode_;
    std::vector<SDL_FingerID> fingerIds_;
};

}  // namespace

std::unique_ptr<System> CreateInputSystem(const EngineOptions& options) {
    return std::make_unique<InputSystem>(options);
}

}  // namespace engine
