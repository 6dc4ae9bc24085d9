// Stores the settings over and over, alternating two complete sets, until it
// is killed: settings_writer DIR
#include <QCoreApplication>
#include <cstdio>

#include "app/registry_settings.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 2) return 64;
    qputenv("XDG_CONFIG_HOME", argv[1]);
    cx7::app::RegistrySettings store;
    for (int round = 0;; ++round) {
        const QString mark = round % 2 ? QStringLiteral("B") : QStringLiteral("A");
        cx7::ui::StoredSettings v;
        v.Top = round % 2;
        v.Left = round % 2;
        v.Language = round % 2;
        v.UserText = mark;
        v.Bandwidth = round % 2;
        v.InMin = QString(200000, mark[0]);  // long enough that a kill lands inside a write
        v.InMax = mark;
        v.OutMin = mark;
        v.OutMax = mark;
        v.InValue = round % 2;
        v.OutValue = round % 2;
        store.Save(v);
        // The test counts its delay from the first complete store, not from
        // the start of the process: under the sanitizers on a busy machine
        // both take long, and a kill before the first store tests nothing.
        if (round == 0) {
            std::fputs("stored\n", stdout);
            std::fflush(stdout);
        }
    }
}
