// Calvix CX 7: the main window, then the three dialogs, then the message loop.
#include <QApplication>

#include "app/application.h"
#include "app/main_window_factory.h"
#include "app/registry_settings.h"
#include "fileio/system_io.h"

int main(int argc, char* argv[])
{
    cx7::fileio::ReportFileSizeLimitAsError();
    QApplication application(argc, argv);
    cx7::app::SetUpApplication();

    cx7::app::RegistrySettings settings;
    const cx7::app::MainWindow window = cx7::app::MakeMainWindow(settings, QApplication::arguments().mid(1));
    window.form->show();
    return QApplication::exec();
}
