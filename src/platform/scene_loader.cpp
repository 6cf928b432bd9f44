/*
 * Turns a JSON scene document into live objects and components, collecting faults with their file,
 * object and field. A Builder first creates the tree, expanding template placements into copies of
 * their own and putting the component fields aside. Once the tree stands without a fault,
 * ResolveFields sets those fields and runs the wiring checks, and CheckSingles follows. The
 * waiting fields point into the document and the template copies, so both must live until then.
 * BuildSceneFromFile finds and parses the file before this, and UseSceneFiles hands the whole path
 * to the engine as its scene builder.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <typeindex>
#include <tuple>

#include "platform/json_doc.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace vz {

// Empty parts are left out with their separators: file f, object Hero, field tag and message m
// give: f: object "Hero", tag: m. Without object and field it is just: f: m.
std::string ContentError::Format() const {
  std::string s = file;
  if (!object.empty()) s += ": object \"" + object + "\"";
  if (!field.empty()) s += ", " + field;
  s += ": " + message;
  return s;
}

namespace {

// A field value waiting for the whole tree to exist, since it may name an object that comes later
// in the file. It keeps what resolving needs: the object that relative paths start from, the
// template root for "@", and the file to name in a fault.
struct PendingField {
  Component* component;
  const FieldInfo* field;
  const json* value;  // inside the scene document or a template copy the builder keeps
  GameObject* object;
  GameObject* templateRoot;
  std::string file;
  std::string typeName;
};

// Finds the object a field's path names, as seen from the object that holds the component. "./A"
// starts at that object, "../A" at its parent, "@/A" at the root of the template it was placed
// from, and a plain path at the scene's roots. Null means that nothing was found.
class Resolver : public FieldContext {
 public:
  Resolver(Scene& s, GameObject* self, GameObject* templateRoot) : scene_(s), self_(self), root_(templateRoot) {}
  GameObject* ResolveObject(std::string_view path) override {
    if (path.rfind("./", 0) == 0) return self_->Find(path.substr(2));
    if (path == ".") return self_;
    if (path.rfind("../", 0) == 0) return self_->parent() ? self_->parent()->Find(path.substr(3)) : nullptr;
    if (path == "@") return root_;
    // Outside a template there is no root: "@" alone then gives null, while "@/A" is looked up
    // from the scene's roots.
    if (path.rfind("@/", 0) == 0) return root_ ? root_->Find(path.substr(2)) : scene_.Find(path.substr(2));
    return scene_.Find(path);
  }

 private:
  Scene& scene_;
  GameObject* self_;
  GameObject* root_;
};

bool ParseDocument(const std::string& file, json& out, std::string& err) {
  auto text = ReadFile(file);
  if (!text) {
    err = "cannot be read";
    return false;
  }
  return ParseJsonText(*text, out, err);
}

// A member that must be a text when present ("name", "type"); "" when absent
// or of another kind (which the caller reports where it matters).
std::string TextOf(const json& node, const char* key) {
  if (!node.is_object()) return {};
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Used in a fixed order: BuildNode for each root object, then ResolveFields, then CheckSingles. It
// owns the template copies, so it must stay alive until the fields are resolved.
class Builder {
 public:
  Builder(Scene& scene, std::vector<ContentError>& errors) : scene_(scene), errors_(errors) {}

  void Error(const std::string& file, const std::string& object, const std::string& field, const std::string& msg) {
    errors_.push_back({file, object, field, msg});
  }

  // Looks up a child node of a template document by a path of names.
  static json* FindNode(json& node, std::string_view path) {
    // An empty path names the node itself, and empty parts are skipped, so "/Panel/Label" equals
    // "Panel/Label". Among children of the same name the first is taken.
    json* cur = &node;
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string part(path.substr(0, slash));
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (part.empty()) continue;
      json* next = nullptr;
      auto children = cur->find("children");
      if (children != cur->end() && children->is_array()) {
        for (auto& ch : *children) {
          if (TextOf(ch, "name") == part) {
            next = &ch;
            break;
          }
        }
      }
      if (!next || !next->is_object()) return nullptr;
      cur = next;
    }
    return cur;
  }

  // Changes a template copy in place. Component fields are merged one by one, the two "add_" keys
  // append to a list, and another key replaces the whole property. After false the copy may be
  // half changed; ExpandTemplate then drops it.
  bool ApplyOverride(json& node, const json& ov, const std::string& file, const std::string& where) {
    if (!ov.is_object()) {
      Error(file, where, "overrides", "an override maps object properties to their values");
      return false;
    }
    for (auto& [key, value] : ov.items()) {
      if (key == "components") {
        if (!value.is_object()) {
          Error(file, where, "overrides", "\"components\" must map a component type to its fields");
          return false;
        }
        for (auto& [type, fields] : value.items()) {
          json* comp = nullptr;
          auto comps = node.find("components");
          if (comps != node.end() && comps->is_array())
            for (auto& c : *comps)
              if (c.is_object() && TextOf(c, "type") == type) comp = &c;
          if (!comp) {
            Error(file, where, "overrides", "the template object has no component " + type);
            return false;
          }
          // A component without "fields" gets a null here, which the first assignment turns into
          // an object. Fields the override does not name keep the template's value: {"speed": 1,
          // "jump": 2} with {"speed": 3} becomes {"speed": 3, "jump": 2}.
          json& into = (*comp)["fields"];
          if (!fields.is_object() || !(into.is_object() || into.is_null())) {
            Error(file, where, "overrides", "the fields of " + type + " must be an object");
            return false;
          }
          for (auto& [f, v] : fields.items()) into[f] = v;
        }
      } else if (key == "add_components" || key == "add_children") {
        const char* target = key == "add_components" ? "components" : "children";
        // A missing list is made as null, and push_back turns null into a list, so a template
        // object without children can still be given some.
        json& into = node[target];
        if (!value.is_array() || !(into.is_array() || into.is_null())) {
          Error(file, where, key, std::string("expected a list, added to the template object's ") + target);
          return false;
        }
        for (auto& e : value) into.push_back(e);
      } else {
        node[key] = value;
      }
    }
    return true;
  }

  // Expands a template placement into a plain node the builder keeps (the
  // objects' pending fields point into it); nullptr after an error.
  const json* ExpandTemplate(const json& node, const std::string& file, const std::string& where, int templateDepth,
                             std::string& templFile) {
    // The caller has already checked that "template" is there and is a text; reading an absent key
    // of a const document is not allowed.
    const std::string tname = node["template"].get<std::string>();
    templFile = FindContentFile("templates/" + tname, {".json"});
    if (templFile.empty()) {
      Error(file, where, "template", "no template \"" + tname + "\" (content/templates/" + tname + ".json)");
      return nullptr;
    }
    // Checked before the file is parsed; this is what ends the recursion when a template places
    // itself.
    if (templateDepth >= kMaxTemplateDepth) {
      Error(file, where, "template", "templates nest too deeply (a template includes itself?)");
      return nullptr;
    }
    json placed;
    std::string err;
    // Parsed anew for each placement, so the overrides of one placement do not show up in another.
    if (!ParseDocument(templFile, placed, err)) {
      Error(templFile, "", "", err);
      return nullptr;
    }
    if (!placed.is_object()) {
      Error(templFile, "", "", "a template is one object");
      return nullptr;
    }
    // The placement's own properties replace the template's first. The overrides come after them,
    // so one for the path "" that sets "position" wins over the placement's "position".
    for (const char* k : {"name", "tag", "active", "position", "rotation", "scale"})
      if (auto it = node.find(k); it != node.end()) placed[k] = *it;
    if (auto overrides = node.find("overrides"); overrides != node.end()) {
      if (!overrides->is_object()) {
        Error(file, where, "overrides", "expected an object mapping paths in the template to their changes");
        return nullptr;
      }
      for (auto& [path, ov] : overrides->items()) {
        json* target = FindNode(placed, path);
        if (!target) {
          Error(file, where, "overrides", "the template \"" + tname + "\" has no object \"" + path + "\"");
          return nullptr;
        }
        if (!ApplyOverride(*target, ov, file, where + (path.empty() ? "" : "/" + path))) return nullptr;
      }
    }
    for (const char* k : {"add_components", "add_children"})
      if (auto it = node.find(k); it != node.end())
        if (!ApplyOverride(placed, json{{k, *it}}, file, where)) return nullptr;
    expanded_.push_back(std::move(placed));
    return &expanded_.back();
  }

  // `depth` counts objects from the scene root (a root object is 1);
  // `templateDepth` counts template expansions on the way to this node.
  void BuildNode(const json& node, GameObject* parent, GameObject* templateRoot, const std::string& file, int depth,
                 int templateDepth) {
    const std::string where = (parent ? parent->Path() + "/" : std::string()) + TextOf(node, "name");
    try {
      BuildNodeChecked(node, parent, templateRoot, file, depth, templateDepth);
    } catch (const json::exception& e) {
      // Every member's kind is checked before it is read; this answers only
      // what the checks missed, refusing the file instead of ending the game.
      Error(file, where, "", std::string("a value cannot be read: ") + e.what());
    }
  }

  // Checks a node, expands its template, creates the object and then adds properties, components
  // and children. A node refused before its object is created is dropped with its children, while
  // its siblings are still built, so one load can report several faults.
  void BuildNodeChecked(const json& in, GameObject* parent, GameObject* templateRoot, const std::string& file,
                        int depth, int templateDepth) {
    if (!in.is_object()) {
      Error(file, parent ? parent->Path() : "", "", "an object must be a JSON object");
      return;
    }
    const std::string where = (parent ? parent->Path() + "/" : std::string()) + TextOf(in, "name");
    // Bounds the recursion here and, with it, the one in Scene::Visit, which goes as deep as the
    // tree does.
    if (depth > kMaxObjectDepth) {
      Error(file, where, "children",
            "objects nest " + std::to_string(depth) + " levels deep (at most " + std::to_string(kMaxObjectDepth) + ")");
      return;
    }
    if (in.contains("name") && !in["name"].is_string()) {
      Error(file, where, "name", "expected a text");
      return;
    }
    const json* nodePtr = &in;
    std::string nodeFile = file;
    bool isTemplateRoot = false;
    if (in.contains("template")) {
      if (!in["template"].is_string()) {
        Error(file, where, "template", "expected a template name");
        return;
      }
      std::string templFile;
      nodePtr = ExpandTemplate(in, file, where, templateDepth, templFile);
      if (!nodePtr) return;
      if (nodePtr->contains("template")) {  // the template itself places a template
        // No object has been made yet, so parent and depth stay as they are and just the template
        // count grows. The expanded copy now acts as the placement, and its faults name the
        // template file.
        BuildNode(*nodePtr, parent, templateRoot, templFile, depth, templateDepth + 1);
        return;
      }
      nodeFile = templFile;
      isTemplateRoot = true;
      // Placements among this template's children count one level deeper: for a node of the scene
      // file at 0 they are expanded at 1.
      ++templateDepth;
    }
    const json& node = *nodePtr;
    // The name was checked on the placement above; after expansion it can also come from the
    // template file or an override, so it is checked again.
    if (node.contains("name") && !node["name"].is_string()) {
      Error(nodeFile, where, "name", "expected a text");
      return;
    }
    const std::string name = TextOf(node, "name");
    if (name.empty()) {
      Error(nodeFile, where, "name", "every object needs a name");
      return;
    }
    // Paths are split at '/', so Find could not reach an object with such a name.
    if (name.find('/') != std::string::npos) {
      Error(nodeFile, where, "name", "an object name cannot contain '/'");
      return;
    }
    GameObject* o = scene_.CreateObject(name, parent);
    // From here down "@" means this object, for its own components and for its children, until a
    // nested placement sets its own root.
    if (isTemplateRoot) templateRoot = o;
    std::string err;
    Resolver none(scene_, o, templateRoot);
    for (auto& [key, value] : node.items()) {
      // These keys are handled elsewhere or have no effect here. What neither this line nor a case
      // below knows is reported, so a misspelt property does not pass in silence.
      if (key == "name" || key == "children" || key == "components" || key == "overrides" || key == "comment") continue;
      if (key == "tag") {
        if (!FieldCodec<std::string>::Decode(value, o->tag, none, err)) Error(nodeFile, o->Path(), "tag", err);
      } else if (key == "active") {
        bool a = true;
        if (!FieldCodec<bool>::Decode(value, a, none, err)) Error(nodeFile, o->Path(), "active", err);
        // Runs before the components and children are added further down, so they join an object
        // whose own active state is already set.
        o->SetActive(a);
      } else if (key == "position") {
        if (!FieldCodec<Vec3>::Decode(value, o->localPosition, none, err)) Error(nodeFile, o->Path(), "position", err);
      } else if (key == "rotation") {
        if (!FieldCodec<float>::Decode(value, o->localRotation, none, err)) Error(nodeFile, o->Path(), "rotation", err);
      } else if (key == "scale") {
        Vec3 s{1, 1, 1};
        // Two numbers scale x and y and leave z at 1: [2, 3] gives (2, 3, 1).
        if (value.is_array() && value.size() == 2) {
          Vec2 s2;
          if (FieldCodec<Vec2>::Decode(value, s2, none, err)) s = {s2.x, s2.y, 1};
          else Error(nodeFile, o->Path(), "scale", err);
        } else if (!FieldCodec<Vec3>::Decode(value, s, none, err)) {
          Error(nodeFile, o->Path(), "scale", err);
        }
        o->localScale = s;
      } else {
        Error(nodeFile, o->Path(), key, "unknown object property (expected name, tag, active, position, rotation, scale, components, children)");
      }
    }
    if (auto comps = node.find("components"); comps != node.end()) {
      if (!comps->is_array()) {
        Error(nodeFile, o->Path(), "components", "expected a list");
      } else {
        for (const json& c : *comps) {
          const std::string type = TextOf(c, "type");
          const TypeInfo* info = TypeRegistry::Get().Find(type);
          if (!info) {
            Error(nodeFile, o->Path(), "component \"" + type + "\"", "unknown component type");
            continue;
          }
          Component* comp = o->AddComponent(info->make());
          fileOf_[comp] = nodeFile;
          if (auto en = c.find("enabled"); en != c.end()) {
            if (!FieldCodec<bool>::Decode(*en, comp->enabled, none, err))
              Error(nodeFile, o->Path(), type + ".enabled", err);
          }
          auto fields = c.find("fields");
          if (fields == c.end()) continue;
          if (!fields->is_object()) {
            Error(nodeFile, o->Path(), type, "\"fields\" must be an object");
            continue;
          }
          for (auto& [fname, fvalue] : fields->items()) {
            const FieldInfo* f = info->FindField(fname);
            if (!f) {
              Error(nodeFile, o->Path(), type + "." + fname, "unknown field");
              continue;
            }
            // Only the address of the value is stored, so the document must be neither changed nor
            // moved until ResolveFields has read it.
            pending_.push_back({comp, f, &fvalue, o, templateRoot, nodeFile, type});
          }
        }
      }
    }
    if (auto children = node.find("children"); children != node.end()) {
      if (!children->is_array()) {
        Error(nodeFile, o->Path(), "children", "expected a list");
      } else {
        // The children take over nodeFile, so faults in a template's children name the template.
        // CreateObject appends, which keeps the order of the list.
        for (const json& ch : *children) BuildNode(ch, o, templateRoot, nodeFile, depth + 1, templateDepth);
      }
    }
  }

  // Expects a tree built without faults. A field that cannot be set is reported and the rest go
  // on, so all bad values of a scene are told in one load.
  void ResolveFields() {
    std::string err;
    for (auto& p : pending_) {
      Resolver r(scene_, p.object, p.templateRoot);
      // The text is shared by all fields; without this a field that fails without a message would
      // show the one before it.
      err.clear();
      bool ok = false;
      try {
        ok = p.field->set(*p.component, *p.value, r, err);
      } catch (const json::exception& e) {
        err = std::string("a value cannot be read: ") + e.what();
      }
      if (!ok) Error(p.file, p.object->Path(), p.typeName + "." + p.field->name, err);
    }
    // Wiring checks run once every field is in place: first the rules the
    // type declares, then the component's own, which may take the declared
    // ones as kept.
    scene_.ForEachObject([&](GameObject* o) {
      for (auto& c : o->components()) {
        bool kept = true;
        for (const FieldInfo& f : c->Type().fields)
          for (const FieldRule& rule : f.rules) {
            std::string fault = rule.check(*c);
            if (fault.empty()) continue;
            Error(FileOf(c.get()), o->Path(), c->Type().name + "." + f.name, fault);
            kept = false;
            break;  // one fault a field
          }
        if (!kept) continue;
        std::string e;
        if (!c->OnLoaded(e)) Error(FileOf(c.get()), o->Path(), c->Type().name, e);
      }
    });
  }

  // A scene holds at most one of each single type, and starts with one of
  // each that a component of the scene relies on (TypeBuilder::Single,
  // NeedsSingle): one on an object hidden at the start is not there for
  // the others' creation. Both are faults of the scene, wherever the
  // objects come from, so the scene file is named.
  void CheckSingles() {
    std::map<std::type_index, const GameObject*> first;
    std::set<std::type_index> held;
    scene_.ForEachObject([&](GameObject* o) {
      for (auto& c : o->components()) {
        if (!c->Type().single) continue;
        const Component& comp = *c;
        // The dynamic type, the same key under which Scene::RegisterSingle files the instance.
        const std::type_index type(typeid(comp));
        // Counts those that Awaken creates at the start: components on visible objects, and hidden
        // ones whose type starts with the scene.
        if (o->activeInHierarchy() || c->Type().startsWithScene) held.insert(type);
        // The first holder stays in the map and each later one is reported against it, so three of
        // a kind give two faults.
        auto [it, fresh] = first.emplace(type, o);
        if (!fresh)
          Error(sceneFile, o->Path(), c->Type().name,
                "one of its kind in its scene, but \"" + it->second->Path() + "\" holds one already");
      }
    });
    std::set<std::string> told;  // each missing single once, at the first object that needs it
    scene_.ForEachObject([&](GameObject* o) {
      for (auto& c : o->components())
        for (const TypeInfo::SingleNeed& n : c->Type().needsSingle) {
          // The insert into told stands last, so a name is marked only when its fault is really
          // reported.
          if (n.optional || held.count(n.type) || !told.insert(n.name).second) continue;
          Error(sceneFile, o->Path(), c->Type().name,
                "needs the scene's one " + n.name + ", and the scene starts with none (add a " + n.name + ")");
        }
    });
  }

  std::string FileOf(Component* c) const {
    auto it = fileOf_.find(c);
    return it == fileOf_.end() ? sceneFile : it->second;
  }

  std::string sceneFile;

 private:
  Scene& scene_;
  std::vector<ContentError>& errors_;
  std::vector<PendingField> pending_;
  std::map<const Component*, std::string> fileOf_;  // the file that placed each component
  std::deque<json> expanded_;  // template copies; a deque never moves what it holds
};

}  // namespace

bool BuildSceneFromJson(Scene& scene, const json& doc, const std::string& file, std::vector<ContentError>& errors) {
  // The caller's list may already hold faults, so success is judged by whether this call added
  // more.
  const size_t before = errors.size();
  Builder b(scene, errors);
  b.sceneFile = file;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    errors.push_back({file, "", "objects", "a scene file holds a list \"objects\""});
    return false;
  }
  for (const json& node : doc["objects"]) b.BuildNode(node, nullptr, nullptr, file, 1, 0);
  // With an object missing, the paths that lead to it would fail too and bury the real fault, so
  // fields wait for a complete tree. On failure the scene keeps the objects built so far.
  if (errors.size() == before) {
    b.ResolveFields();
    b.CheckSingles();  // told with the fields' faults: every fault at once
  }
  if (doc.contains("linksLeftOut")) {
    const json& left = doc["linksLeftOut"];
    bool ok = left.is_array();
    // A value that is not a list is replaced by an empty one for the loop, and ok stays false. An
    // empty list is accepted.
    for (const auto& l : ok ? left : json::array()) ok = ok && l.is_string();
    if (ok) scene.linksLeftOut = left.get<std::vector<std::string>>();
    else errors.push_back({file, "", "linksLeftOut", "expected a list of link names"});
  }
  return errors.size() == before;
}

namespace {

std::vector<std::string>& Folders() {
  // Made at the first call, so a folder can be added even while other static objects are still
  // being set up.
  static std::vector<std::string> folders = {"scenes"};
  return folders;
}

}  // namespace

void AddSceneFolder(const std::string& folder) {
  auto& f = Folders();
  // Added at the end, so "scenes" is searched first, and when two folders hold the same scene name
  // SceneFile takes the one from the earlier folder.
  if (std::find(f.begin(), f.end(), folder) == f.end()) f.push_back(folder);
}

const std::vector<std::string>& SceneFolders() { return Folders(); }

std::string SceneFile(const std::string& name) {
  if (name.empty()) return {};
  for (const std::string& folder : Folders()) {
    std::string file = FindContentFile(folder + "/" + name, {".scene.json"});
    if (!file.empty()) return file;
  }
  return {};
}

bool BuildSceneFromFile(Scene& scene, const std::string& name, std::vector<ContentError>& errors) {
  const std::string file = SceneFile(name);
  if (file.empty()) {
    std::string why = "no such scene";
    // Only an executable without the examples gets here for one of them.
    if (!FindContentFile("examples/" + name, {".scene.json"}).empty())
      why += " in the game (content/examples holds it: vorazavivo-examples plays the examples)";
    errors.push_back({ContentRoot() + "/scenes/" + name + ".scene.json", "", "", why});
    return false;
  }
  json doc;
  std::string err;
  if (!ParseDocument(file, doc, err)) {
    errors.push_back({file, "", "", err});
    return false;
  }
  return BuildSceneFromJson(scene, doc, file, errors);
}

// A faulty template placed four times reports the same fault four times; this gives one line with
// the first object and "3 more objects". Faults are the same when file, field and message match.
// Those of the scene file itself, or without an object, each keep their own line.
std::vector<std::string> MergeTemplateRepeats(const std::vector<ContentError>& errors, const std::string& sceneFile) {
  std::vector<std::pair<const ContentError*, int>> kept;  // first of each, and how many more
  // The keys are views into the strings of errors, which must stay unchanged while the map is in
  // use.
  std::map<std::tuple<std::string_view, std::string_view, std::string_view>, size_t> index;
  for (const ContentError& e : errors) {
    if (e.file == sceneFile || e.object.empty()) {
      kept.push_back({&e, 0});
      continue;
    }
    // For a new key the stored number is the place the entry is about to take in kept; for a known
    // one it leads back to the first entry, whose count goes up.
    auto [it, fresh] = index.emplace(std::make_tuple(std::string_view(e.file), std::string_view(e.field),
                                                     std::string_view(e.message)), kept.size());
    if (fresh) kept.push_back({&e, 0});
    else ++kept[it->second].second;
  }
  std::vector<std::string> lines;
  for (const auto& [e, more] : kept) {
    std::string line = e->Format();
    if (more > 0)
      line += " (and " + std::to_string(more) + " more object" + (more == 1 ? "" : "s") + " placed from " + e->file + ")";
    lines.push_back(std::move(line));
  }
  return lines;
}

void UseSceneFiles(Engine& engine) {
  engine.SetSceneBuilder([](Scene& s, const std::string& name, std::string& error) {
    std::vector<ContentError> errors;
    if (BuildSceneFromFile(s, name, errors)) return true;
    error.clear();
    // The scene's file is looked up again so that its own faults can be told from those of
    // templates. For an unknown scene it is empty, and the one fault then has no object and is
    // kept as it is.
    for (auto& line : MergeTemplateRepeats(errors, SceneFile(name)))
      error += (error.empty() ? "" : "\n") + line;
    return false;
  });
}

std::vector<std::string> ListSceneFiles() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  for (const std::string& folder : Folders()) {
    std::error_code ec;
    const fs::path dir = fs::path(ContentRoot()) / folder;
    // With the error code a folder that does not exist gives an empty walk instead of an
    // exception.
    for (auto& e : fs::directory_iterator(dir, ec)) {
      const std::string f = e.path().filename().string();
      const std::string suffix = ".scene.json";
      // "Level1.scene.json" has 17 characters and the suffix 11, which leaves "Level1". A file
      // named just like the suffix has no scene name and is passed over.
      if (f.size() > suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(f.substr(0, f.size() - suffix.size()));
    }
  }
  std::sort(out.begin(), out.end());
  // A scene name held by two folders is listed once; unique drops only neighbours, so the sort
  // must come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace vz
