#pragma once
// The player's ninja: the hero's clock, the slash check after a swipe and
// its judgement, the fever toward the super slash, the move to the next
// area, and the hero's failures (a missed slash, a deadly object, the clock
// running out) with the one continue an advert buys.
#include <string>
#include <utility>
#include <vector>

#include "links/stage_links.h"
#include "links/stage_codes.h"
#include "platform/object.h"
#include "platform/seq.h"
#include "profile/design_tables.h"

namespace vz {

class GM2;
class VarkoDataCheck;

class Hero2 : public Component, public HeroLink {
  VZ_COMPONENT(Hero2)
 public:
  int HeroNo = 0;
  const NinjaTable* NinjaData = nullptr;
  float LimitTime = 0;
  float speed = 0;
  int AreaNo = 0;
  int MorunCount = 0;
  int PerfectCount = 0;
  int JudgeNo = kJudgeMiss;  // links/stage_codes.h
  bool IsMorun = false;
  bool IsVarkoFail = false;
  bool IsPerfect = false;
  bool IsAttack = false;
  bool IsDie = false;
  int FeverCount = 0;
  bool _IsSuperVarkoOn = false;
  bool IsVorazAvivo = false;
  int VarkoEffectNo = 0;
  int PerfectGet = 0;
  int VorazAvivoGet = 0;
  int FirstAttack = 0;
  int _firstVarko = 0;
  Vec3 DefaultPosiotion{};
  float _x = 0;
  float _y = 0;
  // The ninja record's super-slash effect number, copied at start-up.
  int perfectvarkoNo = 0;

  // The hero's sprite, with its animator, box trigger and physics body. The
  // hero's contacts arrive on the object carrying this component, so the
  // sprite's trigger sits on the hero's own object (HeroSprite may name it).
  GameObject* HeroSprite = nullptr;
  GameObject* MorunCheck = nullptr;
  GameObject* HeroVarkoEffect = nullptr;
  GameObject* HeroVarkoEffectPos = nullptr;
  GameObject* FeverKi = nullptr;
  GameObject* FallingLeafes = nullptr;
  GameObject* MainCamera = nullptr;
  GameObject* CoutinueFogGUI = nullptr;

  // The x the dash ends at and hands over to the next area.
  static constexpr float kDashEndX = 3.29f;
  // Enemies in an area: the most one check can count.
  static constexpr int kAreaEnemies = 5;

  const NinjaRow* GetData(int id) const;
  Seq MorunCheckDelay();
  void PerfectCheck();
  void VarkoEffectChoose(int no);
  void AreaAdd() override;
  void AreaClear();
  void TimeOut();
  void Continue();
  void MorunChecking();
  void VarkoAreaCheck();
  // An enemy's trigger met the slash-check object while the screens are
  // stopped. Each enemy counts once per check, and never more than an
  // area's five, so a check can only end in one of the two judgements.
  void MorunTouch(const GameObject& enemy) override;
  int PerfectSlashes() const override { return PerfectGet; }
  int SuperSlashes() const override { return VorazAvivoGet; }

  // ---- the hero as the world sees him ----
  int CurrentArea() const override { return AreaNo; }
  int Judgement() const override { return JudgeNo; }
  bool Attacking() const override { return IsAttack; }
  int VarkoEffect() const override { return VarkoEffectNo; }
  bool TakeVorazAvivo() override { return std::exchange(IsVorazAvivo, false); }
  bool TakeVarkoFail() override { return std::exchange(IsVarkoFail, false); }

  Seq Varko1Delay(int no);
  Seq AttackDelay();
  Seq ContinueSelectDelay();
  Seq ContinueDelay();

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnContactBegin(GameObject& other) override;

  static void Describe(TypeBuilder<Hero2>& t);

 private:
  bool _varkoArtAsked = false;  // the slash effect's art was asked to load
  Seq StartUp();
  Seq NextAreaAfterFrame();
  GM2* gm() const;
  VarkoDataCheck* profile() const;
  void SetHeroBodyOn(bool on);
  std::vector<const GameObject*> counted_;  // enemies of the running check
};

}  // namespace vz
