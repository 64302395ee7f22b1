// A test program keeps what the toolkit stores among the user's settings (the
// file dialogs' history in QtProject.conf) in a home of its own and leaves
// the home and the temporary directory it was started with as it found them.
#include <gtest/gtest.h>

#include "app/runprogram.h"
#include "gui/qtfixture.h"

#include <QFileDialog>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

std::string Entries(const fs::path& Dir)
{
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(Dir))
        all += e.path().string() + "\n";
    return all;
}

} // namespace

TEST(TestProgramHome, AFileDialogRunLeavesTheStartingHomeAndTempDirAsTheyWere)
{
    if (std::getenv("QYR7_TEST_HOME_RUN")) {
        TestApp();
        {
            QFileDialog dialog(nullptr, "Open", QDir::tempPath());
        }
        EXPECT_TRUE(fs::exists(QSettings(QSettings::UserScope, "QtProject").fileName().toStdString()));
        std::ofstream(std::string(std::getenv("HOME")) + "/.qyr7probe") << "as a program keeps a file in ~\n";
        return;
    }
    // Started as a user starts it, in and with a home of its own.
    const fs::path home = FreshDir("startinghome"), tmp = FreshDir("startingtmp");
    const TProgramRun run = RunProgram(
        home, {"--gtest_filter=TestProgramHome.*"},
        {"TMPDIR=" + tmp.string(), "QYR7_TEST_HOME=", "QYR7_TEST_HOME_RUN=1", "QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(Entries(home), "");
    EXPECT_EQ(Entries(tmp), "");
    fs::remove_all(home);
    fs::remove_all(tmp);
}
