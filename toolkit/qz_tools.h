#pragma once
// The toolkit hub: one object per process that lives across scene loads. It sets the frame-rate
// target (30 on mobile targets, 60 otherwise) and keeps the screen awake, measures the real
// frame time, pauses and resumes the game (time scale and audio), routes scene changes through
// the loading scene, and holds the services: adverts and leaderboards (QZSocial).
//
// The hub comes from the first scene that holds one, or from Instance(), which makes one from
// the template "QZTools" (data/templates/QZTools.json). A second hub arriving with a later scene
// destroys itself.
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "toolkit/adverts.h"

namespace toolkit {

class QZSocial;

class QZTools final : public engine::Component {
  RC_COMPONENT(QZTools)

 public:
  engine::Ref<QZSocial> Social;  // found on the hub object when not set

  // Process-wide values.
  static float oldTimeScale;   // the time scale a resume restores; 1 at start
  static float realDeltaTime;  // real seconds between the last two frames, pauses or not
  static float lastFrameTime;  // real seconds since start-up at the last frame

  // The hub, made when there is none (never null while an engine runs).
  static QZTools* Instance();
  // The hub if one exists, without making one.
  static QZTools* Existing();

  // Stops (true) or resumes (false) game time and all audio. A second pause keeps the time
  // scale from before the first; a resume without a pause restores the stored scale (1 at
  // first).
  static void PauseGame(bool pause);
  static void MuteAudio(bool mute);
  // Goes to `newScene` through the loading scene; "" loads build index 2.
  static void LoadScene(const std::string& newScene);
  static bool isMobilePlatform();

  // The hub's advert service (LoggingAdverts unless replaced).
  Adverts& Ads() { return *ads_; }
  void SetAds(std::unique_ptr<Adverts> ads);

  void Describe(engine::Fields& f) override;

  QZTools();
  ~QZTools() override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnSceneLoaded(const std::string& name);
  void PauseByName(bool pause) { PauseGame(pause); }
  void LoadSceneByName(std::string name) { LoadScene(name); }

  std::unique_ptr<Adverts> ads_;
  bool duplicate_ = false;
};

// The hub's adverts: the one way game code reaches the advert layer.
Adverts& Ads();

}  // namespace toolkit
