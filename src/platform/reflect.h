#pragma once
// What scene files and animation events may touch on a component: its fields
// (set by name from the scene) and its bound operations (called by name from
// buttons and animation timelines). Each component says so once, next to its
// class:
//
//   class GM2 : public Component {
//     VZ_COMPONENT(GM2)
//    public:
//     bool IsGameStart = false;
//     GameObject* GameStartGUI = nullptr;
//     void TutorialClose();
//     void Tutorial(int no);
//     static void Describe(TypeBuilder<GM2>& t) {
//       t.Field("IsGameStart", &GM2::IsGameStart).Field("GameStartGUI", &GM2::GameStartGUI);
//       t.Op("TutorialClose", &GM2::TutorialClose).Op("Tutorial", &GM2::Tutorial);
//     }
//   };
//   VZ_REGISTER(GM2)   // in the .cpp
//
// Describe also says what the scene must give the component, and the
// loader checks it before OnLoaded: `.Required()`, `.Length(n)`,
// `.Range(lo, hi)`, `.Above(lo)` and `.Carries<C>()` on the field just
// added; `t.Single()` for the one component of its kind in a scene and
// `t.NeedsSingle<S>()` for one that relies on it (see TypeBuilder).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/assets.h"
#include "platform/math.h"

namespace vz {

class Component;
class GameObject;
// Only declared here: every component header comes through this one, and the
// whole library is over a hundred thousand lines in each file that includes
// it. The codecs below take and fill values by reference and are defined out
// of line (reflect.cpp); a file that reads or builds json itself includes
// <nlohmann/json.hpp> (or platform/json_doc.h).
using json = nlohmann::json;

// Where a field's value is being read, for resolving object paths and for
// error messages that name the file, the object and the field.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Resolves an object path as scene files write it; nullptr when absent.
  virtual GameObject* ResolveObject(std::string_view path) = 0;
};

// An operation's optional argument, as a timeline event or a button gives it.
using OpArg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, String };

// An integer that an int holds: json keeps 64 bits, and a wider value would
// silently wrap on the way into an int field.
bool FitsInt(const json& j);

// Largest magnitude of a number read into a float. Content numbers are the
// sizes, positions, times and speeds of a phone game; a billion is past all
// of them, and a product of four such still fits a float (3.4e38), where a
// collider size of 1e38 times its scale became infinite.
inline constexpr double kMaxContentFloat = 1e9;

// A number for a float: finite and within kMaxContentFloat; false with `err`.
bool DecodeContentFloat(const json& j, float& out, std::string& err);

// Decodes json into a field value (false with `err` set on a bad value) and
// encodes a value into `out`.
template <class T, class Enable = void>
struct FieldCodec;

// The value types a scene file can write, each decoded and encoded once, in
// reflect.cpp.
#define VZ_FIELD_CODEC(T)                                                          \
  template <>                                                                     \
  struct FieldCodec<T> {                                                          \
    static bool Decode(const json& j, T& out, FieldContext& ctx, std::string& err); \
    static void Encode(T const& v, json& out);                                    \
  };
VZ_FIELD_CODEC(bool)
VZ_FIELD_CODEC(int)
VZ_FIELD_CODEC(float)
VZ_FIELD_CODEC(std::string)
VZ_FIELD_CODEC(Vec2)
VZ_FIELD_CODEC(Vec3)
VZ_FIELD_CODEC(Color)  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
VZ_FIELD_CODEC(SpriteRef)
VZ_FIELD_CODEC(ClipRef)
VZ_FIELD_CODEC(GameObject*)  // the object's path; null for none
#undef VZ_FIELD_CODEC

// What the list and component-reference codecs below need of a json value,
// so that they can be templates here without the library's definition.
bool JsonList(const json& j, size_t& size);  // false when `j` is not a list
const json& JsonListAt(const json& j, size_t i);
void JsonNewList(json& out);        // `out` becomes an empty list
json& JsonListAppend(json& list);   // appends a null entry and returns it

bool DecodeObjectPath(const json& j, GameObject*& out, FieldContext& ctx, std::string& err);
Component* FindComponentByType(GameObject* obj, const std::function<Component*(Component*)>& cast);
std::string ObjectPathOf(const GameObject* obj);
// A component reference's path, resolved to the first component of its
// object that `cast` accepts; `typeName` names the wanted type in `err`.
bool DecodeComponentRef(const json& j, Component*& out, FieldContext& ctx, std::string& err, const char* typeName,
                        Component* (*cast)(Component*));

