// cx7 --tags as a user runs it: the table, the CSV read back by the list
// reader, the JSON read back with a real parser, and the exit codes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "taglist/results_csv.h"
#include "taglist/tag_list.h"

using namespace cx7;
using namespace cx7::test;
using namespace cx7::taglist;

namespace {

// LC_ALL=C keeps the locale of the machine out of the runs; a test that needs a certain language
// passes --lang. Tests that feed standard input take a copy and set its input.
const RunOptions kEnglish{"", {"LC_ALL=C"}, ""};

std::string Data(const std::string& name)
{
    return std::string(CX7_TAGLIST_DATA) + "/" + name;
}

// Binary mode keeps CR LF and a byte order mark as they are in the file. A file that cannot be
// opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Expects one JSON document per line; the line break at the very end adds no further line. A line
// that does not parse fails the test but still adds an empty object, so the indexes of later rows
// stay right.
std::vector<QJsonObject> JsonLines(const std::string& text)
{
    std::vector<QJsonObject> objects;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << line;
        objects.push_back(doc.object());
    }
    return objects;
}

// A directory of the test's own, removed with what it holds.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the unique name over the six X, so it needs a writable buffer and not a
        // literal.
        std::string pattern = "/tmp/cx7-tags-XXXXXX";
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the directory while the original still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Builds the path and creates nothing. An empty name gives the directory itself with a slash
    // at its end, which some tests use.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// What a poppler tool prints about a PDF file.
std::string Poppler(const QString& tool, QStringList arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // This is also false when the tool cannot be started, so a machine without it fails here. The
    // checks are EXPECT because ASSERT returns without a value and works in void functions only.
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// Pages count from 1. First and last page are the same number, and "-" sends the text to standard
// output; -layout keeps the cells of a table row side by side.
std::string PdfPage(const std::string& pdf, int page)
{
    const QString n = QString::number(page);
    return Poppler("pdftotext", {"-layout", "-f", n, "-l", n, QString::fromStdString(pdf), "-"});
}

int PdfPages(const std::string& pdf)
{
    const std::string info = Poppler("pdfinfo", {QString::fromStdString(pdf)});
    const auto at = info.find("Pages:");
    // Skips the six characters of "Pages:"; stoi then passes over the blanks and stops at the
    // line's end. Without such a line the result is -1, which no expected page count equals.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The PDF objects of the images the pages show; each counted once.
std::set<std::string> PdfImageObjects(const std::string& pdf)
{
    std::istringstream lines(Poppler("pdfimages", {"-list", QString::fromStdString(pdf)}));
    std::set<std::string> objects;
    std::string line;
    // The listing starts with two lines that are no images: the column names and a rule.
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        // The eleventh column is the image's object number. An image drawn on 20 pages is listed
        // 20 times with the same number, and the set keeps it once.
        if (f.size() > 11) objects.insert(f[10]);
    }
    return objects;
}

}  // namespace

