#pragma once
// The old-television look as the menus switch it. The look itself belongs
// to the platform: a camera with ScreenEffect set is drawn into the
// effect's own target (half the screen in each direction, rounded down,
// when the effect sets no size of its own) and processed onto the screen.
// The adapters sit on a camera's object and are what the title, the
// opening and the settings turn on and off:
//
//   SetScreenEffect(MainCamera, ReadKey(store, keys::CrtOnCheckOn) == 1);
//
// An adapter carries the camera's effect from the moment its object is
// created, before the first frame is drawn; switching it off draws the
// camera normally again. StandaloneCRTEffect is on the main cameras of the
// title, the opening and the lobby. CRTEffect may sit on any other camera;
// no code switches it.
#include "platform/object.h"

namespace vz {

class Camera;

class StandaloneCRTEffect : public Component {
  VZ_COMPONENT(StandaloneCRTEffect)
 public:
  void OnCreate() override;
  bool OnLoaded(std::string& error) override;
  void SetOn(bool on);
  bool On() const { return enabled; }

  static void Describe(TypeBuilder<StandaloneCRTEffect>& t);

 private:
  Camera* camera_ = nullptr;
};

class CRTEffect : public Component {
  VZ_COMPONENT(CRTEffect)
 public:
  void OnCreate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<CRTEffect>& t);

 private:
  Camera* camera_ = nullptr;
};

// Switches the effect of the camera object's StandaloneCRTEffect. A null
// object, or one without the adapter, is a scene fault: it is logged once
// and nothing is drawn differently.
void SetScreenEffect(GameObject* camera, bool on);

}  // namespace vz
