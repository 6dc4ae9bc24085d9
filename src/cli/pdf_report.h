// The one-page report of a request as a PDF file.
#pragma once

#include <string>

#include "cli/tags.h"
#include "texts/request.h"

namespace cx7::cli {

struct ReportRequest {
    const Request& request;
    const RequestResult& result;
    const std::string& note;
};

// Writes the report; returns "" or the reason it could not be written. A file
// that could not be written whole is not left behind.
std::string WritePdfReport(const std::string& path, const ReportRequest& report);

// Writes the project report whole or not at all; "" or the reason.
std::string WriteTagsPdfReport(const std::string& path, const TagsReport& report);

}  // namespace cx7::cli
