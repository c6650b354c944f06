#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Headless by default; a developer may still set another platform to watch a widget test.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
