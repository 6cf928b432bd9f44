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
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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

struct FieldInfo {
  std::string name;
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

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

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
  enum class Need { Required, Optional };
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
  TypeInfo& info_;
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
