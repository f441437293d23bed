#pragma once
// The game window and its OpenGL context, made by the drawing system when the engine is not
// headless. Input reads its events from SDL itself; it uses the window from here (mouse, focus,
// cursor lock) and asks exists() first.
struct SDL_Window;

namespace engine {

class Window {
public:
    static bool exists() { return handle_ != nullptr; }
    static SDL_Window* handle() { return handle_; }
    // The drawable size in pixels; without a window, the device's screen size (the options').
    static int width();
    static int height();

    // Drawing system only.
    static void Set(SDL_Window* w) { handle_ = w; }
    static void SetHeadlessSize(int w, int h);

private:
    static inline SDL_Window* handle_ = nullptr;
};

// The screen as game code reads it: whole pixels (Device::screenWidth/Height follow it).
class Screen {
public:
    static int width() { return Window::width(); }
    static int height() { return Window::height(); }
};

}  // namespace engine
