// Per-frame cost of input and sound: building a frame of input with the default bindings and
// reading the axes a flight reads; moving and updating a world of sound emitters; and rendering
// one 60 Hz frame of mixed sound through OpenAL's loopback device (the CPU the mixer takes).
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_engine.h"
#include "engine/input/input_state.h"

namespace {

using namespace engine;

void BM_InputFrame(benchmark::State& state) {
  InputState input;
  float t = 0;
  for (auto _ : state) {
    input.SetKey(KeyCode::W, static_cast<int>(t * 10) % 2 == 0);
    input.SetMousePosition({std::sin(t) * 100, std::cos(t) * 100});
    input.SetGamepadAxis(GamepadAxis::LeftX, std::sin(t));
    input.BeginFrame(1.0f / 60);
    float sum = 0;
    for (const char* name : {"Roll", "Pitch", "yaw", "Throttle", "Mouse X", "Mouse Y"})
      sum += input.GetAxis(name);
    sum += input.GetButtonDown("Board") ? 1.0f : 0.0f;
    benchmark::DoNotOptimize(sum);
    t += 0.016f;
  }
}
BENCHMARK(BM_InputFrame);

std::shared_ptr<AudioClip> Loop() {
  std::vector<std::int16_t> s(44100);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 110 * i / 44100.0));
  return std::make_shared<AudioClip>("loop", 1, 44100, std::move(s));
}

// Arg: emitters playing.
void BM_AudioUpdate(benchmark::State& state) {
  auto audio = AudioEngine::Create(AudioOutput::Loopback);
  auto clip = Loop();
  std::vector<std::shared_ptr<SoundEmitter>> emitters;
  for (int i = 0; i < state.range(0); ++i) {
    auto e = audio->CreateEmitter();
    e->SetClip(clip);
    e->settings.loop = true;
    e->settings.spatialBlend = 1;
    e->settings.minDistance = 20;
    e->settings.position = {static_cast<float>(i * 7 % 300), 0, static_cast<float>(i * 13 % 300)};
    e->Play();
    emitters.push_back(e);
  }
  float t = 0;
  for (auto _ : state) {
    for (auto& e : emitters)
      e->settings.position.x += 0.1f;
    audio->SetListener({{std::sin(t) * 50, 10, 0}, Quat::Euler(0, t * 10, 0)});
    audio->Update(1.0f / 60);
    t += 0.016f;
  }
  state.SetLabel(audio->IsSilent() ? "silent" : "loopback");
}
BENCHMARK(BM_AudioUpdate)->Arg(16)->Arg(64);

// One frame's worth of samples (735 at 44.1 kHz) mixed from Arg voices.
void BM_AudioMix(benchmark::State& state) {
  auto audio = AudioEngine::Create(AudioOutput::Loopback);
  if (audio->IsSilent()) {
    state.SkipWithError("no loopback device");
    return;
  }
  auto clip = Loop();
  std::vector<std::shared_ptr<SoundEmitter>> emitters;
  for (int i = 0; i < state.range(0); ++i) {
    auto e = audio->CreateEmitter();
    e->SetClip(clip);
    e->settings.loop = true;
    e->settings.spatialBlend = 1;
    e->settings.position = {static_cast<float>(i), 0, 30};
    e->Play();
    emitters.push_back(e);
  }
  audio->Update(0);
  std::vector<float> frame(735 * 2);
  for (auto _ : state) {
    audio->Render(frame);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_AudioMix)->Arg(8)->Arg(32);

}  // namespace
