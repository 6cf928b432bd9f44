#pragma once
// The links of the play scene: what the stage flow, the hero and the world
// call on each other. See link.h for how a link is provided and found.
#include <array>
#include <string>
#include <vector>

#include "links/link.h"
#include "platform/math.h"

namespace vz {

class GameObject;

// The row of recycled area maps and the choice of the next pattern.
class AreaMaps {
 public:
  static constexpr const char* kLinkName = "AreaMaps";
  static constexpr const char* kProvider = "MapController";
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
  // Where the stopped pattern of area `areaNo` stands against its nearest
  // lined-up moment: -1 before it (a swipe too early), 1 after it (too
  // late), 0 when no moment is near enough to tell.
  virtual int SlashTiming(int areaNo) const = 0;
  // What the enemies of area `areaNo` draw now (figures, shadows, marks),
  // one world quad per picture: what a stamp over the screens keeps clear of.
  virtual std::vector<std::array<Vec2, 4>> EnemyQuads(int areaNo) const = 0;
  class StandIn;

 protected:
  ~AreaMaps() = default;
};

// The stage flow's flags and calls as the rest of the play scene uses them.
// The flags themselves are GM2's fields; this is who may read or write
// which from outside the stage.
class StageFlowLink {
 public:
  static constexpr const char* kLinkName = "StageFlowLink";
  static constexpr const char* kProvider = "GM2";
  // Read by the world.
  virtual bool GameStarted() const = 0;   // IsGameStart
  virtual bool MapsStopped() const = 0;   // IsMapStop: enemies count slash contacts
  virtual bool SlowMotion() const = 0;    // IsSlow
  // IsMorunDie, consumed by the screens of the area just left: true once.
  virtual bool TakeMorunDie() = 0;
  virtual void ShowPatternNo(int patternNo) = 0;  // PatternNo, for the debug label
  // Written by the missions.
  virtual void MarkMuhan() = 0;    // IsMuhan = true
  virtual void MarkCleared() = 0;  // IsCleared = true
  // The gold counter's redraw, asked for by coins and by gold paid.
  virtual void MnCounting() = 0;
  // The continue advert was watched to the end (Adviewed = false).
  virtual void AdvertWatched() = 0;
  // NoPopUP, set by the result screen: the back key opens no exit pop-up.
  virtual void SetNoPopUP(bool on) = 0;
  class StandIn;

 protected:
  ~StageFlowLink() = default;
};

// The hero as the world sees him.
class HeroLink {
 public:
  static constexpr const char* kLinkName = "HeroLink";
  static constexpr const char* kProvider = "Hero2";
  virtual int CurrentArea() const = 0;   // AreaNo
  virtual int Judgement() const = 0;     // JudgeNo of the last slash check
  virtual bool Attacking() const = 0;    // IsAttack: running into the enemies
  virtual int VarkoEffect() const = 0;   // VarkoEffectNo
  // IsVorazAvivo / IsVarkoFail, consumed by the area map they concern.
  virtual bool TakeVorazAvivo() = 0;
  virtual bool TakeVarkoFail() = 0;
  virtual void AreaAdd() = 0;
  virtual void MorunTouch(const GameObject& enemy) = 0;
  // The stage's counts the experience panel pays for: PerfectGet (perfect
  // slashes) and VorazAvivoGet (super slashes).
  virtual int PerfectSlashes() const = 0;
  virtual int SuperSlashes() const = 0;
  class StandIn;

 protected:
  ~HeroLink() = default;
};

// The back-key handler's exit pop-up.
class ExitPopUpLink {
 public:
  static constexpr const char* kLinkName = "ExitPopUpLink";
  static constexpr const char* kProvider = "BackBtn";
  virtual void ExitPopUp() = 0;
  class StandIn;

 protected:
  ~ExitPopUpLink() = default;
};

// The stage camera's zoom for the super slash.
class StageCameraLink {
 public:
  static constexpr const char* kLinkName = "StageCameraLink";
  static constexpr const char* kProvider = "CameraFollow";
  virtual void PerfectVarkoCamera() = 0;
  class StandIn;

