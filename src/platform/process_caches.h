#pragma once
// Everything the process keeps past one scene, in one list, with one reset.
// None of it belongs to an engine: a second one (the pattern checker builds
// a private engine while a bot plays) shares all of it.
//
// - the type registry (reflect.h): every component type, filled by
//   self-registration before main. It describes code, not content, and is
//   never forgotten.
// - the content root, below: where content is read from (--content).
// - what is read from the content root and kept: the asset catalogue
//   (assets.h), animation controllers and clips (animator.h), the design
//   tables (profile/design_tables.h) and the pattern windows the bots play
//   by (app/pattern_check.h).
// - report-once flags (ReportOnce): a fault met every frame is logged the
//   first time only.
//
// UseContent is the reset: it moves the content root and forgets all of it
// but the type registry. The platform's own caches it forgets by name; the
// caches of the folders above join the reset where they are made, so it
// reaches what the platform cannot name. Tests that point the content root
// at a fixture of their own, or rewrite a file under it, call UseContent
// and nothing else.
#include <string>
#include <string_view>

namespace vz {

const std::string& ContentRoot();

// Moves the content root to `root` (the same root re-reads it) and forgets
// every cache of content and every report-once flag.
void UseContent(std::string root);

// `forget` runs on every UseContent from now on. For a cache kept in a
// function-local static, joined in the static's own initialisation:
//   static Cache c;
//   [[maybe_unused]] static const bool joined = JoinContentReset([] { c.clear(); });
bool JoinContentReset(void (*forget)());

// True the first time `key` is asked for since the last UseContent: the
// caller logs its fault then. Keys are free text; prefix them with the
// reporter's name.
bool ReportOnce(std::string_view key);

}  // namespace vz
