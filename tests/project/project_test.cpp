// The project core without the window: import and re-import, records and
// their history, the status of a tag, the record being typed, merging, and
// what the file itself guarantees.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "project/setting.h"
#include "project_fixture.h"
#include "support/named_rows.h"

namespace cx7::test {
namespace {

using project::OpenMode;
using project::Project;
using project::StoredTag;
using project::TagStatus;

constexpr const char* kList =
    "Tag,Description,Input,Output,Cabinet\n"
    "FT-101,Flow cooling water,4-20 mA,0-10 V,C1\n"
    "PT-102,Steam pressure,0-10 V,4-20 mA,C1\n"
    "LT-103,Tank level,20 … 4 mA,0-10 V,C2\n"
    "XX-104,Too wide,4-20 mA,0-500 V,C2\n";

// Looks a tag up by its key, so "FT-101" also finds a tag now stored as "ft-101". A missing tag
// marks the test as failed but still returns an empty StoredTag, so the caller's further checks
// run without reading an empty optional.
StoredTag TagOf(Project& p, const std::string& tag)
{
    std::optional<StoredTag> found = p.Store().Tag(project::TagKey(tag));
    EXPECT_TRUE(found.has_value()) << tag;
    return found.value_or(StoredTag{});
}

// Every text and number of a record as a person sees it, to compare a
// record read back with the one made.
std::vector<std::string> Shown(const CheckRecord& r)
{
    // Everything is flattened to text lines, so one vector comparison covers the whole record and
    // a mismatch prints the line that differs. A new field of CheckRecord is compared only once it
    // is added here.
    std::vector<std::string> lines = VerdictLines(r);
    for (const std::string& line : TraceabilityLines(r)) lines.push_back(line);
    for (const CheckPoint& p : r.points) {
        std::string row = p.label + "|" + p.applyText + "|" + p.expectText;
        // Each column contributes what was typed, what is shown and the raw numbers. The numbers
        // go through std::to_string, which gives floating-point values six decimals, so a smaller
        // difference does not show.
        for (const Column c : {Column::AsFound, Column::AsLeft}) {
            const Reading& reading = p.At(c);
            row += "|" + reading.text + "|" + ReadingCellText(reading, r.language) + "|" + ErrorCellText(reading, r) +
                   "|" + std::to_string(reading.value) + "|" + std::to_string(reading.error);
        }
        lines.push_back(row);
    }
    lines.push_back(r.toleranceText + "|" + std::string(VerdictName(r.verdict)) + "|" + r.verdictText + "|" +
                    std::to_string(r.span) + "|" + std::to_string(r.inStart) + "|" + std::to_string(r.outEnd));
    for (const RecordMessage& w : r.warnings) lines.push_back(std::string(w.key) + "|" + w.text);
    return lines;
}

TEST(ProjectImport, KeepsEveryColumnAndSetsEachTag)
{
    TempDir dir;
    Project p = OpenProject(dir / "plant.cx7proj");
    const project::ImportResult result = p.Import(ListOf(kList), {"loops.csv", ""});
    EXPECT_EQ(result.rows, 4);
    EXPECT_EQ(result.added, 4);
    ASSERT_EQ(result.unsettable.size(), 1u);
    EXPECT_EQ(result.unsettable[0].tag, "XX-104");
    EXPECT_EQ(result.unsettable[0].line, 5);
    EXPECT_EQ(result.unsettable[0].status, "out_of_range");

    const std::vector<StoredTag> tags = p.Store().Tags(project::TagDetail::WithCells);
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0].data.tag, "FT-101");
    EXPECT_EQ(tags[2].data.tag, "LT-103");
    // The cells keep the list's own headings, order and spelling, here "20 … 4 mA" with its
    // ellipsis, even for columns such as Cabinet that play no part in the setting.
    const std::vector<project::ListCell> cells{{"Tag", "LT-103"},
                                               {"Description", "Tank level"},
                                               {"Input", "20 … 4 mA"},
                                               {"Output", "0-10 V"},
                                               {"Cabinet", "C2"}};
    EXPECT_EQ(tags[2].data.cells, cells);
    EXPECT_EQ(tags[2].data.sourceFile, "loops.csv");
    EXPECT_EQ(tags[2].data.sourceLine, 4);
    EXPECT_EQ(tags[2].data.description, "Tank level");
    EXPECT_EQ(tags[0].data.switchCode, "111100000010011110");
    EXPECT_EQ(tags[2].data.switchCode, "101100000110000110");
    EXPECT_EQ(tags[2].data.adjustments, "ZERO SPAN");
    EXPECT_NE(tags[2].data.zeroStep, "");
    // The setting key joins input start, end and unit, output start, end and unit, and the switch
    // code. A falling input stays falling: "20 … 4 mA" to "0-10 V" gives "20;4;mA;0;10;V;" and
    // then the code. Later tests rely on this key to decide whether an old check still counts for
    // a tag.
    EXPECT_EQ(tags[0].data.settingKey, "4;20;mA;0;10;V;111100000010011110");
    EXPECT_EQ(tags[2].data.settingKey, "20;4;mA;0;10;V;101100000110000110");
    EXPECT_EQ(tags[0].summary.status, TagStatus::ToDo);
    EXPECT_EQ(tags[3].summary.status, TagStatus::NotSettable);
    EXPECT_EQ(tags[3].data.switchCode, "");
    EXPECT_NE(tags[3].data.message.find("Output range too large"), std::string::npos);
    EXPECT_EQ(p.Store().ListColumns(), (std::vector<std::string>{"Tag", "Description", "Input", "Output", "Cabinet"}));
}

