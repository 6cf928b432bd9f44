#include "platform/animator.h"

#include "platform/scene_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <unordered_map>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"
#include "platform/systems.h"
#include "platform/trace.h"

namespace vz {

// ---- loading ----------------------------------------------------------------

namespace {

struct NoObjects : FieldContext {
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string Join(const std::vector<std::string>& errs) {
  std::string s;
  for (const auto& e : errs) s += (s.empty() ? "" : "\n") + e;
  return s;
}

// Content files are hand-written: a misspelt key would otherwise be ignored
// without a word.
void CheckKeys(const json& j, std::initializer_list<std::string_view> allowed, const std::string& where,
               std::vector<std::string>& errs) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
      std::string list;
      for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      errs.push_back(where + ": unknown key " + Quote(it.key()) + " (expected one of: " + list + ")");
    }
  }
}

bool ParseJson(const std::string& file, json& out, std::string& error) {
  auto text = ReadFile(file);
  if (!text) {
    error = file + ": cannot be read";
    return false;
  }
  try {
    out = json::parse(*text);
  } catch (const json::parse_error& e) {
    error = file + ": not valid JSON: " + e.what();
    return false;
  }
  if (!out.is_object()) {
    error = file + ": expected a JSON object at the top";
    return false;
  }
  return true;
}

struct PropName {
  const char* name;
  AnimProp prop;
};
constexpr PropName kProps[] = {
    {"position", AnimProp::Position}, {"position.x", AnimProp::PositionX}, {"position.y", AnimProp::PositionY},
    {"position.z", AnimProp::PositionZ}, {"rotation", AnimProp::Rotation}, {"scale", AnimProp::Scale},
    {"scale.x", AnimProp::ScaleX}, {"scale.y", AnimProp::ScaleY}, {"scale.z", AnimProp::ScaleZ},
    {"active", AnimProp::Active},
};

const char* ValueWord(AnimValue v, int dims) {
  switch (v) {
    case AnimValue::Int: return "integer";
    case AnimValue::Bool: return "flag";
    case AnimValue::Sprite: return "sprite";
    case AnimValue::Text: return "text";
    case AnimValue::Floats: break;
  }
  switch (dims) {
    case 1: return "number";
    case 2: return "[x, y]";
    case 3: return "[x, y, z]";
    default: return "colour";
  }
}

// What kind of values a component field takes, from its C++ type.
bool FieldValueKind(const FieldInfo& f, AnimValue& value, int& dims) {
  if (!f.type) return false;
  const std::type_info& t = *f.type;
  dims = 1;
  if (t == typeid(float)) value = AnimValue::Floats;
  else if (t == typeid(int)) value = AnimValue::Int;
  else if (t == typeid(bool)) value = AnimValue::Bool;
  else if (t == typeid(Vec2)) { value = AnimValue::Floats; dims = 2; }
  else if (t == typeid(Vec3)) { value = AnimValue::Floats; dims = 3; }
  else if (t == typeid(Color)) { value = AnimValue::Floats; dims = 4; }
  else if (t == typeid(SpriteRef)) value = AnimValue::Sprite;
  else if (t == typeid(std::string)) value = AnimValue::Text;
  else return false;
  return true;
}

// One key's value into the track; false with `err` on a bad value.
bool DecodeKeyValue(const json& v, AnimTrack& tr, std::string& err) {
  NoObjects ctx;
  switch (tr.value) {
    case AnimValue::Floats: {
      const bool transformVector = tr.prop == AnimProp::Position || tr.prop == AnimProp::Scale;
      if (transformVector) {
        if (!v.is_array() || v.size() != static_cast<size_t>(tr.dims) ||
            !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
          err = tr.dims == 2 ? "expected [x, y] like the first key" : "expected [x, y, z] like the first key";
          return false;
        }
        for (const auto& e : v) tr.numbers.push_back(e.get<float>());
        return true;
      }
      if (tr.dims == 1) {
        float f = 0;
        if (!FieldCodec<float>::Decode(v, f, ctx, err)) return false;
        tr.numbers.push_back(f);
      } else if (tr.dims == 2) {
        Vec2 p;
        if (!FieldCodec<Vec2>::Decode(v, p, ctx, err)) return false;
        tr.numbers.insert(tr.numbers.end(), {p.x, p.y});
      } else if (tr.dims == 3) {
        Vec3 p;
        if (!FieldCodec<Vec3>::Decode(v, p, ctx, err)) return false;
        tr.numbers.insert(tr.numbers.end(), {p.x, p.y, p.z});
      } else {
        Color c;
        if (!FieldCodec<Color>::Decode(v, c, ctx, err)) return false;
        tr.numbers.insert(tr.numbers.end(), {c.r, c.g, c.b, c.a});
      }
      return true;
    }
    case AnimValue::Int: {
      int i = 0;
      if (!FieldCodec<int>::Decode(v, i, ctx, err)) return false;
      tr.numbers.push_back(static_cast<float>(i));
      return true;
    }
    case AnimValue::Bool: {
      bool b = false;
      if (!FieldCodec<bool>::Decode(v, b, ctx, err)) return false;
      tr.numbers.push_back(b ? 1.0f : 0.0f);
      return true;
    }
    case AnimValue::Sprite: {
      SpriteRef s;
      if (!FieldCodec<SpriteRef>::Decode(v, s, ctx, err)) return false;
      tr.texts.push_back(std::move(s.name));
      return true;
    }
    case AnimValue::Text: {
      std::string s;
      if (!FieldCodec<std::string>::Decode(v, s, ctx, err)) return false;
      tr.texts.push_back(std::move(s));
      return true;
    }
  }
  return false;
}

