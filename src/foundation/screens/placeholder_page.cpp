/*
 * Shows one centred label with the given name, which also becomes the page's object name.
 */
#include "foundation/screens/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv {

PlaceholderPage::PlaceholderPage(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(name, this);
    label->setObjectName(QStringLiteral("placeholderName"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

} // namespace kv