TEST(ProjectImport, RowsWithoutOrWithTheSameTagAreNotTaken)
{
    TempDir dir;
    Project p = OpenProject(dir / "plant.cx7proj");
    const project::ImportResult result = p.Import(ListOf("Tag,Input,Output\n"
                                                         "FT-1,4-20 mA,0-10 V\n"
                                                         ",4-20 mA,0-10 V\n"
                                                         "ft-1 ,4-20 mA,0-5 V\n"
                                                         "FT-2,4-20 mA,0-10 V\n"),
                                                  {"l.csv", ""});
    EXPECT_EQ(result.added, 1);
    ASSERT_EQ(result.skipped.size(), 3u);
    EXPECT_EQ(result.skipped[0].line, 2);
    EXPECT_EQ(result.skipped[0].why, project::SkippedRow::Why::TagTwice);
    EXPECT_EQ(result.skipped[1].line, 3);
    EXPECT_EQ(result.skipped[1].why, project::SkippedRow::Why::NoTag);
    EXPECT_EQ(result.skipped[2].line, 4);
    ASSERT_EQ(p.Store().Tags(project::TagDetail::Summary).size(), 1u);
}

TEST(ProjectImport, ReimportUpdatesByTagKeepsRecordsAndMarksWhatLeft)
{
    TempDir dir;
    Project p = OpenProject(dir / "plant.cx7proj");
    p.Import(ListOf(kList), {"loops.csv", ""});
    p.AddRecord("FT-101", Readings("0;2.5;5;7.5;10"), false);
    p.AddRecord("PT-102", Readings("4;8;12;16;20"), false);
    ASSERT_EQ(TagOf(p, "PT-102").summary.status, TagStatus::Passed);

    // FT-101 gets another output span, PT-102 another description, LT-103
    // leaves the list, NEW-105 comes; the tag's letter case may change.
    const project::ImportResult result = p.Import(ListOf("Tag,Description,Input,Output,Cabinet\n"
                                                         "ft-101,Flow cooling water,4-20 mA,0-5 V,C1\n"
                                                         "PT-102,Steam pressure (main),0-10 V,4-20 mA,C1\n"
                                                         "XX-104,Too wide,4-20 mA,0-500 V,C2\n"
                                                         "NEW-105,New loop,4-20 mA,0-10 V,C3\n"),
                                                  {"loops-v2.csv", ""});
    // The counts follow from comparing by key: NEW-105 is added, FT-101 (output span) and PT-102
    // (description) are updated, XX-104 is unchanged and LT-103 has left the list.
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.updated, 2);
    EXPECT_EQ(result.unchanged, 1);
    EXPECT_EQ(result.leftList, 1);

    const StoredTag ft = TagOf(p, "FT-101");
    // The newest list decides the spelling of a tag, while the key and the records attached to it
    // stay the same.
    EXPECT_EQ(ft.data.tag, "ft-101");
    EXPECT_EQ(ft.data.outMax, "5");
    EXPECT_EQ(ft.data.sourceFile, "loops-v2.csv");
    EXPECT_EQ(ft.summary.records, 1);
    // The record was made for 0-10 V and the tag now asks for 0-5 V, so the pass no longer counts
    // towards the status. The record itself stays, which is why the count is still 1 and the last
    // verdict still "passed".
    EXPECT_EQ(ft.summary.status, TagStatus::ToDo) << "another setting: the old check is history";
    EXPECT_EQ(ft.summary.lastVerdict, "passed");
    const StoredTag pt = TagOf(p, "PT-102");
    EXPECT_EQ(pt.data.description, "Steam pressure (main)");
    EXPECT_EQ(pt.summary.status, TagStatus::Passed) << "the same setting: its check still counts";
    const StoredTag lt = TagOf(p, "LT-103");
    EXPECT_FALSE(lt.data.inList);
    // A tag missing from the new list is only marked: it keeps its data and the name of the file
    // it last came from.
    EXPECT_EQ(lt.data.sourceFile, "loops.csv");
    EXPECT_TRUE(TagOf(p, "NEW-105").data.inList);
    EXPECT_EQ(p.Store().Records("").size(), 2u);

    // Back in the list: no longer marked.
    p.Import(ListOf(kList), {"loops.csv", ""});
    EXPECT_TRUE(TagOf(p, "LT-103").data.inList);
    EXPECT_FALSE(TagOf(p, "NEW-105").data.inList);
    // FT-101 passes again without a new check, since its old record fits the restored 0-10 V
    // setting. The status therefore has to follow from the records and the current setting, and an
    // import must not overwrite it for good.
    EXPECT_EQ(TagOf(p, "FT-101").summary.status, TagStatus::Passed) << "its first setting is back";
}

