/*
 * Runs the single hub object that survives scene loads, and the process-wide pause, timing and
 * scene-change functions around it. One shared reference decides which hub counts: Awake claims it
 * or marks the object as a duplicate, and Instance() finds or builds a hub when it is empty. Scene
 * changes leave their target in LoadingHandOver and then load the loading scene, which reads it
 * from there. After every other scene load the hub asks the advert service for its banner.
 */
#include "toolkit/qz_tools.h"

#include "engine/audio/audio_listener.h"
#include "toolkit/app_settings.h"
#include "toolkit/build_config.h"
#include "toolkit/loading_hand_over.h"
#include "toolkit/logging_adverts.h"
#include "toolkit/qz_social.h"

namespace toolkit {

RC_REGISTER_COMPONENT(QZTools);

float QZTools::oldTimeScale = 1.0f;
float QZTools::realDeltaTime = 0.0f;
float QZTools::lastFrameTime = 0.0f;

std::string LoadingHandOver::nextSceneName;
bool LoadingHandOver::showFeaturedGame = false;
std::string LoadingHandOver::returnSceneName;

namespace {

constexpr const char* kLoadingScene = "LoadingScene";

engine::Ref<QZTools>& InstanceRef() {
  static engine::Ref<QZTools> instance;
  return instance;
}

const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("QZTools.oldTimeScale", QZTools::oldTimeScale);
  engine::RegisterStaticField("QZTools.realDeltaTime", QZTools::realDeltaTime);
  engine::RegisterStaticField("QZTools.lastFrameTime", QZTools::lastFrameTime);
  engine::RegisterStaticField("QZLoadingScene.nextSceneName", LoadingHandOver::nextSceneName);
  engine::RegisterStaticField("QZLoadingScene.showFeaturedGame", LoadingHandOver::showFeaturedGame);
  return true;
}();

}  // namespace

// The advert service exists from construction on and SetAds refuses null, so Ads() can dereference
// it without a check.
QZTools::QZTools() : ads_(std::make_unique<LoggingAdverts>()) {}
QZTools::~QZTools() = default;

void QZTools::Describe(engine::Fields& f) {
  f.Field("Social", Social);
  f.Property<bool>(
      "bannerShown", [this] { return ads_->IsBannerShown(); }, [](bool) {});
  f.Method("PauseGame", &QZTools::PauseByName);
  f.Method("LoadScene", &QZTools::LoadSceneByName);
}

QZTools* QZTools::Existing() {
  if (QZTools* hub = InstanceRef().Get()) return hub;
  // Without a running engine there is no scene to search, so callers during start-up or shutdown
  // get null.
  if (!engine::Engine::HasCurrent()) return nullptr;
  // A hub in the scene that has not come to life yet (an inactive object) still counts.
  return engine::FindObjectOfType<QZTools>(true);
}

QZTools* QZTools::Instance() {
  if (QZTools* hub = Existing()) {
    InstanceRef().Reset(hub);
    return hub;
  }
  engine::Engine& e = engine::Engine::Current();
  engine::GameObject* made = nullptr;
  if (engine::GameObject* original = e.Template("QZTools")) made = engine::Instantiate(*original);
  QZTools* hub = made ? made->GetComponent<QZTools>() : nullptr;
  // No template, or one without a QZTools component: any copy made from it is removed at once and
  // a bare object gets the component instead.
  if (!hub) {
    if (made) engine::DestroyImmediate(made);
    made = e.Scene().CreateObject("QZTools");
    hub = made->AddComponent<QZTools>();
  }
  made->SetName("QZTools");
  // Stored here as well as in Awake, so the next call finds this hub even if its Awake has not run
  // yet.
  InstanceRef().Reset(hub);
  return hub;
}

void QZTools::Awake() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  QZTools* current = InstanceRef().Get();
  if (current && current != this) {
    // The flag keeps Update and OnSceneLoaded quiet for as long as the duplicate still exists;
    // otherwise it would disturb the shared frame times. Returning here also keeps it from
    // registering a scene listener or starting the services.
    duplicate_ = true;
    engine::Destroy(&gameObject());
    return;
  }
  InstanceRef().Reset(this);
  gameObject().SetName("QZTools");
  engine::DontDestroyOnLoad(&gameObject());
  SetTargetFrameRate(isMobilePlatform() ? 30 : 60);
  SetScreenNeverSleeps(true);
  // The scene manager keeps its listeners for the engine's life: hold the hub by reference so
  // a hub that is gone hears nothing.
  engine::Ref<QZTools> self(this);
  engine::Engine::Current().Scenes().OnSceneLoaded([self](const std::string& name, int) {
    if (QZTools* hub = self.Get()) hub->OnSceneLoaded(name);
  });
  // Taken here so that the first Update measures from this moment and not from engine start.
  lastFrameTime = engine::Time::RealtimeSinceStartup();
  ads_->Initialise();
  // A Social set in the scene data wins; the lookup on the hub's own object only fills an empty
  // reference, and has to come before AwakeCustom is called through it.
  if (!Social) Social = GetComponent<QZSocial>();
  if (Social) Social->AwakeCustom();
}

void QZTools::Update() {
  if (duplicate_) return;
  const float now = engine::Time::RealtimeSinceStartup();
  realDeltaTime = now - lastFrameTime;
  lastFrameTime = now;
}

void QZTools::OnSceneLoaded(const std::string& name) {
  if (duplicate_) return;
  // Nothing here holds garbage to collect: scene objects are freed when their scene goes.
  if (name != kLoadingScene) ads_->ShowBanner();
}

void QZTools::SetAds(std::unique_ptr<Adverts> ads) {
  if (!ads) return;
  ads_ = std::move(ads);
  ads_->Initialise();
}

bool QZTools::isMobilePlatform() {
  return IsMobileTarget(QZBuildConfig::BUILD_PLATFORM);
}

void QZTools::MuteAudio(bool mute) {
  engine::AudioListener::SetPause(mute);
}

void QZTools::PauseGame(bool pause) {
  MuteAudio(pause);
  if (pause) {
    // Only a running time scale is stored. Pausing at 0.5 stores 0.5, a second pause finds 0 and
    // leaves it alone, and the resume sets 0.5 again.
    if (!engine::Math::Approximately(engine::Time::TimeScale(), 0.0f))
      oldTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
  } else {
    // A stored scale of 0 would leave the game frozen after a resume, so it is replaced by 1.
    if (engine::Math::Approximately(oldTimeScale, 0.0f)) oldTimeScale = 1.0f;
    engine::Time::SetTimeScale(oldTimeScale);
  }
}

void QZTools::LoadScene(const std::string& newScene) {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  // A name that is no scene would leave the player on the loading screen for good.
  const bool blank = newScene.find_first_not_of(" \t\r\n") == std::string::npos;
  // A blank name skips this check on purpose and is handed on as it is, since it stands for the
  // default scene.
  if (!blank && !scenes.HasScene(newScene)) {
    engine::Log::Error("QZTools: there is no scene \"" + newScene + "\" to load; staying in \"" +
                       scenes.ActiveSceneName() + "\"");
    return;
  }
  // The hand-over must be complete before the loading scene is requested, and the return name must
  // be read while the old scene is still the active one.
  LoadingHandOver::nextSceneName = newScene;
  LoadingHandOver::showFeaturedGame = false;
  LoadingHandOver::returnSceneName = scenes.ActiveSceneName();
  scenes.LoadScene(kLoadingScene);
}

Adverts& Ads() {
  // Creates the hub if there is none yet, so this needs a running engine.
  return QZTools::Instance()->Ads();
}

}  // namespace toolkit
