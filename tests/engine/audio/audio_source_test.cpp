// AudioSource and AudioListener in a running engine, listened to through the loopback device.
#include "engine/audio/audio_source.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/core/scene_file.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
// Game time of one frame. Sound on the loopback device runs on rendered samples instead, so the
// two clocks move separately in these tests.
constexpr double kDt = 1.0 / 60.0;

// A 441 Hz tone with a peak of 16000. One second holds whole cycles, so the looped "beep" has a
// steady level to compare against.
std::vector<std::int16_t> SineSamples(float seconds) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] =
        static_cast<std::int16_t>(std::lround(16000 * std::sin(2 * Math::kPi * 441 * i / kRate)));
  return s;
}

// Runs a real engine with a loopback audio system and a listener on the camera. The engine owns
// the system and the objects; `system` and `camera` are only borrowed pointers. The sounds are
// written before the clip folder is set, and every test gets them afresh.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = engine.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Loopback, kRate));
    if (system->Audio().IsSilent()) GTEST_SKIP() << "the sound library has no loopback device";
    // Named after the running test, so tests run side by side do not delete each other's sounds in
    // TearDown.
    folder = std::filesystem::temp_directory_path() /
             ("rc_sounds_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
    WriteWav("beep", 1.0f);
    WriteWav("blip", 0.1f);
    system->Audio().SetClipFolder(folder.string());
    camera = engine.Scene().CreateObject("Main Camera");
    camera->AddComponent<AudioListener>();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void WriteWav(const std::string& name, float seconds) {
    const auto samples = SineSamples(seconds);
    const auto bytes = EncodeWav(1, kRate, samples);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(folder / (name + ".wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  // One engine frame, then 0.1 s of sound after 0.05 s of settling: the RMS level of both
  // channels together.
  float FrameAndListen() {
    // The frame comes before the rendering so that changed fields and moved objects have reached
    // the audio engine. A call takes 1/60 s of game time but plays 0.15 s of sound.
    engine.Frame(kDt);
    std::vector<float> skip(static_cast<std::size_t>(0.05 * kRate) * 2);
    system->Audio().Render(skip);
    std::vector<float> buf(static_cast<std::size_t>(0.1 * kRate) * 2);
    system->Audio().Render(buf);
    double sum = 0;
    for (float v : buf)
      sum += v * v;
    // Divides by frames, not samples, so the result is the square root of the two channels' powers
    // added together.
    return static_cast<float>(std::sqrt(sum / (buf.size() / 2)));
  }

  Engine engine;
  AudioSystem* system = nullptr;
  std::filesystem::path folder;
  GameObject* camera = nullptr;
};

TEST_F(AudioSourceTest, ADataFileSourcePlaysOnAwakeAndFollowsItsObject) {
  const Json scene = Json::parse(R"({"name": "Heli", "position": [0, 0, 50], "components": [
      {"type": "AudioSource", "clip": "beep", "loop": true, "minDistance": 100,
       "spatialBlend": 1}]})");
  auto roots = BuildObjects(engine.Scene(), scene, "test");
  ASSERT_EQ(roots.size(), 1u);
  auto* source = roots[0]->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // No frame has run yet: building the object is enough to start the source.
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->clip.Length(), 1.0f, 1e-4f);
  const float near = FrameAndListen();
  ASSERT_GT(near, 0.05f);
  roots[0]->transform().SetPosition({0, 0, 300});
  // The source is 300 from the listener with a minDistance of 100, so a third of the level is
  // left. Moving the camera to 250 below brings them within 50 and the full level back.
  EXPECT_NEAR(FrameAndListen() / near, 100.0f / 300, 0.01f);
  // The listener rides on its camera.
  camera->transform().SetPosition({0, 0, 250});
  EXPECT_NEAR(FrameAndListen() / near, 1.0f, 0.01f);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  GameObject* go = engine.Scene().CreateObject("Radio");
  auto* source = go->AddComponent<AudioSource>();
  source->clip = "beep";
  source->loop = true;
  // The clip was only given after AddComponent, so the test starts the source itself.
  source->Play();
  EXPECT_GT(FrameAndListen(), 0.05f);
  go->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_LT(FrameAndListen(), 1e-4f);
  Log::ClearMemory();
  source->Play();  // refused while inactive
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(Log::Contains("Cannot play the disabled audio source on Radio"));
  go->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  // The reactivation above played because playOnAwake is true unless changed; with it off, the
  // same kind of switch must leave the source silent.
  source->playOnAwake = false;
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, FieldsActEachFrameAndOneShotsEndOnTheirOwn) {
  GameObject* go = engine.Scene().CreateObject("Engine");
  auto* source = go->AddComponent<AudioSource>();
  source->clip = "beep";
  source->loop = true;
  source->Play();
  const float full = FrameAndListen();
  source->volume = 0.25f;
  EXPECT_NEAR(FrameAndListen() / full, 0.25f, 0.01f);
  source->Stop();
  // Back to full volume, so that the 0.5 given to PlayOneShot is the only scaling left.
  source->volume = 1;
  source->PlayOneShot(AudioClipRef("blip"), 0.5f);
  engine.Frame(kDt);
  EXPECT_FALSE(source->IsPlaying());
  // An upper bound only: settling uses up 0.05 s of the 0.1 s blip, so sound fills just the first
  // half of the measured window.
  EXPECT_LT(FrameAndListen(), 0.01f + 0.5f * full);
  for (int i = 0; i < 10; ++i)
    engine.Frame(kDt);
  // The blip ended during the 0.15 s rendered by the previous call; the ten frames between render
  // nothing themselves.
  EXPECT_LT(FrameAndListen(), 1e-4f);
}

