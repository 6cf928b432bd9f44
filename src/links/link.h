#pragma once
// One way across subsystems. A subsystem calls another only through an
// interface in this folder (a link), which a component of the other
// subsystem provides and the caller says it needs:
//
//   class MapController : public Component, public AreaMaps {   // world/
//     static void Describe(TypeBuilder<MapController>& t) { t.Provides<AreaMaps>(); ... }
//   };
//   class GM2 : public Component {                                // stage/
//     static void Describe(TypeBuilder<GM2>& t) { t.Needs<AreaMaps>(); ... }
//     void Slash() { Link<AreaMaps>(scene()).FrameOff(); }
//   };
//
// A provider is registered under its links when its object is created, so a
// call is one hash lookup, never a search of the tree. `--check-content`
// reports every scene in which a component needs a link that no component
// of that scene provides. A call that finds no provider (a trimmed test
// scene, an optional need) goes to the link's stand-in, which traces
// "link-missing Link.Op" once a scene and answers as if nothing were there:
// no advert is ready, no flag is set, nothing moves.
//
// Every link names the component that provides it in the game (kProvider,
// for messages) and its stand-in (StandIn). The profile and the design
// tables (src/profile/) are not links: they are the shared types every
// subsystem includes, reached as single instances (Scene::Single).
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace vz {

// The base of the stand-ins: traces a call once a scene.
class LinkStandIn {
 public:
  explicit LinkStandIn(Scene& scene) : scene_(&scene) {}

 protected:
  void Missing(std::string_view linkDotOp) const;

 private:
  Scene* scene_;
};

template <class I>
I& Link(Scene& scene) {
  if (I* p = scene.Provider<I>()) return *p;
  return scene.StandIn<I, typename I::StandIn>();
}

}  // namespace vz
