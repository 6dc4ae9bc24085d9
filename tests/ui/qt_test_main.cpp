// GoogleTest main for tests that need a QApplication; runs headless, on a
// screen of 1366 × 768 pixels, the smallest a window of the program must fit.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" CX7_TEST_SCREEN);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
