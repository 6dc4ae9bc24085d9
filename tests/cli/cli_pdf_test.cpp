// cx7 --pdf: the window's report as a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "process.h"
#include "texts/version.h"

using namespace cx7::test;

namespace {

const RunOptions kEnglish{"", {"LC_ALL=C.UTF-8"}, ""};

std::string PdfText(const std::string& path)
{
    std::string text;
    if (std::FILE* pipe = popen(("pdftotext -layout " + path + " - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

struct TempPath {
    std::string path = "/tmp/cx7-report-" + std::to_string(getpid()) + ".pdf";
    ~TempPath() { std::remove(path.c_str()); }
};

}  // namespace

TEST(CliPdf, WritesTheReportWithItsNote)
{
    TempPath pdf;
    const RunResult run =
        RunCx7({"--lang", "de", "--pdf", pdf.path, "--note", "SN 4711", "4", "20", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string text = PdfText(pdf.path);
    for (const char* line :
         {"Calvix CX 7", "Notiz: SN 4711", "Anfangswert: 4 mA", "Endwert: 10 V", "Schalter einstellen",
          "Klemme 1 (+) und 4 (-) : Eingang", "Klemmen 7 und 8: Hilfsenergie 24 V DC / 100...230 V AC"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(CliPdf, NoSettingIsPrintedButAFailedEntryIsNot)
{
    TempPath pdf;
    RunResult run = RunCx7({"--lang", "en", "--pdf", pdf.path, "9", "10", "V", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(PdfText(pdf.path).find("Sorry, this setting is invalid:"), std::string::npos);
    std::remove(pdf.path.c_str());

    run = RunCx7({"--pdf", pdf.path, "4", "x", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(Exists(pdf.path));
    EXPECT_NE(run.err.find("no report written"), std::string::npos) << run.err;
}

TEST(CliPdf, UnwritablePathIsAnErrorAndLeavesNoFile)
{
    const RunResult run = RunCx7({"--pdf", "/nonexistent-dir/report.pdf", "4", "20", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(run.exitCode, 74);
    EXPECT_NE(run.err.find("cannot write the report to /nonexistent-dir/report.pdf"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists("/nonexistent-dir/report.pdf"));
}

TEST(CliPdf, UsageErrorsAndVersion)
{
    const std::vector<std::vector<std::string>> usage = {
        {"--note", "x", "4", "20", "mA", "0", "10", "V"},
        {"--pdf", "a.pdf", "--note", std::string(49, 'n'), "4", "20", "mA", "0", "10", "V"},
        {"--pdf", "a.pdf", "--decode", "000000000000000000"},
        {"--pdf"},
    };
    for (const auto& args : usage) EXPECT_EQ(RunCx7(args, kEnglish).exitCode, 64) << args.front();
    const RunResult version = RunCx7({"--version"}, kEnglish);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "cx7 (Calvix CX 7) " + std::string(cx7::kVersion) + "\n");
}
