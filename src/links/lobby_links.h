#pragma once
// The lobby controller as its windows (roster, shop, settings, the stage
// list) use it; see link.h for how a link is provided and found. The roster
// can also be opened outside the lobby, where no one provides this link:
// its in-game operations never call it.
#include <string>

#include "links/link.h"

namespace vz {

class LobbyLink {
 public:
  static constexpr const char* kLinkName = "LobbyLink";
  static constexpr const char* kProvider = "MainLobby2";
  // IsPopUp: a roster or shop window is open.
  virtual bool IsPopUp() const = 0;
  virtual void SetIsPopUp(bool on) = 0;
  // IsBonusTime: a shop advert's reward is under way (no settings meanwhile).
  virtual void SetIsBonusTime(bool on) = 0;
  // OpenMissionListGUI: 1 while the stage list is the lobby's view.
  virtual int OpenMissionListGUI() const = 0;
  virtual void SetOpenMissionListGUI(int value) = 0;
  virtual bool IsMissionListPopUp() const = 0;
  virtual void ThemeCheck() = 0;
  virtual void OffBlackHoleEffect() = 0;
  virtual void MNCountTexting() = 0;
  virtual void GotoTheme(int stageNo) = 0;
  virtual void GotoBoss() = 0;
  virtual void GotoTutorial() = 0;
  class StandIn;

 protected:
  ~LobbyLink() = default;
};

class LobbyLink::StandIn final : public LobbyLink, LinkStandIn {
 public:
  using LinkStandIn::LinkStandIn;
  bool IsPopUp() const override { return false; }
  void SetIsPopUp(bool) override { Missing("LobbyLink.SetIsPopUp"); }
  void SetIsBonusTime(bool) override { Missing("LobbyLink.SetIsBonusTime"); }
  int OpenMissionListGUI() const override { return 0; }
  void SetOpenMissionListGUI(int) override { Missing("LobbyLink.SetOpenMissionListGUI"); }
  bool IsMissionListPopUp() const override { return false; }
  void ThemeCheck() override { Missing("LobbyLink.ThemeCheck"); }
  void OffBlackHoleEffect() override { Missing("LobbyLink.OffBlackHoleEffect"); }
  void MNCountTexting() override { Missing("LobbyLink.MNCountTexting"); }
  void GotoTheme(int) override { Missing("LobbyLink.GotoTheme"); }
  void GotoBoss() override { Missing("LobbyLink.GotoBoss"); }
  void GotoTutorial() override { Missing("LobbyLink.GotoTutorial"); }
};

}  // namespace vz
