/*
 * Keeps a project in one SQLite file and translates between its rows and the program's structs.
 * OpenProjectFile inspects the file, creates or upgrades it as the mode allows, and hands the
 * connection to a SqliteStore. Reads go through Cursor and writes through Binder, BindRow or Run,
 * all by position, so a column list and the function that reads or binds it must change together.
 * Reads that need several queries share one read transaction, and Apply puts a whole set of
 * changes into one write transaction, tags first because later rows look up their ids.
 */
#include "project/sqlite_store.h"

#include <array>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "calc/utf8.h"
#include "project/json_texts.h"
#include "project/sqlite_db.h"
#include "project/stored_names.h"
#include "project/stored_rows.h"
#include "record/record_texts.h"

namespace cx7::project {

namespace {

using sql::Database;
using sql::Statement;
using sql::Transaction;

// An older file is brought up to kSchemaVersion by these scripts in turn,
// the one at index i from version i + 1 to i + 2, in one transaction.
using UpgradeScript = std::string_view (*)();
// The array's length follows kSchemaVersion, so raising that constant needs a new script at the
// end here. A forgotten one would still compile, as a null pointer that Upgrade then calls.
constexpr std::array<UpgradeScript, kSchemaVersion - 1> kUpgrades{UpgradeTo2Sql};

// Reads a row's columns in the order they were selected.
class Cursor {
public:
    // Starts at column 0, so a loop over rows makes a new Cursor after every Step.
    explicit Cursor(const Statement& statement) : s_(statement) {}
    std::string Text() { return s_.Text(i_++); }
    std::int64_t Int() { return s_.Int(i_++); }
    int Small() { return static_cast<int>(s_.Int(i_++)); }
    bool Flag() { return s_.Int(i_++) != 0; }
    double Real() { return s_.Real(i_++); }
    // -1 for NULL
    int Index() { return s_.IsNull(i_) ? (++i_, -1) : Small(); }

private:
    const Statement& s_;
    // The next column to read. Every getter moves it on by one, so an unwanted column still has to
    // be read, or all later fields shift by one.
    int i_ = 0;
};

// Binds values to ?1, ?2, ... in the order they are given.
class Binder {
public:
    // The first value goes to ?1, so one Binder serves one row; reusing it for the next row would
    // run past the last parameter.
    explicit Binder(Statement& statement) : s_(statement) {}
    template <typename T>
    Binder& operator<<(const T& value)
    {
        s_.BindAt(++i_, value);
        return *this;
    }

private:
    Statement& s_;
    int i_ = 0;
};

// The record texts' keys are views of static texts: a stored key becomes the
// table's own again (or is kept for the program's lifetime if unknown).
std::string_view StaticKey(const std::string& key)
{
    // Returning the table's own view matters because the key argument is usually a temporary, and
    // a view of it would dangle in the record.
    for (const NamedText& named : AllRecordTexts())
        if (named.key == key) return named.key;
    static std::mutex guard;
    // A deque does not move its strings when it grows at the end, so views handed out earlier stay
    // valid; a vector could move them. The mutex is there because this list is shared by every
    // store in the process.
    static std::deque<std::string> unknown;
    const std::lock_guard lock(guard);
    // Looked up first so that a repeated unknown key is kept once and the list does not grow with
    // each read.
    for (const std::string& known : unknown)
        if (known == key) return known;
    return unknown.emplace_back(key);
}

TSprache LanguageOf(const std::string& code)
{
    // A code that is not recognised reads as DEUTSCH instead of failing the whole row.
    return LanguageFromCode(code).value_or(DEUTSCH);
}

char32_t SeparatorOf(const std::string& text)
{
    // Falls back to a point when the stored text does not yield a single character.
    return SingleCodePoint(text).value_or(U'.');
}

RecordTime TimeOf(const std::string& date, const std::string& time)
{
    RecordTime t;
    if (const auto d = ParseIsoDate(date)) t.date = *d;
    // Takes the five-character form only: "08:45" gives hour 0 * 10 + 8 = 8 and minute 4 * 10 + 5
    // = 45. Text of another shape leaves the time at its defaults, as an unreadable date does for
    // the date.
    if (time.size() == 5 && time[2] == ':') {
        t.hour = (time[0] - '0') * 10 + (time[1] - '0');
        t.minute = (time[3] - '0') * 10 + (time[4] - '0');
    }
    return t;
}

// ---- tags ----

constexpr std::string_view kTagColumns =
    "t.id, t.tag, t.position, t.description, t.in_list, t.source_file, t.source_sheet, t.source_line, t.in_min, "
    "t.in_max, t.in_unit, t.out_min, t.out_max, t.out_unit, t.bandwidth, t.input_text, t.output_text, t.row_status, "
    "t.message, t.switch_code, t.in_range, t.out_range, t.zero_step, t.span_step, t.adjustments, t.setting_key, "
    "s.status, s.records, s.open_record, s.last_record_id, s.last_verdict, s.last_date, s.last_time, "
    "s.last_technician, s.last_worst_error";
// The number of columns in kTagColumns, and so the index of the first column SelectTags adds
// behind them. It has to be raised with every column added to the list.
constexpr int kTagColumnCount = 35;

// Reads the columns of kTagColumns in exactly that order: 26 from the tag itself, then 9 from its
// state. The row's id comes back through the reference, since StoredTag is filled without it.
StoredTag ReadTag(const Statement& s, std::int64_t& id)
{
    Cursor c(s);
    StoredTag stored;
    TagData& t = stored.data;
    id = c.Int();
    t.tag = c.Text();
    t.position = c.Int();
    t.description = c.Text();
    t.inList = c.Flag();
    t.sourceFile = c.Text();
    t.sourceSheet = c.Text();
    t.sourceLine = c.Int();
    t.inMin = c.Text();
    t.inMax = c.Text();
    t.inUnit = c.Text();
    t.outMin = c.Text();
    t.outMax = c.Text();
    t.outUnit = c.Text();
    t.bandwidth = c.Text();
    t.inputText = c.Text();
    t.outputText = c.Text();
    t.rowStatus = c.Text();
    t.message = c.Text();
    t.switchCode = c.Text();
    // Index and not Small, so that a NULL range becomes -1 and stays distinct from range 0.
    t.inRange = c.Index();
    t.outRange = c.Index();
    t.zeroStep = c.Text();
    t.spanStep = c.Text();
    t.adjustments = c.Text();
    t.settingKey = c.Text();
    TagSummary& m = stored.summary;
    // A status name that is not known counts as still to do.
    m.status = StatusFromName(c.Text()).value_or(TagStatus::ToDo);
    m.records = c.Small();
    m.openRecord = c.Flag();
    m.lastRecordId = c.Text();
    m.lastVerdict = c.Text();
    m.lastDate = c.Text();
    m.lastTime = c.Text();
    m.lastTechnician = c.Text();
    m.lastWorstError = c.Text();
    return stored;
}

std::string Placeholders(int count, int first = 1)
{
    // Placeholders(3) gives "?1, ?2, ?3" and Placeholders(2, 4) gives "?4, ?5". A count of 0 gives
    // an empty text.
    std::string text;
    for (int i = 0; i < count; ++i) text += (i > 0 ? ", ?" : "?") + std::to_string(first + i);
    return text;
}

// Binds the row's values to ?first, ?first + 1, ...; returns the next index.
int BindRow(Statement& s, const Row& row, int first = 1)
{
    // A column's value is a variant, and the visit picks the BindAt overload for the type it
    // holds. Three columns bound from 1 fill ?1 to ?3 and return 4, where WriteTags goes on with
    // header_id.
    for (const StoredColumn& c : row)
        std::visit([&s, &first](const auto& value) { s.BindAt(first++, value); }, c.value);
    return first;
}

// Every column of a tag's row and then header_id and cells; a tag already
// there (by tag_key) takes the new values.
std::string UpsertTagSql()
{
    // An empty tag serves just for its column names. TagRow must therefore give the same columns
    // in the same order for any tag, because WriteTags binds other rows to this statement by
    // position.
    const Row row = TagRow({}, {});
    std::string update;
    for (const StoredColumn& c : row) {
        // tag_key is what the conflict is found by, so it already has the right value in the row
        // being updated.
        if (c.name == "tag_key") continue;
        update += std::string(c.name) + " = excluded." + std::string(c.name) + ", ";
    }
    // Two more for header_id and cells, which are not part of TagRow: a row of 3 columns would
    // need ?1 to ?5.
    const int count = static_cast<int>(row.size()) + 2;
    return "INSERT INTO tag (" + ColumnNames(row) + ", header_id, cells) VALUES (" + Placeholders(count) +
           ") ON CONFLICT (tag_key) DO UPDATE SET " + update + "header_id = excluded.header_id, cells = excluded.cells";
}

// ---- check records ----

constexpr std::string_view kRecordColumns =
    "id, tag, recorded_utc, recorded_date, recorded_time, technician, reference_model, reference_serial, "
    "reference_due, adjusted, language, decimal_separator, in_min, in_max, in_unit, out_min, out_max, out_unit, "
    "bandwidth, switch_code, in_range, out_range, setting_key, in_start, in_end, out_start, out_end, span, falling, "
    "tolerance_typed, tolerance_accepted, tolerance, tolerance_text, tolerance_error, tolerance_error_text, "
    "found_verdict, found_read, found_unreadable, found_failed, found_worst, found_text, found_has_hysteresis, "
    "found_hysteresis, found_hysteresis_text, left_verdict, left_read, left_unreadable, left_failed, left_worst, "
    "left_text, left_has_hysteresis, left_hysteresis, left_hysteresis_text, deciding, verdict, verdict_text, "
    "no_adjustment_needed, no_adjustment_text, date_text, time_text, reference_due_text, worst_error";
// The columns in kRecordColumns. The insert has one more, since WriteRecords puts tag_id into the
// list.
constexpr int kRecordColumnCount = 62;

constexpr std::string_view kPointColumns =
    "point, percent, falling, label, apply, apply_text, expect, expect_text, found_typed, found_state, found_value, "
    "found_value_text, found_error, found_error_text, found_pass, left_typed, left_state, left_value, "
    "left_value_text, left_error, left_error_text, left_pass";

// Binds nine values in the order of the found_ and left_ columns; ReadColumnResult takes them back
// in the same order, so the two change together.
void BindColumnResult(Binder& b, const ColumnResult& c)
{
    b << VerdictName(c.verdict) << c.readCount << c.unreadableCount << c.failedCount << c.worst << c.text
      << c.hasHysteresis << c.hysteresis << c.hysteresisText;
}

ColumnResult ReadColumnResult(Cursor& c)
{
    ColumnResult r;
    // An unknown verdict name becomes Incomplete, so a damaged or foreign value does not read as a
    // pass.
    r.verdict = VerdictFromName(c.Text()).value_or(Verdict::Incomplete);
    r.readCount = c.Small();
    r.unreadableCount = c.Small();
    r.failedCount = c.Small();
    r.worst = c.Small();
    r.text = c.Text();
    r.hasHysteresis = c.Flag();
    r.hysteresis = c.Real();
    r.hysteresisText = c.Text();
    return r;
}

// Fills the 63 parameters of the insert in WriteRecords: the 62 of kRecordColumns with tagId in
// second place. ReadRecord is its counterpart but selects without tag_id, so a new column goes
// into the list, the count, this function and ReadRecord, at the same place in each.
void BindRecord(Statement& s, const StoredRecord& stored, std::int64_t tagId)
{
    const CheckRecord& r = stored.record;
    Binder b(s);
    b << stored.id << tagId << stored.tag << stored.recordedUtc << IsoDate(r.time.date) << TimeText(r.time)
      << r.trace.technician << r.trace.referenceModel << r.trace.referenceSerial;
    // Without a due date NULL is bound, not skipped, so that the values behind it keep their
    // places. ReadRecord sees the NULL as an empty text and leaves the date unset.
    if (r.trace.referenceDue)
        b << IsoDate(*r.trace.referenceDue);
    else
        b << nullptr;
    b << stored.adjusted << LanguageCode(r.language) << Utf8(r.decimalSeparator) << stored.inMin << stored.inMax
      << stored.inUnit << stored.outMin << stored.outMax << stored.outUnit << stored.bandwidth << stored.switchCode
      << stored.inRange << stored.outRange << stored.settingKey << r.inStart << r.inEnd << r.outStart << r.outEnd
      << r.span << r.falling << stored.toleranceTyped << r.toleranceAccepted << r.tolerance << r.toleranceText;
    // Two texts are bound in either case, to keep the positions. An empty key stands for no error,
    // and ReadRecord tests for just that.
    if (r.toleranceError)
        b << r.toleranceError->key << r.toleranceError->text;
    else
        b << ""
          << "";
    BindColumnResult(b, r.At(Column::AsFound));
    BindColumnResult(b, r.At(Column::AsLeft));
    b << ColumnName(r.deciding) << VerdictName(r.verdict) << r.verdictText << r.noAdjustmentNeeded << r.noAdjustmentText
      << r.dateText << r.timeText << r.referenceDueText << stored.worstError;
}

StoredRecord ReadRecord(const Statement& s)
{
    Cursor c(s);
    StoredRecord stored;
    CheckRecord& r = stored.record;
    // Not stored in a column: a record that was saved counts as available.
    r.available = true;
    stored.id = c.Text();
    stored.tag = c.Text();
    r.trace.tag = stored.tag;
    stored.recordedUtc = c.Text();
    // Read into locals one after the other. As two arguments of one call, the order of the reads
    // would be up to the compiler, and date and time could be swapped.
    const std::string date = c.Text();
    const std::string time = c.Text();
    r.time = TimeOf(date, time);
    r.trace.technician = c.Text();
    r.trace.referenceModel = c.Text();
    r.trace.referenceSerial = c.Text();
    if (const std::string due = c.Text(); !due.empty()) r.trace.referenceDue = ParseIsoDate(due);
    stored.adjusted = c.Flag();
    r.language = LanguageOf(c.Text());
    r.decimalSeparator = SeparatorOf(c.Text());
    stored.inMin = c.Text();
    stored.inMax = c.Text();
    stored.inUnit = c.Text();
    stored.outMin = c.Text();
    stored.outMax = c.Text();
    stored.outUnit = c.Text();
    // The typed units are kept as text, and the enum values are worked out from them again, with
    // mA where the text is not recognised.
    r.inUnit = InputUnitFromText(stored.inUnit).value_or(InputUnit::mA);
    r.outUnit = OutputUnitFromText(stored.outUnit).value_or(OutputUnit::mA);
    stored.bandwidth = c.Text();
    stored.switchCode = c.Text();
    stored.inRange = c.Small();
    stored.outRange = c.Small();
    stored.settingKey = c.Text();
    r.inStart = c.Real();
    r.inEnd = c.Real();
    r.outStart = c.Real();
    r.outEnd = c.Real();
    r.span = c.Real();
    r.falling = c.Flag();
    stored.toleranceTyped = c.Text();
    r.toleranceAccepted = c.Flag();
    r.tolerance = c.Real();
    r.toleranceText = c.Text();
    const std::string errorKey = c.Text();
    std::string errorText = c.Text();
    // The message holds its key as a view, so the key must go through StaticKey; errorKey itself
    // ends with this function.
    if (!errorKey.empty()) r.toleranceError = RecordMessage{StaticKey(errorKey), std::move(errorText)};
    r.columns[ColumnIndex(Column::AsFound)] = ReadColumnResult(c);
    r.columns[ColumnIndex(Column::AsLeft)] = ReadColumnResult(c);
    // Only "left" selects AsLeft; any other text reads as AsFound.
    r.deciding = c.Text() == "left" ? Column::AsLeft : Column::AsFound;
    r.verdict = VerdictFromName(c.Text()).value_or(Verdict::Incomplete);
    r.verdictText = c.Text();
    r.noAdjustmentNeeded = c.Flag();
    r.noAdjustmentText = c.Text();
    r.dateText = c.Text();
    r.timeText = c.Text();
    r.referenceDueText = c.Text();
    stored.worstError = c.Text();
    return stored;
}

// Seven values in the order of the found_ and left_ columns of kPointColumns, matched by
// ReadReading.
void BindReading(Binder& b, const Reading& reading)
{
    b << reading.text << ReadingStateName(reading.state) << reading.value << reading.valueText << reading.error
      << reading.errorText << reading.pass;
}

Reading ReadReading(Cursor& c)
{
    Reading r;
    r.text = c.Text();
    // A state name that is not known reads as Empty.
    r.state = ReadingStateFromName(c.Text()).value_or(ReadingState::Empty);
    r.value = c.Real();
    r.valueText = c.Text();
    r.error = c.Real();
    r.errorText = c.Text();
    r.pass = c.Flag();
    return r;
}

CheckPoint ReadPoint(const Statement& s)
{
    Cursor c(s);
    CheckPoint p;
    c.Int();  // point: the rows come in its order
    p.percent = c.Small();
    p.falling = c.Flag();
    p.label = c.Text();
    p.apply = c.Real();
    p.applyText = c.Text();
    p.expect = c.Real();
    p.expectText = c.Text();
    p.readings[ColumnIndex(Column::AsFound)] = ReadReading(c);
    p.readings[ColumnIndex(Column::AsLeft)] = ReadReading(c);
    return p;
}

// ---- the store ----

class SqliteStore final : public ProjectStore {
public:
    // Takes over the connection, which closes with the store.
    explicit SqliteStore(Database db) : db_(std::move(db)) {}

