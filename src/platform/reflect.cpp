/*
 * Turns JSON values into typed fields and back, and keeps the registry where types, their fields
 * and their ops are looked up by name. A Decode returns true with the value stored, or false with
 * a message in `err` and the field left as it was, so a caller can report the fault and keep the
 * old value. Compound values are built in a local and copied out once whole. References are
 * checked while decoding: sprites and sounds against the asset catalogue, objects through the
 * context, and components through their object.
 */
#include "platform/reflect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/object.h"

namespace vz {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 2.5 shows as "2.5" and 1000000 as
// "1e+06"; the longest result fits the buffer easily.
std::string ShowNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// The unsigned case has to come first: read as int64_t, 18446744073709551615 would wrap to -1 and
// pass the range test. A number stored as floating point, such as 3.0, is refused even when it is
// whole.
bool FitsInt(const json& j) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(hi);
  return j.is_number_integer() && j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
}

bool JsonList(const json& j, size_t& size) {
  if (!j.is_array()) return false;
  size = j.size();
  return true;
}
// Does no bounds check: `i` must be below the size that JsonList gave.
const json& JsonListAt(const json& j, size_t i) { return j[i]; }
void JsonNewList(json& out) { out = json::array(); }
// Appends a null for the caller to fill through the returned reference. Fill it before appending
// again, since a growing array may move its entries.
json& JsonListAppend(json& list) {
  list.push_back(nullptr);
  return list.back();
}

bool FieldCodec<bool>::Decode(const json& j, bool& out, FieldContext&, std::string& err) {
  if (j.is_boolean()) { out = j.get<bool>(); return true; }
  // Content may write a flag as 0 or 1; 2 and 1.0 are refused.
  if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) { out = j.get<int64_t>() != 0; return true; }
  err = "expected true or false";
  return false;
}
void FieldCodec<bool>::Encode(const bool& v, json& out) { out = v; }

bool FieldCodec<int>::Decode(const json& j, int& out, FieldContext&, std::string& err) {
  if (FitsInt(j)) { out = j.get<int>(); return true; }
  // Tells a whole number out of range (3000000000) from a value of the wrong kind (2.5 or a text).
  err = j.is_number_integer() ? "expected an integer from -2147483648 to 2147483647" : "expected an integer";
  return false;
}
void FieldCodec<int>::Encode(const int& v, json& out) { out = v; }

bool FieldCodec<float>::Decode(const json& j, float& out, FieldContext&, std::string& err) {
  return DecodeContentFloat(j, out, err);
}
// JSON holds the float widened to a double, so 0.1f is written as about 0.100000001490116;
// decoding narrows it back to the same float.
void FieldCodec<float>::Encode(const float& v, json& out) { out = v; }

bool FieldCodec<std::string>::Decode(const json& j, std::string& out, FieldContext&, std::string& err) {
  if (j.is_string()) { out = j.get<std::string>(); return true; }
  err = "expected a text";
  return false;
}
void FieldCodec<std::string>::Encode(const std::string& v, json& out) { out = v; }

bool DecodeContentFloat(const json& j, float& out, std::string& err) {
  if (!j.is_number()) {
    err = "expected a number";
    return false;
  }
  const double v = j.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused too. The test is
  // on the double, before narrowing, because a value such as 1e300 has no float to become.
  if (!(std::fabs(v) <= kMaxContentFloat)) {
    err = ShowNumber(v) + " is too large: numbers here are at most " + ShowNumber(kMaxContentFloat) + " either way";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

namespace {

// Each entry of a list of numbers; `err` names the entry that fails.
bool Floats(const json& j, std::initializer_list<float*> outs, std::string& err) {
  // Entries before the failing one have already been stored by then, which is why callers pass the
  // members of a local.
  size_t i = 0;
  for (float* o : outs) {
    if (i >= j.size()) return true;  // optional trailing entries keep their value
    std::string e;
    if (!DecodeContentFloat(j[i], *o, e)) {
      err = "entry " + std::to_string(i) + ": " + e;
      return false;
    }
    ++i;
  }
  return true;
}

// True for an empty list, so callers test the size first. An entry of the wrong kind thus gets the
// message about the expected shape, while a number that is too large gets Floats' message with its
// index.
bool AllNumbers(const json& j) {
  return std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); });
}

}  // namespace

bool FieldCodec<Vec2>::Decode(const json& j, Vec2& out, FieldContext&, std::string& err) {
  if (j.is_array() && j.size() == 2 && AllNumbers(j)) {
    Vec2 v;
    if (!Floats(j, {&v.x, &v.y}, err)) return false;
    out = v;
    return true;
  }
  err = "expected [x, y]";
  return false;
}
void FieldCodec<Vec2>::Encode(const Vec2& v, json& out) { out = json::array({v.x, v.y}); }

