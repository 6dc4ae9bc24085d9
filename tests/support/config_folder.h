// The program's settings in a temporary configuration folder of their own:
// QSettings finds the folder through XDG_CONFIG_HOME, which each test points
// at a fresh folder and the fixture puts back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace cx7::test {

class ConfigFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    }
    void TearDown() override
    {
        if (hadConfigHome_)
            qputenv("XDG_CONFIG_HOME", previousConfigHome_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // The file the program's settings store keeps on Linux.
    QString FileName() const { return home.filePath("Orbeck/CalvixCX7.conf"); }
    QByteArray FileBytes() const
    {
        QFile file(FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteFile(const QByteArray& content) const
    {
        QDir().mkpath(home.filePath("Orbeck"));
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir home;

private:
    bool hadConfigHome_ = false;
    QByteArray previousConfigHome_;
};

}  // namespace cx7::test
