// The lobby's part in the scenes that show a lobby window alone
// (SettingsFixture): the windows' buttons that call "Lobby" find this. It
// opens and closes the settings pop-up as the lobby does for its own part
// (the time scale back to 1 on closing); the theme map and the stage list,
// which the lobby also restores, are not here.
#include "platform/engine.h"
#include "platform/object_ops.h"

namespace vz {

class PopUpFixtureLobby : public Component {
  VZ_COMPONENT(PopUpFixtureLobby)
 public:
  GameObject* SettingGUI = nullptr;

  static void Describe(TypeBuilder<PopUpFixtureLobby>& t) {
    t.Field("SettingGUI", &PopUpFixtureLobby::SettingGUI);
    t.Op("OpenSettingGUI", &PopUpFixtureLobby::OpenSettingGUI).Op("CloseSettingGUI", &PopUpFixtureLobby::CloseSettingGUI);
  }
  bool OnLoaded(std::string& error) override {
    if (!SettingGUI) error = "SettingGUI: no object given";
    return error.empty();
  }

  void OpenSettingGUI() { Show(SettingGUI, true); }
  void CloseSettingGUI() {
    engine().time.timeScale = 1;
    Show(SettingGUI, false);
  }
};
VZ_REGISTER(PopUpFixtureLobby)

}  // namespace vz