TEST(ProjectRecord, HistoryKeepsEveryRecordAsShown)
{
    TempDir dir;
    const std::string path = dir / "plant.cx7proj";
    std::vector<project::StoredRecord> made;
    {
        Project p = OpenProject(path);
        p.Import(ListOf(kList), {"loops.csv", ""});
        // These readings are far from the 0 to 10 V that LT-103 should give. The errors on the
        // rising points are 4.1, 5.5, 7, 8.55 and 10.3 V, so the check fails and point 4 has the
        // worst one.
        CheckInput first = Readings("4.1;8;12;16.05;20.3", "", "0.25");
        first.trace.technician = "J. Weber";
        first.trace.referenceModel = "Fluke 754";
        first.trace.referenceSerial = "SN 12345";
        first.trace.referenceDue = CalendarDate{2026, 1, 31};  // already past: a warning
        // A falling run adds four points to the five rising ones without repeating the top, so
        // indices 5 to 8 exist. Index 5 expects 7.5 V and gets "16", an error of 8.5 V that stays
        // below the 10.3 V of point 4; index 7 gets text that is no number.
        first.falling = true;
        first.Reading(Column::AsFound, 5) = "16";
        first.Reading(Column::AsFound, 7) = "abc";
        made.push_back(p.AddRecord("lt-103", first, true));
        // The as-found 0.3 V at the zero point is 3 % of the 10 V span and would fail the default
        // tolerance of 0.2. The as-left readings are exact and decide the verdict, so the record
        // passes.
        made.push_back(p.AddRecord("LT-103", Readings("0.3;2.5;5;7.5;10", "0;2.5;5;7.5;10"), false));
    }
    EXPECT_EQ(made[0].record.verdict, Verdict::Failed);
    EXPECT_FALSE(made[0].record.warnings.empty());
    EXPECT_EQ(made[1].record.verdict, Verdict::Passed);
    EXPECT_EQ(made[0].worstError, made[0].record.points[4].At(Column::AsFound).errorText);

    // The first Project is gone with its scope, so this one has nothing but the file to read from.
    // Opening read-only also shows that the history needs no write access.
    Project reopened(project::OpenProjectFile(path, OpenMode::ReadOnly).store, Clock());
    const std::vector<project::StoredRecord> history = reopened.Store().Records("LT-103");
    ASSERT_EQ(history.size(), 2u);
    for (std::size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history[i].id, made[i].id);
        EXPECT_EQ(Shown(history[i].record), Shown(made[i].record));
        EXPECT_EQ(history[i].adjusted, made[i].adjusted);
        EXPECT_EQ(history[i].settingKey, made[i].settingKey);
        EXPECT_EQ(history[i].worstError, made[i].worstError);
    }
    // The record was added as "lt-103" but carries the tag as the list spells it.
    EXPECT_EQ(history[0].record.trace.tag, "LT-103");
    EXPECT_EQ(history[0].toleranceTyped, "0.25");
    EXPECT_EQ(history[0].record.points[7].At(Column::AsFound).state, ReadingState::Unreadable);
    // Records come back oldest first. The strict order of the times holds because the test clock
    // moves on with each reading; with a clock standing still they could be equal.
    EXPECT_LT(history[0].recordedUtc, history[1].recordedUtc);
    EXPECT_NE(history[0].id, history[1].id);
    // In the text form of a UUID the version digit follows 8 digits, a hyphen, 4 digits and a
    // hyphen, which is index 14.
    EXPECT_EQ(history[0].id[14], '7') << "UUID version 7: " << history[0].id;
    const StoredTag lt = TagOf(reopened, "LT-103");
    EXPECT_EQ(lt.summary.records, 2);
    EXPECT_EQ(lt.summary.lastRecordId, made[1].id);
    // The summary takes the technician from the last record even when that one names nobody; it
    // does not fall back to "J. Weber" of the first.
    EXPECT_EQ(lt.summary.lastTechnician, "");
}