TEST(CliTags, TableOfEveryRow)
{
    const RunResult run = RunCx7({"--lang", "en", "--tags", Data("comma_two_columns.csv")}, kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole output is compared, widths included. Cells are padded by characters, not bytes:
    // "4…20 mA" is seven characters but nine bytes in UTF-8, and two blanks follow it. The
    // switches are printed in the groups S1, S2 and S3 of 10, 5 and 3.
    EXPECT_EQ(run.out,
              "Line  Tag     Input    Output   Switches              Adjust     Status\n"
              "   2  FT-101  4…20 mA  0…10 V   1111000000 10011 110  -          OK\n"
              "   3  PT-102  0…10 V   4…20 mA  1110101000 01011 000  -          OK\n"
              "   4  LT-103  20…4 mA  0…10 V   1011000001 10000 110  ZERO SPAN  OK\n"
              "\n"
              "3 tags, 3 of them OK.\n");
}

TEST(CliTags, ProblemRowsGiveStatusThreeAndTheirMessages)
{
    const RunResult run = RunCx7({"--lang", "de", "--tags", Data("statuses.csv")}, kEnglish);
    // Status 3 means that the list was worked through but at least one row is not OK; the table is
    // still printed in full.
    EXPECT_EQ(run.exitCode, 3);
    // A row without a setting leaves the cells for switches and adjustment blank, and its message
    // follows the status after a colon.
    EXPECT_NE(run.out.find("    3  S-none      100…110 V   0…10 V                                   "
                           "keine Einstellung: Diese Geräteeinstellung ist leider nicht möglich: Die zulässige "
                           "Nullpunktverschiebung wurde überschritten."),
              std::string::npos)
        << run.out;
    // The message names both lines that share the tag, so either row leads to the other.
    EXPECT_NE(run.out.find("Messstelle doppelt: Die Messstelle steht mehrfach in der Liste (Zeilen 7, 8)."),
              std::string::npos);
    EXPECT_NE(run.out.find("9 Messstellen, 1 davon OK."), std::string::npos);
}

TEST(CliTags, CsvIsWrittenInTheListsFormatAndReadsBack)
{
    const TempDir dir;
    const std::string out = dir.File("results.csv");
    const RunResult run = RunCx7(
        {"--lang", "de", "--decimal-separator", ",", "--tags", Data("semicolon_six_columns_1252.csv"), "--csv", out},
        kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With the CSV going to a file, standard output stays empty and the summary goes to standard
    // error, headed by the file's path.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "cx7: " + out + ": 3 Messstellen, 3 davon OK.\n");
    const std::string bytes = ReadFile(out);
    const TagListReading again = ReadTagList(bytes, DEUTSCH);
    // The checks below use the list's contents, so the test stops here if the file was not read.
    ASSERT_EQ(again.problem, FileProblem::None) << again.message;
    // The results keep the encoding, delimiter and line breaks of the list they came from, so a
    // program that reads the list can read them too.
    EXPECT_EQ(again.list.format.encoding, Encoding::Windows1252);
    EXPECT_EQ(again.list.format.delimiter, ';');
    EXPECT_EQ(again.list.format.lineBreak, "\r\n");
    EXPECT_EQ(again.list.header.back(), "Schrank");  // the result columns are recognised as such
    ASSERT_EQ(again.list.rows.size(), 3u);
    // The umlauts are single bytes in Windows-1252; the match shows that the reader decoded them.
    EXPECT_EQ(again.list.Cell(again.list.rows[0], Column::Description), "Kühlwasser Rücklauf");
    // The same results once more, byte for byte.
    const RunResult twice = RunCx7({"--lang", "de", "--decimal-separator", ",", "--tags", out, "--csv", "-"}, kEnglish);
    EXPECT_EQ(twice.exitCode, 0);
    // The results served as the list this time. Equal bytes mean that the result columns already
    // there were replaced and not added a second time.
    EXPECT_EQ(twice.out, bytes);
}

TEST(CliTags, JsonLinesReadBackWithAParser)
{
    const RunResult run = RunCx7({"--lang", "en", "--json", "--tags", Data("statuses.csv")}, kEnglish);
    EXPECT_EQ(run.exitCode, 3);
    const std::vector<QJsonObject> rows = JsonLines(run.out);
    ASSERT_EQ(rows.size(), 9u);
    const QJsonObject& ok = rows[0];
    EXPECT_EQ(ok["line"].toInt(), 2);
    EXPECT_EQ(ok["tag"].toString(), "S-ok");
    EXPECT_EQ(ok["status"].toString(), "ok");
    // The same 18 switches as "1111000000 10011 110" in the table, here without the blanks between
    // the groups.
    EXPECT_EQ(ok["switches"].toString(), "111100000010011110");
    EXPECT_EQ(ok["input"].toObject()["inUnit"].toString(), "mA");
    EXPECT_EQ(ok["chosen"].toObject()["in"].toInt(), 15);
    const QJsonArray columns = ok["columns"].toArray();
    // Columns of the list that the calculation does not use, such as Cabinet, are passed on with
    // name and value. The size is asserted first because columns[2] is read next.
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[2].toObject()["name"].toString(), "Cabinet");
    EXPECT_EQ(columns[2].toObject()["value"].toString(), "C1");

    const QList<QString> statuses{"ok",           "no_setting",    "out_of_range",  "unreadable",
                                  "unknown_unit", "duplicate_tag", "duplicate_tag", "missing_tag",
                                  "unreadable"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]["status"].toString(), statuses[static_cast<qsizetype>(i)]) << i;
    // Calculated without a setting: the calculation's error; not calculated: nulls.
    EXPECT_EQ(rows[1]["error"].toObject()["key"].toString(), "TxtOffsetExceeded");
    EXPECT_TRUE(rows[1]["chosen"].isNull());
    // An unreadable range leaves nothing to calculate with, so input and switches are null, while
    // the message quotes the text as it stands in the list.
    EXPECT_TRUE(rows[3]["input"].isNull());
    EXPECT_TRUE(rows[3]["switches"].isNull());
    EXPECT_EQ(rows[3]["message"].toString(), "Input: 'four…20 mA' is not a readable range (e.g. 4…20 mA).");
    // A row with a duplicate tag still has its entries read, unlike the unreadable one above.
    EXPECT_EQ(rows[6]["input"].toObject()["bandwidth"].toString(), "10Hz");
}

