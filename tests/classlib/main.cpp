// The class layer's tests on the null backend, with the test forms' descriptions and
// artwork read from data/.
#include <utility>

#include <gtest/gtest.h>

#include "NullTesting.h"
#include "classlib/Application.h"

namespace {
NullWidgetSet* desktop = nullptr;
}

NullWidgetSet& Desktop()
{
    return *desktop;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    auto nullWidgetSet = std::make_unique<NullWidgetSet>(CHAINAROO_CLASSLIB_TEST_DATA);
    desktop = nullWidgetSet.get();
    InstallWidgetSet(std::move(nullWidgetSet));
    Application->Initialize();
    Application->SetTitle("Chainaroo");
    const int result = RUN_ALL_TESTS();
    Application->DestroyComponents();
    ReleaseWidgetSet();
    return result;
}

std::vector<MessageBoxRequest> TakeMessageBoxes()
{
    return std::exchange(Desktop().MessageBoxes, {});
}