TEST(ProjectRecord, UnknownTagsAndTagsWithoutSettingAreRefused)
{
    TempDir dir;
    Project p = OpenProject(dir / "plant.cx7proj");
    p.Import(ListOf(kList), {"loops.csv", ""});
    const auto problemOf = [&p](const std::string& tag) {
        try {
            p.AddRecord(tag, Readings("0;2.5;5;7.5;10"), false);
        } catch (const project::ProjectError& e) {
            return e.Problem();
        }
        ADD_FAILURE() << tag << " was recorded";
        // Reached only if the record was accepted. The value is one that neither check below
        // expects, so the comparison fails as well.
        return project::ProjectProblem::OtherPlant;
    };
    EXPECT_EQ(problemOf("FT-999"), project::ProjectProblem::UnknownTag);
    EXPECT_EQ(problemOf("XX-104"), project::ProjectProblem::NoSetting);
    EXPECT_TRUE(p.Store().Records("").empty());
}

// How a tag's status follows what happened to it.
struct StatusRow : NamedRow {
    // The tag whose status is read after act has run on a project that already holds kList.
    const char* tag;
    std::function<void(Project&)> act;
    TagStatus expected;
};

const CheckInput kPassing = Readings("0;2.5;5;7.5;10");
// At the middle point 5.1 V instead of 5 V is an error of 0.1 V, or 1 % of the 10 V span. That is
// above the tolerance of 0.2, which counts in percent of span; taken as volts it would let this
// reading pass.
const CheckInput kFailing = Readings("0;2.5;5.1;7.5;10");
// The two semicolons in a row leave point 2 empty, so no verdict on the whole check is possible.
const CheckInput kUnfinished = Readings("0;2.5;;7.5;10");

void Confirm(Project& p)
{
    p.ConfirmSetting("FT-101", "J. Weber");
}

void Typing(Project& p)
{
    // Two of five readings are saved as the record being typed and not closed, so nothing enters
    // the history yet.
    project::OpenRecord open;
    open.tag = "FT-101";
    open.input = Readings("0;2.5");
    p.SaveOpenRecord(open);
}

const StatusRow kStatusRows[] = {
    {{"NotSettable"}, "XX-104", [](Project&) {}, TagStatus::NotSettable},
    {{"NothingDone"}, "FT-101", [](Project&) {}, TagStatus::ToDo},
    {{"SettingConfirmed"}, "FT-101", Confirm, TagStatus::Set},
    {{"CheckPassed"}, "FT-101", [](Project& p) { p.AddRecord("FT-101", kPassing, false); }, TagStatus::Passed},
    {{"CheckFailed"}, "FT-101", [](Project& p) { p.AddRecord("FT-101", kFailing, false); }, TagStatus::Failed},
    {{"CheckUnfinished"},
     "FT-101",
     [](Project& p) { p.AddRecord("FT-101", kUnfinished, false); },
     TagStatus::Incomplete},
    {{"ConfirmedThenFailed"},
     "FT-101",
     [](Project& p) {
         Confirm(p);
         p.AddRecord("FT-101", kFailing, false);
     },
     TagStatus::Failed},
    {{"FailedThenAdjustedAndPassed"},
     "FT-101",
     [](Project& p) {
         p.AddRecord("FT-101", kFailing, false);
         // The as-found column repeats the bad 5.1 V and the as-left column is right. The later
         // record replaces the earlier failure for the status, and its as-left readings give the
         // pass.
         p.AddRecord("FT-101", Readings("0;2.5;5.1;7.5;10", "0;2.5;5;7.5;10"), true);
     },
     TagStatus::Passed},
    {{"RecordBeingTyped"}, "FT-101", Typing, TagStatus::Incomplete},
    {{"RecordBeingTypedAfterAPass"},
     "FT-101",
     [](Project& p) {
         p.AddRecord("FT-101", kPassing, false);
         Typing(p);
     },
     TagStatus::Incomplete},
    {{"TypedThenDiscarded"},
     "FT-101",
     [](Project& p) {
         // Discarding removes the typed record alone. The confirmation made before it has to
         // survive and brings the status back to Set.
         Confirm(p);
         Typing(p);
         p.DiscardOpenRecord("FT-101");
     },
     TagStatus::Set},
    {{"SettingChangedAfterAPass"},
     "FT-101",
     [](Project& p) {
         p.AddRecord("FT-101", kPassing, false);
         Confirm(p);
         p.Import(ListOf("Tag,Input,Output\nFT-101,4-20 mA,0-5 V\n"), {"new.csv", ""});
     },
     TagStatus::ToDo},
};