TEST(CliTags, JsonAndCsvTogether)
{
    const TempDir dir;
    const RunResult run = RunCx7({"--json", "--tags", Data("tab_bom.tsv"), "--csv", dir.File("out.tsv")}, kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(JsonLines(run.out).size(), 2u);
    // With --json the summary line that a CSV file otherwise brings to standard error is left out.
    EXPECT_EQ(run.err, "");
    // The tab and the byte order mark of the list carry over to the results.
    EXPECT_TRUE(ReadFile(dir.File("out.tsv")).starts_with("\xEF\xBB\xBFTAG\tIN_MIN\t"));
}

TEST(CliTags, ListFromStandardInput)
{
    RunOptions options = kEnglish;
    // German headings and CR LF, read under --lang en: the list's own headings stay as they are,
    // and the added ones are in the program's language.
    options.input = "Messstelle;Eingang;Ausgang\r\nFT-1;4…20 mA;0…10 V\r\n";
    const RunResult run = RunCx7({"--lang", "en", "--tags", "-", "--csv", "-"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Messstelle;Eingang;Ausgang;Status;Message;Switches;"));
    // The two semicolons after OK enclose the empty message. The switches follow twice, once as a
    // whole and once split into S1, S2 and S3.
    EXPECT_NE(run.out.find("\r\nFT-1;4…20 mA;0…10 V;OK;;1111000000 10011 110;S1 1111000000;S2 10011;S3 110;"),
              std::string::npos)
        << run.out;
    // One tag is one tag.
    const RunResult table = RunCx7({"--lang", "en", "--tags", "-"}, options);
    EXPECT_TRUE(table.out.ends_with("\n1 tag, 1 of them OK.\n")) << table.out;
}

TEST(CliTags, FileProblemsAndUsageErrors)
{
    const TempDir dir;
    const std::string noTag = dir.File("no_tag.csv");
    // The unnamed stream is closed at the end of the statement, so the text is on the disk before
    // the program runs.
    std::ofstream(noTag) << "Name,Input,Output\nA,4-20 mA,0-10 V\n";
    const std::string empty = dir.File("empty.csv");
    std::ofstream(empty) << "";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string inErr;
    };
    // The codes follow sysexits.h: 64 for wrong usage, 65 for contents that cannot be used, 66 for
    // an input that cannot be read, 74 for a failed write. The expected text is only part of the
    // message, since paths and wording around it may differ.
    const std::vector<Case> cases = {
        {"missing file", {"--tags", dir.File("none.csv")}, 66, "cannot be read: No such file or directory"},
        {"a directory", {"--tags", dir.File("")}, 66, "Is a directory"},
        {"no tag column", {"--tags", noTag}, 65, noTag + ": Line 1: the header names no tag column"},
        {"empty", {"--tags", empty}, 65, "The file is empty."},
        {"csv write fails",
         {"--tags", Data("comma_two_columns.csv"), "--csv", dir.File("no/dir/out.csv")},
         74,
         "cannot write the results to " + dir.File("no/dir/out.csv")},
        {"csv without tags", {"--csv", "x.csv", "4", "20", "mA", "0", "10", "V"}, 64, "--csv belongs to --tags"},
        {"pdf write fails",
         {"--tags", Data("comma_two_columns.csv"), "--pdf", dir.File("no/dir/out.pdf")},
         74,
         "cannot write the report to " + dir.File("no/dir/out.pdf")},
        {"note with tags", {"--tags", Data("statuses.csv"), "--pdf", "x.pdf", "--note", "n"}, 64, "--note belongs"},
        {"entries with tags", {"--tags", Data("statuses.csv"), "4"}, 64, "cannot be combined with --tags"},
        {"tags and batch", {"--tags", Data("statuses.csv"), "--batch", "-"}, 64, "cannot be combined"},
        {"both on stdout", {"--tags", Data("statuses.csv"), "--csv", "-", "--json"}, 64, "standard output"},
    };
    for (const Case& c : cases) {
        // The language is set for each case because the expected texts are English. The system's
        // own messages are English through LC_ALL=C.
        std::vector<std::string> args{"--lang", "en"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult run = RunCx7(args, kEnglish);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.inErr), std::string::npos) << c.name << ": " << run.err;
        // Usage errors are left out here; for the others nothing may have been printed before the
        // failure.
        if (c.exitCode != 64) {
            EXPECT_EQ(run.out, "") << c.name;
        }
    }
    struct stat info {};
    // stat fails for a path that does not exist. Neither the files nor the directories leading to
    // them were made, and the refused --note call left no x.pdf in the working directory.
    EXPECT_NE(::stat(dir.File("no/dir/out.csv").c_str(), &info), 0);
    EXPECT_NE(::stat(dir.File("no/dir/out.pdf").c_str(), &info), 0);
    EXPECT_NE(::stat("x.pdf", &info), 0);
}

// Line breaks become blanks; C0 and C1 controls, DEL, the line and
// paragraph separators and the direction overrides become U+FFFD, as an
// invalid byte does in the JSON output.
TEST(CliTags, ControlCharactersOfTheListDoNotReachTheTerminal)
{
    // The first text of a pair is the field as the list has it, the second what the table shows.
    // The first field is quoted because it holds a line break. Some literals are split because a
    // hex escape takes in all hex digits that follow: "\x9B31m" would read 31 as part of the
    // number, and "\x80E" the E.
    const std::vector<std::pair<std::string, std::string>> tags{
        {"\"A\x1B[31m\nB\"", "A\xEF\xBF\xBD[31m B"},
        {"C\xC2\x9B"
         "31m",
         "C\xEF\xBF\xBD"
         "31m"},
        {"D\xC2\x80"
         "E",
         "D\xEF\xBF\xBD"
         "E"},
        {"F\x7FG", "F\xEF\xBF\xBDG"},
        {"H\xE2\x80\xA8I", "H\xEF\xBF\xBDI"},
        {"J\xE2\x80\xAEK", "J\xEF\xBF\xBDK"},
        {"L\xE2\x81\xA9M", "L\xEF\xBF\xBDM"},
        {"N\xC2\xA0O", "N\xC2\xA0O"},  // a no-break space is printable
    };
    RunOptions options = kEnglish;
    options.input = "Tag,Input,Output\n";
    for (const auto& [tag, shown] : tags) options.input += tag + ",4-20 mA,0-10 V\n";
    const RunResult run = RunCx7({"--lang", "en", "--tags", "-"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The blanks on both sides tie the match to a whole cell, so text left over before or after
    // the replacement would be noticed.
    for (const auto& [tag, shown] : tags) EXPECT_NE(run.out.find("  " + shown + "  "), std::string::npos) << shown;
    // Whole sequences are searched for, not single bytes: \xE2\x80 also begins harmless characters
    // such as the ellipsis, \xE2\x80\xA6.
    for (const char* raw : {"\x1B", "\xC2\x9B", "\xC2\x80", "\x7F", "\xE2\x80\xA8", "\xE2\x80\xAE", "\xE2\x81\xA9"})
        EXPECT_EQ(run.out.find(raw), std::string::npos) << run.out;
}

TEST(CliTags, TheSampleInstrumentIndexOfTheReadme)
{
    const RunResult run =
        RunCx7({"--lang", "en", "--tags", std::string(CX7_EXAMPLES_DIR) + "/messstellenliste.csv"}, kEnglish);
    // One row of the sample, EI-119, has no setting, and that is enough for status 3.
    EXPECT_EQ(run.exitCode, 3);
    // Picked lines, each searched for by itself. Their line numbers are right-aligned, and the
    // columns are wider than in the three-row table because longer ranges occur.
    for (const char* line : {
             "   2  FT-101   4…20 mA    0…10 V   1111000000 10011 110  -          OK\n",
             "   9  LT-108   20…4 mA    0…10 V   1011000001 10000 110  ZERO SPAN  OK\n",
             "  10  TT-109   0…50 mV    4…20 mA  0100101000 00001 001  SPAN       OK\n",
             "  20  EI-119   100…110 V  0…10 V                                    no setting: Sorry, this setting is "
             "invalid: The permissible offset has been exceeded.",
             "\n21 tags, 20 of them OK.\n",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

// The project report of the sample: one index page, then a page for each of
// the 20 tags that can be set (EI-119 cannot), the tag in the note and the foot.
TEST(CliTags, ProjectReportOfTheSample)
{
    const TempDir dir;
    const std::string sample = std::string(CX7_EXAMPLES_DIR) + "/messstellenliste.csv";
    const std::string pdf = dir.File("report.pdf");
    const RunResult run = RunCx7({"--lang", "en", "--tags", sample, "--pdf", pdf}, kEnglish);
    // The report is written in full although one row has a problem; 3 tells of the row, not of the
    // file.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("report.pdf: 21 tags, 20 of them OK."), std::string::npos) << run.err;
    // One index page and 20 tag pages. The page numbers below rest on this count, so the test
    // stops here if it differs.
    ASSERT_EQ(PdfPages(pdf), 21);

    const std::string index = PdfPage(pdf, 1);
    for (const char* text :
         {"Project report: tag list", "Source: messstellenliste.csv", "Page 1 of 21", "Line", "Tag", "Description",
          "Input", "Output", "Switches", "Adjust", "Status", "FT-101", "Durchfluss Kühlwasser Vorlauf",
          "1111000000 10011 110", "ZERO SPAN", "no setting", "! = row with a problem"})
        EXPECT_NE(index.find(text), std::string::npos) << text << "\n" << index;
    // The mark stands before the line number in the index.
    EXPECT_NE(index.find("! 20"), std::string::npos) << "EI-119 (line 20) is marked\n" << index;

    const std::string first = PdfPage(pdf, 2);
    for (const char* text : {"Tag FT-101 — page 2 of 21", "Note: FT-101 — Durchfluss Kühlwasser Vorlauf",
                             "Start value: 4 mA", "End value: 10 V", "Adjust switches"})
        EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
    EXPECT_NE(PdfPage(pdf, 9).find("Tag LT-108 — page 9 of 21"), std::string::npos);
    EXPECT_NE(PdfPage(pdf, 21).find("Tag PT-121 — page 21 of 21"), std::string::npos);
    // Without a page range the text of the whole report is read. The search is for a page's title,
    // as the index may name the tag too.
    const std::string all = Poppler("pdftotext", {QString::fromStdString(pdf), "-"});
    EXPECT_EQ(all.find("Tag EI-119"), std::string::npos);

    // The logo and the switch picture are held once, not once per page.
    EXPECT_EQ(PdfImageObjects(pdf).size(), 2u);
}

TEST(CliTags, ProjectReportInGermanFromStandardInput)
{
    const TempDir dir;
    RunOptions options = kEnglish;
    options.input = ReadFile(Data("comma_two_columns.csv"));
    const std::string pdf = dir.File("bericht.pdf");
    const RunResult run = RunCx7({"--lang", "de", "--tags", "-", "--pdf", pdf}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The index and three tags, all of which can be set.
    ASSERT_EQ(PdfPages(pdf), 4);
    // A list from standard input has no file name, so the report names the input itself as its
    // source.
    EXPECT_NE(PdfPage(pdf, 1).find("Quelle: Standardeingabe"), std::string::npos);
    EXPECT_NE(PdfPage(pdf, 1).find("Seite 1 von 4"), std::string::npos);
    EXPECT_NE(PdfPage(pdf, 4).find("Messstelle LT-103 — Seite 4 von 4"), std::string::npos);
}

// Results that cannot be written whole (here: the file size limit) leave
// no file behind, and a previous one as it was.
TEST(CliTags, ResultsThatCannotBeWrittenLeaveNoFile)
{
    const TempDir dir;
    const std::string csv = dir.File("results.csv");
    const std::vector<std::string> args{
        "--lang", "en", "--tags", std::string(CX7_EXAMPLES_DIR) + "/messstellenliste.csv", "--csv", csv};
    RunOptions options = kEnglish;
    // The results for the 21 tags are larger than 1 KiB, so the write fails partway.
    options.fileSizeLimitKiB = 1;
    RunResult run = RunCx7(args, options);
    // The failed write decides the status: 74, not the 3 that the row without a setting would
    // give.
    EXPECT_EQ(run.exitCode, 74) << run.err;
    EXPECT_NE(run.err.find("cannot write the results to " + csv + ": File too large"), std::string::npos) << run.err;
    // Counts the entries of the directory. None at all means that no partial file is left under
    // another name either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 0);

    // The second run meets an existing file, which the failed write must not touch.
    std::ofstream(csv) << "previous";
    EXPECT_EQ(RunCx7(args, options).exitCode, 74);
    EXPECT_EQ(ReadFile(csv), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1);

    // The same command with enough room shows that the limit caused the failures above, and that a
    // complete result does replace the previous file.
    options.fileSizeLimitKiB = 64;
    run = RunCx7(args, options);
    EXPECT_EQ(run.exitCode, 3) << "the same within the limit: " << run.err;
    // The start of the list's header is enough to tell the results from "previous"; a failure
    // prints no more than 200 bytes of them.
    EXPECT_TRUE(ReadFile(csv).starts_with("Messstelle;")) << ReadFile(csv).substr(0, 200);
}

// A write that fails on the way (here: the file size limit) keeps the
// previous file as it was and leaves nothing beside it.
TEST(CliTags, ProjectReportThatCannotBeWrittenKeepsThePreviousFile)
{
    const TempDir dir;
    const std::string pdf = dir.File("report.pdf");
    std::ofstream(pdf) << "previous";
    RunOptions options = kEnglish;
    // Less than the report needs, so writing begins and then fails.
    options.fileSizeLimitKiB = 8;
    const RunResult run = RunCx7(
        {"--lang", "en", "--tags", std::string(CX7_EXAMPLES_DIR) + "/messstellenliste.csv", "--pdf", pdf}, options);
    EXPECT_EQ(run.exitCode, 74) << run.err;
    EXPECT_NE(run.err.find("cannot write the report to " + pdf), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(pdf), "previous");
    // The one entry is report.pdf itself, so no temporary file stayed behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1);
}
