/*
 * Builds the scenes one after another in a single engine, then runs the checks on built art,
 * sprites, design tables, screen patterns and glyphs. A failing check does not stop the later
 * ones, so one run reports on all of them. Faults go to stderr one line each and add to one count,
 * which decides the result.
 */
#include "app/content_check.h"
#include "app/content_glyphs.h"

#include <cstdio>

#include "app/pattern_check.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/link_check.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "profile/design_tables.h"

#if VZ_WITH_SDL
#include <filesystem>

#include "platform/content_dirs.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/atlas_pages.h"
#endif

namespace vz {

namespace {

// The built art's index and pages, as every scene that draws reads them: an
// index a scene would refuse, or a page whose size is not the index's.
std::vector<std::string> CheckBuiltArt() {
  // Stays empty in a build without the window backend, so the art adds no faults there.
  std::vector<std::string> faults;
#if VZ_WITH_SDL
  const std::filesystem::path dir = BuiltArtDir();
  AtlasIndex index;
  std::string error;
  if (!LoadAtlasIndex((dir / "atlas.json").string(), index, error)) {
    faults.push_back(error);
    // Without a readable index there is no page list to compare, so its error is the only fault.
    return faults;
  }
  for (const AtlasPageInfo& page : index.pages) {
    const std::string file = (dir / page.file).string();
    int w = 0, h = 0;
    if (std::string why; !PngHeaderSize(file, &w, &h, &why)) {
      faults.push_back(file + ": cannot load atlas page (" + why + ")");
    } else if (w != page.w || h != page.h) {
      // Either dimension differing is enough: a 1024x512 page listed as 1024x1024 is a fault.
      faults.push_back(file + ": page is " + std::to_string(w) + "x" + std::to_string(h) + " but atlas.json says " +
                       std::to_string(page.w) + "x" + std::to_string(page.h));
    }
  }
#endif
  return faults;
}

}  // namespace

int CheckContent() {
  int faults = 0;
  Engine engine;
  const auto scenes = ListSceneFiles();
  for (const std::string& name : scenes) {
    Scene scene(engine, name);
    std::vector<ContentError> errors;
    BuildSceneFromFile(scene, name, errors);
    // The count grows by the merged lines, not the raw errors, so the total matches what was
    // printed.
    const auto lines = MergeTemplateRepeats(errors, SceneFile(name));
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
    faults += static_cast<int>(lines.size());
    // Links are looked at only in a scene that built without errors; in a partly built one, a
    // missing link could just follow from an error already printed.
    if (!errors.empty()) continue;
    for (auto& e : MissingLinks(scene)) {
      std::fprintf(stderr, "%s\n", e.c_str());
      ++faults;
    }
  }
  for (auto& e : CheckBuiltArt()) {
    std::fprintf(stderr, "%s\n", e.c_str());
    ++faults;
  }
  for (auto& e : AssetCatalog::Get().SpriteFaults()) {
    std::fprintf(stderr, "%s\n", e.c_str());
    ++faults;
  }
  const auto tableErrors = CheckDesignTables();
  for (auto& e : tableErrors) std::fprintf(stderr, "%s\n", e.Text().c_str());
  faults += static_cast<int>(tableErrors.size());
  std::string windowTable;
  const auto patternErrors = CheckPatternContent(windowTable);
  // The table goes to stdout whether or not there are faults; CheckPatternContent fills it along
  // with its error list.
  std::printf("folding-screen patterns: lined-up windows per loop at the speeds the stages play them\n%s", windowTable.c_str());
  for (auto& e : patternErrors) std::fprintf(stderr, "%s\n", e.c_str());
  faults += static_cast<int>(patternErrors.size());
  const auto glyphErrors = CheckContentGlyphs();
  for (auto& e : glyphErrors) std::fprintf(stderr, "%s\n", e.c_str());
  faults += static_cast<int>(glyphErrors.size());
  // The result is 1 for one fault or for many; the number itself is only printed.
  if (faults) {
    std::fprintf(stderr, "content check: %d fault%s\n", faults, faults == 1 ? "" : "s");
    return 1;
  }
  std::printf("content check: %zu scenes and 3 design tables are sound\n", scenes.size());
  return 0;
}

}  // namespace vz
