// The engine listened to through OpenAL's loopback device, which renders on demand: no sound
// card and no real time involved.
#include "engine/audio/audio_engine.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A mono sine at the device's own rate. At 441 Hz one cycle is exactly 100 samples, so a 1 s clip
// holds 441 whole cycles and loops without a click that would disturb the measured levels.
std::shared_ptr<AudioClip> Sine(float hz, float seconds, float amplitude = 0.5f) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(
        std::lround(amplitude * 32767 * std::sin(2 * Math::kPi * hz * i / kRate)));
  return std::make_shared<AudioClip>("sine", 1, kRate, std::move(s));
}

struct Levels {
  float left = 0, right = 0;
  // Adds the channels by power, so the result does not depend on which side a sound is on as long
  // as panning keeps the power the same.
  float Total() const { return std::sqrt(left * left + right * right); }
  int crossings = 0;  // upward zero crossings of the left channel
};

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = AudioEngine::Create(AudioOutput::Loopback, kRate);
    if (audio->IsSilent()) GTEST_SKIP() << "the sound library has no loopback device";
  }

  // Renders `seconds` after skipping `settle` seconds (gain changes ramp in over a few ms).
  Levels Listen(float seconds = 0.1f, float settle = 0.05f) {
    // Update comes first so that settings changed since the last call are heard in this rendering.
    // It passes no time: the loopback device moves on by what is rendered, 0.15 s with the
    // defaults.
    audio->Update(0.0f);
    // Left and right samples alternate, hence the factor 2: 0.05 s is 2205 frames or 4410 floats.
    std::vector<float> skip(static_cast<std::size_t>(settle * kRate) * 2);
    audio->Render(skip);
    std::vector<float> buf(static_cast<std::size_t>(seconds * kRate) * 2);
    audio->Render(buf);
    Levels l;
    double sl = 0, sr = 0;
    for (std::size_t i = 0; i < buf.size(); i += 2) {
      sl += buf[i] * buf[i];
      sr += buf[i + 1] * buf[i + 1];
      // buf[i - 2] is the previous left sample, which the first frame does not have.
      if (i >= 2 && buf[i - 2] < 0 && buf[i] >= 0) ++l.crossings;
    }
    const double n = static_cast<double>(buf.size() / 2);
    l.left = static_cast<float>(std::sqrt(sl / n));
    l.right = static_cast<float>(std::sqrt(sr / n));
    return l;
  }

  // Returns an emitter that is already playing and never ends by itself, so tests can change its
  // settings between two Listen calls and compare the levels.
  std::shared_ptr<SoundEmitter> Looping(Vector3 at, float blend, float min = 100) {
    auto e = audio->CreateEmitter();
    e->SetClip(Sine(441, 1.0f));
    e->settings.loop = true;
    e->settings.position = at;
    e->settings.spatialBlend = blend;
    e->settings.minDistance = min;
    e->Play();
    return e;
  }

  std::unique_ptr<AudioEngine> audio;
};

TEST_F(LoopbackTest, APositionalSourceFallsOffAsMinDistanceOverDistance) {
  auto e = Looping({0, 0, 50}, 1.0f);
  // Taken at 50, inside the minDistance of 100, so this is the full level that the ratios below
  // are measured against. The check after it keeps a silent device from turning them into
  // divisions by zero.
  const float reference = Listen().Total();
  ASSERT_GT(reference, 0.05f);
  struct Case {
    float distance, ratio;
  };
  // Beyond 100 the ratio is 100 / distance, so 400 gives 0.25. At 2000 that would be 0.05, but the
  // level is held at 0.2 = 100 / 500, the value at the default maxDistance.
  const Case cases[] = {{100, 1}, {150, 100.0f / 150}, {200, 0.5f}, {400, 0.25f}, {2000, 0.2f}};
  for (const auto& c : cases) {
    e->settings.position = {0, 0, c.distance};
    EXPECT_NEAR(Listen().Total() / reference, c.ratio, 0.01f) << c.distance << " m";
  }
}