    ProjectHeader Header() override;
    std::vector<std::string> ListColumns() override;
    std::vector<StoredTag> Tags(TagDetail detail) override;
    std::optional<StoredTag> Tag(std::string_view tag) override;
    std::vector<StoredRecord> Records(std::string_view tag) override;
    std::vector<SettingEvent> SettingEvents() override;
    std::optional<OpenRecord> OpenRecordOf(std::string_view tag) override;
    std::vector<ProjectEvent> Events() override;
    void Apply(const Changes& changes) override;

private:
    // where is pasted into the SQL as it stands and must be fixed program text; a value from
    // outside goes into key, which is bound to ?1.
    std::vector<StoredTag> SelectTags(std::string_view where, std::string_view key, TagDetail detail);
    std::vector<std::string> NamesOf(const std::string& json) const;
    std::int64_t HeaderId(const std::string& namesJson);
    std::int64_t TagId(Statement& find, const std::string& tag);
    void WriteTags(const Changes& changes);
    void WriteRecords(const Changes& changes);
    void WriteSettingEvents(const Changes& changes);
    void WriteOpenRecords(const Changes& changes);
    void WriteEvents(const Changes& changes);

    Database db_;
};

ProjectHeader SqliteStore::Header()
{
    Statement s(db_,
                "SELECT plant, customer, order_number, note, default_tolerance, language, decimal_separator, "
                "bandwidth FROM project WHERE id = 1");
    ProjectHeader h;
    // Without the project row the caller gets a header with its default values, not an error.
    if (!s.Step()) return h;
    Cursor c(s);
    h.plant = c.Text();
    h.customer = c.Text();
    h.orderNumber = c.Text();
    h.note = c.Text();
    h.defaultTolerance = c.Text();
    h.language = LanguageOf(c.Text());
    h.decimalSeparator = SeparatorOf(c.Text());
    h.bandwidth = BandwidthFromText(c.Text()).value_or(Bandwidth::Above10kHz);
    return h;
}

std::vector<std::string> SqliteStore::ListColumns()
{
    // While no list is linked to the project, the join gives no row, QueryText gives an empty text
    // and NamesOf turns that into no columns.
    return NamesOf(db_.QueryText("SELECT h.names FROM project p JOIN list_header h ON h.id = p.list_header_id"));
}

std::vector<std::string> SqliteStore::NamesOf(const std::string& json) const
{
    // An empty text means there is no header, which is allowed. Text that is there but does not
    // parse is damage and throws.
    if (json.empty()) return {};
    std::optional<std::vector<std::string>> names = ParseJsonTexts(json);
    if (!names)
        throw StoreError(StoreProblem::NotAProject, "cannot read " + db_.Name() + ": a list's header is damaged");
    return std::move(*names);
}

std::vector<StoredTag> SqliteStore::SelectTags(std::string_view where, std::string_view key, TagDetail detail)
{
    const bool withCells = detail == TagDetail::WithCells;
    Transaction read(db_, Transaction::Kind::Read);  // one snapshot for tags and headers
    // The join with tag_state is an inner one, so a tag needs a state row to appear. The header
    // comes by a LEFT JOIN, which keeps tags without one; their names read as empty. Tags at the
    // same position are ordered by id, so the result is stable.
    Statement s(db_, "SELECT " + std::string(kTagColumns) + (withCells ? ", h.names, t.cells" : "") +
                         " FROM tag t JOIN tag_state s ON s.tag_id = t.id" +
                         (withCells ? " LEFT JOIN list_header h ON h.id = t.header_id " : " ") + std::string(where) +
                         " ORDER BY t.position, t.id");
    // With an empty key nothing is bound, which fits the empty where of Tags. Tag returns early
    // for an empty key, so its ?1 gets a value.
    if (!key.empty()) s.Bind(key);
    std::vector<StoredTag> tags;
    // A header is shared by every tag of its list: read once.
    std::unordered_map<std::string, std::vector<std::string>> headers;
    while (s.Step()) {
        std::int64_t id = 0;
        // The reference holds only until the next emplace_back, so it is used within this pass
        // alone.
        StoredTag& tag = tags.emplace_back(ReadTag(s, id));
        if (!withCells) continue;
        // The two extra columns follow the 35 of kTagColumns: index 35 is the names and 36 the
        // cells.
        const std::string namesJson = s.Text(kTagColumnCount);
        auto names = headers.find(namesJson);
        if (names == headers.end()) names = headers.emplace(namesJson, NamesOf(namesJson)).first;
        const std::optional<std::vector<std::string>> cells = ParseJsonTexts(s.Text(kTagColumnCount + 1));
        if (!cells)
            throw StoreError(StoreProblem::NotAProject,
                             "cannot read " + db_.Name() + ": the cells of " + tag.data.tag + " are damaged");
        tag.data.cells.reserve(cells->size());
        // Names and cells are matched by position. With 2 names and 3 cells, the third cell is
        // kept with an empty name, not dropped.
        for (std::size_t i = 0; i < cells->size(); ++i)
            tag.data.cells.push_back({i < names->second.size() ? names->second[i] : std::string(), (*cells)[i]});
    }
    // Nothing was written; this ends the snapshot. If something above throws, the statement is
    // finalized first and the transaction then rolls back, as locals go in reverse order.
    read.Commit();
    return tags;
}

std::vector<StoredTag> SqliteStore::Tags(TagDetail detail)
{
    return SelectTags("", "", detail);
}

std::optional<StoredTag> SqliteStore::Tag(std::string_view tag)
{
    const std::string key = TagKey(tag);
    // Without this, SelectTags would leave ?1 unbound and compare with NULL, which matches no row.
    if (key.empty()) return std::nullopt;
    std::vector<StoredTag> tags = SelectTags("WHERE t.tag_key = ?1", key, TagDetail::WithCells);
    if (tags.empty()) return std::nullopt;
    // There is at most one: the upsert's ON CONFLICT (tag_key) only works with a unique key.
    return std::move(tags.front());
}

std::vector<StoredRecord> SqliteStore::Records(std::string_view tag)
{
    const std::string key = TagKey(tag);
    Transaction read(db_, Transaction::Kind::Read);
    // An empty key leaves out the WHERE and returns the records of every tag. For a tag that is
    // not in the project the inner SELECT gives NULL, which equals no tag_id, so the result is
    // empty.
    Statement s(db_, "SELECT " + std::string(kRecordColumns) + " FROM check_record " +
                         (key.empty() ? "" : "WHERE tag_id = (SELECT id FROM tag WHERE tag_key = ?1) ") +
                         "ORDER BY recorded_utc, id");
    if (!key.empty()) s.Bind(key);
    std::vector<StoredRecord> records;
    while (s.Step()) records.push_back(ReadRecord(s));
    // Both statements are prepared once and run again for each record. The Reset after each run is
    // required, since SQLite refuses to bind to a statement that has been stepped and not reset.
    Statement points(db_,
                     "SELECT " + std::string(kPointColumns) + " FROM check_point WHERE record_id = ?1 ORDER BY point");
    Statement warnings(db_, "SELECT key, text FROM check_warning WHERE record_id = ?1 ORDER BY position");
    for (StoredRecord& stored : records) {
        points.Bind(stored.id);
        while (points.Step()) stored.record.points.push_back(ReadPoint(points));
        points.Reset();
        warnings.Bind(stored.id);
        while (warnings.Step()) stored.record.warnings.push_back({StaticKey(warnings.Text(0)), warnings.Text(1)});
        warnings.Reset();
    }
    read.Commit();
    return records;
}

std::vector<SettingEvent> SqliteStore::SettingEvents()
{
    Statement s(db_,
                "SELECT id, tag, recorded_utc, recorded_date, recorded_time, technician, switch_code, setting_key FROM "
                "setting_event ORDER BY recorded_utc, id");
    std::vector<SettingEvent> events;
    while (s.Step()) {
        Cursor c(s);
        SettingEvent& e = events.emplace_back();
        e.id = c.Text();
        e.tag = c.Text();
        e.moment.utc = c.Text();
        // Read before the call below, so that the date column is taken ahead of the time column.
        const std::string date = c.Text();
        e.moment.local = TimeOf(date, c.Text());
        e.technician = c.Text();
        e.switchCode = c.Text();
        e.settingKey = c.Text();
    }
    return events;
}

std::optional<OpenRecord> SqliteStore::OpenRecordOf(std::string_view tag)
{
    const std::string key = TagKey(tag);
    // The record and its readings come from two queries; one transaction makes them belong to the
    // same save, even while another program writes.
    Transaction read(db_, Transaction::Kind::Read);
    Statement s(db_,
                "SELECT t.tag, o.started_utc, o.saved_utc, o.technician, o.reference_model, o.reference_serial, "
                "o.reference_due, o.tolerance, o.falling, o.adjusted FROM open_record o JOIN tag t ON t.id = o.tag_id "
                "WHERE t.tag_key = ?1");
    s.Bind(key);
    // Leaving here without Commit rolls back, which costs nothing as only reads were made.
    if (!s.Step()) return std::nullopt;
    Cursor c(s);
    OpenRecord open;
    open.tag = c.Text();
    open.input.trace.tag = open.tag;
    open.startedUtc = c.Text();
    open.savedUtc = c.Text();
    open.input.trace.technician = c.Text();
    open.input.trace.referenceModel = c.Text();
    open.input.trace.referenceSerial = c.Text();
    open.referenceDueText = c.Text();
    // The text is kept as stored beside the parsed date, so a half-typed date comes back to the
    // user although it yields no date here.
    open.input.trace.referenceDue = ParseIsoDate(open.referenceDueText);
    open.input.tolerance = c.Text();
    open.input.falling = c.Flag();
    open.adjusted = c.Flag();
    Statement readings(db_,
                       "SELECT r.kind, r.point, r.typed FROM open_reading r JOIN tag t ON t.id = r.tag_id WHERE "
                       "t.tag_key = ?1");
    readings.Bind(key);
    while (readings.Step()) {
        const Column column = readings.Text(0) == "left" ? Column::AsLeft : Column::AsFound;
        const auto point = readings.Int(1);
        // The point is used as an array index, so a stored number outside 0 to kAllPoints - 1 is
        // passed over. Points without a row keep the default text.
        if (point >= 0 && point < kAllPoints) open.input.Reading(column, static_cast<int>(point)) = readings.Text(2);
    }
    read.Commit();
    return open;
}

std::vector<ProjectEvent> SqliteStore::Events()
{
    Statement s(db_,
                "SELECT kind, recorded_utc, source_file, source_sheet, added, changed, unchanged, left_list, records, "
                "conflicts FROM project_event ORDER BY id");
    std::vector<ProjectEvent> events;
    while (s.Step()) {
        Cursor c(s);
        ProjectEvent& e = events.emplace_back();
        // Everything but "merge" reads as an import.
        e.kind = c.Text() == "merge" ? ProjectEvent::Kind::Merge : ProjectEvent::Kind::Import;
        e.utc = c.Text();
        e.sourceFile = c.Text();
        e.sourceSheet = c.Text();
        e.added = c.Small();
        e.changed = c.Small();
        e.unchanged = c.Small();
        e.leftList = c.Small();
        e.records = c.Small();
        e.conflicts = c.Small();
    }
    return events;
}

void SqliteStore::WriteEvents(const Changes& changes)
{
    if (changes.events.empty()) return;
    // An empty event gives the column names. As with TagRow, the columns must not depend on the
    // event's contents, because the rows below are bound by position.
    const Row names = EventRow({});
    Statement insert(db_, "INSERT INTO project_event (" + ColumnNames(names) + ") VALUES (" +
                              Placeholders(static_cast<int>(names.size())) + ")");
    // A plain INSERT without a conflict clause: unlike records and setting events, which are
    // skipped when their id is there, an event handed in twice is not filtered out.
    for (const ProjectEvent& e : changes.events) {
        BindRow(insert, EventRow(e));
        while (insert.Step()) {
        }
        insert.Reset();
    }
}

// Runs the caller's prepared lookup, so that one statement serves a whole loop. An unknown tag
// throws, and the transaction in Apply then undoes everything written before it.
std::int64_t SqliteStore::TagId(Statement& find, const std::string& tag)
{
    find.Bind(TagKey(tag));
    const bool found = find.Step();
    const std::int64_t id = found ? find.Int(0) : -1;
    // Comes after the id is read, since the column is gone after a reset, and before the throw, so
    // the statement is ready for use either way.
    find.Reset();
    if (!found) throw StoreError(StoreProblem::Refused, "cannot write to " + db_.Name() + ": no tag " + tag);
    return id;
}

std::int64_t SqliteStore::HeaderId(const std::string& namesJson)
{
    // Adds the header only if the same names are not there yet. The id is then selected, because
    // an insert that did nothing leaves no new row id to ask for.
    Statement add(db_, "INSERT INTO list_header (names) VALUES (?1) ON CONFLICT (names) DO NOTHING");
    add.Run(namesJson);
    Statement find(db_, "SELECT id FROM list_header WHERE names = ?1");
    find.Bind(namesJson);
    return find.Step() ? find.Int(0) : 0;
}

void SqliteStore::WriteTags(const Changes& changes)
{
    if (changes.listColumns) {
        Statement s(db_, "UPDATE project SET list_header_id = ?1 WHERE id = 1");
        // The JSON text is the header's identity: the same names in the same order share one row,
        // another order makes a new one.
        s.Run(HeaderId(JsonTexts(*changes.listColumns)));
    }
    if (!changes.tags.empty()) {
        Statement upsert(db_, UpsertTagSql());
        // Header ids already found in this call, by their JSON text. With 500 tags from one list
        // HeaderId runs once instead of 500 times.
        std::unordered_map<std::string, std::int64_t> headers;
        std::vector<std::string> names;
        std::vector<std::string> values;
        for (const TagData& tag : changes.tags) {
            names.clear();
            values.clear();
            for (const ListCell& cell : tag.cells) {
                names.push_back(cell.name);
                values.push_back(cell.value);
            }
            std::string namesJson = JsonTexts(names);
            auto header = headers.find(namesJson);
            if (header == headers.end()) header = headers.emplace(namesJson, HeaderId(namesJson)).first;
            // next is the parameter behind the last column of TagRow, that of header_id; cells
            // follows at next + 1, as UpsertTagSql lists them.
            const int next = BindRow(upsert, TagRow(tag, changes.utc));
            upsert.BindAt(next, header->second);
            // Only the values are stored with the tag, in the order of the shared names.
            // SelectTags pairs them again by index, so both lists are built in the same loop.
            upsert.BindAt(next + 1, JsonTexts(values));
            while (upsert.Step()) {
            }
            upsert.Reset();
        }
    }
    if (!changes.leftList.empty()) {
        // A tag that left the list is marked, not deleted. The entries must be keys as stored in
        // tag_key, since they are bound without TagKey, and one that matches no row changes
        // nothing and raises no error.
        Statement mark(db_, "UPDATE tag SET in_list = 0, updated_utc = ?2 WHERE tag_key = ?1");
        for (const std::string& key : changes.leftList) mark.Run(key, changes.utc);
    }
}

void SqliteStore::WriteRecords(const Changes& changes)
{
    if (changes.records.empty()) return;
    Statement findTag(db_, "SELECT id FROM tag WHERE tag_key = ?1");
    // The tag's id goes second: id, tag_id, then the rest as selected.
    std::string columns(kRecordColumns);
    // The first comma stands right behind id, so "id, tag, ..." becomes "id, tag_id, tag, ...".
    // BindRecord depends on id being first in kRecordColumns and tag_id second here.
    columns.insert(columns.find(',') + 1, " tag_id,");
    Statement insert(db_, "INSERT INTO check_record (" + columns + ") VALUES (" + Placeholders(kRecordColumnCount + 1) +
                              ") ON CONFLICT (id) DO NOTHING");
    // 23 is record_id and the 22 columns of kPointColumns; a new point column raises it.
    Statement insertPoint(db_, "INSERT INTO check_point (record_id, " + std::string(kPointColumns) + ") VALUES (" +
                                   Placeholders(23) + ")");
    Statement insertWarning(db_, "INSERT INTO check_warning (record_id, position, key, text) VALUES (?1, ?2, ?3, ?4)");
    for (const StoredRecord& stored : changes.records) {
        // The tag has to exist already, either from before or from WriteTags in the same Apply;
        // otherwise TagId throws.
        BindRecord(insert, stored, TagId(findTag, stored.tag));
        while (insert.Step()) {
        }
        // Asked right after the insert, before another one can change the count. 0 means that the
        // id was there and DO NOTHING applied.
        const bool added = insert.Changes() > 0;
        insert.Reset();
        if (!added) continue;  // already held: the same record, appended once
        const CheckRecord& r = stored.record;
        for (std::size_t i = 0; i < r.points.size(); ++i) {
            const CheckPoint& p = r.points[i];
            Binder b(insertPoint);
            // The index becomes the point column, by which Records sorts, so the points come back
            // in this order. The cast is needed because BindAt has no overload for std::size_t and
            // the call would be ambiguous.
            b << stored.id << static_cast<std::int64_t>(i) << p.percent << p.falling << p.label << p.apply
              << p.applyText << p.expect << p.expectText;
            // As found goes first, then as left, as in kPointColumns and ReadPoint.
            BindReading(b, p.At(Column::AsFound));
            BindReading(b, p.At(Column::AsLeft));
            while (insertPoint.Step()) {
            }
            insertPoint.Reset();
        }
        for (std::size_t i = 0; i < r.warnings.size(); ++i)
            insertWarning.Run(stored.id, static_cast<std::int64_t>(i), r.warnings[i].key, r.warnings[i].text);
    }
}

void SqliteStore::WriteSettingEvents(const Changes& changes)
{
    if (changes.settingEvents.empty()) return;
    Statement findTag(db_, "SELECT id FROM tag WHERE tag_key = ?1");
    // An event whose id is already stored is skipped, so the same event can be applied again
    // without a second row. Its tag must exist even then, as TagId runs before the insert.
    Statement insert(db_,
                     "INSERT INTO setting_event (id, tag_id, tag, recorded_utc, recorded_date, recorded_time, "
                     "technician, switch_code, setting_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT "
                     "(id) DO NOTHING");
    for (const SettingEvent& e : changes.settingEvents)
        insert.Run(e.id, TagId(findTag, e.tag), e.tag, e.moment.utc, IsoDate(e.moment.local.date),
                   TimeText(e.moment.local), e.technician, e.switchCode, e.settingKey);
}

void SqliteStore::WriteOpenRecords(const Changes& changes)
{
    Statement findTag(db_, "SELECT id FROM tag WHERE tag_key = ?1");
    Statement dropReadings(db_, "DELETE FROM open_reading WHERE tag_id = ?1");
    Statement drop(db_, "DELETE FROM open_record WHERE tag_id = ?1");
    // Closing comes before saving, so a tag named in both lists ends up with the newly saved open
    // record. An entry without a matching tag throws in TagId.
    for (const std::string& key : changes.closedOpenRecords) {
        const std::int64_t id = TagId(findTag, key);
        dropReadings.Run(id);
        drop.Run(id);
    }
    if (changes.openRecords.empty()) return;
    // On a later save started_utc is left out of the update, so the first start time stays while
    // saved_utc moves on. A record closed above has lost its row and so gets the new start time.
    Statement save(db_,
                   "INSERT INTO open_record (tag_id, started_utc, saved_utc, technician, reference_model, "
                   "reference_serial, reference_due, tolerance, falling, adjusted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                   "?8, ?9, ?10) ON CONFLICT (tag_id) DO UPDATE SET saved_utc = excluded.saved_utc, technician = "
                   "excluded.technician, reference_model = excluded.reference_model, reference_serial = "
                   "excluded.reference_serial, reference_due = excluded.reference_due, tolerance = "
                   "excluded.tolerance, falling = excluded.falling, adjusted = excluded.adjusted");
    Statement insertReading(db_, "INSERT INTO open_reading (tag_id, kind, point, typed) VALUES (?1, ?2, ?3, ?4)");
    for (const OpenRecord& open : changes.openRecords) {
        const std::int64_t id = TagId(findTag, open.tag);
        const Traceability& t = open.input.trace;
        save.Run(id, open.startedUtc, open.savedUtc, t.technician, t.referenceModel, t.referenceSerial,
                 open.referenceDueText, open.input.tolerance, open.input.falling, open.adjusted);
        // The readings are replaced as a whole. Only filled ones are inserted below, so without
        // this a reading the user has cleared would come back, and one still there would be
        // inserted a second time.
        dropReadings.Run(id);
        for (const Column column : {Column::AsFound, Column::AsLeft})
            for (int point = 0; point < kAllPoints; ++point) {
                const std::string& typed = open.input.readings[ColumnIndex(column)][static_cast<std::size_t>(point)];
                if (!typed.empty()) insertReading.Run(id, ColumnName(column), point, typed);
            }
    }
}

void SqliteStore::Apply(const Changes& changes)
{
    // Returns before the transaction, so that an empty set of changes does not wait for the write
    // lock.
    if (changes.Empty()) return;
    // Covers every write below: an exception from any of them leaves the file as it was before the
    // call.
    Transaction write(db_, Transaction::Kind::Write);
    if (changes.header) {
        // The names are numbered in row order, and BindRow binds in the same order: two columns x
        // and y give "x = ?1, y = ?2". It is an UPDATE because Initialise has already made the row
        // with id 1.
        const Row row = HeaderRow(*changes.header);
        std::string set;
        for (std::size_t i = 0; i < row.size(); ++i)
            set += (i > 0 ? ", " : "") + std::string(row[i].name) + " = ?" + std::to_string(i + 1);
        Statement s(db_, "UPDATE project SET " + set + " WHERE id = 1");
        BindRow(s, row);
        while (s.Step()) {
        }
    }
    // Tags go first, since records, setting events and open records look up their tag and throw if
    // it is not there. This lets one set of changes bring a new tag along with its records.
    WriteTags(changes);
    WriteRecords(changes);
    WriteSettingEvents(changes);
    WriteOpenRecords(changes);
    WriteEvents(changes);
    write.Commit();
}

// ---- opening ----

enum class FileState : std::uint8_t { Empty, Current, Older };

// Decides from two numbers in the file's header and throws for a file this program must not touch.
// SQLite opens lazily, so a file that is no database at all fails here, at the first query, and
// not when it is opened.
FileState Inspect(Database& db)
{
    const std::int64_t application = db.QueryInt("PRAGMA application_id");
    const std::int64_t version = db.QueryInt("PRAGMA user_version");
    // Both numbers are 0 in any database whose maker did not set them, so the table count decides:
    // with no tables the file is new, with tables it belongs to something else and is refused
    // below.
    if (application == 0 && version == 0 && db.QueryInt("SELECT count(*) FROM sqlite_schema") == 0)
        return FileState::Empty;
    if (application != kApplicationId)
        throw StoreError(StoreProblem::NotAProject, "cannot open " + db.Name() + ": it is not a Calvix CX 7 project");
    // Checked before any write, so a newer file is left unchanged.
    if (version > kSchemaVersion)
        throw StoreError(StoreProblem::Newer, "cannot open " + db.Name() +
                                                  ": it was made by a newer Calvix CX 7 (project format " +
                                                  std::to_string(version) + "; this program knows up to " +
                                                  std::to_string(kSchemaVersion) + "). Update Calvix CX 7 to open it.");
    return version < kSchemaVersion ? FileState::Older : FileState::Current;
}

void Upgrade(Database& db)
{
    // The version is read under the write lock. If another program upgraded the file in the
    // meantime, the loop finds the current version and does nothing.
    Transaction write(db, Transaction::Kind::Write);
    // A file at version 1 starts with index 0, which leads to version 2. The loop counts by itself
    // and does not write user_version, so each script has to set it, or the file would be taken
    // for an older one again at the next opening.
    for (auto version = db.QueryInt("PRAGMA user_version"); version < kSchemaVersion; ++version)
        db.Execute(kUpgrades[static_cast<std::size_t>(version - 1)]());
    write.Commit();
}

void Initialise(Database& db, const NewProjectInfo& info)
{
    if (db.QueryText("PRAGMA journal_mode = WAL") != "wal")
        throw StoreError(StoreProblem::WriteFailed, "cannot write to " + db.Name() + ": no write-ahead log there");
    Transaction write(db, Transaction::Kind::Write);
    if (Inspect(db) != FileState::Empty) return;  // another program made it meanwhile
    // SchemaSql has to set application_id and user_version as well, since nothing else here does
    // and Inspect relies on both.
    db.Execute(SchemaSql());
    // The project's single row gets id 1, by which Header, WriteTags and Apply address it. It is
    // written in the same transaction as the schema, so no file is left with tables but without
    // this row.
    const Row row = NewProjectRow(info.header, info.created.utc, info.createdBy);
    Statement s(db, "INSERT INTO project (id, " + ColumnNames(row) + ") VALUES (1, " +
                        Placeholders(static_cast<int>(row.size())) + ")");
    BindRow(s, row);
    while (s.Step()) {
    }
    write.Commit();
}

// A read-only look at an older file: a copy in memory, upgraded there.
Database UpgradedCopy(Database& file)
{
    // Named after the file, so that an error in the copy still tells the user which file it
    // concerns.
    Database memory(file.Name());
    sqlite3_backup* backup = sqlite3_backup_init(memory.Get(), "main", file.Get(), "main");
    // A failed init leaves its error in the target connection, so the code is taken from there.
    if (backup == nullptr) memory.Fail(sqlite3_errcode(memory.Get()), "cannot read");
    // -1 copies all pages in one step, so success is SQLITE_DONE and not SQLITE_OK.
    const int step = sqlite3_backup_step(backup, -1);
    // Called before either result is checked, since it frees the backup object and a throw ahead
    // of it would leak that.
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) file.Fail(step, "cannot read");
    if (finish != SQLITE_OK) memory.Fail(finish, "cannot read");
    // The upgrade writes to the copy only; the file on disk keeps its old version.
    Upgrade(memory);
    return memory;
}

}  // namespace

