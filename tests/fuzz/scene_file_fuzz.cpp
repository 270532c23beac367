// Any bytes as a template file and as a scene file: parsed, built (fields, references, overrides,
// template instances), copied, read back by path and destroyed.
#include "engine/core/core.h"
#include "engine/core/field_path.h"
#include "engine/core/scene_file.h"
#include "tests/fuzz/fuzz_components.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static engine::Engine* engine = [] {
    auto* e = new engine::Engine();
    e->Files().SetDataRoot(fuzz::Scratch("scene_file").string());
    return e;
  }();
  const std::string_view text = fuzz::Text(data, size);
  fuzz::WriteFile(fuzz::Scratch("scene_file") / "templates" / "fuzz.json", text);
  engine->Templates().Clear(false);
  engine->Scene().Clear(false);

  if (engine::GameObject* tpl = engine->Template("fuzz")) {
    engine->Scene().Instantiate(*tpl);
  }
  const engine::Json parsed = engine::ParseJson(text, "fuzz.json");
  if (!parsed.is_discarded()) {
    const engine::Json* objects = &parsed;
    if (parsed.is_object() && parsed.contains("objects")) objects = &parsed["objects"];
    const auto roots = engine::BuildObjects(engine->Scene(), *objects, "fuzz.json");
    for (engine::GameObject* root : roots)
      engine->Scene().Instantiate(*root);
    // One instance of the template as a scene names it, with overrides.
    const engine::Json instance = {
        {"template", "fuzz"},
        {"set", parsed.is_object() ? parsed.value("set", engine::Json::object())
                                   : engine::Json::object()}};
    engine::BuildObjects(engine->Scene(), instance, "instance.json");
  }
  // Every field written back out, references included.
  for (const char* field : {"count", "speed", "turn", "tint", "mode", "stops", "target", "points"})
    (void)engine::ReadFieldPath(std::string("@Everything.") + field, nullptr);
  engine->Frame(0.02);
  engine->Scene().Clear(false);
  engine->Templates().Clear(false);
  return 0;
}
