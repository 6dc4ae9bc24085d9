// cx7 --project end to end: the spellings and exit codes scripts rely on,
// workbooks, merging, and what a kill, a full disk, a size limit or a
// read-only file leave of the project file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "../../fuzz/strict_json.h"
#include "process.h"
#include "project_fixture.h"
#include "support/named_rows.h"
#include "workbook_fixture.h"

// POSIX leaves this declaration to the program. posix_spawn takes it below, so the children get
// the environment of the test.
extern char** environ;

namespace cx7::test {
namespace {

// The first three tags can be set: a current to a voltage, a voltage to a current, and a falling
// input from 20 down to 4 mA. The 0-500 V of XX-104 has no setting, which makes an import of this
// list exit with 3 although the project is written.
constexpr const char* kList =
    "Tag,Description,Input,Output,Cabinet\n"
    "FT-101,Flow cooling water,4-20 mA,0-10 V,C1\n"
    "PT-102,Steam pressure,0-10 V,4-20 mA,C1\n"
    "LT-103,Tank level,20 … 4 mA,0-10 V,C2\n"
    "XX-104,Too wide,4-20 mA,0-500 V,C2\n";

const RunOptions kEnglish{"", {"LC_ALL=C.UTF-8"}, ""};

// English is fixed here because the tests search for message texts. Both options go in front, so a
// row can begin with its own action.
RunResult Cx7(const std::string& project, std::vector<std::string> args, const RunOptions& options = kEnglish)
{
    args.insert(args.begin(), {"--lang", "en", "--project", project});
    return RunCx7(args, options);
}

std::string WriteList(const TempDir& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir / name;
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is passed on. A file of the same name is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A project made from kList by cx7 itself.
std::string ImportedProject(const TempDir& dir, std::vector<std::string> extra = {})
{
    // Options in extra go to the same run as the import, for example a plant name or a default
    // tolerance. The exit code is checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    const std::string project = dir / "plant.cx7proj";
    std::vector<std::string> args{"--import", WriteList(dir, "loops.csv", kList)};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult run = Cx7(project, args);
    EXPECT_EQ(run.exitCode, 3) << run.err;  // XX-104 cannot be set
    return project;
}

// The tags run from T-10000 upwards, so they are new beside those of kList, and each has ranges
// that can be set. The number of rows decides how much an import has to write.
std::string List(int tags)
{
    std::string text = "Tag,Input,Output,Note\n";
    for (int i = 0; i < tags; ++i)
        text += "T-" + std::to_string(10000 + i) + ",4-20 mA,0-10 V,row " + std::to_string(i) + "\n";
    return text;
}

// ---- spellings and exit codes ----

struct ExitRow : NamedRow {
    std::vector<std::string> create;  // more options of the import that makes the project
    std::vector<std::string> args;    // after --lang en --project P; %D the test's folder
    int exit;
    const char* says;  // in standard output or standard error
};

// This is exactly the 100 characters that --plant takes; the row with one more "p" has 101 and is
// refused.
const std::string kLongPlant(100, 'p');

// Each row runs on a fresh project, so none depends on another. In the tolerance rows 5.05 V is
// 0.5 % of span off: it passes at 1 % and fails at 0.2 %. A falling check takes nine readings,
// five up and four back down. The export to /dev/full gives 64 and not 74, because the file name's
// ending is refused before anything is written. Commands keep their codes apart: 3 for no setting,
// 5 for a failed and 6 for an incomplete check, 67 for an unknown tag.
const ExitRow kExits[] = {
    {{"RecordPasses"}, {}, {"--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"}, 0, "saved in"},
    {{"RecordFails"}, {}, {"--record", "FT-101", "--as-found", "0;2.5;5.1;7.5;10"}, 5, "Check failed"},
    {{"RecordIncomplete"}, {}, {"--record", "FT-101", "--as-found", "0;2.5;;7.5;10"}, 6, "Check incomplete"},
    {{"RecordWithAsLeftAdjusted"},
     {},
     {"--record", "ft-101", "--as-found", "0;2.5;5.1;7.5;10", "--as-left", "0;2.5;5;7.5;10", "--adjusted",
      "--technician", "J. Weber", "--reference", "Fluke 754;SN 1;2030-01-31"},
     0,
     "Technician: J. Weber"},
    {{"RecordTakesTheProjectsTolerance"},
     {"--default-tolerance", "1"},
     {"--record", "FT-101", "--as-found", "0;2.5;5.05;7.5;10"},
     0,
     "±1 % of span"},
    {{"RecordToleranceGivenWins"},
     {"--default-tolerance", "1"},
     {"--record", "FT-101", "--as-found", "0;2.5;5.05;7.5;10", "--tolerance", "0.2"},
     5,
     "±0.2 % of span"},
    {{"RecordFalling"},
     {},
     {"--record", "FT-101", "--falling", "--as-found", "0;2.5;5;7.5;10;7.5;5;2.5;0"},
     0,
     "75 % ↓"},
    {{"RecordUnknownTag"}, {}, {"--record", "FT-999", "--as-found", "0;2.5;5;7.5;10"}, 67, "no tag FT-999"},
    {{"RecordWithoutSetting"}, {}, {"--record", "XX-104", "--as-found", "0;2.5;5;7.5;10"}, 3, "has no setting"},
    {{"RecordWithoutReadings"}, {}, {"--record", "FT-101"}, 64, "--record needs the readings as found"},
    {{"RecordFourReadings"}, {}, {"--record", "FT-101", "--as-found", "0;2.5;5;7.5"}, 64, "takes 5 readings"},
    {{"RecordUnreadable"}, {}, {"--record", "FT-101", "--as-found", "0;2.5;x;7.5;10"}, 64, "'x' is not a number"},
    {{"RecordTagOption"},
     {},
     {"--record", "FT-101", "--tag", "X", "--as-found", "0;2.5;5;7.5;10"},
     64,
     "--record names the tag"},
    {{"RecordWithCheck"}, {}, {"--record", "FT-101", "--check", "--as-found", "0;2.5;5;7.5;10"}, 64, "--check belongs"},
    {{"AdjustedWithoutRecord"}, {}, {"--list", "--adjusted"}, 64, "--adjusted belongs to --record"},
    {{"ReadingsWithoutRecord"}, {}, {"--list", "--as-found", "1;2;3;4;5"}, 64, "belong to --record"},
    {{"HistoryUnknownTag"}, {}, {"--history", "FT-999"}, 67, "no tag FT-999"},
    {{"HistoryEmpty"}, {}, {"--history", "PT-102"}, 0, "There is no check record for PT-102."},
    {{"Set"}, {}, {"--set", "PT-102", "--technician", "A. Jung"}, 0, "confirmed as set: 1110101000 01011 000"},
    {{"SetWithoutSetting"}, {}, {"--set", "XX-104"}, 3, "no setting to confirm"},
    {{"SetWithReadings"}, {}, {"--set", "PT-102", "--as-found", "1;2;3;4;5"}, 64, "belong to --record"},
    {{"TwoActions"}, {}, {"--list", "--history", "FT-101"}, 64, "cannot be combined"},
    {{"NoAction"}, {}, {}, 64, "--project needs one of"},
    {{"SheetWithoutImport"}, {}, {"--list", "--sheet", "S"}, 64, "--sheet belongs to --import"},
    {{"JsonWithSet"}, {}, {"--set", "PT-102", "--json"}, 64, "--json works with --list, --history and --record"},
    {{"WithEntryFields"}, {}, {"--list", "4", "20", "mA", "0", "10", "V"}, 64, "entry fields cannot be combined"},
    {{"WithTags"}, {}, {"--list", "--tags", "x.csv"}, 64, "cannot be combined or repeated"},
    {{"WithNote"}, {}, {"--list", "--note", "x"}, 64, "--project-note"},
    {{"PlantAtBound"}, {}, {"--plant", kLongPlant}, 0, "header saved"},
    {{"PlantBeyondBound"}, {}, {"--plant", kLongPlant + "p"}, 64, "--plant takes at most 100 characters"},
    {{"PlantWithLineBreak"}, {}, {"--plant", "a\nb"}, 64, "without control characters"},
    {{"PlantWithDirectionOverride"}, {}, {"--plant", "a\u202Eb"}, 64, "without control characters"},
    {{"DefaultToleranceAtBound"}, {}, {"--default-tolerance", "10"}, 0, "header saved"},
    {{"DefaultToleranceBeyondBound"}, {}, {"--default-tolerance", "10.001"}, 64, "--default-tolerance takes"},
    {{"HeaderWithList"}, {}, {"--list", "--plant", "X"}, 64, "go alone or with --import"},
    {{"ImportMissingList"}, {}, {"--import", "/nonexistent/list.csv"}, 66, "cannot be read"},
    {{"ImportNoList"}, {}, {"--import", "/dev/null"}, 65, "empty"},
    {{"MergeMissing"}, {}, {"--merge", "/nonexistent/other.cx7proj"}, 66, "no such file"},
    {{"ExportCsv"}, {}, {"--export", "%D/results.CSV"}, 0, "exported, tags: 4."},
    {{"ExportXlsx"}, {}, {"--export", "%D/results.xlsx"}, 0, "exported, tags: 4."},
    {{"ExportToStandardOutput"}, {}, {"--export", "-"}, 0, "Tag,Description,Input,Output,Cabinet,Switches"},
    {{"ExportOtherKind"}, {}, {"--export", "results.txt"}, 64, "--export writes OUT.csv or OUT.xlsx"},
    {{"ExportFullDisk"}, {}, {"--export", "/dev/full"}, 64, "--export writes OUT.csv or OUT.xlsx"},
    {{"ExportCannotWrite"}, {}, {"--export", "/nonexistent/r.xlsx"}, 74, "cannot write the results"},
};

class ProjectCliExit : public ::testing::TestWithParam<ExitRow> {};

TEST_P(ProjectCliExit, AsScriptsRelyOn)
{
    const ExitRow& row = GetParam();
    TempDir dir;
    const std::string project = ImportedProject(dir, row.create);
    std::vector<std::string> args = row.args;
    // The loop changes a copy, as the rows are constant and shared. The placeholder is replaced
    // only where an argument starts with it.
    for (std::string& arg : args)
        if (arg.starts_with("%D")) arg.replace(0, 2, dir.Path());
    const RunResult run = Cx7(project, args);
    EXPECT_EQ(run.exitCode, row.exit) << run.out << run.err;
    // Results go to standard output and complaints to standard error, so the text is looked for in
    // both joined.
    EXPECT_NE((run.out + run.err).find(row.says), std::string::npos) << run.out << run.err;
    // 64 stands for a wrong command line, and such an answer must show the usage as well as the
    // reason.
    if (row.exit == 64) {
        EXPECT_NE(run.err.find("Usage: cx7"), std::string::npos) << run.err;
    }
}

CX7_NAMED_ROWS(ProjectCliExit, kExits);

// cx7 loads no library of projects (SQLite, libzip, libxlsxwriter and the
// libcrypto they bring): only a command line with --project becomes
// cx7-project, which does.
TEST(ProjectCli, OnlyAProjectLoadsItsLibraries)
{
    // With this variable glibc's loader writes to standard error which libraries it looks for and
    // starts. A child process inherits it, so cx7-project is traced too.
    const RunOptions traced{"", {"LC_ALL=C.UTF-8"}, "", {"LD_DEBUG=libs"}};
    RunResult run = RunCx7({"--json", "4", "20", "mA", "0", "10", "V"}, traced);
    EXPECT_EQ(run.exitCode, 0);
    // The expectations after this one look for names that must be absent and would pass on an
    // empty trace, so the trace has to be proved first.
    ASSERT_NE(run.err.find("calling init"), std::string::npos) << "the loader traced nothing:\n" << run.err;
    for (const char* library : {"libsqlite3", "libzip", "libxlsxwriter", "libcrypto"})
        EXPECT_EQ(run.err.find(library), std::string::npos) << library;

    const TempDir dir;
    run = RunCx7({"--lang", "en", "--project", dir / "p.cx7proj", "--import", WriteList(dir, "loops.csv", kList)},
                 traced);
    // The twin's exit code reaches the caller: 3, because XX-104 has no setting.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("libsqlite3"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "p.cx7proj"));
}

TEST(ProjectCli, WithoutItsTwinCx7SaysSoAndMakesNoFile)
{
    const TempDir dir;
    // Only cx7 is copied to the new folder, so no cx7-project lies beside it.
    std::filesystem::copy_file(CX7_BINARY, dir / "cx7");
    // Standard error is joined to standard output, and the shell then prints the exit code, so one
    // text holds the message and the code in that order. Quotes around each path keep it one
    // argument.
    const std::string command = "'" + (dir / "cx7") + "' --project '" + (dir / "p.cx7proj") + "' --import '" +
                                WriteList(dir, "loops.csv", kList) + "' 2>&1; echo \"exit $?\"";
    std::string answer;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) answer += buffer;
        ::pclose(pipe);
    }
    // The whole answer is compared, so a further line of output would fail the test too. The
    // reason comes from the system, and the code is 69.
    EXPECT_EQ(answer,
              "cx7: cannot work on a project: cx7-project (installed beside cx7) cannot be started: No such file or "
              "directory\nexit 69\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "p.cx7proj"));
}

TEST(ProjectCli, OptionsOfProjectsNeedAProject)
{
    const RunResult run = RunCx7({"--list"}, kEnglish);
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_NE(run.err.find("belong to --project"), std::string::npos) << run.err;
}

// The make function gets the path at which the test will look for a project and puts the bad file
// there, or nothing at all.
struct BadFileRow : NamedRow {
    std::function<void(const std::string&)> make;
    int exit;
    const char* says;
};

const BadFileRow kBadFiles[] = {
    {{"Missing"}, [](const std::string&) {}, 66, "no such file"},
    {{"Text"},
     [](const std::string& p) { std::ofstream(p) << std::string(600, 'x'); },
     65,
     "not a Calvix CX 7 project"},
    {{"Newer"},
     [](const std::string& p) {
         // The project returned here is a temporary and is gone at the end of the statement, so
         // the version is changed in a finished file. One above kSchemaVersion stands for a newer
         // program, and the row stays right when that number grows.
         OpenProject(p);
         RawDatabase(p).Execute("PRAGMA user_version = " + std::to_string(project::kSchemaVersion + 1));
     },
     65,
     "made by a newer Calvix CX 7"},
};

class ProjectCliBadFile : public ::testing::TestWithParam<BadFileRow> {};

TEST_P(ProjectCliBadFile, IsRefusedForReadingAndWriting)
{
    TempDir dir;
    const std::string project = dir / "p.cx7proj";
    GetParam().make(project);
    // One command reads, one adds a record and one imports, so a bad file is met on the way in
    // whatever the action. The exit code and the reason must be the same for all of them.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--list"},
                                                 {"--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"},
                                                 {"--import", WriteList(dir, "l.csv", kList)}}) {
        if (args[0] == "--import" && GetParam().exit == 66) continue;  // an import makes a missing project
        const RunResult run = Cx7(project, args);
        EXPECT_EQ(run.exitCode, GetParam().exit) << args[0] << ": " << run.err;
        EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    }
}

