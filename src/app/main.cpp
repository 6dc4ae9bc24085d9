// Calvix CX 7: the main window, then the three dialogs, then the message loop.
#include <QApplication>

#include "app/application.h"
#include "app/registry_settings.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    cx7::app::SetUpApplication();

    cx7::app::RegistrySettings settings;
    cx7::ui::TForm1 Form1(settings, QApplication::arguments().mid(1));
    cx7::ui::TAboutBox AboutBox(&Form1);
    cx7::ui::TAlphaCodeBox AlphaCodeBox(&Form1);
    cx7::ui::TInhaltBox InhaltBox(&Form1);
    Form1.AttachDialogs(&AboutBox, &AlphaCodeBox, &InhaltBox);
    Form1.show();
    return QApplication::exec();
}