void ParseTrack(const json& j, size_t index, const std::string& where, AnimTrack& tr, std::vector<std::string>& errs) {
  std::string at = where + ": track " + std::to_string(index);
  if (!j.is_object()) {
    errs.push_back(at + ": expected an object");
    return;
  }
  if (j.contains("path")) {
    if (!j["path"].is_string()) {
      errs.push_back(at + ": path: expected an object path (\"\" for the animated object itself)");
      return;
    }
    tr.path = j["path"].get<std::string>();
  }
  const std::string who = tr.path.empty() ? std::string("self") : Quote(tr.path);
  CheckKeys(j, {"path", "property", "component", "field", "interp", "keys"}, at + " (" + who + ")", errs);

  const bool hasProp = j.contains("property"), hasComp = j.contains("component") || j.contains("field");
  if (hasProp == hasComp) {
    errs.push_back(at + " (" + who + "): give either \"property\" or \"component\" and \"field\"");
    return;
  }
  if (hasProp) {
    const json& p = j["property"];
    const std::string name = p.is_string() ? p.get<std::string>() : std::string();
    auto it = std::find_if(std::begin(kProps), std::end(kProps), [&](const PropName& n) { return name == n.name; });
    if (it == std::end(kProps)) {
      errs.push_back(at + " (" + who + "): property: unknown property " + (p.is_string() ? Quote(name) : p.dump()) +
                     " (expected position, position.x|y|z, rotation, scale, scale.x|y|z or active)");
      return;
    }
    tr.prop = it->prop;
    tr.value = tr.prop == AnimProp::Active ? AnimValue::Bool : AnimValue::Floats;
    tr.dims = 1;
    tr.label = "track " + std::to_string(index) + " (" + who + " " + name + ")";
  } else {
    if (!j.contains("component") || !j["component"].is_string() || !j.contains("field") || !j["field"].is_string()) {
      errs.push_back(at + " (" + who + "): a component track needs \"component\" and \"field\" as texts");
      return;
    }
    const std::string cname = j["component"].get<std::string>(), fname = j["field"].get<std::string>();
    tr.label = "track " + std::to_string(index) + " (" + who + " " + cname + "." + fname + ")";
    tr.prop = AnimProp::Field;
    tr.component = TypeRegistry::Get().Find(cname);
    if (!tr.component) {
      errs.push_back(where + ": " + tr.label + ": component: no component type " + Quote(cname));
      return;
    }
    tr.field = tr.component->FindField(fname);
    if (!tr.field) {
      errs.push_back(where + ": " + tr.label + ": field: " + cname + " has no field " + Quote(fname));
      return;
    }
    if (!FieldValueKind(*tr.field, tr.value, tr.dims)) {
      errs.push_back(where + ": " + tr.label + ": field: " + cname + "." + fname +
                     " cannot be animated (not a number, integer, flag, colour, vector, sprite or text)");
      return;
    }
  }
  at = where + ": " + tr.label;

  const bool stepOnly = tr.value != AnimValue::Floats && tr.value != AnimValue::Int;
  tr.interp = stepOnly ? AnimInterp::Step : AnimInterp::Linear;
  if (j.contains("interp")) {
    const json& i = j["interp"];
    const std::string s = i.is_string() ? i.get<std::string>() : std::string();
    if (s == "step") tr.interp = AnimInterp::Step;
    else if (s == "linear") tr.interp = AnimInterp::Linear;
    else if (s == "ease") tr.interp = AnimInterp::Ease;
    else {
      errs.push_back(at + ": interp: expected \"step\", \"linear\" or \"ease\", not " + i.dump());
      return;
    }
    if (stepOnly && tr.interp != AnimInterp::Step) {
      errs.push_back(at + ": interp: a " + std::string(ValueWord(tr.value, tr.dims)) + " track can only be \"step\"");
      return;
    }
  }

  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    errs.push_back(at + ": keys: expected a list of [time, value] pairs, at least one");
    return;
  }
  const json& keys = j["keys"];
  if ((tr.prop == AnimProp::Position || tr.prop == AnimProp::Scale)) {
    const json& first = keys[0];
    const bool ok = first.is_array() && first.size() == 2 && first[1].is_array() &&
                    (first[1].size() == 2 || first[1].size() == 3);
    if (!ok) {
      errs.push_back(at + ": key 0: value: expected [x, y] or [x, y, z]");
      return;
    }
    tr.dims = static_cast<int>(first[1].size());
  }
  for (size_t k = 0; k < keys.size(); ++k) {
    const json& key = keys[k];
    const std::string kat = at + ": key " + std::to_string(k);
    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
      errs.push_back(kat + ": expected [time, value]");
      return;
    }
    const float t = key[0].get<float>();
    if (!(t >= 0) || !std::isfinite(t)) {
      errs.push_back(kat + ": time: expected a time of 0 or more seconds");
      return;
    }
    if (!tr.times.empty() && t < tr.times.back()) {
      errs.push_back(kat + ": time: " + key[0].dump() + " comes before the previous key's time");
      return;
    }
    std::string err;
    if (!DecodeKeyValue(key[1], tr, err)) {
      errs.push_back(kat + ": value: " + err);
      return;
    }
    tr.times.push_back(t);
  }
}