// A reference to a component: the path of its object; the object must carry
// a component of that type.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Decode(const json& j, T*& out, FieldContext& ctx, std::string& err) {
    Component* c = nullptr;
    if (!DecodeComponentRef(j, c, ctx, err, T::StaticTypeName(),
                            [](Component* any) -> Component* { return dynamic_cast<T*>(any); }))
      return false;
    out = static_cast<T*>(c);
    return true;
  }
  static void Encode(T* const& v, json& out);  // in object.h, where a component's object is known
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Decode(const json& j, std::vector<T>& out, FieldContext& ctx, std::string& err) {
    size_t n = 0;
    if (!JsonList(j, n)) { err = "expected a list"; return false; }
    std::vector<T> values(n);
    for (size_t i = 0; i < n; ++i) {
      if (!FieldCodec<T>::Decode(JsonListAt(j, i), values[i], ctx, err)) {
        err = "entry " + std::to_string(i) + ": " + err;
        return false;
      }
    }
    out = std::move(values);
    return true;
  }
  static void Encode(const std::vector<T>& v, json& out) {
    JsonNewList(out);
    for (const auto& e : v) FieldCodec<T>::Encode(e, JsonListAppend(out));
  }
};

// A rule a scene's value of a field must keep, declared in Describe next to
// the field (TypeBuilder::Required, Range, Above, Length, Carries) and
// checked by the scene loader once every field is set. `check` answers ""
// when the value keeps the rule, else what is wrong, in the one wording all
// declared checks share ("required, names nothing").
struct FieldRule {
  std::string what;  // the rule itself, for messages and listings
  std::function<std::string(const Component&)> check;
};

