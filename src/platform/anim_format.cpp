/*
 * Turns clip and controller JSON files into AnimClip and AnimController objects, or into messages
 * that say where each fault lies. LoadAnimClip and LoadAnimController both pass through
 * LoadCached, which finds the file, reads the JSON and hands it to ParseClip or ParseController. A
 * controller fetches the clips it names through LoadAnimClip, so these share the clip cache. The
 * parsers append to a common error list and judge success by whether it grew, so one load can
 * report several faults, and a file with a fault yields null rather than a half-filled object.
 */
#include "platform/anim_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <unordered_map>

#include "platform/json_doc.h"
#include "platform/resources.h"

namespace vz {

namespace {

// The field codecs ask for a context that can look up objects. The field kinds a track accepts
// hold no object references, so this one answers null.
struct NoObjects : FieldContext {
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Used for times in messages; %g drops trailing zeros, so 1.50 reads as 1.5.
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
  // The caller must have checked that j is an object, since key() throws on other kinds. An
  // unknown key is only recorded, so parsing goes on and later faults are reported as well.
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
  if (!ParseJsonText(*text, out, error)) {
    error = file + ": " + error;
    return false;
  }
  // The parsers look up keys straight away, so a file holding a list or a bare value is turned
  // down here.
  if (!out.is_object()) {
    error = file + ": expected a JSON object at the top";
    return false;
  }
  return true;
}

// Every value is checked for its kind before it is read, so this only
// answers a fault the checks above missed: the file is refused, never the
// game ended.
std::string UnreadableValue(const std::string& file, const json::exception& e) {
  return file + ": a value cannot be read: " + e.what();
}

struct PropName {
  const char* name;
  AnimProp prop;
};
// Names must match exactly. Plain position and scale take a list per key, while the other entries
// take one number, or a flag for active.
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
  // The type must match exactly: an enum or a wider integer fits none of the cases and is refused
  // as not animatable.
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
  // Values are laid end to end: a key adds dims floats to numbers, or one entry to texts. Two keys
  // [1, 2] and [3, 4] with dims 2 give 1, 2, 3, 4, so key k starts at k * dims. A value of another
  // size would shift the keys after it.
  switch (tr.value) {
    case AnimValue::Floats: {
      // Position and scale have no C++ field to fix their size, so they are checked against the
      // size ParseTrack took from the first key instead of going through a codec.
      const bool transformVector = tr.prop == AnimProp::Position || tr.prop == AnimProp::Scale;
      if (transformVector) {
        if (!v.is_array() || v.size() != static_cast<size_t>(tr.dims) ||
            !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
          err = tr.dims == 2 ? "expected [x, y] like the first key" : "expected [x, y, z] like the first key";
          return false;
        }
        // A failure part way leaves some components in numbers. That does no harm, because
        // ParseClip drops a track that reported an error.
        for (const auto& e : v) {
          float f = 0;
          if (!DecodeContentFloat(e, f, err)) return false;
          tr.numbers.push_back(f);
        }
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
      // Flags and integers share the float list with real numbers; tr.value tells a reader how to
      // take them.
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

// Stops at the first fault in the track, apart from unknown keys, which are recorded without
// stopping. It returns nothing: ParseClip sees from the growth of errs that the track must not be
// kept.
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
  // Equal means both or neither was given. Either half of the component pair counts, so a lone
  // "field" passes here and gets the more exact message about the missing half below.
  if (hasProp == hasComp) {
    errs.push_back(at + " (" + who + "): give either \"property\" or \"component\" and \"field\"");
    return;
  }
  if (hasProp) {
    const json& p = j["property"];
    const std::string name = p.is_string() ? p.get<std::string>() : std::string();
    auto it = std::find_if(std::begin(kProps), std::end(kProps), [&](const PropName& n) { return name == n.name; });
    if (it == std::end(kProps)) {
      errs.push_back(at + " (" + who + "): property: unknown property " + (p.is_string() ? Quote(name) : ShowJson(p)) +
                     " (expected position, position.x|y|z, rotation, scale, scale.x|y|z or active)");
      return;
    }
    tr.prop = it->prop;
    tr.value = tr.prop == AnimProp::Active ? AnimValue::Bool : AnimValue::Floats;
    // Provisional for position and scale, whose size is taken from the first key further down.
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
    // Component types must be registered before a clip naming them is loaded. A failed load is
    // cached, so a clip asked for too early stays refused until ClearAnimCache.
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
    // Sets both the value kind and the number of floats per key from the field's type: a Color
    // field gives Floats with 4, a Vec2 field Floats with 2.
    if (!FieldValueKind(*tr.field, tr.value, tr.dims)) {
      errs.push_back(where + ": " + tr.label + ": field: " + cname + "." + fname +
                     " cannot be animated (not a number, integer, flag, colour, vector, sprite or text)");
      return;
    }
  }
  at = where + ": " + tr.label;

  // Flags, sprites and texts have no value between two keys, so they step from one to the next.
  // Integers do blend: an integer track without "interp" is linear.
  const bool stepOnly = tr.value != AnimValue::Floats && tr.value != AnimValue::Int;
  tr.interp = stepOnly ? AnimInterp::Step : AnimInterp::Linear;
  if (j.contains("interp")) {
    const json& i = j["interp"];
    // Something other than a text becomes an empty string, which matches no mode and so ends in
    // the error below.
    const std::string s = i.is_string() ? i.get<std::string>() : std::string();
    if (s == "step") tr.interp = AnimInterp::Step;
    else if (s == "linear") tr.interp = AnimInterp::Linear;
    else if (s == "ease") tr.interp = AnimInterp::Ease;
    else {
      errs.push_back(at + ": interp: expected \"step\", \"linear\" or \"ease\", not " + ShowJson(i));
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
  // The first key settles whether the track has two or three components. If key 0 is [0, [1, 2]],
  // dims becomes 2 and a later [x, y, z] is refused.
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
    float t = 0;
    std::string terr;
    // Tested on the double, before narrowing: a tiny negative such as -1e-60 would become zero as
    // a float and slip past.
    if (!(key[0].get<double>() >= 0)) {
      errs.push_back(kat + ": time: expected a time of 0 or more seconds");
      return;
    }
    if (!DecodeContentFloat(key[0], t, terr)) {
      errs.push_back(kat + ": time: " + terr);
      return;
    }
    // Equal times are allowed, which lets a value jump at one moment. Times 0, 1, 1 pass, while 0,
    // 1, 0.5 fail at key 2. ParseClip relies on this order when it takes the last key as the
    // latest.
    if (!tr.times.empty() && t < tr.times.back()) {
      errs.push_back(kat + ": time: " + ShowJson(key[0]) + " comes before the previous key's time");
      return;
    }
    std::string err;
    if (!DecodeKeyValue(key[1], tr, err)) {
      errs.push_back(kat + ": value: " + err);
      return;
    }
    // Added only once the value has been decoded, so times and values keep the same number of
    // keys.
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
  // The label carries the event's place in the file, so messages still point to the right entry
  // after ParseClip has sorted the events.
  ev.label = "event " + std::to_string(index) + (opName.empty() ? "" : " (" + opName + ")");
  const std::string lat = where + ": " + ev.label;
  CheckKeys(j, {"time", "op", "arg"}, lat, errs);
  if (opName.empty()) {
    errs.push_back(lat + ": op: expected the name of an operation");
    return;
  }
  // Only the name is kept. Whether some component offers the operation is not checked here, so a
  // misspelt one loads without an error.
  ev.op = opName;
  std::string terr;
  if (!j.contains("time") || !j["time"].is_number() || !(j["time"].get<double>() >= 0)) {
    errs.push_back(lat + ": time: expected a time of 0 or more seconds");
    return;
  }
  if (!DecodeContentFloat(j["time"], ev.time, terr)) {
    errs.push_back(lat + ": time: " + terr);
    return;
  }
  if (j.contains("arg")) {
    const json& a = j["arg"];
    // The order of the tests sets the argument's type: 3 becomes an integer and 3.0 a float. The
    // range is tested before the integer is read, since converting 3000000000 to int would quietly
    // give another number. Without "arg" the event keeps its default.
    if (a.is_number_integer() && !FitsInt(a)) errs.push_back(lat + ": arg: " + ShowJson(a) + " is beyond an integer's range");
    else if (a.is_number_integer()) ev.arg = a.get<int>();
    else if (float f = 0; a.is_number() && !a.is_number_integer()) {
      std::string aerr;
      if (DecodeContentFloat(a, f, aerr)) ev.arg = f;
      else errs.push_back(lat + ": arg: " + aerr);
    }
    else if (a.is_string()) ev.arg = a.get<std::string>();
    else errs.push_back(lat + ": arg: expected an integer, a number or a text");
  }
}

// A clip, from its own file or inline in a controller. `where` leads every
// error ("file" or "file: state \"Run\" (inline clip)").
bool ParseClip(const json& j, const std::string& where, AnimClip& clip, std::vector<std::string>& errs) {
  // In a controller the list may already hold faults of earlier states, so the clip is judged by
  // the growth of errs, not by its being empty.
  const size_t before = errs.size();
  if (!j.is_object()) {
    errs.push_back(where + ": expected a clip object");
    return false;
  }
  CheckKeys(j, {"length", "tracks", "events"}, where, errs);
  bool hasLength = false;
  if (j.contains("length")) {
    const json& l = j["length"];
    float len = 0;
    std::string lerr;
    if (!l.is_number() || !(l.get<double>() >= 0)) {
      errs.push_back(where + ": length: expected a length of 0 or more seconds");
    } else if (!DecodeContentFloat(l, len, lerr)) {
      errs.push_back(where + ": length: " + lerr);
    } else {
      clip.length = len;
      hasLength = true;
    }
  }
  if (j.contains("tracks")) {
    const json& ts = j["tracks"];
    if (!ts.is_array()) {
      errs.push_back(where + ": tracks: expected a list");
    } else {
      // A faulty track does not stop the loop, so faults in several tracks come out in one load.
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
  // A malformed "length" also ends here, so it is never replaced by the computed length below.
  if (errs.size() != before) return false;

  float last = 0;
  // back() is valid because ParseTrack accepts no track without keys, and it is the latest time
  // because keys cannot go backwards.
  for (const auto& tr : clip.tracks) last = std::max(last, tr.times.back());
  for (const auto& ev : clip.events) last = std::max(last, ev.time);
  if (!hasLength) {
    // Without a given length the clip ends at its last key or event: keys up to 0.5 and an event
    // at 0.8 give 0.8. With neither it is 0.
    clip.length = last;
  } else {
    // A given length may exceed the last key, which leaves a pause at the end, but a key or event
    // after it is an error. Checking the last key covers the earlier ones.
    for (const auto& tr : clip.tracks)
      if (tr.times.back() > clip.length)
        errs.push_back(where + ": " + tr.label + ": key " + std::to_string(tr.times.size() - 1) + ": time " +
                       Num(tr.times.back()) + " is past the clip's length " + Num(clip.length));
    for (const auto& ev : clip.events)
      if (ev.time > clip.length)
        errs.push_back(where + ": " + ev.label + ": time " + Num(ev.time) + " is past the clip's length " +
                       Num(clip.length));
  }
  // Stable, so events at the same time keep the order they have in the file.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return errs.size() == before;
}

// The outcome of one load. A null value with its message is kept in the same way as a success.
template <class T>
struct Cached {
  std::shared_ptr<const T> value;
  std::string error;
};

// A static inside a function is built on first use, so the cache is ready even if a load happens
// during static initialisation.
std::unordered_map<std::string, Cached<AnimClip>>& ClipCache() {
  static std::unordered_map<std::string, Cached<AnimClip>> c;
  return c;
}
std::unordered_map<std::string, Cached<AnimController>>& ControllerCache() {
  static std::unordered_map<std::string, Cached<AnimController>> c;
  return c;
}

// States are read first because entry and transitions are stored as indices into them. Faults are
// gathered throughout, and the controller is returned only if there were none.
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
      // Leaving the state out shifts the indices after it, which does not matter since the
      // recorded error already rules the controller out.
      continue;
    }
    AnimState st;
    st.name = s["name"].get<std::string>();
    const std::string at = file + ": state " + Quote(st.name);
    CheckKeys(s, {"name", "clip", "loop", "speed"}, at, errs);
    // Runs before this state is added, so it looks at the earlier ones only. FindState returns the
    // first match, so a second state of the same name could not be reached by name.
    if (ctl->FindState(st.name) >= 0) errs.push_back(at + ": name: a second state of that name");
    if (s.contains("loop")) {
      if (s["loop"].is_boolean()) st.loop = s["loop"].get<bool>();
      else errs.push_back(at + ": loop: expected true or false");
    }
    if (s.contains("speed")) {
      float speed = 0;
      std::string serr;
      if (!s["speed"].is_number() || !(s["speed"].get<double>() >= 0)) errs.push_back(at + ": speed: expected a speed of 0 or more");
      else if (!DecodeContentFloat(s["speed"], speed, serr)) errs.push_back(at + ": speed: " + serr);
      else st.speed = speed;
    }
    // An empty clip stands in rather than null, so in a controller that is returned each state has
    // a clip to read.
    if (!s.contains("clip") || s["clip"].is_null()) {
      st.clip = std::make_shared<AnimClip>();  // a state that holds the pose
      st.clipName = "none";
    } else if (s["clip"].is_string()) {
      st.clipName = s["clip"].get<std::string>();
      std::string err;
      // Uses the clip cache, so states and controllers naming the same file share one clip. Its
      // pointer keeps the clip alive after the cache is cleared.
      st.clip = LoadAnimClip(st.clipName, err);
      if (!st.clip) errs.push_back(at + ": clip " + Quote(st.clipName) + ": " + err);
    } else if (s["clip"].is_object()) {
      st.clipName = "inline";
      // An inline clip is not cached. It belongs to its state and carries the controller's file
      // name.
      auto clip = std::make_shared<AnimClip>();
      clip->file = file;
      if (ParseClip(s["clip"], at + " (inline clip)", *clip, errs)) st.clip = std::move(clip);
    } else {
      errs.push_back(at + ": clip: expected the path of a clip file or an inline clip object");
    }
    // A named state is kept even with faults, so transitions to it do not add misleading "no
    // state" errors.
    ctl->states.push_back(std::move(st));
  }

  if (j.contains("entry")) {
    const json& e = j["entry"];
    ctl->entry = e.is_string() ? ctl->FindState(e.get<std::string>()) : -1;
    if (ctl->entry < 0) {
      errs.push_back(file + ": entry: no state " + ShowJson(e));
      ctl->entry = 0;
    }
  }

  // One slot per state, holding the index of its end-of-clip transition or -1 for none. It is
  // sized here because the states are now complete and the slots are filled below by state index.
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
        // The assignment inside the test keeps to at -1 unless the earlier checks pass.
        if (!t.contains("to") || !t["to"].is_string() || (to = ctl->FindState(t["to"].get<std::string>())) < 0)
          errs.push_back(at + ": to: no state " + (t.contains("to") ? ShowJson(t["to"]) : std::string("given")));
        std::vector<int> from;
        bool any = false;
        // A single name is wrapped in a list so one loop serves both forms: "Run" becomes ["Run"].
        // A missing "from" becomes [null], which the loop reports as not given.
        const json f = t.contains("from") ? t["from"] : json();
        const json froms = f.is_array() ? f : json::array({f});
        for (const json& name : froms) {
          if (name.is_string() && name.get<std::string>() == "*") {
            any = true;
          } else if (int s = name.is_string() ? ctl->FindState(name.get<std::string>()) : -1; s >= 0) {
            from.push_back(s);
          } else {
            errs.push_back(at + ": from: no state " + (name.is_null() ? std::string("given (\"*\" is any state)") : ShowJson(name)));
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
        // Both or neither is refused. A trigger together with "on_end": false is accepted, since
        // onEnd is then false.
        if (hasTrigger == onEnd) errs.push_back(at + ": give either \"trigger\" or \"on_end\": true");
        // End-of-clip transitions are stored per state, and "*" is stored as state -1, which has
        // no slot in onEnd.
        if (onEnd && any) errs.push_back(at + ": from: an end-of-clip transition needs the states it leaves, not \"*\"");
        if (errs.size() != n) continue;

        int trig = -1;
        // Triggers are numbered in order of first use. byTrigger grows together with triggers, so
        // a trigger's number is a valid index into both.
        if (hasTrigger) {
          trig = ctl->FindTrigger(trigger);
          if (trig < 0) {
            trig = static_cast<int>(ctl->triggers.size());
            ctl->triggers.push_back(trigger);
            ctl->byTrigger.emplace_back();
          }
        }
        // Makes one transition for each state left: from ["Idle", "Run"] gives two with the same
        // target. A triggered one is listed under its trigger in file order; an end-of-clip one
        // takes its state's single slot, and a second claim on that slot is an error.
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
        // -1 marks a transition that leaves from whichever state is current.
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

// Both kinds of file load the same way: found under the content root, parsed once, and the
// outcome (value or message) kept, so a broken file reports the same error every time it is asked
// for without being read again.
template <class T, class Parse>
std::shared_ptr<const T> LoadCached(const std::string& path, const std::string& extension, const std::string& kind,
                                    std::unordered_map<std::string, Cached<T>>& cache, std::string& error,
                                    Parse parse) {
  // The file that was found is the cache key. A missing file is not cached, so it can be found by
  // a later call once it exists.
  const std::string file = FindContentFile(path, {extension});
  if (file.empty()) {
    error = "no " + kind + " file " + ContentRoot() + "/" + path + extension;
    return nullptr;
  }
  // Sets error on a hit as well, so a message left in the caller's string by an earlier load is
  // overwritten.
  if (auto it = cache.find(file); it != cache.end()) {
    error = it->second.error;
    return it->second.value;
  }
  Cached<T> entry;
  // No cache entry or iterator is held during the parse, so a controller may load its clips
  // meanwhile. An exception from reading a value becomes an ordinary error and is cached like the
  // rest.
  json j;
  if (ParseJson(file, j, entry.error)) {
    try {
      entry.value = parse(j, file, entry.error);
    } catch (const json::exception& e) {
      entry.error = UnreadableValue(file, e);
    }
  }
  error = entry.error;
  // Copied before the entry is moved into the cache, because the move leaves the entry's own
  // pointer null.
  auto value = entry.value;
  cache.emplace(file, std::move(entry));
  return value;
}

}  // namespace

int AnimController::FindState(std::string_view name) const {
  // The first match wins and -1 means none; callers test for a negative result before using it as
  // an index.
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
  return LoadCached<AnimClip>(path, ".clip.json", "clip", ClipCache(), error,
                              [](const json& j, const std::string& file, std::string& err) {
                                auto clip = std::make_shared<AnimClip>();
                                clip->file = file;
                                std::vector<std::string> errs;
                                // Spelled out as a pointer to const because both returns must have
                                // the same type for the lambda's return type to be deduced.
                                if (ParseClip(j, file, *clip, errs)) return std::shared_ptr<const AnimClip>(clip);
                                err = Join(errs);
                                return std::shared_ptr<const AnimClip>();
                              });
}

std::shared_ptr<const AnimController> LoadAnimController(const std::string& path, std::string& error) {
  return LoadCached<AnimController>(path, ".anim.json", "controller", ControllerCache(), error, ParseController);
}

// Forgets failures as well as successes, so the next load reads the files again. Clips and
// controllers still in use live on through their shared pointers, so the order of the two calls
// does not matter.
void ClearAnimCache() {
  ClipCache().clear();
  ControllerCache().clear();
}

}  // namespace vz
