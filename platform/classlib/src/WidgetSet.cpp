#include "peers/WidgetSet.h"

#include <utility>

namespace {
// A plain pointer, so that the runtime never destroys the backend after main()
// returns or when the toolkit calls exit() from inside its loop (as it does
// when the display goes away): the loop would be left running on a toolkit that
// is gone. ReleaseWidgetSet ends it at a normal end.
WidgetSet*& Current()
{
    static WidgetSet* current = nullptr;
    return current;
}
} // namespace

WidgetSet& CurrentWidgetSet()
{
    if (Current() == nullptr)
        Current() = CreateDefaultWidgetSet().release();
    return *Current();
}

void ReleaseWidgetSet()
{
    delete std::exchange(Current(), nullptr);
}

std::unique_ptr<WidgetSet> InstallWidgetSet(std::unique_ptr<WidgetSet> widgetSet)
{
    return std::unique_ptr<WidgetSet>(std::exchange(Current(), widgetSet.release()));
}
