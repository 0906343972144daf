// GoogleTest entry point with a Qt application object, which the Qt SQL
// plugins and file helpers expect. Link brindler_test_main to use it.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
