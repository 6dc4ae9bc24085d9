// cx7 --project P --pdf: the customer's dossier, read back with pdftotext,
// pdfinfo and pdfimages.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "process.h"
#include "project_fixture.h"

namespace cx7::test {
namespace {

// Qt's offscreen platform lets cx7 draw the dossier on a machine without a display, and the UTF-8
// locale is there for the dashes and the "…" in tags and ranges.
const RunOptions kEnglish{"", {"LC_ALL=C.UTF-8"}, "", {"QT_QPA_PLATFORM=offscreen"}};

// The language and the project go before the caller's options. The tests judge the exit code and,
// after a dossier is written, the PDF itself through the helpers below.
RunResult Cx7(const std::string& project, std::vector<std::string> args, const std::string& lang = "en")
{
    args.insert(args.begin(), {"--lang", lang, "--project", project});
    return RunCx7(args, kEnglish);
}

// What a command prints.
std::string Output(const std::string& command)
{
    // If popen fails the pointer is null, pclose is not called and the text stays empty. The
    // command's own exit status is not kept, so a tool that prints nothing shows up as a missing
    // text in the expectations.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    char chunk[4096];
    for (std::size_t n = 0; pipe && (n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) text.append(chunk, n);
    return text;
}

std::string PageText(const std::string& pdf, int page)
{
    const std::string p = std::to_string(page);
    // The same number for first and last page cuts out one page, and -layout keeps words of one
    // line together so that whole phrases can be searched. The path stands in single quotes for
    // the shell and must not hold one itself.
    return Output("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' -");
}

int Pages(const std::string& pdf)
{
    const std::string info = Output("pdfinfo '" + pdf + "'");
    const std::size_t at = info.find("Pages:");
    // stoi skips the blanks after the label and stops at the line end, so "Pages:          7"
    // gives 7. Without the label the answer is 0, which fails the page checks.
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

int DistinctPictures(const std::string& pdf)
{
    // The list has two heading lines, and its column 11 is the PDF object number. A picture used
    // on several pages is listed for each of them under one number, so sort -u counts stored
    // pictures, not uses. An empty list gives 0.
    return std::stoi(Output("pdfimages -list '" + pdf + "' | awk 'NR > 2 { print $11 }' | sort -u | wc -l"));
}

std::string Project(const TempDir& dir, const std::string& list)
{
    const std::string project = dir / "plant.cx7proj";
    // The stream is a temporary that closes at the end of this statement, so the list is complete
    // on disk before cx7 reads it. The import's exit code is not checked here, because a list with
    // a tag that cannot be set makes it nonzero.
    std::ofstream(dir / "loops.csv", std::ios::binary) << list;
    Cx7(project, {"--import", dir / "loops.csv", "--plant", "Cooling plant 2", "--customer", "Orbeck Chemicals",
                  "--order", "4711"});
    return project;
}

TEST(ProjectDossier, CoverIndexAndEachTagsSettingAndLatestRecord)
{
    TempDir dir;
    const std::string project = Project(dir,
                                        "Tag,Description,Input,Output\n"
                                        "FT-101,Flow cooling water,4-20 mA,0-10 V\n"
                                        "PT-102,Steam pressure,0-10 V,4-20 mA\n"
                                        "LT-103,Tank level,20 … 4 mA,0-10 V\n"
                                        "XX-104,Too wide,4-20 mA,0-500 V\n");
    // 5.1 V where 5 V is due is 1 % of the 10 V span, so the check fails with exit code 5. The
    // next record has 5.01 V as left, 0.1 % off, and passes, which makes it the one the dossier
    // must show.
    ASSERT_EQ(
        Cx7(project, {"--record", "FT-101", "--as-found", "0;2.5;5.1;7.5;10", "--technician", "J. Weber"}).exitCode, 5);
    ASSERT_EQ(Cx7(project, {"--record", "FT-101", "--as-found", "0;2.5;5.1;7.5;10", "--as-left", "0;2.5;5.01;7.5;10",
                            "--adjusted", "--technician", "J. Weber", "--reference", "Fluke 754;SN 1;2030-01-31"})
                  .exitCode,
              0);
    // 7.9 V instead of 7.5 V is 4 % of span, so this tag ends as failed.
    ASSERT_EQ(Cx7(project, {"--record", "LT-103", "--as-found", "0;2.5;5;7.9;10", "--technician", "A. Jung"}).exitCode,
              5);
    ASSERT_EQ(Cx7(project, {"--set", "PT-102"}).exitCode, 0);

    const std::string pdf = dir / "dossier.pdf";
    const RunResult run = Cx7(project, {"--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("dossier written, tags: 4."), std::string::npos) << run.out;

    // Cover, index, FT-101 (setting, record), PT-102 (setting), LT-103 (setting, record).
    ASSERT_EQ(Pages(pdf), 7);
    // The search begins at "age" because the cover and index write "Page" while the tag pages
    // write "page" after the tag.
    for (int page = 1; page <= 7; ++page)
        EXPECT_NE(PageText(pdf, page).find("age " + std::to_string(page) + " of 7"), std::string::npos) << page;

    const std::string cover = PageText(pdf, 1);
    // The counts follow from the steps above: FT-101 passed, LT-103 failed, PT-102 only confirmed
    // as set and XX-104 without a setting, which leaves none to do. J. Weber made two records but
    // is named once.
    for (const char* line :
         {"Commissioning dossier", "Cooling plant 2", "Orbeck Chemicals", "4711", "J. Weber, A. Jung",
          "Fluke 754, serial number SN 1, calibration due 2030-01-31", "1 not settable", "0 to do", "1 set",
          "1 checked – passed", "1 checked – failed", "4 in all", "loops.csv imported on"})
        EXPECT_NE(cover.find(line), std::string::npos) << line << "\n" << cover;

    const std::string index = PageText(pdf, 2);
    EXPECT_NE(index.find("FT-101"), std::string::npos);
    EXPECT_NE(index.find("1111000000 10011 110"), std::string::npos) << index;
    EXPECT_NE(index.find("checked – failed"), std::string::npos) << index;
    EXPECT_LT(index.find("FT-101"), index.find("XX-104"));

    const std::string setting = PageText(pdf, 3);
    EXPECT_NE(setting.find("Note: FT-101 — Flow cooling water"), std::string::npos) << setting;
    EXPECT_NE(setting.find("Tag FT-101 – page 3 of 7"), std::string::npos) << setting;
    const std::string record = PageText(pdf, 4);
    EXPECT_NE(record.find("Check record"), std::string::npos) << record;
    // 5.01 V was typed only in the second record, so finding it proves that the first one is not
    // what is printed.
    EXPECT_NE(record.find("5.01 V"), std::string::npos) << "the latest record: " << record;
    EXPECT_NE(record.find("Verdict: Check passed"), std::string::npos) << record;
    EXPECT_NE(PageText(pdf, 5).find("Tag PT-102 – page 5 of 7"), std::string::npos);
    EXPECT_NE(PageText(pdf, 7).find("Check failed"), std::string::npos);

    // The logo and the switch picture, each once, however many pages show them.
    EXPECT_EQ(DistinctPictures(pdf), 2);

    // In German, with the same pages.
    ASSERT_EQ(Cx7(project, {"--pdf", pdf}, "de").exitCode, 0);
    // The German run wrote to the same path, so the pages read from here on are its own.
    EXPECT_NE(PageText(pdf, 1).find("Inbetriebnahme-Dossier"), std::string::npos);
    EXPECT_NE(PageText(pdf, 7).find("Seite 7 von 7"), std::string::npos);
}

TEST(ProjectDossier, TheIndexRunsOverPagesAndHoldsEveryTag)
{
    TempDir dir;
    std::string list = "Tag,Input,Output\n";
    for (int i = 0; i < 150; ++i) list += "T-" + std::to_string(1000 + i) + ",4-20 mA,0-500 V\n";  // none can be set
    const std::string project = Project(dir, list);
    const std::string pdf = dir / "dossier.pdf";
    ASSERT_EQ(Cx7(project, {"--pdf", pdf}).exitCode, 0);
    const int pages = Pages(pdf);
    // Tags without a setting get no pages of their own, so the PDF is the cover and the index. One
    // index page would make 2 pages in all.
    ASSERT_GT(pages, 2) << "150 tags need more than one index page";
    std::string index;
    for (int page = 2; page <= pages; ++page) index += PageText(pdf, page);
    for (int i = 0; i < 150; ++i) EXPECT_NE(index.find("T-" + std::to_string(1000 + i)), std::string::npos) << i;
    EXPECT_NE(PageText(pdf, pages).find("Page " + std::to_string(pages) + " of " + std::to_string(pages)),
              std::string::npos);
}

TEST(ProjectDossier, AFailedWriteIsReported)
{
    TempDir dir;
    const std::string project = Project(dir, "Tag,Input,Output\nFT-1,4-20 mA,0-10 V\n");
    // /dev/full can be opened but refuses each write as a full disk would, so the failure comes
    // while writing and not while opening.
    RunResult run = Cx7(project, {"--pdf", "/dev/full"});
    EXPECT_EQ(run.exitCode, 74);
    EXPECT_NE(run.err.find("cannot write the dossier to /dev/full: No space left on device"), std::string::npos)
        << run.err;
    // Only an import makes a missing project; here it is an input that is not there, and no PDF
    // may be left behind.
    run = Cx7(dir / "missing.cx7proj", {"--pdf", dir / "d.pdf"});
    EXPECT_EQ(run.exitCode, 66);
    EXPECT_FALSE(std::filesystem::exists(dir / "d.pdf"));
}

}  // namespace
}  // namespace cx7::test