void ParseEvent(const json& j, size_t index, const std::string& where, AnimEvent& ev, std::vector<std::string>& errs) {
  const std::string at = where + ": event " + std::to_string(index);
  if (!j.is_object()) {
    errs.push_back(at + ": expected an object");
    return;
  }
  const std::string opName = j.contains("op") && j["op"].is_string() ? j["op"].get<std::string>() : std::string();
  ev.label = "event " + std::to_string(index) + (opName.empty() ? "" : " (" + opName + ")");
  const std::string lat = where + ": " + ev.label;
  CheckKeys(j, {"time", "op", "arg"}, lat, errs);
  if (opName.empty()) {
    errs.push_back(lat + ": op: expected the name of an operation");
    return;
  }
  ev.op = opName;
  if (!j.contains("time") || !j["time"].is_number() || !(j["time"].get<float>() >= 0)) {
    errs.push_back(lat + ": time: expected a time of 0 or more seconds");
    return;
  }
  ev.time = j["time"].get<float>();
  if (j.contains("arg")) {
    const json& a = j["arg"];
    if (a.is_number_integer()) ev.arg = a.get<int>();
    else if (a.is_number()) ev.arg = a.get<float>();
    else if (a.is_string()) ev.arg = a.get<std::string>();
    else errs.push_back(lat + ": arg: expected an integer, a number or a text");
  }
}

// A clip, from its own file or inline in a controller. `where` leads every
// error ("file" or "file: state \"Run\" (inline clip)").
bool ParseClip(const json& j, const std::string& where, AnimClip& clip, std::vector<std::string>& errs) {
  const size_t before = errs.size();
  if (!j.is_object()) {
    errs.push_back(where + ": expected a clip object");
    return false;
  }
  CheckKeys(j, {"length", "tracks", "events"}, where, errs);
  bool hasLength = false;
  if (j.contains("length")) {
    const json& l = j["length"];
    if (!l.is_number() || !(l.get<float>() >= 0) || !std::isfinite(l.get<float>())) {
      errs.push_back(where + ": length: expected a length of 0 or more seconds");
    } else {
      clip.length = l.get<float>();
      hasLength = true;
    }
  }
  if (j.contains("tracks")) {
    const json& ts = j["tracks"];
    if (!ts.is_array()) {
      errs.push_back(where + ": tracks: expected a list");
    } else {
      for (size_t i = 0; i < ts.size(); ++i) {
        AnimTrack tr;
        const size_t n = errs.size();
        ParseTrack(ts[i], i, where, tr, errs);
        if (errs.size() == n) clip.tracks.push_back(std::move(tr));
      }
    }
  }
  if (j.contains("events")) {
    const json& es = j["events"];
    if (!es.is_array()) {
      errs.push_back(where + ": events: expected a list");
    } else {
      for (size_t i = 0; i < es.size(); ++i) {
        AnimEvent ev;
        const size_t n = errs.size();
        ParseEvent(es[i], i, where, ev, errs);
        if (errs.size() == n) clip.events.push_back(std::move(ev));
      }
    }
  }
  if (errs.size() != before) return false;

  float last = 0;
  for (const auto& tr : clip.tracks) last = std::max(last, tr.times.back());
  for (const auto& ev : clip.events) last = std::max(last, ev.time);
  if (!hasLength) {
    clip.length = last;
  } else {
    for (const auto& tr : clip.tracks)
      if (tr.times.back() > clip.length)
        errs.push_back(where + ": " + tr.label + ": key " + std::to_string(tr.times.size() - 1) + ": time " +
                       Num(tr.times.back()) + " is past the clip's length " + Num(clip.length));
    for (const auto& ev : clip.events)
      if (ev.time > clip.length)
        errs.push_back(where + ": " + ev.label + ": time " + Num(ev.time) + " is past the clip's length " +
                       Num(clip.length));
  }
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return errs.size() == before;
}

template <class T>
struct Cached {
  std::shared_ptr<const T> value;
  std::string error;
};

std::unordered_map<std::string, Cached<AnimClip>>& ClipCache() {
  static std::unordered_map<std::string, Cached<AnimClip>> c;
  return c;
}
std::unordered_map<std::string, Cached<AnimController>>& ControllerCache() {
  static std::unordered_map<std::string, Cached<AnimController>> c;
  return c;
}

