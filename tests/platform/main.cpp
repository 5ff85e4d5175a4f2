// The layer's tests run inside one QApplication (the offscreen platform under ctest).
#include <QApplication>

#include <gtest/gtest.h>

#include "classlib/Application.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle("Chainaroo");
    const int result = RUN_ALL_TESTS();
    Application->DestroyComponents();
    return result;
}
