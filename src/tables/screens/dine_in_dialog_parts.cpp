/*
 * Makes the widgets the dine-in dialogs share and a panel that sizes itself to its scrolling body.
 * The title, divider and error line are made without a parent, so the caller has to put them into
 * a layout that adopts them. An error line is meant to be driven through showError, which keeps
 * its text and visibility in step.
 */
#include "tables/screens/dine_in_dialog_parts.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"
#include "tables/tables_provider.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

DineInDialogPanel::DineInDialogPanel(QWidget* body, QWidget* parent)
    : AlertDialogPanel(parent), m_body(body),
      m_scroll(setScrollingContent(body, QStringLiteral("dineInDialogScroll"), 6)) {}

QSize DineInDialogPanel::sizeHint() const {
    // A body of fixed width reports its layout's hint; the width it keeps is what counts.
    const QSize body = m_body->sizeHint().expandedTo(m_body->minimumSize());
    // The extra 12 goes to the height alone: a body of 300 by 400 asks for 300 by 412. The panel's
    // maximum size caps the result.
    return QSize(body.width(), body.height() + 12).boundedTo(maximumSize());
}

TablesProvider& DineInDialogParts::tables() {
    return AppRegistry::get<TablesProvider>();
}

QLabel* DineInDialogParts::title(const QString& text, const QString& objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(18, 700));
    return label;
}

QWidget* DineInDialogParts::divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    // name() gives the colour as #rrggbb, so an alpha value would not reach the style sheet.
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(CustomColors().cardBorderColor.name()));
    return line;
}

QPushButton* DineInDialogParts::outlinedButton(const QString& label, const QString& objectName) {
    QPushButton* button = AlertDialogPanel::actionButton(label, Qt::white, Qt::black, 4, 15, 500,
                                                         CustomColors().mutedGreyColor);
    button->setObjectName(objectName);
    button->setMinimumWidth(110);
    return button;
}

QPushButton* DineInDialogParts::primaryButton(const QString& label, const QString& objectName) {
    QPushButton* button =
        AlertDialogPanel::actionButton(label, CustomColors().primaryColor, Qt::white, 4, 15, 500);
    button->setObjectName(objectName);
    button->setMinimumWidth(110);
    return button;
}

QLabel* DineInDialogParts::errorLine(const QString& objectName) {
    auto* line = new QLabel;
    line->setObjectName(objectName);
    styleFieldErrorLabel(line);
    // Hidden from the start, because a new line has no text.
    line->hide();
    return line;
}

// An empty text clears and hides the line, which is how callers withdraw an error.
void DineInDialogParts::showError(QLabel* line, const QString& text) {
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

void DineInDialogParts::closeToCashierHome(QWidget* panel, bool phone) {
    // The navigator is looked up before the route closes, because the panel may no longer lead to
    // it afterwards. The QPointer turns null should the navigator itself be destroyed meanwhile.
    QPointer<Navigator> navigator = Navigator::of(panel);
    Navigator::closeOwnRoute(panel);
    SharedPages::replaceCurrentPage(navigator, SharedPages::Page::CashierHome, phone);
}

} // namespace kv