std::shared_ptr<const AnimController> ParseController(const json& j, const std::string& file, std::string& error) {
  std::vector<std::string> errs;
  auto ctl = std::make_shared<AnimController>();
  ctl->file = file;
  CheckKeys(j, {"entry", "states", "transitions"}, file, errs);

  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
    error = file + ": states: expected a list of states, at least one";
    return nullptr;
  }
  const json& states = j["states"];
  for (size_t i = 0; i < states.size(); ++i) {
    const json& s = states[i];
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
      errs.push_back(file + ": state " + std::to_string(i) + ": name: expected the state's name");
      continue;
    }
    AnimState st;
    st.name = s["name"].get<std::string>();
    const std::string at = file + ": state " + Quote(st.name);
    CheckKeys(s, {"name", "clip", "loop", "speed"}, at, errs);
    if (ctl->FindState(st.name) >= 0) errs.push_back(at + ": name: a second state of that name");
    if (s.contains("loop")) {
      if (s["loop"].is_boolean()) st.loop = s["loop"].get<bool>();
      else errs.push_back(at + ": loop: expected true or false");
    }
    if (s.contains("speed")) {
      if (s["speed"].is_number() && s["speed"].get<float>() >= 0) st.speed = s["speed"].get<float>();
      else errs.push_back(at + ": speed: expected a speed of 0 or more");
    }
    if (!s.contains("clip") || s["clip"].is_null()) {
      st.clip = std::make_shared<AnimClip>();  // a state that holds the pose
      st.clipName = "none";
    } else if (s["clip"].is_string()) {
      st.clipName = s["clip"].get<std::string>();
      std::string err;
      st.clip = LoadAnimClip(st.clipName, err);
      if (!st.clip) errs.push_back(at + ": clip " + Quote(st.clipName) + ": " + err);
    } else if (s["clip"].is_object()) {
      st.clipName = "inline";
      auto clip = std::make_shared<AnimClip>();
      clip->file = file;
      if (ParseClip(s["clip"], at + " (inline clip)", *clip, errs)) st.clip = std::move(clip);
    } else {
      errs.push_back(at + ": clip: expected the path of a clip file or an inline clip object");
    }
    ctl->states.push_back(std::move(st));
  }

  if (j.contains("entry")) {
    const json& e = j["entry"];
    ctl->entry = e.is_string() ? ctl->FindState(e.get<std::string>()) : -1;
    if (ctl->entry < 0) {
      errs.push_back(file + ": entry: no state " + e.dump());
      ctl->entry = 0;
    }
  }

  ctl->onEnd.assign(ctl->states.size(), -1);
  if (j.contains("transitions")) {
    const json& ts = j["transitions"];
    if (!ts.is_array()) {
      errs.push_back(file + ": transitions: expected a list");
    } else {
      for (size_t i = 0; i < ts.size(); ++i) {
        const json& t = ts[i];
        const std::string at = file + ": transition " + std::to_string(i);
        if (!t.is_object()) {
          errs.push_back(at + ": expected an object");
          continue;
        }
        CheckKeys(t, {"from", "to", "trigger", "on_end"}, at, errs);
        const size_t n = errs.size();
        int to = -1;
        if (!t.contains("to") || !t["to"].is_string() || (to = ctl->FindState(t["to"].get<std::string>())) < 0)
          errs.push_back(at + ": to: no state " + (t.contains("to") ? t["to"].dump() : std::string("given")));
        std::vector<int> from;
        bool any = false;
        const json f = t.contains("from") ? t["from"] : json();
        const json froms = f.is_array() ? f : json::array({f});
        for (const json& name : froms) {
          if (name.is_string() && name.get<std::string>() == "*") {
            any = true;
          } else if (int s = name.is_string() ? ctl->FindState(name.get<std::string>()) : -1; s >= 0) {
            from.push_back(s);
          } else {
            errs.push_back(at + ": from: no state " + (name.is_null() ? std::string("given (\"*\" is any state)") : name.dump()));
          }
        }
        const bool onEnd = t.contains("on_end") && t["on_end"].is_boolean() && t["on_end"].get<bool>();
        if (t.contains("on_end") && !t["on_end"].is_boolean()) errs.push_back(at + ": on_end: expected true or false");
        const bool hasTrigger = t.contains("trigger");
        std::string trigger;
        if (hasTrigger) {
          if (t["trigger"].is_string() && !t["trigger"].get<std::string>().empty()) trigger = t["trigger"].get<std::string>();
          else errs.push_back(at + ": trigger: expected the trigger's name");
        }
        if (hasTrigger == onEnd) errs.push_back(at + ": give either \"trigger\" or \"on_end\": true");
        if (onEnd && any) errs.push_back(at + ": from: an end-of-clip transition needs the states it leaves, not \"*\"");
        if (errs.size() != n) continue;

        int trig = -1;
        if (hasTrigger) {
          trig = ctl->FindTrigger(trigger);
          if (trig < 0) {
            trig = static_cast<int>(ctl->triggers.size());
            ctl->triggers.push_back(trigger);
            ctl->byTrigger.emplace_back();
          }
        }
        auto add = [&](int fromState) {
          const int idx = static_cast<int>(ctl->transitions.size());
          ctl->transitions.push_back({fromState, to, trig});
          if (trig >= 0) {
            ctl->byTrigger[trig].push_back(idx);
          } else if (ctl->onEnd[fromState] >= 0) {
            errs.push_back(at + ": state " + Quote(ctl->states[fromState].name) + " already has an end-of-clip transition");
          } else {
            ctl->onEnd[fromState] = idx;
          }
        };
        if (any) add(-1);
        for (int s : from) add(s);
      }
    }
  }
  if (ctl->triggers.size() > 32000) errs.push_back(file + ": transitions: too many triggers");
  if (!errs.empty()) {
    error = Join(errs);
    return nullptr;
  }
  return ctl;
}

}  // namespace

