// Killing the program while it stores its settings must leave the previous or
// the new settings, complete, never a damaged file.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <random>

// The folder is shared by the 25 runs, so once a file exists, each kill must leave either that
// file or its complete successor.
TEST(SettingsWriting, KillDuringStoringLeavesACompleteFile)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.filePath("Orbeck/CalvixCX7.conf");
    // A fixed seed repeats the same delays in each test run.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> delay(20, 400);
    int killedAfterFirstWrite = 0;
    for (int run = 0; run < 25; ++run) {
        QProcess writer;
        writer.start(CX7_SETTINGS_WRITER, {home.path()});
        ASSERT_TRUE(writer.waitForStarted());
        // Waits for the writer's first output, so the delay does not start while the program is
        // still loading.
        ASSERT_TRUE(writer.waitForReadyRead(60000));
        QThread::msleep(static_cast<unsigned long>(delay(rng)));
        writer.kill();
        writer.waitForFinished();

        QSettings s(file, QSettings::IniFormat);
        if (s.allKeys().isEmpty()) continue;  // killed before the first write finished
        ++killedAfterFirstWrite;
        ASSERT_EQ(s.status(), QSettings::NoError);
        ASSERT_EQ(s.allKeys().size(), 11);
        const QString mark = s.value("UserText").toString();
        ASSERT_TRUE(mark == "A" || mark == "B");
        // The long text makes storing take a while, so that a kill can land in the middle. Each
        // value must belong to the same mark.
        EXPECT_EQ(s.value("InMin").toString(), QString(200000, mark[0]));
        for (const char* key : {"InMax", "OutMin", "OutMax"}) EXPECT_EQ(s.value(key).toString(), mark);
        const int n = mark == "B" ? 1 : 0;
        for (const char* key : {"Top", "Left", "Language", "Bandwidth", "InValue", "OutValue"})
            EXPECT_EQ(s.value(key).toInt(), n) << key;
    }
    // Guards against a test that passes because nearly every kill came too early.
    EXPECT_GT(killedAfterFirstWrite, 10);
}