// Opens, inspects, brings the file to the current version where needed, and sets up the connection
// last. Create also accepts a project that is already there: it is opened as it is, and only an
// empty file gets the schema and info.
OpenedStore OpenProjectFile(const std::string& path, OpenMode mode, const NewProjectInfo& info)
{
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
    // With NOMUTEX SQLite does no locking of its own on the connection, so the store must not be
    // used by two threads at the same time.
    Database db(path, flags | SQLITE_OPEN_NOMUTEX, path);
    OpenedStore opened;
    switch (Inspect(db)) {
        case FileState::Empty:
            if (mode != OpenMode::Create)
                throw StoreError(StoreProblem::NotAProject, "cannot open " + path + ": the file is empty");
            Initialise(db, info);
            opened.created = true;
            break;
        case FileState::Older:
            if (mode == OpenMode::ReadOnly) {
                // The store gets the copy in memory, and the connection to the file closes on
                // return. Later changes to the file do not show in this store.
                opened.store = std::make_unique<SqliteStore>(UpgradedCopy(db));
                return opened;
            }
            Upgrade(db);
            break;
        case FileState::Current:
            break;
    }
    if (mode == OpenMode::ReadOnly) {
        // Makes SQLite refuse writes on this connection, on top of the read-only open.
        db.Execute("PRAGMA query_only = ON");
    } else {
        // For a project already on disk; the answer is not checked, so a file that stays in
        // another journal mode is still opened.
        db.QueryText("PRAGMA journal_mode = WAL");
        // Both settings belong to the connection and not to the file, so they are made at every
        // opening. FULL syncs the log at each commit, so a finished Apply survives a power cut.
        // foreign_keys has no effect inside a transaction, so it is switched on here, where none
        // is open.
        db.Execute("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    }
    opened.store = std::make_unique<SqliteStore>(std::move(db));
    return opened;
}

}  // namespace cx7::project