TEST_F(AudioSourceTest, TheListenerPausesAndMutesEverything) {
  GameObject* go = engine.Scene().CreateObject("Engine");
  auto* source = go->AddComponent<AudioSource>();
  source->clip = "beep";
  source->loop = true;
  source->Play();
  const float full = FrameAndListen();
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::IsPaused());
  EXPECT_LT(FrameAndListen(), 1e-4f);
  AudioListener::SetPause(false);
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(FrameAndListen() / full, 0.5f, 0.01f);
  // The volume is set through a static call, not on this test's objects, so it is put back to 1 at
  // the end.
  AudioListener::SetVolume(1);
}

TEST_F(AudioSourceTest, AMissingSoundIsOneLineAndSilence) {
  Log::ClearMemory();
  GameObject* go = engine.Scene().CreateObject("Horn");
  auto* source = go->AddComponent<AudioSource>();
  source->clip = "no_such_sound";
  source->Play();
  // Play and five more frames all meet the missing clip, yet the log may hold only one line about
  // it.
  for (int i = 0; i < 5; ++i)
    engine.Frame(kDt);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Log::Count("no_such_sound"), 1u);
}

TEST(BakedSounds, ClipsByNameComeFromTheSoundsFolderOfTheAssets) {
  if (std::getenv("ROTORCITY_ASSETS")) GTEST_SKIP() << "ROTORCITY_ASSETS overrides the folder";
  const auto assets = std::filesystem::temp_directory_path() / "rc_baked_assets";
  std::filesystem::create_directories(assets / "sounds");
  const auto bytes = EncodeWav(1, kRate, SineSamples(0.25f));
  std::ofstream(assets / "sounds" / "Chime.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string before = Resources::AssetsPath();
  Resources::SetAssetsPath(assets);
  // Clips or listings remembered from the earlier assets folder must not answer the lookup below.
  Resources::ClearCache();
  Engine engine;
  // The file is Chime.wav, so the lookup has to find it in spite of the different case.
  auto clip = AudioClipRef("chime").Get();
  // The path and folder are put back before the checks, because a failing ASSERT returns at once.
  // The clip is already in memory and no longer needs its file.
  Resources::SetAssetsPath(before);
  std::filesystem::remove_all(assets);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 0.25f, 1e-4f);
}

TEST(AudioSystemFallback, AnEngineWithoutAudioGetsASilentOneThatKeepsTime) {
  Engine engine;
  GameObject* go = engine.Scene().CreateObject("Starter");
  auto* source = go->AddComponent<AudioSource>();
  // 500 samples at 1000 Hz make 0.5 s, and no file is needed. Twenty frames of 0.02 s reach 0.4 s,
  // still playing; six more reach 0.52 s.
  source->clip =
      AudioClipRef(std::make_shared<AudioClip>("starter", 1, 1000, std::vector<std::int16_t>(500)));
  source->Play();
  // No audio system was added here, so the source must have caused one to be made by the time Play
  // returns.
  ASSERT_NE(engine.GetSystem<AudioSystem>(), nullptr);
  EXPECT_TRUE(engine.GetSystem<AudioSystem>()->Audio().IsSilent());
  for (int i = 0; i < 20; ++i)
    engine.Frame(0.02);
  EXPECT_TRUE(source->IsPlaying());
  for (int i = 0; i < 6; ++i)
    engine.Frame(0.02);
  EXPECT_FALSE(source->IsPlaying());  // the 0.5 s clip is over
}

}  // namespace
}  // namespace engine
