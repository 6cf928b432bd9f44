#pragma once
// Builds scenes from their files under content/scenes ("Play2" ->
// content/scenes/Play2.scene.json). A scene file is a tree of objects with
// their components and field values; objects can be placed from templates
// (content/templates/NAME.json) with overrides. Every fault is reported with
// the file, the object and the field, all at once.
//
//   { "objects": [
//       { "name": "GM", "tag": "GameController", "active": true,
//         "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//         "components": [ { "type": "GM2", "fields": { "GameStartGUI": "Canvas/GameStartGUI" } } ],
//         "children": [ ... ] },
//       { "template": "AreaMap", "name": "Map0", "position": [6, 0, 0],
//         "overrides": { "": { "components": { "JocJaPattern2": { "AreaNo": 0 } } },
//                        "Panel0/Art": { "active": false } } } ] }
//
// Object paths in fields: "A/B" from the scene roots; "./A" below the
// component's own object, "../A" from its parent; "@/A" below the root of
// the template instance the component belongs to ("@" is that root).
#include <string>
#include <vector>

#include "platform/engine.h"

namespace vz {

// Deepest chain of objects a scene may build: far beyond any authored
// scene, and it keeps the builder's recursion short.
inline constexpr int kMaxObjectDepth = 256;
// Longest chain of templates placing templates; a longer one is a template
// that includes itself.
inline constexpr int kMaxTemplateDepth = 16;

struct ContentError {
  std::string file;
  std::string object;
  std::string field;
  std::string message;
  std::string Format() const;
};

// Builds the objects of scene file `name` into `scene` (not yet awakened).
bool BuildSceneFromFile(Scene& scene, const std::string& name, std::vector<ContentError>& errors);

// The errors formatted, one line each. A fault in a template shows once for
// every object placed from it; the author fixes it in one place, so it is
// one line, naming the first object and how many more share it. Errors in
// `sceneFile` itself are never merged.
std::vector<std::string> MergeTemplateRepeats(const std::vector<ContentError>& errors, const std::string& sceneFile);

// Installs BuildSceneFromFile as the engine's scene builder.
void UseSceneFiles(Engine& engine);

// Scenes come from the content root's scenes/ folder, and from each folder
// added here (a name relative to the root: "examples"). The game's own
// executable adds none; one that carries the components of other scenes
// (the examples) adds their folder before its first scene loads, so those
// scenes never ship with the game. A name in scenes/ wins.
void AddSceneFolder(const std::string& folder);
const std::vector<std::string>& SceneFolders();

// The file of scene `name` under the current content root, or empty when no
// scene folder holds one.
std::string SceneFile(const std::string& name);

// Every scene name under the scene folders.
std::vector<std::string> ListSceneFiles();

// Builds one scene from an already parsed document (tests).
bool BuildSceneFromJson(Scene& scene, const json& doc, const std::string& file, std::vector<ContentError>& errors);

}  // namespace vz
