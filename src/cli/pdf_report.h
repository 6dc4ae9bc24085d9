// The one-page report of a request as a PDF file.
#pragma once

#include <string>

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

}  // namespace cx7::cli
