#include "peers/WidgetSet.h"

namespace {
std::unique_ptr<WidgetSet>& Current() {
  static std::unique_ptr<WidgetSet> current;
  return current;
}
}  // namespace

WidgetSet& CurrentWidgetSet() {
  if (!Current()) Current() = CreateDefaultWidgetSet();
  return *Current();
}

void ReleaseWidgetSet() { Current().reset(); }
