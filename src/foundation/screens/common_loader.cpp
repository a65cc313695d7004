/*
 * Centres a 64-pixel spinner in a plain widget's single grid cell; the spinner starts turning once
 * it is shown.
 */
#include "foundation/screens/common_loader.h"

#include "foundation/screens/busy_spinner.h"

#include <QGridLayout>
#include <QWidget>

QWidget* CommonLoader::commonLoader(QWidget* parent) {
    auto* loader = new QWidget(parent);
    loader->setObjectName(QStringLiteral("commonLoader"));
    auto* layout = new QGridLayout(loader);
    layout->addWidget(new BusySpinner(64), 0, 0, Qt::AlignCenter);
    return loader;
}
