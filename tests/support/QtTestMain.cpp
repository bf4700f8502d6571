#include <cstdlib>
#include <gtest/gtest.h>
#include <QApplication>

// Window tests never open a real window: without a platform chosen, they use the offscreen one (this
// also covers the test discovery run, which CTest starts without the tests' environment).
int main(int argc, char* argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
