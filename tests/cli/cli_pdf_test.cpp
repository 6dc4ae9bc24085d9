// cx7 --pdf: the window's report as a file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "process.h"
#include "texts/version.h"

using namespace cx7::test;

namespace {

// Empty standard input and a locale that fixes the message language, so a test that passes no
// --lang still reads English text. Tests that need a size limit or other variables copy it and
// change those fields.
const RunOptions kEnglish{"", {"LC_ALL=C.UTF-8"}, ""};

// The shell splits the command, so path must hold no spaces or shell characters. A missing PDF or
// a failing pdftotext gives an empty string, which makes the searches in the tests fail.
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

// True only when the file can be opened for reading; nothing is created by asking.
bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

// The appended redirection belongs to the last command of a list. A caller that wants the error
// text of an earlier one must redirect it within its own string, as the test with the lone cx7
// does.
std::string Command(const std::string& command)
{
    std::string text;
    if (std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A directory of its own, removed with everything in it.
struct TempDir {
    TempDir()
    {
        // mkdtemp replaces the X characters in this string, so the name is taken from it only
        // after the call. path stays empty when no directory could be made.
        std::string pattern = "/tmp/cx7-pdf-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Counts direct children of whatever kind, so a temporary file left beside the report shows up
    // as well as the report itself.
    std::size_t Entries() const
    {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path)) ++n;
        return n;
    }
    std::string path;
};

// A page rendered in shades of grey, one byte a pixel.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::string pixels;
    // Rows follow one another without padding. The cast matters where char is signed: white, 255,
    // would otherwise read as -1 and count as darker than 128.
    unsigned char At(int x, int y) const { return static_cast<unsigned char>(pixels[y * width + x]); }
};

// Without an output name pdftoppm writes the picture to standard output: a short text header with
// the magic, width, height and largest value, then the raw bytes.
GreyPage Render(const std::string& pdf, int dpi)
{
    const std::string pgm = Command("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile " + pdf);
    GreyPage page;
    std::istringstream in(pgm);
    std::string magic;
    int maxValue = 0;
    in >> magic >> page.width >> page.height >> maxValue;
    // Exactly one whitespace byte ends the header. Skipping more would swallow pixels whose value
    // happens to be that of a space or newline.
    in.get();
    page.pixels = pgm.substr(static_cast<std::size_t>(in.tellg()));
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(page.pixels.size(), static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
    return page;
}

// Only a name, no file is created, so Exists tells whether cx7 wrote one. The process id keeps
// test programs running side by side apart; two objects in one process would share the path.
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
    // The values come from both ends of the request: 4 mA starts the input range and 10 V ends the
    // output range. The German words show that --lang wins over the locale.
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
    // The first run did write a report. Without removing it, the check that the failed entry
    // leaves no file would find the old one.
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
    // In turn: a note without a report, a note of 49 characters, a report combined with --decode,
    // and --pdf without its path. Each must be refused with 64, and the first argument labels a
    // failure.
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

// A disk that fills up while the report is written: no broken file, no success.
TEST(CliPdf, ASizeLimitedWriteFailsAndKeepsThePreviousFile)
{
    TempDir dir;
    RunOptions limited = kEnglish;
    // Small enough that the report cannot be written whole, while the short error message still
    // fits into the captured standard error, which is a file under the same limit.
    limited.fileSizeLimitKiB = 8;
    const std::vector<std::string> request = {"--lang", "en", "--pdf", dir.File("report.pdf"), "4", "20", "mA",
                                              "0",      "10", "V"};
    RunResult run = RunCx7(request, limited);
    EXPECT_EQ(run.exitCode, 74);
    EXPECT_NE(run.err.find("cannot write the report to " + dir.File("report.pdf") + ": File too large"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(dir.Entries(), 0u) << "nothing is left behind";

    // Second round with a file already in place: the failed run must keep its content and add no
    // second entry to the directory.
    std::ofstream(dir.File("report.pdf")) << "previous";
    run = RunCx7(request, limited);
    EXPECT_EQ(run.exitCode, 74);
    EXPECT_EQ(Read(dir.File("report.pdf")), "previous");
    EXPECT_EQ(dir.Entries(), 1u);

    // Proves that the limit alone caused the failures above, and that a successful run does
    // replace the old file. Searching backwards from position 0 tests only whether the text begins
    // with the PDF signature.
    EXPECT_EQ(RunCx7(request, kEnglish).exitCode, 0) << "the same without the limit";
    EXPECT_EQ(Read(dir.File("report.pdf")).rfind("%PDF-", 0), 0u);
}

// The window writes its settings, reports and lists through the same calls
// as cx7: under a file-size limit it must live to say why a write failed,
// so it ignores the signal from its first line on.
TEST(CliPdf, TheWindowTooTurnsTheFileSizeLimitIntoAnError)
{
    // Declared before the process, so it is destroyed after it, and the window's settings go here
    // instead of into the user's own home.
    TempDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(home.path));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.File("config")));
    QProcess window;
    window.setProcessEnvironment(env);
    window.start(CX7_WINDOW_BINARY, {});
    ASSERT_TRUE(window.waitForStarted(10000));
    const std::string status = "/proc/" + std::to_string(window.processId()) + "/status";
    // The kernel shows ignored signals as a hexadecimal mask in which signal n has bit n - 1.
    // Where SIGXFSZ is 25, that is bit 24, or 1000000 in hexadecimal.
    const unsigned long long bit = 1ull << (SIGXFSZ - 1);
    bool ignored = false;
    // A started process may not have reached its first line yet, so the mask is polled, up to 200
    // times with 25 ms between, about five seconds.
    for (int attempt = 0; attempt < 200 && !ignored; ++attempt) {
        const std::string text = Read(status);
        const std::size_t at = text.find("SigIgn:\t");
        // The label with its tab is 8 characters long and 16 hexadecimal digits follow. The
        // position is tested first, since the status text may be empty if the process has already
        // gone.
        ignored = at != std::string::npos && (std::stoull(text.substr(at + 8, 16), nullptr, 16) & bit) != 0;
        if (!ignored) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // The window would run on by itself, so it is ended before the result is judged.
    window.kill();
    window.waitForFinished(10000);
    EXPECT_TRUE(ignored) << "SIGXFSZ is not ignored by the window";
}

TEST(CliPdf, NeedsNoDisplayAndKeepsItsTextOutput)
{
    TempDir dir;
    RunOptions noDisplay = kEnglish;
    noDisplay.env = {"QT_QPA_PLATFORM=xcb"};
    // With these gone the xcb platform has no display to connect to, so a run that tried to use it
    // could not succeed.
    noDisplay.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    const RunResult run =
        RunCx7({"--lang", "en", "--pdf", dir.File("r.pdf"), "4", "20", "mA", "0", "10", "V"}, noDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Adjust switches"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("100...230 V AC"), std::string::npos) << run.out;
    EXPECT_NE(PdfText(dir.File("r.pdf")).find("Adjust switches"), std::string::npos);
}

TEST(CliPdf, DevicesAndPipesAreWrittenInPlaceNeverReplaced)
{
    // Every write to this device fails for lack of space. The file type is checked afterwards
    // because renaming a finished file over the path would turn the device into a regular file.
    const RunResult full = RunCx7({"--pdf", "/dev/full", "4", "20", "mA", "0", "10", "V"}, kEnglish);
    EXPECT_EQ(full.exitCode, 74);
    EXPECT_NE(full.err.find("/dev/full: No space left on device"), std::string::npos) << full.err;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), dir.File("link.pdf").c_str()), 0);
    std::string received;
    // Opening a pipe blocks until the other end is opened too, so the reader must already be
    // running when cx7 starts. It reads until the writer closes, and the join makes received
    // complete before it is checked.
    std::thread reader([&] { received = Read(fifo); });
    const RunResult run = RunCx7({"--pdf", dir.File("link.pdf"), "4", "20", "mA", "0", "10", "V"}, kEnglish);
    reader.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(received.rfind("%PDF-", 0), 0u);
    // The end marker shows that the tail of the document came through the pipe, not just its
    // beginning.
    EXPECT_NE(received.find("%%EOF"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.pdf")));
}

// The pictures keep their exact pixels, the switch picture drawn for print
// at more than 300 pixels per inch; the rule is one black printer pixel.
TEST(CliPdf, PicturesAreLosslessAndTheRuleIsOneBlackPixel)
{
    TempPath pdf;
    ASSERT_EQ(RunCx7({"--lang", "en", "--pdf", pdf.path, "4", "20", "mA", "0", "10", "V"}, kEnglish).exitCode, 0);
    const std::string images = Command("pdfimages -list " + pdf.path);
    EXPECT_EQ(images.find("jpeg"), std::string::npos) << images;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    std::istringstream lines(images);
    std::string line;
    int switchPictures = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, num, type, width, height, colour, comp, bpc, enc, interp, object, id, xppi, yppi;
        // The heading fails on its type column and the dashed line has too few fields, so both are
        // skipped. The width of 1360 then picks out the switch picture; at 300 pixels per inch it
        // may be at most about 4.5 inches wide.
        if (!(fields >> page >> num >> type >> width >> height >> colour >> comp >> bpc >> enc >> interp >> object >>
              id >> xppi >> yppi) ||
            type != "image" || width != "1360")
            continue;
        ++switchPictures;
        EXPECT_EQ(height, "832");
        EXPECT_GE(std::stoi(xppi), 300) << images;
        EXPECT_GE(std::stoi(yppi), 300) << images;
    }
    EXPECT_EQ(switchPictures, 1) << images;

    // At the print resolution one printer pixel is one rendered pixel. The
    // rule is the only long dark run in the upper part of the page.
    const GreyPage page = Render(pdf.path, 300);
    ASSERT_GT(page.width, 0);
    struct Run {
        int y, x, length;
    };
    std::vector<Run> rules;
    // Starts at 1 and stops at a third of the height, so the rows above and below a found rule
    // exist when they are read further down.
    for (int y = 1; y < page.height / 3; ++y) {
        Run longest{y, 0, 0};
        // Runs one step past the last column so that a dark run touching the right edge is closed
        // too. With columns 2 to 5 dark, x = 6 gives a length of 6 - 2 = 4 and the next run starts
        // at 7.
        for (int x = 0, start = 0; x <= page.width; ++x) {
            if (x < page.width && page.At(x, y) < 128) continue;
            if (x - start > longest.length) longest = {y, start, x - start};
            start = x + 1;
        }
        if (longest.length > page.width / 2) rules.push_back(longest);
    }
    ASSERT_EQ(rules.size(), 1u) << "one pixel row, not a grey strip nor a blurred pair of rows";
    const Run& rule = rules.front();
    // The threshold of 128 only finds the rule; here each of its pixels must be fully black.
    for (int x = rule.x; x < rule.x + rule.length; ++x) ASSERT_EQ(page.At(x, rule.y), 0) << "black at " << x;
    EXPECT_GT(page.At(rule.x + rule.length / 2, rule.y - 1), 200);
    EXPECT_GT(page.At(rule.x + rule.length / 2, rule.y + 1), 200);
}

// cx7 has no Qt: a plain request starts without it, and only a command line
// with --pdf becomes cx7-pdf, which loads it.
TEST(CliPdf, OnlyAReportLoadsQt)
{
    // LD_DEBUG makes the dynamic loader report the libraries it loads on standard error, which
    // RunCx7 captures.
    const RunOptions traced{"", {"LC_ALL=C.UTF-8"}, "", {"LD_DEBUG=libs"}};
    RunResult run = RunCx7({"--json", "4", "20", "mA", "0", "10", "V"}, traced);
    EXPECT_EQ(run.exitCode, 0);
    // Without this check a loader that printed nothing would pass the search for Qt below.
    ASSERT_NE(run.err.find("calling init"), std::string::npos) << "the loader traced nothing:\n" << run.err;
    EXPECT_EQ(run.err.find("libQt6"), std::string::npos) << run.err;

    TempPath pdf;
    run = RunCx7({"--pdf", pdf.path, "4", "20", "mA", "0", "10", "V"}, traced);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("libQt6Gui"), std::string::npos);
    EXPECT_TRUE(Exists(pdf.path));
}

TEST(CliPdf, WithoutItsTwinCx7SaysSoAndWritesNothing)
{
    const TempDir dir;
    // The copy stands alone in a fresh directory, so there is no cx7-pdf beside it. RunCx7 always
    // starts the built program, hence the shell command here, with echo adding the exit status to
    // the answer.
    std::filesystem::copy_file(CX7_BINARY, dir.File("cx7"));
    const std::string pdf = dir.File("report.pdf");
    const std::string answer = Command(dir.File("cx7") + " --pdf=" + pdf + " 4 20 mA 0 10 V 2>&1; echo \"exit $?\"");
    EXPECT_NE(answer.find("cx7: cannot write a PDF report: cx7-pdf (installed beside cx7) cannot be started: No such "
                          "file or directory\nexit 69"),
              std::string::npos)
        << answer;
    EXPECT_FALSE(Exists(pdf));
}
