/*
 * Builds a bar from a back arrow, two lines of text and an optional widget at the end. It keeps no
 * state beyond the widgets: the caller passes the action of the arrow as a function, which lives
 * in the arrow's click connection.
 */
#include "catalogue/screens/add_more_info_bar.h"

#include "catalogue/screens/custom_upload_image_widget.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

// The bar is returned without a parent, so the caller has to put it in a layout or give it one.
QWidget* addMoreInfoBar(const QString& objectName, const QString& title, const QString& itemName,
                        const QString& itemNameObject, std::function<void()> back,
                        QWidget* trailing) {
    const CustomColors colors;
    auto* bar = new QWidget;
    bar->setObjectName(objectName);
    // A plain QWidget does not paint its palette's Window colour unless this is set.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colors.primaryColor);
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    bar->setFixedHeight(64);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 16, 0);
    layout->setSpacing(6);
    auto* arrow = new QToolButton;
    arrow->setObjectName(objectName + QStringLiteral("Back"));
    arrow->setAccessibleName(l10n(u"Back"));
    // Chosen once, when the bar is built: a later change of reading direction does not turn the
    // arrow.
    arrow->setText(QApplication::isRightToLeft() ? QStringLiteral("\u2192")
                                                 : QStringLiteral("\u2190"));
    arrow->setFont(KitFonts::poppins(22, 600));
    arrow->setAutoRaise(true);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setStyleSheet(
        QStringLiteral("QToolButton { color: white; border: none; padding: 0 6px; }"));
    // The function is moved into the connection, so the parameter must not be used below. An empty
    // function makes the press do nothing.
    QObject::connect(arrow, &QToolButton::clicked, bar, [back = std::move(back)] {
        if (back) back();
    });
    layout->addWidget(arrow);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(title);
    heading->setObjectName(objectName + QStringLiteral("Title"));
    heading->setFont(KitFonts::poppins(16, 700));
    heading->setAlignment(catalogueStartAlignment());
    auto* name = new QLabel(itemName);
    name->setObjectName(itemNameObject);
    name->setFont(KitFonts::poppins(14, 400));
    name->setAlignment(catalogueStartAlignment());
    // The item name is free text: with this, "<b>Tea</b>" is shown as typed and not as a bold
    // word.
    name->setTextFormat(Qt::PlainText);
    for (QLabel* label : {heading, name}) {
        QPalette ink = label->palette();
        ink.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(ink);
    }
    // This stretch and its twin below the name share the spare height and so centre the two lines.
    titles->addStretch(1);
    titles->addWidget(heading);
    titles->addWidget(name);
    titles->addStretch(1);
    layout->addLayout(titles, 1);
    // Adding it makes the bar its parent; without one the titles take the rest of the row.
    if (trailing) layout->addWidget(trailing);
    return bar;
}

} // namespace kv