int AnimController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimController::FindTrigger(std::string_view name) const {
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i] == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimClip> LoadAnimClip(const std::string& path, std::string& error) {
  const std::string file = FindContentFile(path, {".clip.json"});
  if (file.empty()) {
    error = "no clip file " + ContentRoot() + "/" + path + ".clip.json";
    return nullptr;
  }
  auto& cache = ClipCache();
  if (auto it = cache.find(file); it != cache.end()) {
    error = it->second.error;
    return it->second.value;
  }
  Cached<AnimClip> entry;
  json j;
  if (ParseJson(file, j, entry.error)) {
    auto clip = std::make_shared<AnimClip>();
    clip->file = file;
    std::vector<std::string> errs;
    if (ParseClip(j, file, *clip, errs)) entry.value = std::move(clip);
    else entry.error = Join(errs);
  }
  error = entry.error;
  auto value = entry.value;
  cache.emplace(file, std::move(entry));
  return value;
}

std::shared_ptr<const AnimController> LoadAnimController(const std::string& path, std::string& error) {
  const std::string file = FindContentFile(path, {".anim.json"});
  if (file.empty()) {
    error = "no controller file " + ContentRoot() + "/" + path + ".anim.json";
    return nullptr;
  }
  auto& cache = ControllerCache();
  if (auto it = cache.find(file); it != cache.end()) {
    error = it->second.error;
    return it->second.value;
  }
  Cached<AnimController> entry;
  json j;
  if (ParseJson(file, j, entry.error)) entry.value = ParseController(j, file, entry.error);
  error = entry.error;
  auto value = entry.value;
  cache.emplace(file, std::move(entry));
  return value;
}

void ClearAnimCache() {
  ClipCache().clear();
  ControllerCache().clear();
}

// ---- binding ----------------------------------------------------------------

enum class Sink : uint8_t { Floats, Int, Bool, Active, Sprite, Text };

struct Animator::BoundTrack {
  const AnimTrack* track = nullptr;
  Sink sink = Sink::Floats;
  uint8_t dims = 1;
  uint32_t cursor = 0;
  float* f[4] = {};
  void* target = nullptr;  // int*, bool*, GameObject*, SpriteRef* or std::string*
};

struct Animator::BoundEvent {
  float time = 0;
  Component* component = nullptr;
  const OpInfo* op = nullptr;
  OpArg arg;
};

struct Animator::StateBinding {
  float length = 0;
  std::vector<BoundTrack> tracks;
  std::vector<BoundEvent> events;
};

Animator::Animator() = default;
Animator::~Animator() = default;

namespace {

bool BindTrack(const AnimTrack& tr, GameObject& self, Animator::BoundTrack& bt, std::string& err);

const char* ArgWord(ArgKind k) {
  switch (k) {
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a text";
    case ArgKind::None: break;
  }
  return "no";
}

// The event's argument as the operation takes it.
bool FitArg(const OpArg& given, ArgKind want, OpArg& out, std::string& err) {
  switch (want) {
    case ArgKind::None:
      if (!std::holds_alternative<std::monostate>(given)) { err = "takes no argument"; return false; }
      out = std::monostate{};
      return true;
    case ArgKind::Int:
      if (!std::holds_alternative<int>(given)) { err = "takes an integer argument (\"arg\": 2)"; return false; }
      out = given;
      return true;
    case ArgKind::Float:
      if (auto* i = std::get_if<int>(&given)) { out = static_cast<float>(*i); return true; }
      if (!std::holds_alternative<float>(given)) { err = "takes a number argument (\"arg\": 1.5)"; return false; }
      out = given;
      return true;
    case ArgKind::String:
      if (!std::holds_alternative<std::string>(given)) { err = "takes a text argument (\"arg\": \"Idle\")"; return false; }
      out = given;
      return true;
  }
  err = std::string("takes ") + ArgWord(want) + " argument";
  return false;
}

}  // namespace

