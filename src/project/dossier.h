// What the customer's dossier holds, gathered from a project: the cover's
// facts (header, period, technicians, reference instruments, counts per
// status, where the tags came from), every tag with its status, and each
// tag's latest check record as it was shown. Qt-free; the report draws it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "project/store.h"

namespace cx7::project {

struct ReferenceInstrument {
    std::string model;
    std::string serial;
    std::optional<CalendarDate> due;

    bool operator==(const ReferenceInstrument&) const = default;
};

struct DossierTag {
    StoredTag tag;
    std::optional<StoredRecord> latest;  // the latest closed record, of any setting
};

struct Dossier {
    RecordTime made;  // when the dossier is made: the date of its pages
    ProjectHeader header;
    TSprache language = DEUTSCH;  // of the cover, the index and the tags' pages
    std::string firstDate;        // the first and the latest record, "YYYY-MM-DD"; "" without records
    std::string lastDate;
    std::vector<std::string> technicians;         // of the records and confirmations, first seen first
    std::vector<ReferenceInstrument> references;  // of the records, first seen first
    std::array<int, kTagStatusCount> counts{};
    std::vector<ProjectEvent> events;
    std::vector<DossierTag> tags;  // in the project's order
};

Dossier MakeDossier(ProjectStore& store, TSprache language, const RecordTime& now);

}  // namespace cx7::project