struct FieldInfo {
  std::string name;
  std::vector<FieldRule> rules;
  std::function<bool(Component&, const json&, FieldContext&, std::string&)> set;
  std::function<void(const Component&, json& out)> get;
  // Direct access for code that writes a field every frame (animation
  // tracks): the field's address in a component and its C++ type.
  std::function<void*(Component&)> addr;
  const std::type_info* type = nullptr;
  template <class V>
  V* As(Component& c) const {
    return type && *type == typeid(V) ? static_cast<V*>(addr(c)) : nullptr;
  }
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

// A link (src/links/): an interface one subsystem calls on another. A type
// provides it (its components register under it when created) or needs it
// (the content check wants a provider in every scene that holds the type).
struct LinkInfo {
  std::type_index type;
  std::string name;      // the interface's name, for messages
  std::string provider;  // the component that provides it in the game
  bool optional = false;  // a scene may lack a provider
  void* (*cast)(Component&) = nullptr;  // provides: the component as the interface
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<LinkInfo> provides;
  std::vector<LinkInfo> needs;
  // Created and started with its scene even on a hidden object (see
  // TypeBuilder::StartsWithScene).
  bool startsWithScene = false;
  // The one component of its kind in its scene (TypeBuilder::Single).
  bool single = false;
  // Single instances of other types the type relies on
  // (TypeBuilder::NeedsSingle).
  struct SingleNeed {
    std::type_index type;
    std::string name;
    bool optional = false;
  };
  std::vector<SingleNeed> needsSingle;
  const FieldInfo* FindField(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;
  TypeInfo& Add(std::string name);

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

// How the declared rules see a field's value, by its C++ type: whether it
// names nothing, how many entries a list holds, its numbers, the objects it
// names. A rule a type cannot answer is refused when the type is described.
namespace field_view {
template <class V>
struct Of {
  static constexpr bool nullable = false, list = false, number = false, objects = false;
};
template <class V>
struct Nullable {
  static constexpr bool nullable = true, list = false, number = false, objects = false;
};
template <>
struct Of<std::string> : Nullable<std::string> {
  static bool Unset(const std::string& v) { return v.empty(); }
};
template <>
struct Of<SpriteRef> : Nullable<SpriteRef> {
  static bool Unset(const SpriteRef& v) { return !v; }
};
template <>
struct Of<ClipRef> : Nullable<ClipRef> {
  static bool Unset(const ClipRef& v) { return !v; }
};
template <class P>
struct Of<P*> : Nullable<P*> {
  static bool Unset(P* v) { return v == nullptr; }
};
template <>
struct Of<GameObject*> {
  static constexpr bool nullable = true, list = false, number = false, objects = true;
  static bool Unset(GameObject* v) { return v == nullptr; }
};
template <>
struct Of<int> {
  static constexpr bool nullable = false, list = false, number = true, objects = false;
};
template <>
struct Of<float> : Of<int> {};

// Each entry of `v` that the rule finds at fault, or "".
template <class V, class F>
std::string EachEntry(const V& v, F&& entryFault) {
  return entryFault(v);
}
template <class E, class F>
std::string EachEntry(const std::vector<E>& v, F&& entryFault) {
  for (size_t i = 0; i < v.size(); ++i)
    if (std::string f = entryFault(v[i]); !f.empty()) return "entry " + std::to_string(i) + " " + f;
  return {};
}
template <class V>
struct Entry {
  using type = V;
  static constexpr bool isList = false;
};
template <class E>
struct Entry<std::vector<E>> {
  using type = E;
  static constexpr bool isList = true;
};

std::string ShowRuleNumber(double v);
}  // namespace field_view

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  // Whether a scene must hold what a type calls (Needs, NeedsSingle).
  enum class Need { Required, Optional };

  template <class V>
  TypeBuilder& Field(std::string name, V T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.set = [member](Component& c, const json& j, FieldContext& ctx, std::string& err) {
      return FieldCodec<V>::Decode(j, static_cast<T&>(c).*member, ctx, err);
    };
    f.get = [member](const Component& c, json& out) { FieldCodec<V>::Encode(static_cast<const T&>(c).*member, out); };
    f.addr = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    f.type = &typeid(V);
    info_.fields.push_back(std::move(f));
    last_ = MakeRules<V>(member);
    return *this;
  }

  // Rules on the field just added, checked once the scene has set every
  // field: a component whose fields break one is a content error and never
  // sees OnLoaded, so what a rule checked reaches the component as given.
  //
  // Names something: a reference, sprite, clip or text that is set; a list
  // that holds at least one entry, every entry of which names something.
  TypeBuilder& Required() { return AddRule("required", last_.required); }
  // A number (or every number of a list) from `lo` to `hi`, both included.
  TypeBuilder& Range(double lo, double hi) {
    Demand(last_.range, "Range");
    return AddRule("from " + field_view::ShowRuleNumber(lo) + " to " + field_view::ShowRuleNumber(hi),
                   [range = last_.range, lo, hi](const Component& c) { return range(c, lo, hi, false); });
  }
  // A number (or every number of a list) greater than `lo`.
  TypeBuilder& Above(double lo) {
    Demand(last_.range, "Above");
    return AddRule("above " + field_view::ShowRuleNumber(lo),
                   [range = last_.range, lo](const Component& c) { return range(c, lo, 0, true); });
  }
  // A list of exactly `n` entries.
  TypeBuilder& Length(size_t n) {
    Demand(last_.length, "Length");
    return AddRule(std::to_string(n) + " entries", [length = last_.length, n](const Component& c) -> std::string {
      const size_t has = length(c);
      if (has == n) return {};
      return "must list " + std::to_string(n) + (n == 1 ? " entry" : " entries") + ", lists " + std::to_string(has);
    });
  }
  // Each object the field names carries a component `C`.
  template <class C>
  TypeBuilder& Carries() {
    Demand(last_.objects, "Carries");
    const std::string cname = C::StaticTypeName();
    return AddRule("carries " + cname, [objects = last_.objects, cname](const Component& c) {
      return objects(c, [](Component* k) -> Component* { return dynamic_cast<C*>(k); }, cname);
    });
  }

  // The type is the one of its kind in its scene: the engine registers its
  // component as the scene's single instance (Scene::Single) when it is
  // created, and the loader refuses a scene that holds two.
  TypeBuilder& Single() {
    info_.single = true;
    return *this;
  }
  // The type relies on the single instance of `S` (see Single): the loader
  // refuses a scene that holds this type but no `S`, so that
  // Scene::Single<S>() answers; unless the need is optional, when the
  // caller must do without.
  template <class S>
  TypeBuilder& NeedsSingle(Need need = Need::Required) {
    info_.needsSingle.push_back({std::type_index(typeid(S)), S::StaticTypeName(), need == Need::Optional});
    return *this;
  }

  TypeBuilder& Op(std::string name, void (T::*fn)()) {
    info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(int)) {
    info_.ops.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) {
                           (static_cast<T&>(c).*fn)(ArgAsInt(a));
                         }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(float)) {
    info_.ops.push_back({std::move(name), ArgKind::Float, [fn](Component& c, const OpArg& a) {
                           (static_cast<T&>(c).*fn)(ArgAsFloat(a));
                         }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(std::string)) {
    info_.ops.push_back({std::move(name), ArgKind::String, [fn](Component& c, const OpArg& a) {
                           (static_cast<T&>(c).*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
                         }});
    return *this;
  }

  // The type's components answer calls through interface `I` (see
  // src/links/link.h).
  template <class I>
  TypeBuilder& Provides() {
    static_assert(std::is_base_of_v<I, T>, "a provider implements its link");
    info_.provides.push_back({std::type_index(typeid(I)), I::kLinkName, I::kProvider, false,
                              [](Component& c) -> void* { return static_cast<I*>(&static_cast<T&>(c)); }});
    return *this;
  }
  // The type calls through interface `I`: a scene holding it needs a
  // provider, unless the need is optional (a call without one is traced).
  template <class I>
  TypeBuilder& Needs(Need need = Need::Required) {
    info_.needs.push_back({std::type_index(typeid(I)), I::kLinkName, I::kProvider, need == Need::Optional, nullptr});
    return *this;
  }

  // The type's components are created and started when their scene
  // starts, even on an object that starts hidden; shown and hidden with
  // their object as any other. For a pop-up whose stored choices must hold
  // from the scene's first frame, before anyone opens it.
  TypeBuilder& StartsWithScene() {
    info_.startsWithScene = true;
    return *this;
  }

  static int ArgAsInt(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
  }
  static float ArgAsFloat(const OpArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
  }

 private:
  using Check = std::function<std::string(const Component&)>;
  using CastFn = Component* (*)(Component*);
  // What the declared rules can ask of the field last added; empty where
  // its type cannot answer.
  struct LastField {
    Check required;
    std::function<std::string(const Component&, double, double, bool)> range;
    std::function<size_t(const Component&)> length;
    std::function<std::string(const Component&, CastFn, const std::string&)> objects;
  };

  template <class V>
  static LastField MakeRules(V T::*member) {
    using E = typename field_view::Entry<V>::type;
    using View = field_view::Of<E>;
    constexpr bool isList = field_view::Entry<V>::isList;
    LastField r;
    if constexpr (View::nullable || isList) {
      r.required = [member](const Component& c) -> std::string {
        const V& v = static_cast<const T&>(c).*member;
        if constexpr (isList) {
          if (v.empty()) return "required, names nothing";
          if constexpr (View::nullable)
            for (size_t i = 0; i < v.size(); ++i)
              if (View::Unset(v[i])) return "required, entry " + std::to_string(i) + " names nothing";
          return {};
        } else {
          return View::Unset(v) ? "required, names nothing" : std::string();
        }
      };
    }
    if constexpr (View::number) {
      r.range = [member](const Component& c, double lo, double hi, bool above) {
        return field_view::EachEntry(static_cast<const T&>(c).*member, [&](const E& e) -> std::string {
          const double x = static_cast<double>(e);
          if (above ? x > lo : (x >= lo && x <= hi)) return {};
          return (above ? "must be above " + field_view::ShowRuleNumber(lo)
                        : "must be from " + field_view::ShowRuleNumber(lo) + " to " + field_view::ShowRuleNumber(hi)) +
                 ", is " + field_view::ShowRuleNumber(x);
        });
      };
    }
    if constexpr (isList) {
      r.length = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
    }
    if constexpr (View::objects) {
      r.objects = [member](const Component& c, CastFn cast, const std::string& cname) {
        return field_view::EachEntry(static_cast<const T&>(c).*member, [&](GameObject* o) -> std::string {
          if (!o || FindComponentByType(o, cast)) return {};
          return "must name an object carrying " + cname + ", \"" + ObjectPathOf(o) + "\" carries none";
        });
      };
    }
    return r;
  }

  template <class F>
  void Demand(const F& view, const char* rule) {
    if (!view) RuleMisfit(rule);
  }
  [[noreturn]] void RuleMisfit(const char* rule) const {
    throw std::logic_error(info_.name + "." + (info_.fields.empty() ? std::string("?") : info_.fields.back().name) +
                           ": " + rule + " does not apply to a field of this type");
  }
  TypeBuilder& AddRule(std::string what, Check check) {
    if (!check || info_.fields.empty()) RuleMisfit(what.c_str());
    info_.fields.back().rules.push_back({std::move(what), std::move(check)});
    return *this;
  }

  TypeInfo& info_;
  LastField last_;
};

template <class T>
const TypeInfo& RegisterType(const char* name) {
  TypeInfo& info = TypeRegistry::Get().Add(name);
  info.make = [] { return std::unique_ptr<Component>(new T()); };
  TypeBuilder<T> b(info);
  T::Describe(b);
  return info;
}

// Calls a bound operation by name on the first component of `obj` that has
// it. False when no component of the object binds that name.
bool CallOp(GameObject& obj, std::string_view op, const OpArg& arg);

}  // namespace vz

#define VZ_COMPONENT(T)                                                          \
 public:                                                                         \
  static const ::vz::TypeInfo& StaticType();                                     \
  static const char* StaticTypeName() { return #T; }                             \
  const ::vz::TypeInfo& Type() const override { return StaticType(); }           \
                                                                                 \
 private:

#define VZ_REGISTER(T)                                                           \
  const ::vz::TypeInfo& T::StaticType() {                                        \
    static const ::vz::TypeInfo& info = ::vz::RegisterType<T>(#T);               \
    return info;                                                                 \
  }                                                                              \
  namespace {                                                                    \
  [[maybe_unused]] const bool vz_registered_##T = (T::StaticType(), true);       \
  }
