/*
 * Brings up the toolkit hub and passes control to the loading scene. Start goes there directly,
 * without asking for a permission. In split builds the permission answer comes in through
 * PermissionRequestCallback, which either continues to the same scene load or chooses which dialog
 * to show.
 */
#include "game/state/qz_android_permissions.h"

#include "toolkit/build_config.h"
#include "toolkit/qz_tools.h"

namespace game {

RC_REGISTER_COMPONENT(QZAndroidPermissions);

namespace {
constexpr const char* kLoadingScene = "LoadingScene";
constexpr const char* kForeverDenied = "PERMISSION_FOREVER_DENIED";

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void QZAndroidPermissions::Describe(engine::Fields& f) {
  f.Field("askPermissionDialog", askPermissionDialog);
  f.Field("openSettingsDialog", openSettingsDialog);
  f.Field("warning", warning);
  f.Method("CloseDialogAndStartLoading", &QZAndroidPermissions::CloseDialogAndStartLoading);
  f.Method("AskPermission", &QZAndroidPermissions::AskPermission);
  f.Method("OpenSettings", &QZAndroidPermissions::OpenSettings);
}

void QZAndroidPermissions::Start() {
  // The hub must be up before the first scene change so it hears every load.
  toolkit::QZTools::Instance();
  CloseDialogAndStartLoading();
}

void QZAndroidPermissions::HideDialogs() {
  Show(askPermissionDialog, false);
  Show(openSettingsDialog, false);
  Show(warning, false);
}

void QZAndroidPermissions::CloseDialogAndStartLoading() {
  HideDialogs();
  engine::Engine::Current().Scenes().LoadScene(kLoadingScene);
}

void QZAndroidPermissions::AskPermission() {
  // Builds that are not split need no storage permission, so the call does nothing.
  if (!toolkit::QZBuildConfig::SPLIT_ANDROID_BINARY) return;
  // The request itself belongs to the platform's permission plugin, which answers through
  // PermissionRequestCallback.
  Show(warning, true);
}

void QZAndroidPermissions::PermissionRequestCallback(bool status, const std::string& message) {
  engine::Log::Info("PermissionRequestCallback: " + message);
  if (status) {
    CloseDialogAndStartLoading();
    return;
  }
  // Only this exact message counts as a permanent refusal and offers the settings dialog; any
  // other refusal offers to ask again. The two dialogs are never both switched on here.
  const bool forever = message == kForeverDenied;
  Show(askPermissionDialog, !forever);
  Show(openSettingsDialog, forever);
  Show(warning, true);
}

void QZAndroidPermissions::OpenSettings() {
  if (!toolkit::QZBuildConfig::SPLIT_ANDROID_BINARY) return;
  engine::Log::Warning(
      "QZAndroidPermissions: this platform has no application settings screen to open");
  // Asks again one second later. The method is given as text, so renaming AskPermission means
  // changing this string too.
  Invoke("AskPermission", 1.0f);
}

}  // namespace game
