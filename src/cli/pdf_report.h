// The report of a request as a PDF file, with the check record's page when there is one.
#pragma once

#include <optional>
#include <string>

#include "cli/tags.h"
#include "record/check_record.h"
#include "texts/request.h"

namespace cx7::cli {

struct ReportRequest {
    const Request& request;
    const RequestResult& result;
    const std::string& note;
    // The check record of --check, printed as a second page when it holds a
    // reading; nullptr without --check.
    const CheckRecord* check = nullptr;
    // The moment of the document: the date on both pages (and the record's).
    RecordTime now;
};

// Writes the report; returns "" or the reason it could not be written. A file
// that could not be written whole is not left behind.
std::string WritePdfReport(const std::string& path, const ReportRequest& report);

// The plain cx7 has no Qt, so it starts fast; a command line that asks for
// a PDF (--pdf anywhere before "--") is handed to its twin cx7-pdf beside
// it, which is cx7 with the report, with the same arguments. Returns the
// exit status when the twin cannot be started; nothing when this program
// writes its reports itself or has none to hand over.
std::optional<int> HandPdfToTwin(char* const argv[], int argc);

// Writes the project report whole or not at all; "" or the reason.
std::string WriteTagsPdfReport(const std::string& path, const TagsReport& report);

}  // namespace cx7::cli
