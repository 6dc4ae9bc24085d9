/*
 * Hands Qt the application name through a static, process-wide setter.
 */
#include "app/application.h"

#include <QApplication>

namespace cx7::app {

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Calvix CX 7"));
}

}  // namespace cx7::app
