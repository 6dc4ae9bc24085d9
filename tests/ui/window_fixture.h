// The window tests' fixture: the shared window driver, and how GoogleTest
// prints the texts it compares.
#pragma once

#include <gtest/gtest.h>

#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "artwork/artwork.h"
#include "support/window.h"
#include "ui/captions.h"
#include "ui/message_box.h"
#include "ui/picture_view.h"
#include "ui/print_dialog.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
