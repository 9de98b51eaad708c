// Window tests need a QApplication living for the whole run.
#include "ui/MemoriaFinestre.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Window sizes are remembered in a folder of the run, never in the user's own.
    QTemporaryDir sizes;
    setFileDimensioni(sizes.filePath("finestre.ini"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
