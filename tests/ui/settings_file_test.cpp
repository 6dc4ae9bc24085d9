// The settings file in QSettings' INI form: what either side writes, the
// other reads back exactly; what is no plain integer or text is missing.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "app/settings_file.h"

using namespace cx7;

namespace {

// Texts that collide with the INI syntax: list commas, outer blanks, comment and key signs,
// quotes, a backslash at the end of the line, section brackets, and a leading "@", which QSettings
// uses to mark typed values. The NUL is followed by "1f" because a hex escape reads on through hex
// digits: "\x0" directly before "1f" would be taken as one longer number. QStringLiteral is used
// there since a plain C string would end at the NUL.
const QString kTexts[] = {
    "",
    "12,5",
    " 4 ",
    "\t",
    "a;b=c",
    "\"quoted\"",
    "back\\slash\\",
    "@Var(1)",
    "@@",
    "@Variant(\\0)",
    "@String(x)",
    "#1 ;x",
    "[General]",
    "ü€ 𝄞",
    QStringLiteral("nul") + QChar(0) + QStringLiteral("1f"),
    "\x01\x1f\x7f\r\nline",
    "trailing ",
    QString(3000, u'7'),
};

// Each test gets its own temporary folder, with helpers that put raw bytes into the settings file
// and take them out again, past both parsers.
class SettingsFileTest : public ::testing::Test {
protected:
    QString File() const { return dir.filePath("CalvixCX7.conf"); }
    void Write(const QByteArray& bytes) const
    {
        // Opening with WriteOnly empties an existing file, and the destructor closes it, so the
        // bytes are in place when the method returns.
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read() const
    {
        QFile file(File());
        // A file that cannot be opened reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(SettingsFileTest, TextsWrittenHereAreReadByQSettingsAndTheOtherWayRound)
{
    for (const QString& text : kTexts) {
        ui::StoredSettings values;
        values.InMin = text;
        values.Top = -7;
        Write(app::SettingsFileBytes(values));
        {
            // First direction: our bytes, read by QSettings.
            const QSettings qt(File(), QSettings::IniFormat);
            EXPECT_EQ(qt.value("InMin").toString(), text) << text.toStdString();
            EXPECT_EQ(qt.value("Top").toInt(), -7);
        }
        // Removed so that the second direction starts from nothing; QSettings would otherwise keep
        // the keys already in the file and add its own.
        QFile::remove(File());
        {
            // Second direction. The block matters: QSettings writes its values out at the latest
            // in its destructor, before Read() below.
            QSettings qt(File(), QSettings::IniFormat);
            qt.setValue("UserText", text);
            qt.setValue("Language", 1);
        }
        const ui::StoredSettings read = app::ParseSettingsFile(Read());
        EXPECT_EQ(read.UserText, text) << text.toStdString() << "\n" << Read().toStdString();
        EXPECT_EQ(read.Language, 1);
        QFile::remove(File());
    }
}

// Compares the bytes as a whole, so order, line ends and the absence of needless quotes are all
// fixed. TagListLastPath is not set here and gets no line.
TEST(SettingsFile, WritesTheElevenValuesInTheOrderOfTheTable)
{
    ui::StoredSettings v;
    v.Top = 40;
    v.Left = -3;
    v.Language = 1;
    v.UserText = "SN 1";
    v.Bandwidth = 0;
    v.InMin = "4";
    v.InMax = "20";
    v.OutMin = "0";
    v.OutMax = "10";
    v.InValue = 0;
    v.OutValue = 1;
    EXPECT_EQ(app::SettingsFileBytes(v),
              "[General]\nTop=40\nLeft=-3\nLanguage=1\nUserText=SN 1\nBandwidth=0\n"
              "InMin=4\nInMax=20\nOutMin=0\nOutMax=10\nInValue=0\nOutValue=1\n");
}

TEST(SettingsFile, TheLastTagListFollowsTheElevenValuesAndReadsBack)
{
    ui::StoredSettings v;
    v.OutValue = 1;
    v.TagListLastPath = "/home/tech/Anlage; Halle 2/Messstellenliste, Kühlung=neu.csv";
    const QByteArray bytes = app::SettingsFileBytes(v);
    // The values left unset are omitted, so OutValue follows the section line directly. The path
    // is quoted because it contains ";", "," and "=".
    EXPECT_TRUE(bytes.startsWith("[General]\nOutValue=1\nTagListLastPath=\"/home/tech/Anlage; Halle 2/"))
        << bytes.data();
    EXPECT_EQ(app::ParseSettingsFile(bytes).TagListLastPath, v.TagListLastPath);
}

TEST(SettingsFile, IntegersArePlainNumbersAndAnythingElseIsMissing)
{
    // Accepted numbers run from -2147483648 to 4294967295. Those above 2147483647 wrap around by
    // 2^32, so 4294967295 becomes 4294967295 - 4294967296 = -1, and one more is refused. Quotes
    // and @String() are just ways to write a text, so their content still counts as a number; a
    // list or another typed value does not.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"40", 40},
        {" +7 ", 7},
        {"-1", -1},
        {"4294967295", -1},  // a registry number read back unsigned
        {"-2147483648", INT32_MIN},
        {"4294967296", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"1, 2", std::nullopt},
        {"\"3\"", 3},
        {"@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)", std::nullopt},
        {"@ByteArray(5)", std::nullopt},
        {"@String(5)", 5},
    };
    for (const auto& [raw, expected] : cases) {
        const ui::StoredSettings v = app::ParseSettingsFile(QByteArray("[General]\nTop=") + raw + "\n");
        EXPECT_EQ(v.Top, expected) << raw;
    }
}

TEST(SettingsFile, OnlyTheGeneralSectionCountsAndTheLastLineOfAKeyWins)
{
    // Lines before the first section count as General, even after a byte order mark, and the
    // section name ignores case. Language is 1 first and 0 in the later General section, so 0
    // stays. A quoted text may run over a line end. A line without "=" or without a key sets
    // nothing, so UserText stays unset.
    const ui::StoredSettings v = app::ParseSettingsFile(
        "\xef\xbb\xbf"
        "Left=5\n"
        "; Top=1\n"
        "[Other]\nTop=2\n"
        "[general]\nLanguage=1 ; a comment\nInMin=\"a\n b\"\n"
        "[Deeper]\nInMax=x\n"
        "[General]\nLanguage=0\nno equals sign\nUserText\n=3\n");
    EXPECT_EQ(v.Left, 5);
    EXPECT_EQ(v.Top, std::nullopt);
    EXPECT_EQ(v.Language, 0);
    EXPECT_EQ(v.InMin, "a\n b");
    EXPECT_EQ(v.InMax, std::nullopt);
    EXPECT_EQ(v.UserText, std::nullopt);
}

// Found by fuzzing: a U+FEFF read right after an escape is kept as well.
TEST(SettingsFile, AByteOrderMarkInsideAValueIsKept)
{
    // A byte order mark is skipped at the start of the file but is text inside a value.
    // QString::fromUtf8 drops a leading mark from each piece it is given, so a value decoded piece
    // by piece around its escapes could lose one, as after "\b" here.
    for (const QString& text : {QStringLiteral("\b\uFEFF1\f["), QStringLiteral("\uFEFFx"), QStringLiteral("a\uFEFF")}) {
        ui::StoredSettings v;
        v.InMax = text;
        EXPECT_EQ(app::ParseSettingsFile(app::SettingsFileBytes(v)).InMax, text);
    }
}

// Found by fuzzing: an octal escape in a hand-edited file can give a lone
// surrogate, which UTF-8 cannot hold; it is written back as an escape, and a
// proper pair stays UTF-8.
TEST(SettingsFile, ALoneSurrogateReadsBackAsWritten)
{
    const QString high = QString(QChar(0xD83D));
    const QString low = QString(QChar(0xDE00));
    // In low + high the halves stand in the wrong order and form no pair, so both are lone. The
    // "1" after low is a digit that must not be read as part of the escape before it.
    for (const QString& text : {high, low + u'1', u'a' + high + u'b', low + high, QStringLiteral("x\U0001F600y")}) {
        ui::StoredSettings v;
        v.UserText = text;
        const QByteArray bytes = app::SettingsFileBytes(v);
        EXPECT_EQ(app::ParseSettingsFile(bytes).UserText, text) << bytes.constData();
    }
    ui::StoredSettings pair;
    // This character is the pair D83D DE00: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    pair.UserText = QStringLiteral("\U0001F600");
    EXPECT_TRUE(app::SettingsFileBytes(pair).contains("\xF0\x9F\x98\x80"));
}
