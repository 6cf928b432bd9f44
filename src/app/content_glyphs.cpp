/*
 * Gathers the game's texts together with where each comes from, and tests them against the bundled
 * font faces. Scenes and templates are built for real and their components' string fields read by
 * reflection, so a new text field is covered without a change here; texts held in tables or code
 * are added by hand in ContentTexts. CheckContentGlyphs opens the faces, passes them with those
 * texts to MissingGlyphFaults, and returns the fault lines. Without the window backend the glyph
 * functions return nothing, while ContentTexts still works.
 */
#include "app/content_glyphs.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "platform/content_dirs.h"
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
  // As gives a null pointer when the field is not of the asked type, so fields that are neither a
  // string nor a list of strings fall through both tests. Text and place are copied into the
  // result, which therefore outlives the scene.
  scene.ForEachObject([&](GameObject* o) {
    for (const auto& c : o->components()) {
      const TypeInfo& type = c->Type();
      for (const FieldInfo& f : type.fields) {
        const std::string where = file + ": object \"" + o->Path() + "\", field " + type.name + "." + f.name;
        if (const auto* s = f.As<std::string>(*c)) {
          if (!s->empty()) out.push_back({where, *s});
        } else if (const auto* list = f.As<std::vector<std::string>>(*c)) {
          // The index is the entry's place in the full list, empty ones counted: {"A", "", "B"}
          // gives [0] and [2].
          for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i].empty()) out.push_back({where + "[" + std::to_string(i) + "]", (*list)[i]});
        }
      }
    }
  });
}

std::string RowWhere(const std::string& file, int line, int id, const char* column) {
  return file + ": row " + std::to_string(line) + " (id " + std::to_string(id) + "), column " + column;
}

}  // namespace

// A text that the code itself writes, or that sits in a table column not listed here, is not found
// by the scene walk. It must be added below to be checked.
std::vector<ShownText> ContentTexts() {
  std::vector<ShownText> out;
  Engine engine;
  for (const std::string& name : ListSceneFiles()) {
    Scene scene(engine, name);
    std::vector<ContentError> errors;  // reported by the scene part of the check
    // Errors do not stop the walk: whatever part of the scene was built still gives its texts.
    BuildSceneFromFile(scene, name, errors);
    SceneTexts(scene, SceneFile(name), out);
  }
  // Templates on their own too, with the texts no scene overrides.
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
  // an exception.
  const std::filesystem::path templates = std::filesystem::path(ContentRoot()) / "templates";
  for (const auto& e : std::filesystem::directory_iterator(templates, ec)) {
    if (e.path().extension() != ".json") continue;
    const std::string name = e.path().stem().string();
    Scene scene(engine, "template " + name);
    std::vector<ContentError> errors;
    // The smallest scene that uses the template: for banner.json it is {"objects": [{"template":
    // "banner"}]}. The file's stem serves as the template's name.
    const json doc = {{"objects", json::array({{{"template", name}}})}};
    BuildSceneFromJson(scene, doc, e.path().string(), errors);
    SceneTexts(scene, e.path().string(), out);
  }
  // The design tables' texts that the roster, the lobby and the level panel show.
  const NinjaLoad ninjas = ReadNinjaData();
  for (size_t i = 0; i < ninjas.table.rows.size(); ++i) {
    const NinjaRow& r = ninjas.table.rows[i];
    // Line numbers sit in a list parallel to the rows; a row without an entry there is reported as
    // row 0.
    const int line = i < ninjas.table.lines.size() ? ninjas.table.lines[i] : 0;
    // Pointers into the row, which the loaded table keeps alive, so a text is copied only when it
    // is not empty.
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

namespace {

std::string FontName(const FontSet& fonts) {
  return fonts.face().family + " (" + std::filesystem::path(fonts.face().file).filename().string() + ")";
}

}  // namespace

// Works text by text, asking each face what it lacks and grouping faces by the answer. If regular
// and bold both lack X and Y, the text gets one line naming both; if bold lacks only X, it gets
// two lines, one for each face. A text that all the faces can draw adds nothing.
std::vector<std::string> MissingGlyphFaults(const std::vector<FontSet*>& fonts, const std::vector<ShownText>& texts,
                                            std::string_view note) {
  std::vector<std::string> faults;
  for (const ShownText& t : texts) {
    // Faces lacking the same characters share one line.
    std::vector<std::pair<std::vector<char32_t>, std::vector<const FontSet*>>> groups;
    for (FontSet* f : fonts) {
      std::vector<char32_t> missing = f->MissingGlyphs(t.text);
      if (missing.empty()) continue;
      // The lists must be equal in full, order included; a face lacking only some of the same
      // characters starts its own group.
      auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == missing; });
      if (same == groups.end()) groups.push_back({std::move(missing), {f}});
      else same->second.push_back(f);
    }
    for (const auto& [missing, faces] : groups) {
      std::string names;
      for (char32_t cp : missing) names += (names.empty() ? "" : " ") + CodePointName(cp);
      std::string which = FontName(*faces[0]);
      // The last name is joined with "and", earlier ones with a comma: three faces read "A, B and
      // C".
      for (size_t i = 1; i < faces.size(); ++i) which += (i + 1 == faces.size() ? " and " : ", ") + FontName(*faces[i]);
      faults.push_back(t.where + ": \"" + t.text + "\" has characters the font" + (faces.size() > 1 ? "s " : " ") +
                       which + " cannot draw: " + names + (note.empty() ? "" : " (" + std::string(note) + ")"));
    }
  }
  return faults;
}

// The explicit vector selects the overload for several faces; the empty note leaves out the
// closing brackets.
std::vector<std::string> MissingGlyphFaults(FontSet& fonts, const std::vector<ShownText>& texts) {
  return MissingGlyphFaults(std::vector<FontSet*>{&fonts}, texts, {});
}

std::vector<std::string> CheckContentGlyphs() {
  // The bundled faces are what a build without system fonts draws with, and
  // they hold fewer characters than the installed collection they were cut
  // from: text they can draw, every build can.
  std::vector<std::string> faults;
  // Declared outside the loop because the list of open faces holds pointers to them, used after
  // the loop ends.
  FontSet regular, bold;
  std::vector<FontSet*> open;
  for (auto [weight, fonts] : {std::pair{FontWeight::Regular, &regular}, std::pair{FontWeight::Bold, &bold}}) {
    FontFace face;
    std::string error;
    // Open runs only if the face was found, and either failure leaves its reason in the error
    // text. One face failing is a fault, but the other is still checked.
    if (BundledFontFace(face, error, weight) && fonts->Open(face, error)) open.push_back(fonts);
    else faults.push_back("font: " + error);
  }
  // With no face open there is nothing to test against, so the scenes are not built for their
  // texts.
  if (open.empty()) return faults;
  for (std::string& f : MissingGlyphFaults(open, ContentTexts(),
                                           "the bundled font holds only the characters of the game's own content "
                                           "and code, see tools/font/charset.py"))
    faults.push_back(std::move(f));
  return faults;
}

#else

std::vector<std::string> MissingGlyphFaults(const std::vector<FontSet*>&, const std::vector<ShownText>&,
                                            std::string_view) {
  return {};
}
std::vector<std::string> MissingGlyphFaults(FontSet&, const std::vector<ShownText>&) { return {}; }
std::vector<std::string> CheckContentGlyphs() { return {}; }

#endif

}  // namespace vz