class ProjectStatus : public ::testing::TestWithParam<StatusRow> {};

TEST_P(ProjectStatus, FollowsWhatHappened)
{
    const StatusRow& row = GetParam();
    TempDir dir;
    Project p = OpenProject(dir / "plant.cx7proj");
    p.Import(ListOf(kList), {"loops.csv", ""});
    row.act(p);
    // Comparing the names instead of the enum values makes a failure print readable words.
    EXPECT_EQ(project::StatusName(TagOf(p, row.tag).summary.status), project::StatusName(row.expected));
}

CX7_NAMED_ROWS(ProjectStatus, kStatusRows);

TEST(ProjectOpenRecord, SurvivesReopeningAndClosesIntoTheHistory)
{
    TempDir dir;
    const std::string path = dir / "plant.cx7proj";
    {
        Project p = OpenProject(path);
        p.Import(ListOf(kList), {"loops.csv", ""});
        project::OpenRecord open;
        open.tag = "ft-101";
        open.input = Readings("0;2.5;5");
        // Not a number, and saved all the same: the record being typed holds raw text, so
        // half-finished entries survive closing the program. The unfinished date below is kept in
        // the same way.
        open.input.tolerance = "x0.3";
        open.input.falling = true;
        open.input.Reading(Column::AsFound, 6) = "5.01";
        open.input.trace.technician = "A. Jung";
        open.referenceDueText = "2027-02-3";  // still being typed
        open.adjusted = true;
        p.SaveOpenRecord(open);
        // The second save for the same tag has to replace the first. The reopened record is
        // expected to hold this reading next to those saved before.
        open.input.Reading(Column::AsFound, 3) = "7.5";  // the next keystroke
        p.SaveOpenRecord(open);
    }
    Project p(project::OpenProjectFile(path, OpenMode::ReadWrite).store, Clock());
    const std::optional<project::OpenRecord> open = p.Store().OpenRecordOf("ft-101");
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->tag, "FT-101");
    CheckInput expected = Readings("0;2.5;5;7.5");
    expected.Reading(Column::AsFound, 6) = "5.01";
    EXPECT_EQ(open->input.readings, expected.readings);
    EXPECT_EQ(open->input.tolerance, "x0.3");
    EXPECT_TRUE(open->input.falling);
    EXPECT_EQ(open->input.trace.technician, "A. Jung");
    EXPECT_EQ(open->referenceDueText, "2027-02-3");
    EXPECT_TRUE(open->adjusted);
    EXPECT_NE(open->startedUtc, open->savedUtc);

    // Closing moves the typed record into the history in one call: it returns the stored record,
    // the open one is gone, and closing again returns nothing instead of adding a second record.
    const std::optional<project::StoredRecord> closed = p.CloseOpenRecord("FT-101");
    ASSERT_TRUE(closed.has_value());
    EXPECT_TRUE(closed->adjusted);
    EXPECT_EQ(closed->record.verdict, Verdict::Undecided) << "'x0.3' is no tolerance";
    EXPECT_EQ(closed->record.points[3].At(Column::AsFound).text, "7.5");
    EXPECT_FALSE(p.Store().OpenRecordOf("FT-101").has_value());
    EXPECT_EQ(p.Store().Records("FT-101").size(), 1u);
    EXPECT_FALSE(p.CloseOpenRecord("FT-101").has_value());

    // Nothing typed: nothing kept.
    project::OpenRecord empty;
    empty.tag = "FT-101";
    // A technician's name without any reading does not count as typed, so saving this leaves no
    // open record behind and the tag's status is not turned to Incomplete.
    empty.input.trace.technician = "A. Jung";
    p.SaveOpenRecord(empty);
    EXPECT_FALSE(p.Store().OpenRecordOf("FT-101").has_value());
}

