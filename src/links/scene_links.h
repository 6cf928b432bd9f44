#pragma once
// The scene change that screens of every subsystem lead on through; see
// link.h for how a link is provided and found.
#include <string>

#include "links/link.h"

namespace vz {

class SceneChangeLink {
 public:
  static constexpr const char* kLinkName = "SceneChangeLink";
  static constexpr const char* kProvider = "SceneMove";
  virtual void Goto(std::string sceneName) = 0;
  virtual void Restart() = 0;
  class StandIn;

 protected:
  ~SceneChangeLink() = default;
};

class SceneChangeLink::StandIn final : public SceneChangeLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void Goto(std::string) override { Missing("SceneChangeLink.Goto"); }
  void Restart() override { Missing("SceneChangeLink.Restart"); }
};

}  // namespace vz