CX7_NAMED_ROWS(ProjectCliBadFile, kBadFiles);

// ---- the day's work ----

TEST(ProjectCli, ListsTagsWithStatusVerdictAndRecordsAsTextAndJson)
{
    TempDir dir;
    const std::string project = ImportedProject(dir, {"--plant", "Cooling plant 2"});
    // The same 5.1 V is recorded twice: alone it fails with 5, and with 5 V as left after
    // adjusting it passes. The list must then show the tag as passed and count two records. LT-103
    // is left alone and stays to do.
    EXPECT_EQ(Cx7(project, {"--record", "FT-101", "--as-found", "0;2.5;5.1;7.5;10"}).exitCode, 5);
    EXPECT_EQ(Cx7(project, {"--record", "FT-101", "--as-found", "0;2.5;5.1;7.5;10", "--as-left", "0;2.5;5;7.5;10",
                            "--adjusted", "--technician", "J. Weber"})
                  .exitCode,
              0);
    EXPECT_EQ(Cx7(project, {"--set", "PT-102"}).exitCode, 0);

    const RunResult table = Cx7(project, {"--list"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(table.out.find("FT-101  4…20 mA  0…10 V   1111000000 10011 110  checked – passed"), std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("PT-102  0…10 V   4…20 mA  1110101000 01011 000  set"), std::string::npos) << table.out;
    // The column of the switches is blank for this tag but keeps its width, so the status stays in
    // line with the other rows.
    EXPECT_NE(table.out.find("XX-104  4…20 mA  0…500 V                        not settable"), std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("Tags: 4 (1 not settable, 1 to do, 1 set, 1 checked – passed)."), std::string::npos)
        << table.out;

    const RunResult json = Cx7(project, {"--list", "--json"});
    ASSERT_EQ(json.exitCode, 0);
    std::istringstream lines(json.out);
    std::vector<std::string> objects;
    // The output is one JSON object for each line, not an array, so each line must be valid by
    // itself and four lines mean four tags.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(fuzz::StrictJson::Valid(line)) << line;
        objects.push_back(line);
    }
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_NE(objects[0].find(R"("tag":"FT-101")"), std::string::npos);
    // The status comes from the latest record, though the first one failed. JSON uses the short
    // "passed" where the table says "checked – passed".
    EXPECT_NE(objects[0].find(R"("status":"passed")"), std::string::npos);
    EXPECT_NE(objects[0].find(R"("records":2)"), std::string::npos);
    EXPECT_NE(objects[0].find(R"("technician":"J. Weber")"), std::string::npos);
    EXPECT_NE(objects[3].find(R"("switches":null)"), std::string::npos);

    const RunResult history = Cx7(project, {"--history", "ft-101"});
    ASSERT_EQ(history.exitCode, 0);
    // The older record comes first. The searches below start at the heading of one record, so
    // "Check passed" must stand at or after the second heading and cannot come from the first.
    const std::size_t first = history.out.find("Check record 1 of 2");
    const std::size_t second = history.out.find("Check record 2 of 2");
    ASSERT_NE(first, std::string::npos) << history.out;
    ASSERT_LT(first, second);
    EXPECT_NE(history.out.find("Unit not adjusted", first), std::string::npos);
    EXPECT_NE(history.out.find("Unit adjusted", second), std::string::npos);
    EXPECT_NE(history.out.find("Verdict: Check failed", first), std::string::npos);
    EXPECT_NE(history.out.find("Verdict: Check passed", second), std::string::npos);

    const RunResult historyJson = Cx7(project, {"--history", "FT-101", "--json"});
    std::istringstream records(historyJson.out);
    int count = 0;
    for (std::string line; std::getline(records, line); ++count) {
        EXPECT_TRUE(fuzz::StrictJson::Valid(line)) << line;
        // Readings are kept as the texts that were typed, so "0" does not become "0.0". Both
        // records have the same readings as found, which is why one search serves both.
        EXPECT_NE(line.find(R"("typed":{"found":["0","2.5","5.1","7.5","10"])"), std::string::npos) << line;
    }
    EXPECT_EQ(count, 2);
}

TEST(ProjectCli, ImportsWorkbooksAndKeepsRecordsWhenTheListChanges)
{
    TempDir dir;
    const std::string project = dir / "plant.cx7proj";
    // The workbook gets an empty Cover sheet before this one, so the import has to find the sheet
    // named by --sheet and not just take the first.
    const XlsxSheet sheet{"Loops",
                          {{std::string("Tag"), std::string("Input"), std::string("Output")},
                           {std::string("FT-1"), std::string("4-20 mA"), std::string("0-10 V")},
                           {std::string("FT-2"), std::string("4-20 mA"), std::string("0-10 V")}}};
    const std::string xlsx = dir / "loops.xlsx";
    std::ofstream(xlsx, std::ios::binary) << XlsxWriterBytes(dir, {XlsxSheet{"Cover", {}}, sheet});
    RunResult run = Cx7(project, {"--import", xlsx, "--sheet", "Loops"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("from loops.xlsx (Loops), rows: 2, new: 2"), std::string::npos) << run.out;
    ASSERT_EQ(Cx7(project, {"--record", "FT-2", "--as-found", "0;2.5;5;7.5;10"}).exitCode, 0);

    // The list moves on as an .ods: FT-2 has another output, FT-1 is gone.
    const std::string ods = dir / "loops.ods";
    // The empty row in the middle must neither end the list nor count as a tag, or FT-3 would be
    // missing from the counts below.
    std::ofstream(ods, std::ios::binary) << OdsBytes(
        dir, "<table:table table:name=\"Loops\">" + OdsRow({"Tag", "Input", "Output"}) +
                 OdsRow({"FT-2", "4-20 mA", "0-5 V"}) + OdsRow({"", "", ""}) + OdsRow({"FT-3", "4-20 mA", "0-10 V"}) +
                 "</table:table>");
    run = Cx7(project, {"--import", ods});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // FT-3 is new, FT-2 changed from 0-10 V to 0-5 V, and FT-1 is no longer listed. A tag that has
    // left the list is marked, not deleted, as the next listing shows.
    EXPECT_NE(run.out.find("new: 1, changed: 1, unchanged: 0, no longer in the list: 1"), std::string::npos) << run.out;
    run = Cx7(project, {"--list"});
    EXPECT_NE(run.out.find("FT-1  4…20 mA  0…10 V  1111000000 10011 110  to do (no longer in the list)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("FT-2  4…20 mA  0…5 V "), std::string::npos) << run.out;
    // The record of FT-2 was made with the old output range and has to outlive the change of the
    // tag.
    EXPECT_NE(Cx7(project, {"--history", "FT-2"}).out.find("Check record 1 of 1"), std::string::npos);

    // A workbook that is refused says why.
    const std::string bad = WriteList(dir, "bad.xlsx", std::string("PK\x03\x04", 4) + "not really");
    // The content begins with the four bytes of a ZIP archive, as an .xlsx does, but no archive
    // follows.
    run = Cx7(project, {"--import", bad});
    EXPECT_EQ(run.exitCode, 65);
    EXPECT_NE(run.err.find("bad.xlsx: The workbook is damaged"), std::string::npos) << run.err;
    // The message names the sheets that there are, so the user can correct the option.
    run = Cx7(project, {"--import", xlsx, "--sheet", "Tags"});
    EXPECT_EQ(run.exitCode, 65);
    EXPECT_NE(run.err.find("has no sheet Tags; it has: Cover, Loops"), std::string::npos) << run.err;
}

TEST(ProjectCli, MergeAddsWhatIsMissingOnceAndReportsConflicts)
{
    TempDir mine;
    TempDir theirs;
    const std::string a = ImportedProject(mine, {"--plant", "Cooling plant 2"});
    // The plant differs from the other file's in its capital and a blank at the end. The merge
    // below still takes both for the same plant.
    const std::string b = ImportedProject(theirs, {"--plant", "cooling plant 2 "});
    ASSERT_EQ(Cx7(a, {"--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"}).exitCode, 0);
    ASSERT_EQ(Cx7(b, {"--record", "LT-103", "--as-found", "0;2.5;5;7.5;10"}).exitCode, 0);
    ASSERT_EQ(Cx7(b, {"--set", "PT-102"}).exitCode, 0);
    // The colleague's list has another span for PT-102 and a tag more.
    const std::string changed =
        WriteList(theirs, "changed.csv",
                  std::string(kList).replace(std::string(kList).find("0-10 V,4-20 mA"), 14, "0-5 V,4-20 mA") +
                      "NEW-105,New,4-20 mA,0-10 V,C3\n");
    ASSERT_EQ(Cx7(b, {"--import", changed}).exitCode, 3);

    RunResult run = Cx7(a, {"--merge", b});
    // 4 tells a script that the merge was done but left a conflict. What was added is NEW-105, the
    // record of LT-103 and the confirmation of PT-102, one of each.
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.out.find("Added from " + b + ": tags: 1, check records: 1, setting confirmations: 1."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Conflict: PT-102: Input differ; " + a + " keeps its own."), std::string::npos) << run.out;
    // A second merge of the same file finds its records and tags already there and adds none. The
    // conflict has not gone away, so it is reported again with the same code.
    run = Cx7(a, {"--merge", b});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.out.find(": tags: 0, check records: 0, setting confirmations: 0."), std::string::npos) << run.out;

    run = Cx7(a, {"--list", "--json"});
    EXPECT_NE(run.out.find(R"("tag":"LT-103")"), std::string::npos);
    EXPECT_NE(run.out.find(R"("tag":"NEW-105")"), std::string::npos);
    // These checks read the file with SQL and not through cx7, so they do not depend on how cx7
    // shows it. Two records are the own one and the merged one, and the span of PT-102 is still
    // 0-10.
    RawDatabase raw(a);
    EXPECT_EQ(raw.Text("SELECT count(*) FROM check_record"), "2");
    EXPECT_EQ(raw.Text("SELECT in_min || '-' || in_max FROM tag WHERE tag_key = 'pt-102'"), "0-10");
    // The merged record must also move the tag's stored status; a row in check_record alone would
    // leave LT-103 as to do.
    EXPECT_EQ(raw.Text("SELECT status FROM tag_state JOIN tag ON tag.id = tag_id WHERE tag_key = 'lt-103'"), "passed");

    // Another plant's file is not merged at all.
    TempDir other;
    const std::string c = ImportedProject(other, {"--plant", "Boiler house"});
    ASSERT_EQ(Cx7(c, {"--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"}).exitCode, 0);
    run = Cx7(a, {"--merge", c});
    EXPECT_EQ(run.exitCode, 65);
    EXPECT_NE(run.err.find("another plant (Boiler house"), std::string::npos) << run.err;
    // The refusal comes before anything is copied, so the count is still 2.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM check_record"), "2");
}

// ---- what a failure leaves ----

// Tags and records of the file as another tool reads them.
std::string Content(const std::string& project)
{
    // The text joins the tag count, the record ids, each tag with the upper end of its output, and
    // the plant. The inner queries sort by id, so equal contents give equal texts and two calls
    // can be compared with one expectation.
    RawDatabase raw(project);
    return raw.Text("SELECT count(*) || ' tags' FROM tag") + ", " +
           raw.Text("SELECT group_concat(id) FROM (SELECT id FROM check_record ORDER BY id)") + ", " +
           raw.Text("SELECT group_concat(tag || '=' || out_max) FROM (SELECT tag, out_max FROM tag ORDER BY id)") +
           ", " + raw.Text("SELECT plant FROM project");
}

std::string IdOf(const std::string& out)
{
    std::smatch match;
    // An id has 36 hexadecimal digits and hyphens, which tells it from the number in "Check record
    // 1 of 2". Without a match the answer is empty.
    return std::regex_search(out, match, std::regex("Check record ([0-9a-f-]{36}) ")) ? match[1].str() : "";
}

// Starts cx7 with its output in a file, waits `delay`, kills it with
// SIGKILL (if it still runs) and tells whether it had finished by itself.
bool RunAndKill(const std::vector<std::string>& args, const std::string& outPath, std::chrono::microseconds delay,
                int& exitCode)
{
    std::vector<std::string> argv{CX7_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    // argp only points into the strings of argv, so argv must not change from here until the
    // program is started. The null pointer after the loop marks the end of the list, as
    // posix_spawn expects.
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A file takes the output whatever becomes of the child, and it can be read after the kill. It
    // is emptied at each start, so no id of an earlier run is left in it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    // Until waitpid has collected it, a finished child keeps its process id, so the signal above
    // cannot hit another process and does nothing to one that has ended. The loop repeats a wait
    // that a signal interrupted.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A process ended by SIGKILL has no exit code, so -1 stands for it. Only a normal exit counts
    // as finished, even if the signal was sent a moment later.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return WIFEXITED(status);
}

TEST(ProjectCrash, KillsWhileWritingLoseNoCommittedRecordAndNeverTheFile)
{
    TempDir dir;
    const std::string project = ImportedProject(dir);
    const std::string big = WriteList(dir, "big.csv", List(3000));
    // How long one record takes here, so the kills land before, in and after it.
    const auto start = std::chrono::steady_clock::now();
    // This run is timed and also leaves a record, which is the 1 added to the number of committed
    // ids near the end of the test.
    ASSERT_EQ(Cx7(project, {"--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"}).exitCode, 0);
    const auto once = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // The fixed seed gives the same sequence of numbers in each run of the test; where the kills
    // land still depends on the speed of the machine.
    std::mt19937 random(20260504);
    std::set<std::string> committed;
    int killed = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string out = dir / "out.txt";
        int code = -1;
        // The delay lies between 0 and just under the time of one run, so a kill can hit the
        // start, the writing or the end. The lower bound of 1 prevents a division by zero.
        const auto delay = std::chrono::microseconds(random() % static_cast<unsigned>(std::max<long>(once.count(), 1)));
        if (RunAndKill({"--lang", "en", "--project", project, "--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"},
                       out, delay, code)) {
            ASSERT_EQ(code, 0);
            // A run that ended by itself has told the user its record is saved, so its id is a
            // promise the file must keep. After a kill the output is not relied on.
            committed.insert(IdOf(ReadFile(out)));
        } else {
            ++killed;
        }
    }
    // An import is one transaction: all of its 3000 tags, or none.
    for (int i = 0; i < 8; ++i) {
        int code = -1;
        // The delay is 5 to 64 milliseconds.
        if (!RunAndKill({"--project", project, "--import", big}, dir / "import.txt",
                        std::chrono::milliseconds(5 + random() % 60), code))
            ++killed;
        // The file is opened straight after the kill, so SQLite has to recover it from whatever
        // the dead process left. 4 tags mean that the import never happened, 3004 that all of it
        // did.
        const std::string tags = RawDatabase(project).Text("SELECT count(*) FROM tag");
        EXPECT_TRUE(tags == "4" || tags == "3004") << tags;
        // Once the tags are in, a further import would find them unchanged and prove nothing about
        // a broken one.
        if (tags == "3004") break;
    }
    // If each run had finished before its kill, the expectations below would hold without testing
    // anything.
    EXPECT_GT(killed, 0) << "no run was killed while it ran";
    RawDatabase raw(project);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM tag WHERE NOT json_valid(cells) OR header_id IS NULL"), "0");
    // Each promised record must be there once, with its five points, one for each reading typed. A
    // record without its points would mean that the two were not written together.
    for (const std::string& id : committed) {
        EXPECT_EQ(raw.Text("SELECT count(*) FROM check_record WHERE id = '" + id + "'"), "1") << id;
        EXPECT_EQ(raw.Text("SELECT count(*) FROM check_point WHERE record_id = '" + id + "'"), "5") << id;
    }
    // A killed run that had committed its record may be there too; nothing else.
    EXPECT_GE(std::stoi(raw.Text("SELECT count(*) FROM check_record")), static_cast<int>(committed.size()) + 1);
    // This counts over the whole file and so includes records of killed runs: with five points for
    // each record, none was saved in part.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM check_point"),
              std::to_string(5 * std::stoi(raw.Text("SELECT count(*) FROM check_record"))));
}

// Runs a shell script with $CX7 the program; its exit code, and what it wrote.
RunResult Shell(const std::string& script)
{
    const TempFile out("");
    const TempFile err("");
    // The script stands in single quotes, so the outer shell leaves $CX7 alone and the inner one
    // expands it. A script must therefore not contain a single quote itself.
    const std::string command = "CX7='" + std::string(CX7_BINARY) + "' LC_ALL=C.UTF-8 /bin/sh -c '" + script + "' >" +
                                out.Path() + " 2>" + err.Path();
    const int status = std::system(command.c_str());
    RunResult run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(out.Path());
    run.err = ReadFile(err.Path());
    return run;
}

bool CanUnshare()
{
    // The full disk below needs a mount, which an ordinary user can make only in a user and mount
    // namespace of their own. Some systems forbid that, so it is tried once with a command that
    // does nothing.
    return Shell("unshare -rm true").exitCode == 0;
}

struct FailedWriteRow : NamedRow {
    // The script around the run; %P the project, %D its folder, %L the list.
    std::function<std::string()> script;
    // This is asked when the test runs. A machine that cannot produce the failure skips the row
    // and does not fail it.
    std::function<bool()> possible;
    const char* says;
};

// The failures come from the system and not from a stub: a limit on the file size, a small disk in
// memory that fills up, and the permissions of the file. Each import is of 2000 tags, to outgrow
// the limit or the disk; the read-only row needs just one record.
const FailedWriteRow kFailedWrites[] = {
    {{"FileSizeLimit"},
     [] { return "ulimit -f 64; exec $CX7 --lang en --project %P --import %L"; },
     [] { return true; },
     "File too large"},
    {{"FullDisk"},
     [] {
         // The small disk vanishes with its namespace, so the project and its -wal and -shm files
         // are copied out before the shell ends. The loop then moves each beside or over the
         // original: stripping the front of p-wal leaves "-wal", which is put behind the project's
         // path. The exit code of cx7 is saved first, because the copying would replace it. The
         // backslashes keep the outer shell from expanding variables meant for the inner one.
         return "unshare -rm sh -c \"mkdir -p %D/disk && mount -t tmpfs -o size=320k tmpfs %D/disk && cp %P %D/disk/p "
                "&& "
                "$CX7 --lang en --project %D/disk/p --import %L; code=\\$?; cp %D/disk/p* %D/ 2>/dev/null; "
                "for f in %D/p %D/p-wal %D/p-shm; do [ -e \\$f ] && mv \\$f %P\\${f#%D/p}; done; exit \\$code\"";
     },
     CanUnshare,
     "No space left on device"},
    {{"ReadOnlyFile"},
     [] {
         // Root may write to a file whatever its mode, so as root the run changes to the
         // unprivileged id 65534. The folder is opened to everyone, which leaves the mode of the
         // file itself as the reason for the refusal.
         const std::string run = "$CX7 --lang en --project %P --record FT-101 --as-found \"0;2.5;5;7.5;10\"";
         return "chmod 0444 %P && chmod 0777 %D && " +
                (::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " + run : run);
     },
     [] { return ::geteuid() != 0 || Shell("setpriv --reuid=65534 --regid=65534 --clear-groups true").exitCode == 0; },
     "read-only"},
};

class ProjectFailedWrite : public ::testing::TestWithParam<FailedWriteRow> {};

TEST_P(ProjectFailedWrite, ExitsWith74AndLeavesTheFileAsItWas)
{
    const FailedWriteRow& row = GetParam();
    if (!row.possible()) GTEST_SKIP() << "this machine cannot make that failure";
    TempDir dir;
    const std::string project = ImportedProject(dir);
    // With a record in the file before the failure, the test can show that old data survive and
    // not only that new data are missing.
    ASSERT_EQ(Cx7(project, {"--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"}).exitCode, 0);
    const std::string list = WriteList(dir, "big.csv", List(2000));
    const std::string before = Content(project);
    // The bytes are read after Content has closed the database, because opening and closing it can
    // itself write to the file. For the same reason they are compared before Content is called
    // again below.
    const std::string bytes = ReadFile(project);

    std::string script = row.script();
    // The search starts anew after each replacement until the placeholder is gone, so a value must
    // not contain its own placeholder.
    for (const auto& [placeholder, value] :
         {std::pair<std::string, std::string>{"%P", project}, {"%D", dir.Path()}, {"%L", list}})
        for (std::size_t at = script.find(placeholder); at != std::string::npos; at = script.find(placeholder))
            script.replace(at, placeholder.size(), value);
    const RunResult run = Shell(script);
    EXPECT_EQ(run.exitCode, 74) << run.out << run.err;
    EXPECT_NE(run.err.find("cx7: cannot write to "), std::string::npos) << run.err;
    // The reason given by the system has to reach the user, since the exit code is the same for
    // all these failures.
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;

    ::chmod(project.c_str(), 0644);
    EXPECT_EQ(ReadFile(project), bytes) << "the file itself was written";
    EXPECT_EQ(Content(project), before);
    EXPECT_EQ(RawDatabase(project).Text("PRAGMA integrity_check"), "ok");
    // And it goes on from there.
    EXPECT_EQ(Cx7(project, {"--record", "FT-101", "--as-found", "0;2.5;5;7.5;10"}).exitCode, 0);
}

CX7_NAMED_ROWS(ProjectFailedWrite, kFailedWrites);

}  // namespace
}  // namespace cx7::test