bool Animator::Bind(std::string& error) {
  std::vector<std::string> errs;
  std::vector<StateBinding> bindings(controller_->states.size());
  for (size_t s = 0; s < controller_->states.size(); ++s) {
    const AnimState& st = controller_->states[s];
    const AnimClip& clip = *st.clip;
    StateBinding& b = bindings[s];
    b.length = clip.length;
    const std::string where = controller_->file + ": state " + Quote(st.name) +
                              (st.clipName == "inline" ? std::string(" (inline clip)")
                               : st.clipName == "none" ? std::string()
                                                       : " (clip " + Quote(st.clipName) + ")");
    b.tracks.reserve(clip.tracks.size());
    for (const AnimTrack& tr : clip.tracks) {
      BoundTrack bt;
      std::string err;
      if (BindTrack(tr, *gameObject, bt, err)) b.tracks.push_back(bt);
      else errs.push_back(where + ": " + tr.label + ": " + err);
    }
    b.events.reserve(clip.events.size());
    for (const AnimEvent& ev : clip.events) {
      BoundEvent be;
      be.time = ev.time;
      // "Type.Op" names the component when more than one has the operation
      // (an Animator's Play and an AudioSource's Play); a bare name takes the
      // first component that has it.
      const size_t dot = ev.op.find('.');
      const std::string typeName = dot == std::string::npos ? std::string() : ev.op.substr(0, dot);
      const std::string opName = dot == std::string::npos ? ev.op : ev.op.substr(dot + 1);
      for (auto& c : gameObject->components()) {
        if (!typeName.empty() && c->Type().name != typeName) continue;
        if (const OpInfo* op = c->Type().FindOp(opName)) {
          be.component = c.get();
          be.op = op;
          break;
        }
      }
      if (!be.op) {
        errs.push_back(where + ": " + ev.label + ": op: no component of " + Quote(gameObject->Path()) +
                       " has an operation " + Quote(ev.op));
        continue;
      }
      std::string err;
      if (!FitArg(ev.arg, be.op->arg, be.arg, err)) {
        errs.push_back(where + ": " + ev.label + ": arg: " + be.component->Type().name + "." + ev.op + " " + err);
        continue;
      }
      b.events.push_back(std::move(be));
    }
  }
  if (!errs.empty()) {
    error = Join(errs);
    return false;
  }
  bindings_ = std::move(bindings);
  return true;
}

namespace {

bool BindTrack(const AnimTrack& tr, GameObject& self, Animator::BoundTrack& bt, std::string& err) {
  GameObject* obj = tr.path.empty() ? &self : self.Find(tr.path);
  if (!obj) {
    err = "path: no object " + Quote(tr.path) + " below " + Quote(self.Path());
    return false;
  }
  bt.track = &tr;
  bt.dims = static_cast<uint8_t>(tr.dims);
  auto floats = [&](std::initializer_list<float*> ptrs) {
    bt.sink = Sink::Floats;
    int i = 0;
    for (float* p : ptrs) bt.f[i++] = p;
  };
  Vec3& pos = obj->localPosition;
  Vec3& scl = obj->localScale;
  switch (tr.prop) {
    case AnimProp::Position: floats({&pos.x, &pos.y, &pos.z}); return true;
    case AnimProp::PositionX: floats({&pos.x}); return true;
    case AnimProp::PositionY: floats({&pos.y}); return true;
    case AnimProp::PositionZ: floats({&pos.z}); return true;
    case AnimProp::Rotation: floats({&obj->localRotation}); return true;
    case AnimProp::Scale: floats({&scl.x, &scl.y, &scl.z}); return true;
    case AnimProp::ScaleX: floats({&scl.x}); return true;
    case AnimProp::ScaleY: floats({&scl.y}); return true;
    case AnimProp::ScaleZ: floats({&scl.z}); return true;
    case AnimProp::Active:
      bt.sink = Sink::Active;
      bt.target = obj;
      return true;
    case AnimProp::Field: break;
  }
  Component* comp = nullptr;
  for (auto& c : obj->components())
    if (&c->Type() == tr.component) {
      comp = c.get();
      break;
    }
  if (!comp) {
    err = "component: object " + Quote(obj->Path()) + " has no " + tr.component->name;
    return false;
  }
  const FieldInfo& f = *tr.field;
  void* p = nullptr;
  switch (tr.value) {
    case AnimValue::Floats:
      if (tr.dims == 1) {
        if (float* v = f.As<float>(*comp)) { floats({v}); p = v; }
      } else if (tr.dims == 2) {
        if (Vec2* v = f.As<Vec2>(*comp)) { floats({&v->x, &v->y}); p = v; }
      } else if (tr.dims == 3) {
        if (Vec3* v = f.As<Vec3>(*comp)) { floats({&v->x, &v->y, &v->z}); p = v; }
      } else {
        if (Color* v = f.As<Color>(*comp)) { floats({&v->r, &v->g, &v->b, &v->a}); p = v; }
      }
      break;
    case AnimValue::Int: bt.sink = Sink::Int; p = f.As<int>(*comp); break;
    case AnimValue::Bool: bt.sink = Sink::Bool; p = f.As<bool>(*comp); break;
    case AnimValue::Sprite: bt.sink = Sink::Sprite; p = f.As<SpriteRef>(*comp); break;
    case AnimValue::Text: bt.sink = Sink::Text; p = f.As<std::string>(*comp); break;
  }
  if (!p) {
    err = "field: " + tr.component->name + "." + f.name + " gives no direct access to its value";
    return false;
  }
  bt.target = p;
  return true;
}

}  // namespace