bool FieldCodec<Vec3>::Decode(const json& j, Vec3& out, FieldContext&, std::string& err) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3) && AllNumbers(j)) {
    // With two entries Floats stops before z, so [1, 2] gives (1, 2, 0).
    Vec3 v{0, 0, 0};
    if (!Floats(j, {&v.x, &v.y, &v.z}, err)) return false;
    out = v;
    return true;
  }
  err = "expected [x, y, z]";
  return false;
}
void FieldCodec<Vec3>::Encode(const Vec3& v, json& out) { out = json::array({v.x, v.y, v.z}); }

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseHexColor(std::string_view s, Color& out) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  float ch[4] = {1, 1, 1, 1};
  // Seven characters make three pairs and nine make four; without the fourth, alpha stays 1. For
  // "#ff8000" the pairs are 255, 128 and 0, giving 1, about 0.502 and 0.
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool FieldCodec<Color>::Decode(const json& j, Color& out, FieldContext&, std::string& err) {
  // A text that does not parse falls through to the array test, fails there as well and gets the
  // message listing all the accepted forms.
  if (j.is_string() && ParseHexColor(j.get<std::string>(), out)) return true;
  if (j.is_array() && (j.size() == 3 || j.size() == 4) && AllNumbers(j)) {
    Color c{0, 0, 0, 1};
    if (!Floats(j, {&c.r, &c.g, &c.b, &c.a}, err)) return false;
    out = c;
    return true;
  }
  err = "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1";
  return false;
}
void FieldCodec<Color>::Encode(const Color& v, json& out) { out = json::array({v.r, v.g, v.b, v.a}); }

bool FieldCodec<SpriteRef>::Decode(const json& j, SpriteRef& out, FieldContext&, std::string& err) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  if (!j.is_string()) {
    err = "expected a sprite name";
    return false;
  }
  std::string name = j.get<std::string>();
  // An empty name skips the lookup, so a field can be left without a sprite.
  if (!name.empty() && !AssetCatalog::Get().HasSprite(name)) {
    err = "no sprite \"" + name + "\" under content/art";
    return false;
  }
  out.name = std::move(name);
  return true;
}
void FieldCodec<SpriteRef>::Encode(const SpriteRef& v, json& out) { out = v.name; }

bool FieldCodec<ClipRef>::Decode(const json& j, ClipRef& out, FieldContext&, std::string& err) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  if (!j.is_string()) {
    err = "expected a sound name";
    return false;
  }
  std::string name = j.get<std::string>();
  if (!name.empty() && !AssetCatalog::Get().HasSound(name)) {
    err = "no sound \"" + name + "\" under content/audio";
    return false;
  }
  out.name = std::move(name);
  return true;
}
void FieldCodec<ClipRef>::Encode(const ClipRef& v, json& out) { out = v.name; }

// Null is a valid "no object", whereas a path that resolves to nothing is an error. An empty path
// gets no special treatment and goes to the resolver like any other.
bool DecodeObjectPath(const json& j, GameObject*& out, FieldContext& ctx, std::string& err) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) {
    err = "expected an object path";
    return false;
  }
  const std::string path = j.get<std::string>();
  GameObject* o = ctx.ResolveObject(path);
  if (!o) {
    err = "no object at path \"" + path + "\"";
    return false;
  }
  out = o;
  return true;
}

bool FieldCodec<GameObject*>::Decode(const json& j, GameObject*& out, FieldContext& ctx, std::string& err) {
  return DecodeObjectPath(j, out, ctx, err);
}
void FieldCodec<GameObject*>::Encode(GameObject* const& v, json& out) {
  if (v) out = ObjectPathOf(v);
  else out = nullptr;
}

bool DecodeComponentRef(const json& j, Component*& out, FieldContext& ctx, std::string& err, const char* typeName,
                        Component* (*cast)(Component*)) {
  GameObject* obj = nullptr;
  if (!DecodeObjectPath(j, obj, ctx, err)) return false;
  if (!obj) {
    out = nullptr;
    return true;
  }
  Component* c = FindComponentByType(obj, cast);
  if (!c) {
    // Reading `j` as a string cannot throw here: a non-null `obj` can only have come from a text
    // path.
    err = "object \"" + j.get<std::string>() + "\" has no " + typeName;
    return false;
  }
  out = c;
  return true;
}

// `obj` must not be null. When several components satisfy `cast`, the first in the object's order
// wins; the object still owns what is returned.
Component* FindComponentByType(GameObject* obj, const std::function<Component*(Component*)>& cast) {
  for (auto& c : obj->components())
    if (Component* r = cast(c.get())) return r;
  return nullptr;
}

std::string ObjectPathOf(const GameObject* obj) { return obj ? obj->Path() : std::string(); }

std::string field_view::ShowRuleNumber(double v) { return ShowNumber(v); }

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// Built on first call, so types that register themselves during static initialisation find it
// ready whatever order the source files start in.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

// Each type is allocated on its own, so this reference and the pointers from Find and All stay
// good as the list grows. Names are not compared here; Find returns the earliest entry with a
// given name.
TypeInfo& TypeRegistry::Add(std::string name) {
  types_.push_back(std::make_unique<TypeInfo>());
  types_.back()->name = std::move(name);
  return *types_.back();
}

// Only the first component whose type has the op receives it. True means that one was found and
// called, not that the op achieved anything.
bool CallOp(GameObject& obj, std::string_view op, const OpArg& arg) {
  for (auto& c : obj.components()) {
    if (const OpInfo* info = c->Type().FindOp(op)) {
      info->call(*c, arg);
      // Returning straight after the call means the loop never resumes over a component list that
      // the op may have changed.
      return true;
    }
  }
  return false;
}

}  // namespace vz
