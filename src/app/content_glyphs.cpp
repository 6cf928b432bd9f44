/*
 * Gathers texts together with the place each came from, then asks the font which of their
 * characters it lacks. ContentTexts builds the scenes and templates to read their fields, and adds
 * texts from two design tables and two notices written in code. CheckContentGlyphs opens the font
 * first and passes those texts to MissingGlyphFaults. Without VZ_WITH_SDL the two checks return
 * empty lists, while ContentTexts still collects.
 */
#include "app/content_glyphs.h"

#include <filesystem>
#include <string_view>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "profile/design_tables.h"
#include "lobby/rate_gui.h"
#include "stage/caution.h"
#if VZ_WITH_SDL
#include "platform/sdl/font.h"
#endif

namespace vz {

namespace {

// The texts of every component's string fields in a built scene.
void SceneTexts(const Scene& scene, const std::string& file, std::vector<ShownText>& out) {
  // Fields are found through the type description, so a string field that a component describes is
  // covered without a change here. As gives null for a field of another type, which is then passed
  // over.
  scene.ForEachObject([&](GameObject* o) {
    for (const auto& c : o->components()) {
      const TypeInfo& type = c->Type();
      for (const FieldInfo& f : type.fields) {
        const std::string where = file + ": object \"" + o->Path() + "\", field " + type.name + "." + f.name;
        if (const auto* s = f.As<std::string>(*c)) {
          if (!s->empty()) out.push_back({where, *s});
        } else if (const auto* list = f.As<std::vector<std::string>>(*c)) {
          for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i].empty()) out.push_back({where + "[" + std::to_string(i) + "]", (*list)[i]});
        }
      }
    }
  });
}

// A line of 0 stands for a row whose line number is not known.
std::string RowWhere(const std::string& file, int line, int id, const char* column) {
  return file + ": row " + std::to_string(line) + " (id " + std::to_string(id) + "), column " + column;
}

}  // namespace

std::vector<ShownText> ContentTexts() {
  std::vector<ShownText> out;
  // One engine serves all the scenes and templates below. Each Scene dies at the end of its loop
  // pass, which is fine because the texts are copied into `out` before that.
  Engine engine;
  for (const std::string& name : ListSceneFiles()) {
    Scene scene(engine, name);
    std::vector<ContentError> errors;  // reported by the scene part of the check
    BuildSceneFromFile(scene, name, errors);
    SceneTexts(scene, ContentRoot() + "/scenes/" + name + ".scene.json", out);
  }
  // Templates on their own too, with the texts no scene overrides.
  std::error_code ec;
  // If the folder cannot be opened, the iterator sets `ec` and the loop runs zero times instead of
  // throwing.
  const std::filesystem::path templates = std::filesystem::path(ContentRoot()) / "templates";
  for (const auto& e : std::filesystem::directory_iterator(templates, ec)) {
    if (e.path().extension() != ".json") continue;
    const std::string name = e.path().stem().string();
    Scene scene(engine, "template " + name);
    std::vector<ContentError> errors;
    // A template cannot be built by itself, so it is wrapped in a document with one object that
    // uses it: for "door" that is {"objects": [{"template": "door"}]}.
    const json doc = {{"objects", json::array({{{"template", name}}})}};
    BuildSceneFromJson(scene, doc, e.path().string(), errors);
    SceneTexts(scene, e.path().string(), out);
  }
  // The design tables' texts that the roster, the lobby and the level panel show.
  const NinjaLoad ninjas = ReadNinjaData();
  for (size_t i = 0; i < ninjas.table.rows.size(); ++i) {
    const NinjaRow& r = ninjas.table.rows[i];
    // `lines` runs parallel to `rows`; the size test keeps the index in range if it is shorter.
    const int line = i < ninjas.table.lines.size() ? ninjas.table.lines[i] : 0;
    const std::pair<const char*, const std::string*> shown[] = {
        {"ninjaName", &r.ninjaName}, {"bonusText", &r.bonusText}, {"HpText", &r.HpText}, {"UnlockText", &r.UnlockText}};
    for (const auto& [column, text] : shown)
      if (!text->empty()) out.push_back({RowWhere(ninjas.table.file, line, r.id, column), *text});
  }
  // The storage notice, which the code writes by the device's language.
  for (int language : {kLanguageJapanese, kLanguageKorean, kLanguageEnglish})
    out.push_back({"storage notice (Caution), language " + std::to_string(language),
                   std::string(Caution::TextFor(language))});
  // The rating pop-up's question, also by the device's language.
  for (int language : {kLanguageKorean, kLanguageEnglish})
    out.push_back({"rating question (RateGUI), language " + std::to_string(language),
                   std::string(RateGUI::TextFor(language))});
  const VarkoLevelLoad levels = ReadVarkoLevel();
  for (size_t i = 0; i < levels.table.rows.size(); ++i) {
    const VarkoLevelRow& r = levels.table.rows[i];
    const int line = i < levels.table.lines.size() ? levels.table.lines[i] : 0;
    if (!r.gradeName.empty()) out.push_back({RowWhere(levels.table.file, line, r.id, "gradeName"), r.gradeName});
  }
  return out;
}

#if VZ_WITH_SDL

std::vector<std::string> MissingGlyphFaults(FontSet& fonts, const std::vector<ShownText>& texts) {
  std::vector<std::string> faults;
  for (const ShownText& t : texts) {
    const std::vector<char32_t> missing = fonts.MissingGlyphs(t.text);
    if (missing.empty()) continue;
    std::string names;
    // The names are joined with blanks, so a text lacking two characters still gives a single
    // fault line.
    for (char32_t cp : missing) names += (names.empty() ? "" : " ") + CodePointName(cp);
    faults.push_back(t.where + ": \"" + t.text + "\" has characters the font " + fonts.face().family +
                     " cannot draw: " + names);
  }
  return faults;
}

std::vector<std::string> CheckContentGlyphs() {
  FontSet fonts;
  std::string error;
  // Without a font there is nothing to test against, so the failure to open is the one fault
  // returned.
  if (!fonts.Open(error)) return {"font: " + error};
  return MissingGlyphFaults(fonts, ContentTexts());
}

#else

// These keep callers building without the window backend. FontSet is only forward-declared then,
// which is enough for an unnamed reference.
std::vector<std::string> MissingGlyphFaults(FontSet&, const std::vector<ShownText>&) { return {}; }
std::vector<std::string> CheckContentGlyphs() { return {}; }

#endif

}  // namespace vz