TEST_F(LoopbackTest, AFlatSourceIgnoresDistanceAndDirection) {
  auto e = Looping({0, 0, 0}, 0.0f);
  const Levels near = Listen();
  e->settings.position = {3000, 0, 0};
  const Levels far = Listen();
  EXPECT_NEAR(far.Total() / near.Total(), 1.0f, 0.01f);
  EXPECT_NEAR(far.left, far.right, 0.01f * far.Total());
}

TEST_F(LoopbackTest, SoundsComeFromTheirSideOfTheListener) {
  auto e = Looping({50, 0, 0}, 1.0f);  // world +x: on the right of an unturned listener
  const Levels right = Listen();
  EXPECT_GT(right.right, 2 * right.left);
  ListenerPose turned;
  turned.rotation = Quat::Euler(0, 180, 0);  // facing -z: the same source is now on the left
  audio->SetListener(turned);
  const Levels left = Listen();
  EXPECT_GT(left.left, 2 * left.right);
}

TEST_F(LoopbackTest, VolumeMuteAndMasterVolumeScaleTheLevel) {
  auto e = Looping({0, 0, 0}, 0.0f);
  const float full = Listen().Total();
  e->settings.volume = 0.5f;
  EXPECT_NEAR(Listen().Total() / full, 0.5f, 0.01f);
  // The master volume multiplies with the emitter's own, which is still 0.5: 0.5 * 0.5 = 0.25 of
  // the full level.
  audio->SetVolume(0.5f);
  EXPECT_NEAR(Listen().Total() / full, 0.25f, 0.01f);
  e->settings.mute = true;
  EXPECT_LT(Listen().Total(), 1e-4f);
  EXPECT_TRUE(e->IsPlaying());  // muted, not stopped
}

TEST_F(LoopbackTest, PitchChangesSpeedAndLength) {
  auto e = Looping({0, 0, 0}, 0.0f);
  const int normal = Listen(0.5f).crossings;
  // Half a second of 441 Hz has 220.5 cycles, so the count may be 220 or 221 depending on where
  // the window starts. Doubling the count below doubles that error, hence the wider tolerance of
  // 3.
  EXPECT_NEAR(normal, 441 / 2, 2);
  e->settings.pitch = 2.0f;
  EXPECT_NEAR(Listen(0.5f).crossings, 2 * normal, 3);

  auto once = audio->CreateEmitter();
  once->SetClip(Sine(441, 0.5f));
  once->settings.pitch = 2.0f;
  e->Stop();
  once->Play();
  // No settling here, because skipped sound plays the clip too. After 0.2 s at double speed 0.4 s
  // of the 0.5 s clip has gone; the default 0.05 s more would land exactly on its end.
  Listen(0.2f, 0.0f);
  EXPECT_TRUE(once->IsPlaying());
  Listen(0.1f, 0.0f);  // 0.3 s in: a 0.5 s clip at double speed is over
  EXPECT_FALSE(once->IsPlaying());
}

TEST_F(LoopbackTest, TheGlobalPauseSilencesAndResumesEverything) {
  auto e = Looping({0, 0, 0}, 0.0f);
  const float playing = Listen().Total();
  audio->SetPaused(true);
  EXPECT_LT(Listen().Total(), 1e-4f);
  EXPECT_TRUE(e->IsPlaying());  // held, and going on when the pause lifts
  auto late = audio->CreateEmitter();
  late->SetClip(Sine(441, 1.0f));
  late->Play();  // started during the pause: waits for it
  EXPECT_LT(Listen().Total(), 1e-4f);
  audio->SetPaused(false);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_TRUE(late->IsPlaying());
  // With the looping sound stopped, the level measured next can only come from the late one, which
  // has the same pitch and amplitude, so the ratio is 1.
  e->Stop();
  EXPECT_NEAR(Listen().Total() / playing, 1.0f, 0.01f);  // the late one plays on its own
}