 protected:
  ~StageCameraLink() = default;
};

// The gold counter on the stage flow's object.
class CoinCounterLink {
 public:
  static constexpr const char* kLinkName = "CoinCounterLink";
  static constexpr const char* kProvider = "MnCountGUI";
  virtual void MnCounting() = 0;
  class StandIn;

 protected:
  ~CoinCounterLink() = default;
};

// The hero sprite's per-ninja artwork.
class HeroArtLink {
 public:
  static constexpr const char* kLinkName = "HeroArtLink";
  static constexpr const char* kProvider = "HeroSpriteChange";
  virtual void HeroSpriteChanging(int heroNo) = 0;
  class StandIn;

 protected:
  ~HeroArtLink() = default;
};

// ---- stand-ins: trace once a scene, do nothing ----

class AreaMaps::StandIn final : public AreaMaps, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void MapPostion(int) override { Missing("AreaMaps.MapPostion"); }
  void FrameOn() override { Missing("AreaMaps.FrameOn"); }
  void FrameOff() override { Missing("AreaMaps.FrameOff"); }
  void AniDefaut(int) override { Missing("AreaMaps.AniDefaut"); }
  void HeroPosSelect() override { Missing("AreaMaps.HeroPosSelect"); }
  void MapChoose(int) override { Missing("AreaMaps.MapChoose"); }
  void AniStart(int) override { Missing("AreaMaps.AniStart"); }
  void MapPosDefault() override { Missing("AreaMaps.MapPosDefault"); }
  void MapDefault(int) override { Missing("AreaMaps.MapDefault"); }
  void SuperVarkoPose(int) override { Missing("AreaMaps.SuperVarkoPose"); }
  std::vector<std::array<Vec2, 4>> EnemyQuads(int) const override { return {}; }
  int SlashTiming(int) const override { return 0; }
};

class StageFlowLink::StandIn final : public StageFlowLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  bool GameStarted() const override { return false; }
  bool MapsStopped() const override { return false; }
  bool SlowMotion() const override { return false; }
  bool TakeMorunDie() override { return false; }
  void ShowPatternNo(int) override {}
  void MarkMuhan() override { Missing("StageFlowLink.MarkMuhan"); }
  void MarkCleared() override { Missing("StageFlowLink.MarkCleared"); }
  void MnCounting() override { Missing("StageFlowLink.MnCounting"); }
  void AdvertWatched() override { Missing("StageFlowLink.AdvertWatched"); }
  void SetNoPopUP(bool) override { Missing("StageFlowLink.SetNoPopUP"); }
};

class HeroLink::StandIn final : public HeroLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  int CurrentArea() const override { return 0; }
  int Judgement() const override { return 0; }
  bool Attacking() const override { return false; }
  int VarkoEffect() const override { return 0; }
  bool TakeVorazAvivo() override { return false; }
  bool TakeVarkoFail() override { return false; }
  void AreaAdd() override { Missing("HeroLink.AreaAdd"); }
  void MorunTouch(const GameObject&) override { Missing("HeroLink.MorunTouch"); }
  int PerfectSlashes() const override { return 0; }
  int SuperSlashes() const override { return 0; }
};

class ExitPopUpLink::StandIn final : public ExitPopUpLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void ExitPopUp() override { Missing("ExitPopUpLink.ExitPopUp"); }
};

class StageCameraLink::StandIn final : public StageCameraLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void PerfectVarkoCamera() override { Missing("StageCameraLink.PerfectVarkoCamera"); }
};

class CoinCounterLink::StandIn final : public CoinCounterLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void MnCounting() override { Missing("CoinCounterLink.MnCounting"); }
};

class HeroArtLink::StandIn final : public HeroArtLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  void HeroSpriteChanging(int) override { Missing("HeroArtLink.HeroSpriteChanging"); }
};

}  // namespace vz
