// The window tests' fixture: the shared window driver (support/window.h),
// how GoogleTest prints the texts it compares, and a size limit on files.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <csignal>

#include "artwork/artwork.h"
#include "support/window.h"
#include "ui/captions.h"
#include "ui/entry_edit.h"
#include "ui/message_box.h"
#include "ui/picture_view.h"
#include "ui/print_dialog.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace cx7::test {

// While it lives, files cannot grow beyond a size, as on a nearly full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace cx7::test
