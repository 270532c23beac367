/*
 * Supplies the glyph objects that text widgets show and keeps the idle ones for reuse. GetSprite
 * finds the character's picture first and only then takes an object, so a character without one
 * leaves the pool untouched. The pool has no list of its own: it is the controller's children,
 * which Recycle adds to and which a glyph leaves when the caller moves it elsewhere. Nothing but
 * idle glyphs should therefore be parented here. The font list is settled once, by Awake or by an
 * earlier call that needs it.
 */
#include "toolkit/ui_bitmap_font_controller.h"

#include <fstream>

#include "engine/core/json_read.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace toolkit {

RC_REGISTER_COMPONENT(UIBitmapFontController);

namespace {

// The baked font types in the game's index order, from fonts/fonts.json.
std::vector<std::string> BakedFontTypes() {
  auto path = engine::Resources::FindAsset("fonts/fonts.json");
  // A missing list gives no fonts silently; a list that is found but names none is logged below.
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Json j = engine::ParseJson(text, path->string());
  std::vector<std::string> types;
  if (j.is_object() && j.contains("fonts") && j["fonts"].is_array())
    for (const engine::Json& t : j["fonts"])
      if (t.is_string()) types.push_back(t.get<std::string>());
  if (types.empty())
    engine::Log::Warning("UIBitmapFontController: " + path->string() + " lists no fonts");
  return types;
}

}  // namespace

void UIBitmapFontController::Describe(engine::Fields& f) {
  f.Field("fonts", fonts);
  f.Field("useBakedFonts", useBakedFonts);
  f.Property<int>(
      "glyphsCreated", [this] { return glyphsCreated_; }, [](int) {});
  f.Property<int>(
      "pooled", [this] { return PooledCount(); }, [](int) {});
}

void UIBitmapFontController::Awake() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  EnsureFonts();
}

void UIBitmapFontController::EnsureFonts() {
  if (fontsChecked_) return;
  // Set before the work, so a missing or empty font list is not looked for again with each glyph.
  // Fonts added to `fonts` later are still used.
  fontsChecked_ = true;
  if (!fonts.empty() || !useBakedFonts) return;
  for (const std::string& type : BakedFontTypes()) {
    FontType font;
    font.fontName = type;
    font.bakedFont = type;
    fonts.push_back(std::move(font));
  }
}

std::vector<std::string> UIBitmapFontController::GetFontNames() {
  EnsureFonts();
  std::vector<std::string> names;
  for (const FontType& font : fonts)
    names.push_back(font.fontName);
  return names;
}

int UIBitmapFontController::PooledCount() const {
  return static_cast<int>(transform().ChildCount());
}

engine::GameObject* UIBitmapFontController::GetSprite(int character, int fontIndex,
                                                      const engine::Color& color) {
  EnsureFonts();
  // The sign is checked before the index is cast to size_t, where -1 would become a huge number.
  if (fonts.empty() || fontIndex < 0 || fontIndex >= static_cast<int>(fonts.size())) return nullptr;
  engine::ui::UiSystem* ui = engine::ui::UiSystem::Find();
  if (!ui) {
    engine::ui::UiSystem::WarnMissing();
    return nullptr;
  }
  const std::string* picture =
      fonts[static_cast<std::size_t>(fontIndex)].Picture(character, ui->Sprites());
  if (!picture) return nullptr;
  const engine::ui::Sprite* sprite = ui->Sprites().Find(*picture);
  if (!sprite) return nullptr;

  engine::GameObject* glyph = nullptr;
  if (transform().ChildCount() > 0) {
    // The glyph stays a child of the controller, so the caller has to move it before asking for
    // another.
    glyph = &transform().GetChild(0)->gameObject();
  } else {
    glyph = gameObject().world().CreateObject("Glyph");
    // Kept inactive while it is put together; it is shown at the end, once picture, colour and
    // size are set.
    glyph->SetActive(false);
    glyph->AddComponent<engine::ui::RectTransform>();
    ++glyphsCreated_;
  }
  auto* image = glyph->GetComponent<engine::ui::Image>();
  if (!image) image = glyph->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  image->preserveAspect = true;
  image->SetSprite(*picture);
  image->color = color;
  image->SetTint(engine::Color::White());  // a pooled glyph forgets the fades of its last text
  auto* rect = glyph->GetComponent<engine::ui::RectTransform>();
  rect->pivot = sprite->pivot;  // already a fraction of the picture's size
  // Comes after SetSprite because the size is taken from the picture; a reused glyph may still
  // have the size of another character.
  image->SetNativeSize();
  glyph->SetActive(true);
  return glyph;
}

// The glyph keeps its picture and colour while idle; GetSprite sets them anew when it is taken
// again.
void UIBitmapFontController::Recycle(engine::GameObject& glyph) {
  glyph.SetActive(false);
  glyph.transform().SetParent(&transform(), false);
}

}  // namespace toolkit
