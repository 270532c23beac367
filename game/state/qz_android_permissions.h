#pragma once
// The start-up scene (build index 0): hides its dialogs and loads "LoadingScene" at once. Builds
// split into a program and a data package (QZBuildConfig::SPLIT_ANDROID_BINARY) first need the
// storage permission: the platform's answer arrives at PermissionRequestCallback, and a refusal
// shows the dialogs that ask again or lead to the application's settings.
#include <string>

#include "engine/core/core.h"

namespace game {

class QZAndroidPermissions final : public engine::Component {
  RC_COMPONENT(QZAndroidPermissions)

 public:
  engine::Ref<engine::GameObject> askPermissionDialog;
  engine::Ref<engine::GameObject> openSettingsDialog;
  engine::Ref<engine::GameObject> warning;

  void Describe(engine::Fields& f) override;

  void CloseDialogAndStartLoading();
  void AskPermission();
  void PermissionRequestCallback(bool status, const std::string& message);
  void OpenSettings();

 protected:
  void Start() override;

 private:
  void HideDialogs();
};

}  // namespace game
