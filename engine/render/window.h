#pragma once
// The game window and its OpenGL context, through SDL2.
//
// Asks for OpenGL 3.3 core and falls back to OpenGL ES 3.0 (or the reverse when ES is asked
// for). With no X display, or with `offscreen` set, SDL's offscreen driver renders through EGL
// with no window on screen: the mode for pictures and rendering tests. `sim` and other
// headless runs open no window at all and use the null renderer instead.
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine::render {

enum class GlApi {
  Auto,
  DesktopCore,
  Es
};

struct WindowOptions {
  std::string title = "Rotorcity";
  int width = 1280;  // window size in screen units (pixels unless high-DPI scales them)
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool highDpi = true;
  bool offscreen = false;  // force SDL's offscreen (EGL) driver
  bool hidden = false;
  bool vsync = true;
  GlApi api = GlApi::Auto;
};

class Window {
 public:
  // nullptr, after one log line with SDL's reason, when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Swap();
  // Pixels of the GL drawable (larger than Size() on high-DPI screens).
  glm::ivec2 DrawableSize() const;
  glm::ivec2 Size() const;
  void SetFullscreen(bool on);
  bool IsFullscreen() const { return fullscreen_; }
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  void SetTitle(const std::string& title);
  void SetVsync(bool on);

  bool IsEs() const { return es_; }
  bool IsOffscreen() const { return offscreen_; }
  const std::string& GlVersion() const { return glVersion_; }
  const std::string& GlRenderer() const { return glRenderer_; }
  const std::string& VideoDriver() const { return videoDriver_; }
  SDL_Window* Handle() const { return window_; }
  void MakeCurrent();

  // Private state, public only so Open can build it.
  Window() = default;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool es_ = false;
  bool offscreen_ = false;
  std::string glVersion_;
  std::string glRenderer_;
  std::string videoDriver_;
};

}  // namespace engine::render
