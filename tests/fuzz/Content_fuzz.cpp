// A content file among the shipped content: read strictly, then built and run for a few frames
// as a scene or a template. A bad file gives errors, never a crash, a hang or a leak.

#include "FuzzSupport.h"
#include "engine/ContentLoader.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"

namespace {

const std::filesystem::path& Content() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path copy = fuzz::Scratch() / "content";
    std::filesystem::copy(SNIPER_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    return copy;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(Content() / "Fuzz" / "Input.json", fuzz::Text(data, size));
  eng::EngineConfig config;
  config.contentFolder = Content();
  config.dataFolder = fuzz::Scratch() / "data";
  std::filesystem::remove_all(config.dataFolder);
  eng::Engine::Init(config);
  fuzz::Quiet();

  (void)eng::ContentLoader::Check("Fuzz/Input");
  const eng::Json* json = eng::Resources::LoadJson("Fuzz/Input");
  if (json != nullptr && json->is_object() && json->contains("objects")) {
    eng::ContentLoader::LoadScene("Fuzz/Input", eng::SceneManager::ActiveScene());
  } else if (const eng::Template* t = eng::Resources::Load<eng::Template>("Fuzz/Input")) {
    eng::ContentLoader::Instantiate(*t, nullptr, false);
  }
  eng::Engine::RunFrames(3);
  eng::Engine::Shutdown();
  return 0;
}
