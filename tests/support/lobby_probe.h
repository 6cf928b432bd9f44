#pragma once
// A tiny provider of the lobby link, for tests of the lobby's windows
// without the lobby: it records what it was told. Its type is not
// registered, so no scene file can create one.
#include <string>
#include <vector>

#include "links/lobby_links.h"
#include "probe_type.h"
#include "platform/object.h"

namespace vz {

class LobbyProbe : public Component, public LobbyLink {
 public:
  bool isPopUp = false;
  int openMissionList = 0;
  std::vector<std::string> calls;  // every operation that changes something, in order

  bool IsPopUp() const override { return isPopUp; }
  void SetIsPopUp(bool on) override {
    isPopUp = on;
    calls.push_back(on ? "SetIsPopUp(true)" : "SetIsPopUp(false)");
  }
  void SetIsBonusTime(bool) override { calls.push_back("SetIsBonusTime"); }
  int OpenMissionListGUI() const override { return openMissionList; }
  void SetOpenMissionListGUI(int v) override { openMissionList = v; }
  bool IsMissionListPopUp() const override { return false; }
  void ThemeCheck() override { calls.push_back("ThemeCheck"); }
  void OffBlackHoleEffect() override { calls.push_back("OffBlackHoleEffect"); }
  void MNCountTexting() override { calls.push_back("MNCountTexting"); }
  void GotoTheme(int) override { calls.push_back("GotoTheme"); }
  void GotoBoss() override { calls.push_back("GotoBoss"); }
  void GotoTutorial() override { calls.push_back("GotoTutorial"); }

  const TypeInfo& Type() const override { return ProbeType<LobbyProbe, LobbyLink>("LobbyProbe"); }
};

}  // namespace vz
