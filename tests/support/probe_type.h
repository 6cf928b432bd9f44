#pragma once
// The type of a test's tiny link provider: named, providing `Links`, and
// never registered, so no scene file can create one.
#include "platform/reflect.h"

namespace vz {

template <class T, class... Links>
const TypeInfo& ProbeType(const char* name) {
  static const TypeInfo info = [name] {
    TypeInfo i;
    i.name = name;
    TypeBuilder<T> b(i);
    (b.template Provides<Links>(), ...);
    return i;
  }();
  return info;
}

}  // namespace vz