// ---- the component ----------------------------------------------------------

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("Controller", &Animator::Controller).Field("Speed", &Animator::Speed);
  t.Op("SetTrigger", &Animator::SetTrigger).Op("ResetTrigger", &Animator::ResetTrigger).Op("Play", &Animator::Play);
}

bool Animator::OnLoaded(std::string& error) {
  controller_.reset();
  bindings_.clear();
  if (Controller.empty()) {
    error = "Controller: no controller path given";
    return false;
  }
  auto ctl = LoadAnimController(Controller, error);
  if (!ctl) return false;
  controller_ = std::move(ctl);
  if (!Bind(error)) {
    controller_.reset();
    return false;
  }
  pending_.clear();
  pending_.reserve(controller_->triggers.size());
  Enter(controller_->entry);
  return true;
}

void Animator::ShownSprites(SpriteReach& reach) const {
  reach.AddFields(*this);
  std::shared_ptr<const AnimController> c = controller_;
  std::string error;  // a controller that does not load is reported by OnLoaded
  if (!c && !Controller.empty()) c = LoadAnimController(Controller, error);
  if (!c) return;
  for (const AnimState& state : c->states) {
    if (!state.clip) continue;
    for (const AnimTrack& track : state.clip->tracks)
      if (track.value == AnimValue::Sprite)
        for (const std::string& name : track.texts) reach.Add(SpriteRef{name});
  }
}

void Animator::OnCreate() { LoadLate(); }

void Animator::LoadLate() {
  // Animators made in code (scenes built by tests or tools, components added
  // while playing) never pass through the scene loader's wiring check; a
  // controller that fails is reported once, not every frame.
  if (controller_ || Controller.empty() || Controller == failed_) return;
  std::string err;
  if (!OnLoaded(err)) {
    failed_ = Controller;
    LogError("animator of " + Quote(gameObject->Path()) + ": " + err);
  }
}

void Animator::OnShow() {
  visible_ = true;
  if (wasHidden_) {
    wasHidden_ = false;
    if (controller_) Enter(controller_->entry);
  }
}

void Animator::OnHide() {
  visible_ = false;
  wasHidden_ = true;
  pending_.clear();
}

void Animator::SetTrigger(std::string trigger) {
  if (!controller_) return;
  if (!gameObject->activeInHierarchy()) {
    LogDebug("trigger " + Quote(trigger) + " dropped: " + Quote(gameObject->Path()) + " is hidden");
    return;
  }
  const int t = controller_->FindTrigger(trigger);
  if (t < 0) {
    LogWarn("animator of " + Quote(gameObject->Path()) + ": no transition of " + controller_->file + " takes trigger " +
            Quote(trigger));
    return;
  }
  if (std::find(pending_.begin(), pending_.end(), t) == pending_.end()) pending_.push_back(static_cast<int16_t>(t));
}

void Animator::ResetTrigger(std::string trigger) {
  if (!controller_) return;
  const int t = controller_->FindTrigger(trigger);
  pending_.erase(std::remove(pending_.begin(), pending_.end(), t), pending_.end());
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  if (!controller_) return false;
  const int t = controller_->FindTrigger(trigger);
  return t >= 0 && std::find(pending_.begin(), pending_.end(), t) != pending_.end();
}

void Animator::Play(std::string state) {
  if (!controller_) return;
  if (!gameObject->activeInHierarchy()) {
    LogDebug("Play " + Quote(state) + " dropped: " + Quote(gameObject->Path()) + " is hidden");
    return;
  }
  const int s = controller_->FindState(state);
  if (s < 0) {
    LogWarn("animator of " + Quote(gameObject->Path()) + ": " + controller_->file + " has no state " + Quote(state));
    return;
  }
  Enter(s);
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return controller_ ? controller_->states[state_].name : none;
}

float Animator::NormalizedTime() const {
  if (!controller_) return 0;
  const float len = bindings_[state_].length;
  return static_cast<float>(loops_) + (len > 0 ? time_ / len : 1.0f);
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  loops_ = 0;
  nextEvent_ = 0;
  ++epoch_;
  entered_ = true;
  for (BoundTrack& bt : bindings_[state_].tracks) bt.cursor = 0;
}

bool Animator::TakeTrigger() {
  for (size_t i = 0; i < pending_.size(); ++i) {
    for (int ti : controller_->byTrigger[pending_[i]]) {
      const AnimTransition& tr = controller_->transitions[ti];
      if (tr.from >= 0 && tr.from != state_) continue;
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      Enter(tr.to);
      return true;
    }
  }
  return false;
}

bool Animator::StillRunning(uint32_t epoch) const {
  return epoch_ == epoch && enabled && visible_ && gameObject->activeInHierarchy();
}

void Animator::Settle() {
  entered_ = false;
  const uint32_t epoch = epoch_;
  Sample(0);
  if (StillRunning(epoch)) FireUpTo(0);
}

void Animator::TraceEvent(const BoundEvent& e) const {
  std::string line = gameObject->Path() + " " + e.component->Type().name + "." + e.op->name;
  if (const int* i = std::get_if<int>(&e.arg)) line += " " + std::to_string(*i);
  else if (const float* f = std::get_if<float>(&e.arg)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %g", static_cast<double>(*f));
    line += buf;
  } else if (const std::string* str = std::get_if<std::string>(&e.arg)) line += " \"" + *str + "\"";
  Trace("anim", line);
}