TEST(ProjectFile, RecordsCannotBeChangedOrRemovedAndTagsNotDeleted)
{
    TempDir dir;
    const std::string path = dir / "plant.cx7proj";
    {
        Project p = OpenProject(path);
        p.Import(ListOf(kList), {"loops.csv", ""});
        p.AddRecord("FT-101", kPassing, false);
        // This gives setting_event a row. Guards that work row by row do not fire on an empty
        // table, so without it the DELETE below would succeed and prove nothing. The empty name
        // shows that a confirmation needs no technician.
        p.ConfirmSetting("PT-102", "");
    }
    RawDatabase raw(path);
    // These statements go past the program's own classes, so the refusal has to come from rules
    // stored in the database file. They then hold for any tool that opens it.
    EXPECT_EQ(raw.Execute("UPDATE check_record SET verdict = 'failed'"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.Execute("DELETE FROM check_record"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.Execute("UPDATE check_point SET found_typed = '1'"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.Execute("DELETE FROM check_point"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.Execute("DELETE FROM setting_event"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.Execute("DELETE FROM tag"), SQLITE_CONSTRAINT);
    EXPECT_EQ(raw.Text("SELECT verdict FROM check_record"), "passed");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM check_point"), "5");
    // WAL mode is stored in the database file, so this separate connection sees the mode that the
    // project set.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST(ProjectMerge, TwiceIsOnceConflictsAreReportedAndTagsCalculatedHere)
{
    TempDir dir;
    Project mine = OpenProject(dir / "mine.cx7proj");
    project::ProjectHeader german = EnglishHeader();
    // The other project differs in language and decimal separator but has the same plant, customer
    // and order number, so the two may be merged.
    german.language = DEUTSCH;
    german.decimalSeparator = U',';
    Project theirs = OpenProject(dir / "theirs.cx7proj", german);
    mine.Import(ListOf(kList), {"loops.csv", ""});
    theirs.Import(ListOf(std::string(kList) + "NEW-105,Neu,4-20 mA,0-2.5 V,C3\n"), {"loops.csv", ""});
    // The second list gives FT-101 another output span and leaves out PT-102, LT-103 and XX-104.
    // Those three must not appear as conflicts, because their data still equals this project's;
    // having left the other list is no difference in data.
    theirs.Import(ListOf("Tag,Description,Input,Output,Cabinet\n"
                         "FT-101,Flow cooling water,4-20 mA,0-5 V,C1\n"
                         "NEW-105,Neu,4-20 mA,0-2.5 V,C3\n"),
                  {"changed.csv", ""});
    const project::StoredRecord record = theirs.AddRecord("NEW-105", Readings("0;0.625;1.25;1.875;2.5"), false);
    theirs.ConfirmSetting("FT-101", "");

    const project::MergeResult first = mine.Merge(theirs.Store(), "theirs.cx7proj");
    EXPECT_EQ(first.tagsAdded, 1);
    EXPECT_EQ(first.recordsAdded, 1);
    // The confirmation of FT-101 is taken over although the two projects disagree on its output.
    // It belongs to the 0-5 V setting there, while the tag's data here stays at 0-10 V.
    EXPECT_EQ(first.confirmationsAdded, 1);
    ASSERT_EQ(first.conflicts.size(), 1u);
    EXPECT_EQ(first.conflicts[0].tag, "FT-101");
    EXPECT_EQ(first.conflicts[0].columns, std::vector<std::string>{"Output"});
    const StoredTag added = TagOf(mine, "NEW-105");
    EXPECT_EQ(added.summary.status, TagStatus::Passed);
    // Positions count from 0, so the tag goes behind the four already here.
    EXPECT_EQ(added.data.position, 4);
    EXPECT_NE(added.data.zeroStep.find("Terminals"), std::string::npos) << "worked out in this project's language";
    EXPECT_EQ(TagOf(mine, "FT-101").data.outMax, "10") << "this project's data stays";
    // The record keeps its id across the merge, which lets a later merge recognise it as already
    // present.
    EXPECT_EQ(mine.Store().Records("NEW-105")[0].id, record.id);

    const std::size_t logged = mine.Store().Events().size();
    const project::MergeResult second = mine.Merge(theirs.Store(), "theirs.cx7proj");
    // Nothing is added the second time and no event is logged, but the conflict is reported again
    // because the difference still exists.
    EXPECT_EQ(second.tagsAdded + second.recordsAdded + second.confirmationsAdded, 0);
    EXPECT_EQ(second.conflicts.size(), 1u);
    EXPECT_EQ(mine.Store().Events().size(), logged) << "twice is once, the log included";
    EXPECT_EQ(mine.Store().Records("").size(), 1u);

    // Another plant: nothing at all.
    Project other = OpenProject(dir / "other.cx7proj", EnglishHeader("Boiler house"));
    other.Import(ListOf(kList), {"loops.csv", ""});
    // With a record to offer, a merge that wrongly went ahead would raise the count here from 1 to
    // 2, which the last check would notice.
    other.AddRecord("FT-101", kPassing, false);
    EXPECT_THROW(mine.Merge(other.Store(), "other.cx7proj"), project::ProjectError);
    EXPECT_EQ(mine.Store().Records("").size(), 1u);
}

// Files that are not a project this program may write.
struct RefusedFileRow : NamedRow {
    // Puts the file to be refused at path, or nothing at all for the missing cases.
    std::function<void(const std::string& path)> make;
    OpenMode mode;
    project::StoreProblem problem;
    // A part of the message that must appear; the test also asks for the path in it.
    const char* says;
};

void WriteText(const std::string& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when the caller goes on. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void NewerProject(const std::string& path)
{
    // The unnamed Project is destroyed at the end of this statement, so the project is closed
    // before the raw connection raises the version to one above what this program knows.
    OpenProject(path);
    RawDatabase(path).Execute("PRAGMA user_version = " + std::to_string(project::kSchemaVersion + 1));
}

// Create mode may make a new file but must not take over a foreign one, which the text,
// other-database and folder rows check. An empty file is a valid empty database to SQLite, so in
// ReadWrite mode it needs a refusal of its own. The other database has a plausible user_version
// but leaves application_id at SQLite's default, so a version number alone must not pass for a
// project.
const RefusedFileRow kRefusedFiles[] = {
    {{"Missing"}, [](const std::string&) {}, OpenMode::ReadWrite, project::StoreProblem::Missing, "no such file"},
    {{"MissingReadOnly"},
     [](const std::string&) {},
     OpenMode::ReadOnly,
     project::StoreProblem::Missing,
     "no such file"},
    {{"Text"},
     [](const std::string& path) { WriteText(path, std::string(600, 'x')); },
     OpenMode::Create,
     project::StoreProblem::NotAProject,
     "not a Calvix CX 7 project"},
    {{"EmptyNotCreating"},
     [](const std::string& path) { WriteText(path, ""); },
     OpenMode::ReadWrite,
     project::StoreProblem::NotAProject,
     "the file is empty"},
    {{"OtherDatabase"},
     [](const std::string& path) { RawDatabase(path).Execute("CREATE TABLE t (x); PRAGMA user_version = 1"); },
     OpenMode::Create,
     project::StoreProblem::NotAProject,
     "not a Calvix CX 7 project"},
    {{"Newer"}, NewerProject, OpenMode::ReadWrite, project::StoreProblem::Newer, "made by a newer Calvix CX 7"},
    {{"NewerReadOnly"}, NewerProject, OpenMode::ReadOnly, project::StoreProblem::Newer, "Update Calvix CX 7"},
    {{"Folder"},
     [](const std::string& path) { std::filesystem::create_directory(path); },
     OpenMode::Create,
     project::StoreProblem::CannotOpen,
     "cannot open"},
};

class ProjectFileRefused : public ::testing::TestWithParam<RefusedFileRow> {};

TEST_P(ProjectFileRefused, WithAClearMessageAndUntouched)
{
    const RefusedFileRow& row = GetParam();
    TempDir dir;
    const std::string path = dir / "plant.cx7proj";
    row.make(path);
    const bool existed = std::filesystem::exists(path);
    // The size is asked for regular files only, since std::filesystem::file_size gives no portable
    // result for a folder and throws for a missing path.
    const auto before = existed && std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;
    try {
        project::OpenProjectFile(path, row.mode);
        ADD_FAILURE() << "opened";
    } catch (const project::StoreError& e) {
        EXPECT_EQ(static_cast<int>(e.Problem()), static_cast<int>(row.problem)) << e.what();
        EXPECT_NE(std::string(e.what()).find(row.says), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    // A missing file must still be missing afterwards: SQLite's plain open creates one, so a
    // refused open could otherwise leave an empty file behind.
    EXPECT_EQ(std::filesystem::exists(path), existed);
    if (existed && std::filesystem::is_regular_file(path)) {
        EXPECT_EQ(std::filesystem::file_size(path), before);
    }
}

CX7_NAMED_ROWS(ProjectFileRefused, kRefusedFiles);

// A file as schema version 1 wrote it (tests/project/data/project_v1.sql):
// cells a row each, the last list's columns in a table of their own.
void MakeVersion1(const std::string& path)
{
    // The connection closes on return, so the caller can read the finished file byte for byte.
    RawDatabase raw(path);
    ASSERT_EQ(raw.Execute(ReadFile(std::string(CX7_PROJECT_DATA) + "/project_v1.sql")), SQLITE_OK);
}

// What a version 1 file holds, however it is read.
void ExpectVersion1Content(Project& p)
{
    // Called for the read-only view and again after the upgrade, so both ways must give the same
    // tags, cells, statuses and records.
    const std::vector<StoredTag> tags = p.Store().Tags(project::TagDetail::WithCells);
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[1].data.cells,
              (std::vector<project::ListCell>{
                  {"Tag", "PT-102"}, {"Description", "Steam, main"}, {"Input", "0-10 V"}, {"Output", "4-20 mA"}}));
    // LT-103 is no longer in the list but keeps its Cabinet cell, though ListColumns names only
    // the four columns of the last list. Each tag's cells need the headings of the list they came
    // from.
    EXPECT_EQ(tags[2].data.cells.back(), (project::ListCell{"Cabinet", "C2"})) << "an earlier list's columns";
    EXPECT_FALSE(tags[2].data.inList);
    EXPECT_EQ(p.Store().ListColumns(), (std::vector<std::string>{"Tag", "Description", "Input", "Output"}));
    EXPECT_EQ(tags[0].summary.status, TagStatus::Passed);
    EXPECT_EQ(tags[1].summary.status, TagStatus::Incomplete) << "a record being typed";
    EXPECT_EQ(tags[3].summary.status, TagStatus::NotSettable);
    const std::vector<project::StoredRecord> records = p.Store().Records("FT-101");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].record.points.size(), 9u);
    EXPECT_EQ(records[0].record.trace.referenceModel, "Fluke 754");
    EXPECT_FALSE(records[0].record.warnings.empty());
    ASSERT_TRUE(p.Store().OpenRecordOf("PT-102").has_value());
    // The second point of PT-102 expects 4 + 0.25 × 16 = 8 mA, so "8.01" is a reading typed there
    // and kept as text.
    EXPECT_EQ(p.Store().OpenRecordOf("PT-102")->input.Reading(Column::AsFound, 1), "8.01");
}

TEST(ProjectFile, AnOlderFileIsReadInMemoryOrUpgradedInPlace)
{
    TempDir dir;
    const std::string path = dir / "old.cx7proj";
    MakeVersion1(path);
    // Taken before the first open, to compare the whole content and not just the size after the
    // read-only look.
    const std::string bytes = ReadFile(path);
    {
        Project look(project::OpenProjectFile(path, OpenMode::ReadOnly).store, Clock());
        ExpectVersion1Content(look);
        EXPECT_TRUE(look.Store().Events().empty());
    }
    EXPECT_EQ(ReadFile(path), bytes) << "looking at an older file changes nothing";
    EXPECT_EQ(RawDatabase(path).Text("PRAGMA user_version"), "1");

    // Opening for writing performs the upgrade, before any other call on the project. The raw
    // connection below therefore already finds the new version number and the old cell and column
    // tables gone.
    Project p(project::OpenProjectFile(path, OpenMode::ReadWrite).store, Clock());
    RawDatabase raw(path);
    EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(project::kSchemaVersion));
    EXPECT_EQ(raw.Text("SELECT count(*) FROM sqlite_schema WHERE name IN ('tag_cell', 'list_column')"), "0");
    // The cells are now one JSON array per tag, holding values without headings. The comma in
    // "Steam, main" shows that splitting the text at commas would not do.
    EXPECT_EQ(raw.Text("SELECT cells FROM tag WHERE tag_key = 'pt-102'"),
              R"(["PT-102","Steam, main","0-10 V","4-20 mA"])");
    ExpectVersion1Content(p);
    p.Import(ListOf("Tag,Description,Input,Output\nFT-101,Flow cooling water,4-20 mA,0-10 V\n"), {"again.csv", ""});
    // The import is the only event, so the upgrade itself is not logged. FT-101 counts as
    // unchanged, which means its converted cells equal those freshly read from a list; a slip in
    // the conversion would show up as an update.
    ASSERT_EQ(p.Store().Events().size(), 1u);
    EXPECT_EQ(p.Store().Events()[0].unchanged, 1);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST(ProjectFile, ACreatedFileDescribesItself)
{
    TempDir dir;
    const std::string path = dir / "plant.cx7proj";
    OpenProject(path, EnglishHeader());
    RawDatabase raw(path);
    EXPECT_EQ(raw.Text("PRAGMA application_id"), std::to_string(project::kApplicationId));
    EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(project::kSchemaVersion));
    // In SQL, joining with a NULL gives NULL, so one unset column would turn the whole text empty
    // and fail the comparison.
    EXPECT_EQ(raw.Text("SELECT plant || '|' || language || '|' || decimal_separator || '|' || bandwidth || '|' || "
                       "created_by FROM project"),
              "Cooling plant 2|en|.|10kHz|Calvix CX 7 test");
    // Opening it again creates nothing new and keeps the header.
    project::ProjectHeader other = EnglishHeader("Another plant");
    // The helper opens in Create mode with another plant in the header. For an existing project
    // that header is ignored and the stored one is used.
    Project again = OpenProject(path, other);
    EXPECT_EQ(again.Header().plant, "Cooling plant 2");
}

}  // namespace
}  // namespace cx7::test
