/*
 * Opens an SDL window with an OpenGL context and wraps the calls made on it afterwards. Open picks
 * the video driver, starts SDL video, tries up to two context kinds with a new window for each,
 * then makes the context current and records what it got. An opened Window holds one SDL video
 * reference, which its destructor gives back; when no context can be made, Open gives it back
 * itself.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine::render {

namespace {
struct ContextAttempt {
  bool es;
  int major;
  int minor;
};

void SetContextAttributes(const ContextAttempt& a) {
  // Attributes are global to SDL, so those of an earlier attempt are wiped first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      a.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

const char* GlString(GLenum name) {
  // glGetString returns null on an error, and a std::string cannot be built from null.
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool noDisplay =
      (display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0');
  const char* forcedDriver = std::getenv("SDL_VIDEODRIVER");
  // SDL would pick the offscreen driver itself with no display; saying so keeps it from
  // trying drivers that cannot work.
  if (options.offscreen || (noDisplay && (forcedDriver == nullptr || *forcedDriver == '\0')))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
    return nullptr;
  }
  auto window = std::make_unique<Window>();
  const char* driver = SDL_GetCurrentVideoDriver();
  window->videoDriver_ = driver ? driver : "";
  // Taken from the driver SDL really started, so it also holds when the environment chose
  // offscreen and the options did not.
  window->offscreen_ = window->videoDriver_ == "offscreen";

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen && !window->offscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  const ContextAttempt core{false, 3, 3}, es{true, 3, 0};
  ContextAttempt attempts[2] = {core, es};
  if (options.api == GlApi::Es) std::swap(attempts[0], attempts[1]);
  // Auto tries core 3.3 and then ES 3.0; DesktopCore and Es each get a single attempt, which the
  // swap has put first.
  const int count = options.api == GlApi::Auto ? 2 : 1;
  std::string failures;
  for (int i = 0; i < count && window->context_ == nullptr; ++i) {
    SetContextAttributes(attempts[i]);
    // The GL attributes take effect when the window is made, so each attempt needs its own.
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (window->window_ == nullptr) {
      failures += std::string(" window: ") + SDL_GetError() + ";";
      continue;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
      // SDL_GetError is read before the window is destroyed, as later SDL calls may replace the
      // message.
      failures +=
          std::string(attempts[i].es ? " ES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
      SDL_DestroyWindow(window->window_);
      window->window_ = nullptr;
      continue;
    }
    window->es_ = attempts[i].es;
  }
  if (window->context_ == nullptr) {
    Log::Error("Cannot open an OpenGL window (" + window->videoDriver_ + "):" + failures);
    // Neither handle is set here, so the destructor will not release SDL video a second time.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // The swap interval and the GL strings below belong to the current context, so both come after
  // it is made current.
  window->SetVsync(options.vsync);
  window->fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  window->glVersion_ = GlString(GL_VERSION);
  window->glRenderer_ = GlString(GL_RENDERER);
  Log::Info("Window " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " on " + window->videoDriver_ + ": " + window->glVersion_ + ", " + window->glRenderer_);
  return window;
}

Window::~Window() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // At least 1x1, so a caller can divide by the height for an aspect ratio.
  return {std::max(w, 1), std::max(h, 1)};
}

glm::ivec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::SetFullscreen(bool on) {
  if (offscreen_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  // Changed after SDL agrees, so a refused switch leaves IsFullscreen() at its earlier value.
  fullscreen_ = on;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void Window::SetVsync(bool on) {
  // Some drivers (Xvfb, offscreen) refuse; frames are then simply not paced.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) SDL_GL_SetSwapInterval(0);
}

}  // namespace engine::render
