#pragma once
// --check-layout: every scene, pop-up and end screen of the game, brought
// on screen the way a player brings it (the scene, the save, a few scripted
// presses or the bot), judged by the layout check (app/layout_check.h) at
// three screen shapes. Each view runs as a run of its own of this same
// program, with --check-layout-at, in a save folder of its own.
#include <string>
#include <vector>

#include "app/options.h"

namespace vz {

struct LayoutView {
  std::string name;
  std::string scene;
  std::vector<std::string> args;    // further options (--set, --ads, --autoplay, ...)
  std::vector<std::string> script;  // "at SECONDS COMMAND ..." lines; none: no script
  double at = 3;                    // the moment judged
  std::string expect;               // a --trace line's text the run must have printed by then
};

struct LayoutShape {
  int w = 1920, h = 1080;
  std::string safeArea;  // --safe-area's value; empty: none
};

const std::vector<LayoutView>& LayoutViews();
const std::vector<LayoutShape>& LayoutShapes();

// Runs every view (those whose name or scene is `opt.scene`, when given)
// at every shape, prints each finding as "VIEW WxH: ...", and returns 0
// when there is none, 1 otherwise. `self` is how this program was started.
int CheckLayout(const std::string& self, const Options& opt);

}  // namespace vz