TEST_F(LoopbackTest, PauseStopAndOneShots) {
  auto e = Looping({0, 0, 0}, 0.0f);
  Listen();
  e->Pause();
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_TRUE(e->IsPaused());
  // Listen renders another 0.15 s below, and the position must not move while paused.
  const float at = e->Time();
  EXPECT_LT(Listen().Total(), 1e-4f);
  EXPECT_FLOAT_EQ(e->Time(), at);
  e->UnPause();
  EXPECT_GT(Listen().Total(), 0.05f);

  e->Stop();
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_LT(Listen().Total(), 1e-4f);
  e->PlayOneShot(Sine(441, 0.1f), 0.5f);
  // Hears the one-shot from 10 ms to 40 ms, well inside its 0.1 s. The Listen(0.2f) below renders
  // 0.25 s more, which takes it past its end.
  EXPECT_GT(Listen(0.03f, 0.01f).Total(), 0.02f);
  EXPECT_FALSE(e->IsPlaying());  // one-shots are not the emitter's clip
  Listen(0.2f);
  EXPECT_LT(Listen().Total(), 1e-4f);  // over, and its voice handed back
}

TEST(SilentAudio, KeepsTimeSoWaitingForASoundStillWorks) {
  auto audio = AudioEngine::Create(AudioOutput::Silent);
  ASSERT_TRUE(audio->IsSilent());
  auto e = audio->CreateEmitter();
  e->SetClip(Sine(441, 1.0f));
  e->Play();
  for (int i = 0; i < 30; ++i)
    audio->Update(0.02f);
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_NEAR(e->Time(), 0.6f, 1e-4f);
  audio->SetPaused(true);
  for (int i = 0; i < 30; ++i)
    audio->Update(0.02f);
  EXPECT_NEAR(e->Time(), 0.6f, 1e-4f);
  audio->SetPaused(false);
  // The clip stands at 0.6 s after the pause, and 21 updates bring it to 1.02 s. Twenty would stop
  // at 1.0 s, where rounding decides whether it has ended.
  for (int i = 0; i < 21; ++i)
    audio->Update(0.02f);
  EXPECT_FALSE(e->IsPlaying());
  e->settings.loop = true;
  e->Play();
  for (int i = 0; i < 60; ++i)
    audio->Update(0.02f);
  EXPECT_TRUE(e->IsPlaying());
  // 60 updates make 1.2 s, which wraps to 0.2 s in the 1 s loop.
  EXPECT_NEAR(e->Time(), 0.2f, 1e-3f);
}

TEST(SilentAudio, EmittersOutlivingTheirEngineDoNothing) {
  auto audio = AudioEngine::Create(AudioOutput::Silent);
  auto e = audio->CreateEmitter();
  e->SetClip(Sine(441, 1.0f));
  e->Play();
  // The test's shared pointer keeps the emitter alive after its engine is gone, so the calls below
  // must cope without one.
  audio.reset();
  e->Play();
  e->PlayOneShot(e->Clip());
  EXPECT_FALSE(e->IsPlaying());
}

TEST(AudioClips, LoadedOnceByPathAndFailuresLoggedOnce) {
  auto audio = AudioEngine::Create(AudioOutput::Silent);
  Log::ClearMemory();
  audio->SetClipFolder("/nonexistent/sounds");
  EXPECT_EQ(audio->ClipByName("thunder"), nullptr);
  EXPECT_EQ(audio->ClipByName("thunder"), nullptr);
  // The second request has to remember the first failure; trying the file again would log a second
  // line.
  EXPECT_EQ(Log::Count("Sound thunder: cannot open /nonexistent/sounds/thunder.wav"), 1u);
  EXPECT_EQ(audio->ClipByName(""), nullptr);
}

// With no sound device the engine says so once and goes on silently. Run in a child process so
// the sound library reads the changed environment afresh.
TEST(AudioDevice, NoDeviceMeansSilentPlayWithOneLine) {
  // The threadsafe style starts the test program again for the child instead of only forking it,
  // so no sound library state is inherited. The child reports through its exit code, as the parent
  // cannot see its checks.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
        Log::ClearMemory();
        auto audio = AudioEngine::Create(AudioOutput::Device);
        auto e = audio->CreateEmitter();
        e->SetClip(Sine(441, 1.0f));
        e->Play();
        audio->Update(0.02f);
        const bool ok = audio->IsSilent() && e->IsPlaying() &&
                        Log::Count("no sound device could be opened") == 1;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
