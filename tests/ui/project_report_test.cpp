// The project report of a list longer than one index page, read back with
// poppler's tools: the index continues over pages, numbered "X of Y"; each
// tag is listed once; a cancelled report is no document.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "report/project_report.h"
#include "taglist/evaluate.h"
#include "taglist/tag_list.h"

using namespace cx7;

namespace {

constexpr int kTags = 150;

QString Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// kTags rows; every tenth has no setting; the first tag's cell holds a line
// break and an escape character.
report::ProjectReport LongList(TSprache language)
{
    std::string csv = "Tag;Description;Input;Output\n\"T-0\n\x1B[1m\";Loop 0;4-20 mA;0-10 V\n";
    for (int n = 1; n < kTags; ++n)
        csv += "T-" + std::to_string(n) + ";Loop " + std::to_string(n) + ";" + (n % 10 == 0 ? "100…110 V" : "4-20 mA") +
               ";0-10 V\n";
    const taglist::TagListReading reading = taglist::ReadTagList(csv, language);
    EXPECT_EQ(reading.problem, taglist::FileProblem::None) << reading.message;
    const auto results = taglist::EvaluateAll(reading.list, {language, Bandwidth::Above10kHz, U'.'});
    return report::MakeProjectReport(reading.list, results, "long.csv", "14.12.2026", language);
}

}  // namespace

TEST(ProjectReport, TheIndexRunsOverPagesAndListsEveryTagOnce)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("long.pdf");
    const QByteArray document = report::ProjectReportPdf(LongList(ENGLISCH));
    ASSERT_FALSE(document.isEmpty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();

    const QRegularExpressionMatch pagesLine = QRegularExpression("Pages: +(\\d+)").match(Poppler("pdfinfo", {pdf}));
    ASSERT_TRUE(pagesLine.hasMatch());
    const int pages = pagesLine.captured(1).toInt();
    const int indexPages = pages - (kTags - (kTags - 1) / 10);
    ASSERT_GE(indexPages, 2);
    const QString of = QString(" of %1").arg(pages);

    QString index;
    for (int page = 1; page <= indexPages; ++page) {
        const QString text =
            Poppler("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        EXPECT_TRUE(text.contains(QString("Page %1").arg(page) + of)) << page;
        EXPECT_TRUE(text.contains("Switches")) << "the headings on every index page";
        EXPECT_EQ(text.contains("! = row with a problem"), page == indexPages) << page;
        index += text;
    }
    for (int n = 1; n < kTags; ++n) {
        const QRegularExpression tag(QString("\\bT-%1\\b").arg(n));
        EXPECT_EQ(index.count(tag), 1) << n;
    }
    // A cell is one line of plain text.
    EXPECT_TRUE(index.contains("T-0 [1m")) << index.left(2000).toStdString();
    const QString firstTag = Poppler("pdftotext", {"-layout", "-f", QString::number(indexPages + 1), "-l",
                                                   QString::number(indexPages + 1), pdf, "-"});
    EXPECT_TRUE(firstTag.contains(QString("Note: T-0 [1m — Loop 0"))) << firstTag.toStdString();
    EXPECT_TRUE(firstTag.contains(QString("page %1").arg(indexPages + 1) + of)) << firstTag.toStdString();
}

TEST(ProjectReport, ACancelledReportIsNoDocument)
{
    int asked = 0;
    const QByteArray document = report::ProjectReportPdf(LongList(DEUTSCH), {}, [&](int page, int) {
        ++asked;
        return page < 3;
    });
    EXPECT_TRUE(document.isEmpty());
    EXPECT_EQ(asked, 3);
}

// A problem row's reason is never cut: it wraps in its column, and one
// longer than a page runs on over the next index pages.
TEST(ProjectReport, ProblemRowsShowTheirWholeReason)
{
    std::string longCell;
    for (int n = 1000; n < 3400; ++n) longCell += "w" + std::to_string(n) + " ";
    const std::string csv = "Tag;Input;Output\nT-1;4-20 mA;0-10 V\nT-2;" + std::string(120, 'y') +
                            " and more text;0-10 V\nT-3;" + longCell + ";0-10 V\nT-4;4-20 mA;0-10 V\n";
    const taglist::TagListReading reading = taglist::ReadTagList(csv, ENGLISCH);
    ASSERT_EQ(reading.problem, taglist::FileProblem::None) << reading.message;
    const auto results = taglist::EvaluateAll(reading.list, {ENGLISCH, Bandwidth::Above10kHz, U'.'});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("reasons.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        report::ProjectReportPdf(report::MakeProjectReport(reading.list, results, "r.csv", "1.1.2027", ENGLISCH)));
    file.close();

    const int pages = QRegularExpression("Pages: +(\\d+)").match(Poppler("pdfinfo", {pdf})).captured(1).toInt();
    const int indexPages = pages - 2;  // T-1 and T-4 have their pages
    ASSERT_GE(indexPages, 3) << "the long reason runs over pages";
    QString index;
    for (int page = 1; page <= indexPages; ++page)
        index += Poppler("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    QString joined = index;
    joined.remove(QRegularExpression("\\s"));
    const QString shortReason = QString::fromStdString(results[1].message).remove(QRegularExpression("\\s"));
    EXPECT_TRUE(joined.contains(shortReason)) << index.toStdString();
    // Each word of it once (the first few are in the input cell too).
    for (int n = 1010; n < 3400; ++n) EXPECT_EQ(index.count(QRegularExpression(QString("\\bw%1\\b").arg(n))), 1) << n;
    // The row below it comes after the last of it.
    EXPECT_GT(index.indexOf("T-4"), index.indexOf("w3399"));
}
