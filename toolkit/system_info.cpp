/*
 * Answers questions about the machine by asking one source after another and falling back when a
 * source gives nothing usable: the kernel's memory table and then sysconf for memory, the standard
 * library and then sysconf for processors, the render system and then the UI for the screen.
 * Nothing is cached here and the functions share no state, so they can be called in any order.
 */
#include "toolkit/system_info.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace toolkit::SystemInfo {
namespace {

// The "MemTotal:  16303084 kB" line of /proc/meminfo, in kB.
std::optional<long long> MemTotalKb() {
  // A file that cannot be opened fails the first getline, so the result is simply nothing.
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    // 9 is the length of "MemTotal:"; the extraction skips the padding and stops before "kB".
    std::istringstream fields(line.substr(9));
    long long kb = 0;
    if (fields >> kb && kb > 0) return kb;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> SystemMemorySize() {
  // Whole megabytes, rounded down: 16303084 kB / 1024 gives 15920.
  if (auto kb = MemTotalKb()) return static_cast<int>(*kb / 1024);
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // The product is widened to long long first, as it can exceed a 32-bit long.
  if (pages > 0 && pageSize > 0)
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  return std::nullopt;
}

int GraphicsMemorySize() {
  // Drivers with their own memory (amdgpu, for one) publish its size in bytes here.
  std::error_code ec;
  long long best = 0;
  // With `ec` a missing directory gives an empty loop instead of an exception, and the result
  // stays 0.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
    std::ifstream in(entry.path() / "device" / "mem_info_vram_total");
    long long bytes = 0;
    // Entries without the file fail the read and are passed over; with several cards the largest
    // memory wins.
    if (in >> bytes && bytes > best) best = bytes;
  }
  return static_cast<int>(best / (1024 * 1024));
}

int ProcessorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  // The standard lets hardware_concurrency return 0 when the count is unknown.
  if (n > 0) return static_cast<int>(n);
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

glm::ivec2 ScreenSize() {
  if (engine::Engine::HasCurrent()) {
    engine::Engine& e = engine::Engine::Current();
    if (auto* render = e.GetSystem<engine::RenderSystem>()) {
      const glm::ivec2 size = render->ScreenSize();
      if (size.x > 0 && size.y > 0) return size;
    }
    if (auto* ui = e.GetSystem<engine::ui::UiSystem>()) {
      const engine::Vector2 size = ui->ScreenSize();
      return {static_cast<int>(size.x), static_cast<int>(size.y)};
    }
  }
  return {1280, 720};
}

}  // namespace toolkit::SystemInfo
