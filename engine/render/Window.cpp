#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Device.h"

namespace engine {

// Without a window the device's screen size (from the options, or set by tests) is the screen.
void Window::SetHeadlessSize(int w, int h) { Device::SetScreenSize(w > 0 ? w : 1, h > 0 ? h : 1); }

int Window::width() {
    if (!handle_) return Device::screenWidth();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handle_, &w, &h);
    return w > 0 ? w : Device::screenWidth();
}

int Window::height() {
    if (!handle_) return Device::screenHeight();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handle_, &w, &h);
    return h > 0 ? h : Device::screenHeight();
}

}  // namespace engine
