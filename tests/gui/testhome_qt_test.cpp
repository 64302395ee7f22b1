// A test program keeps what the toolkit stores among the user's settings (the
// file dialogs' history in QtProject.conf) in a home of its own and leaves
// the home and the temporary directory it was started with as it found them,
// also when it is killed.
#include <gtest/gtest.h>

#include "common/tempdir.h"
#include "gui/qtfixture.h"

#include <QFileDialog>
#include <QSettings>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

const char* const ChildArg = "QYR7_TEST_HOME_RUN";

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
    if (const char* how = std::getenv(ChildArg)) {
        TestApp();
        {
            QFileDialog dialog(nullptr, "Open", QDir::tempPath());
        }
        EXPECT_TRUE(fs::exists(QSettings(QSettings::UserScope, "QtProject").fileName().toStdString()));
        if (std::string(how) == "killed") std::raise(SIGKILL);
        return;
    }
    for (const std::string how : {"ends", "killed"}) {
        SCOPED_TRACE(how);
        const testdirs::ScopedTempDir scratch{"startinghome"};
        const fs::path home = fs::path(scratch.Path()) / "home", tmp = fs::path(scratch.Path()) / "tmp";
        fs::create_directories(home);
        fs::create_directories(tmp);
        // As a user starts it; the output is read to its end, which comes
        // when every process that holds it is gone.
        const std::string command = "cd '" + home.string() + "' && env HOME='" + home.string() +
                                    "' XDG_CONFIG_HOME='" + (home / ".config").string() + "' TMPDIR='" +
                                    tmp.string() + "' QYR7_TEST_HOME= QT_QPA_PLATFORM=offscreen " + ChildArg +
                                    "=" + how + " '" QYR7_PROGRAM "' --gtest_filter=TestProgramHome.* 2>&1";
        std::FILE* run = ::popen(command.c_str(), "r");
        ASSERT_NE(run, nullptr);
        std::string out;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
            out.append(buffer, n);
        const int status = ::pclose(run);
        if (how == "ends") {
            EXPECT_EQ(status, 0) << out;
        }
        EXPECT_EQ(Entries(home), "") << out;
        EXPECT_EQ(Entries(tmp), "") << out;
    }
}
