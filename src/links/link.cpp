/*
 * Traces each distinct "Link.Op" name once a scene, so repeated calls stay quiet.
 */
#include "links/link.h"

#include "platform/trace.h"

namespace vz {

void LinkStandIn::Missing(std::string_view linkDotOp) const {
  if (scene_->FirstTime(std::string("link-missing ") + std::string(linkDotOp))) Trace("link-missing", linkDotOp);
}

}  // namespace vz
