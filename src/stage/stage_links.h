#pragma once
// The stage's calls into components that other parts of the game provide:
// the area maps, the continue offer's advert bridge, the back key, the
// stage camera, the coin counter and the hero's artwork. Each is an
// interface that the providing component implements; the stage finds it
// among the loaded scene's components. When no provider is in the scene the
// call is traced ("call MapController.FrameOff") so a run shows what was
// asked, and nothing answers in its place: with no advert bridge, no advert
// is ready.
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/scene.h"

namespace vz {

// The row of recycled area maps and the choice of the next pattern.
class AreaMaps {
 public:
  virtual void MapPostion(int areaNo) = 0;
  virtual void FrameOn() = 0;
  virtual void FrameOff() = 0;
  virtual void AniDefaut(int areaNo) = 0;
  virtual void HeroPosSelect() = 0;
  virtual void MapChoose(int areaNo) = 0;
  virtual void AniStart(int areaNo) = 0;
  virtual void MapPosDefault() = 0;
  virtual void MapDefault(int areaNo) = 0;
  // The map of area `areaNo` takes the super slash's pose.
  virtual void SuperVarkoPose(int areaNo) = 0;

 protected:
  ~AreaMaps() = default;
};

// The rewarded-advert bridge.
class AdvertLink {
 public:
  virtual void ShowRewardedAd(int no) = 0;
  // True once an advert of the placement has been ready in this scene.
  virtual bool VideoADSReady() const = 0;

 protected:
  ~AdvertLink() = default;
};

// The back-key handler's exit pop-up.
class ExitPopUpLink {
 public:
  virtual void ExitPopUp() = 0;

 protected:
  ~ExitPopUpLink() = default;
};

// The stage camera's zoom for the super slash.
class StageCameraLink {
 public:
  virtual void PerfectVarkoCamera() = 0;

 protected:
  ~StageCameraLink() = default;
};

// The gold counter on the stage flow's object.
class CoinCounterLink {
 public:
  virtual void MnCounting() = 0;

 protected:
  ~CoinCounterLink() = default;
};

// The hero sprite's per-ninja artwork.
class HeroArtLink {
 public:
  virtual void HeroSpriteChanging(int heroNo) = 0;

 protected:
  ~HeroArtLink() = default;
};

// The first component of the scene (in tree order, hidden objects included)
// that implements `I`, or nullptr.
template <class I>
I* FindLink(const Scene& scene) {
  I* found = nullptr;
  scene.ForEachObject([&](GameObject* o) {
    if (found) return;
    for (auto& c : o->components())
      if (auto* i = dynamic_cast<I*>(c.get())) {
        found = i;
        return;
      }
  });
  return found;
}

// The component on `obj` that implements `I`, or nullptr.
template <class I>
I* LinkOn(GameObject* obj) {
  if (!obj) return nullptr;
  for (auto& c : obj->components())
    if (auto* i = dynamic_cast<I*>(c.get())) return i;
  return nullptr;
}

// "call Provider.Operation" under --trace, for a call with no provider.
void TraceMissingCall(std::string_view providerDotOp);

// Fires an animation trigger on the object's animator; an object without
// one is a scene fault, logged once per object and trigger.
void FireTrigger(GameObject* obj, std::string_view trigger);

// Shows or hides an object that may be missing from a trimmed scene.
inline void Show(GameObject* obj, bool on) {
  if (obj && !obj->destroyed()) obj->SetActive(on);
}

}  // namespace vz
