#pragma once
// An effect under the camera, laid out for the reference view, that must
// cover whatever the screen shows (the leaves that fall over the whole view
// after a super slash): its object grows, about the camera's centre, by as
// much more than the reference view the screen shows along its longer
// side. On the reference screen, or zoomed in, it keeps its authored scale.
#include <string>

#include "platform/math.h"
#include "platform/object.h"

namespace vz {

class ViewCover : public Component {
  VZ_COMPONENT(ViewCover)
 public:
  GameObject* View = nullptr;  // the camera the effect stays with

  // How much an effect laid out for the `reference` view grows to cover
  // `shown`: never below 1.
  static float Growth(Vec2 reference, Vec2 shown);

  void OnCreate() override;
  void OnLateUpdate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<ViewCover>& t);

 private:
  Vec3 authored_{1, 1, 1};
};

}  // namespace vz