bool Animator::FireUpTo(float t) {
  const uint32_t epoch = epoch_;
  const std::vector<BoundEvent>& events = bindings_[state_].events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= t) {
    const BoundEvent& e = events[nextEvent_++];
    if (TraceEnabled()) TraceEvent(e);
    e.op->call(*e.component, e.arg);
    if (!StillRunning(epoch)) return false;
  }
  return true;
}

namespace {

inline uint32_t Seek(const std::vector<float>& times, uint32_t c, float t) {
  const uint32_t n = static_cast<uint32_t>(times.size());
  if (c >= n) c = n - 1;
  while (c + 1 < n && times[c + 1] <= t) ++c;
  while (c > 0 && times[c] > t) --c;
  return c;
}

}  // namespace

void Animator::Sample(float t) {
  for (BoundTrack& bt : bindings_[state_].tracks) {
    const AnimTrack& tr = *bt.track;
    const uint32_t c = bt.cursor = Seek(tr.times, bt.cursor, t);
    switch (bt.sink) {
      case Sink::Floats:
      case Sink::Int: {
        const int dims = bt.dims;
        const float* a = &tr.numbers[static_cast<size_t>(c) * dims];
        float u = 0;
        if (tr.interp != AnimInterp::Step && c + 1 < tr.times.size() && t > tr.times[c]) {
          u = (t - tr.times[c]) / (tr.times[c + 1] - tr.times[c]);
          if (tr.interp == AnimInterp::Ease) u = u * u * (3 - 2 * u);
        }
        if (bt.sink == Sink::Int) {
          const float v = u > 0 ? a[0] + (a[1] - a[0]) * u : a[0];
          *static_cast<int*>(bt.target) = static_cast<int>(std::lround(v));
        } else if (u > 0) {
          const float* b = a + dims;
          for (int d = 0; d < dims; ++d) *bt.f[d] = a[d] + (b[d] - a[d]) * u;
        } else {
          for (int d = 0; d < dims; ++d) *bt.f[d] = a[d];
        }
        break;
      }
      case Sink::Bool: *static_cast<bool*>(bt.target) = tr.numbers[c] != 0; break;
      case Sink::Active: {
        auto* obj = static_cast<GameObject*>(bt.target);
        const bool on = tr.numbers[c] != 0;
        if (obj->activeSelf() != on) obj->SetActive(on);
        break;
      }
      case Sink::Sprite: {
        auto& s = static_cast<SpriteRef*>(bt.target)->name;
        if (s != tr.texts[c]) s = tr.texts[c];
        break;
      }
      case Sink::Text: {
        auto& s = *static_cast<std::string*>(bt.target);
        if (s != tr.texts[c]) s = tr.texts[c];
        break;
      }
    }
  }
}

void Animator::Advance(float deltaTime) {
  if (!enabled || !visible_ || !gameObject->activeInHierarchy()) return;
  if (!controller_) {
    LoadLate();
    if (!controller_) return;
  }
  TakeTrigger();
  if (entered_) {
    Settle();
    return;
  }
  const AnimState& st = controller_->states[state_];
  const float len = bindings_[state_].length;
  const int onEnd = controller_->onEnd[state_];
  const uint32_t epoch = epoch_;
  float d = deltaTime * Speed * st.speed;
  if (!(d > 0)) d = 0;  // a negative or NaN speed holds the pose
  float t = time_ + d;

  if (!st.loop || onEnd >= 0 || len <= 0) {
    const bool atEnd = t >= len;
    if (atEnd) t = len;
    time_ = t;
    Sample(t);
    if (!StillRunning(epoch) || !FireUpTo(t)) return;
    if (atEnd && onEnd >= 0) {
      Enter(controller_->transitions[onEnd].to);
      Settle();
    }
    return;
  }

  // Looping: every pass the playhead makes fires its events, up to a few
  // passes per frame (more only after a stall; those are skipped).
  constexpr uint32_t kMaxPasses = 8;
  uint32_t wraps = 0;
  while (t >= len && wraps < kMaxPasses) {
    t -= len;
    ++wraps;
  }
  if (t >= len) t = std::fmod(t, len);
  time_ = t;
  loops_ += wraps;
  Sample(t);
  if (!StillRunning(epoch)) return;
  for (uint32_t w = 0; w < wraps; ++w) {
    if (!FireUpTo(len)) return;
    nextEvent_ = 0;
  }
  FireUpTo(t);
}

VZ_REGISTER(Animator)

// ---- the system -------------------------------------------------------------

void AnimateStep(Scene& scene, float deltaTime) {
  // A copy: events may show, hide or create objects while animators run.
  static std::vector<Animator*> animators;
  const TypeInfo* type = &Animator::StaticType();
  animators.clear();
  for (Component* c : scene.ActiveComponents())
    if (&c->Type() == type) animators.push_back(static_cast<Animator*>(c));
  for (Animator* a : animators) a->Advance(deltaTime);
}

}  // namespace vz
