// The report of a request as a PDF file, with the check record's page when there is one.
#pragma once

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
};

// Writes the report; returns "" or the reason it could not be written. A file
// that could not be written whole is not left behind.
std::string WritePdfReport(const std::string& path, const ReportRequest& report);

// Writes the project report whole or not at all; "" or the reason.
std::string WriteTagsPdfReport(const std::string& path, const TagsReport& report);

}  // namespace cx7::cli
