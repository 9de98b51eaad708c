// The program as the system starts and ends it: the command line checked before any display is
// needed, and the session's end (SIGTERM, SIGHUP) handled like "&Fine".
#include "app/TestInstallation.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The program started with no display at all, and no platform chosen by the environment.
QProcessEnvironment withoutDisplay(const TempFolder& sistema) {
    // Starts from the whole environment so the child keeps PATH and the rest, and takes away only
    // what could give it a display or choose a Qt platform plugin.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("VANTOR_SYSTEM_DIR", QString::fromStdString(sistema.str()));
    return env;
}

// Each case must be refused before the program needs a window system: with no display and no
// platform chosen, creating the GUI application first would end the process abnormally rather than
// with code 2. The last case still ends in code 2, since the folder is left once the platform
// option and its value are passed over.
TEST(Programma, AWrongCommandLineIsRefusedWithCode2EvenWithoutADisplay) {
    TempFolder sistema;
    const std::vector<QStringList> cases = {
        {"-x"},         {"--colore"},  {"--system-dir"},
        {"uno", "due"}, {"-platform"}, {"-platform", "offscreen", "/cartella/che/non/esiste"},
    };
    for (const QStringList& arguments : cases) {
        QProcess vantor;
        vantor.setProcessEnvironment(withoutDisplay(sistema));
        vantor.start(VANTOR_BINARY, arguments);
        // The 30-second bound turns a child that waits for a display into a failed case instead of
        // a hung test, and the joined arguments name the failing case.
        ASSERT_TRUE(vantor.waitForFinished(30000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(vantor.exitStatus(), QProcess::NormalExit) << arguments.join(' ').toStdString();
        EXPECT_EQ(vantor.exitCode(), 2) << arguments.join(' ').toStdString();
        const QString errors = QString::fromLocal8Bit(vantor.readAllStandardError());
        EXPECT_TRUE(errors.startsWith("vantor: ")) << errors.toStdString();
        EXPECT_TRUE(errors.contains("Uso: vantor")) << errors.toStdString();
    }
}

// Each signal gets a fresh installation and system folder, so nothing left by the SIGTERM run can
// satisfy the SIGHUP checks.
TEST(Programma, TheSessionEndingRemovesTheWorkingCopiesAndSavesNothing) {
    for (int segnale : {SIGTERM, SIGHUP}) {
        TestInstallation inst;
        TempFolder sistema;
        // Read before the program starts, so the comparison at the end shows that nothing was
        // written back.
        const std::string macchina = inst.read("MAC/PRESSA.MAC");
        QProcess vantor;
        QProcessEnvironment env = withoutDisplay(sistema);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        vantor.setProcessEnvironment(env);
        vantor.start(VANTOR_BINARY, {QString::fromStdString(inst.path())});
        ASSERT_TRUE(vantor.waitForStarted(30000));
        // Running once its working copies are complete.
        for (int i = 0; i < 300 && !inst.exists("~ConfigTMP/vantor.complete"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Polls up to 300 times 50 ms, 15 s in all; a signal sent before the marker exists would
        // test a program still building its copies.
        ASSERT_TRUE(inst.exists("~ConfigTMP/vantor.complete"));
        ::kill(static_cast<pid_t>(vantor.processId()), segnale);
        ASSERT_TRUE(vantor.waitForFinished(30000)) << segnale;
        // SIGTERM and SIGHUP end a process abnormally unless handled, so a normal exit with code 0
        // shows the program caught the signal and closed as it does on its own.
        EXPECT_EQ(vantor.exitStatus(), QProcess::NormalExit) << segnale;
        EXPECT_EQ(vantor.exitCode(), 0) << segnale;
        EXPECT_FALSE(inst.exists("~ConfigTMP")) << segnale;
        EXPECT_EQ(inst.read("MAC/PRESSA.MAC"), macchina) << segnale;
    }
}

} // namespace
