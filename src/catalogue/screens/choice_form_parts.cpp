/*
 * Builds the pieces of a choice form and keeps no state between calls. field() returns a box with
 * its edit and error label, which showError() later fills or hides and fieldWithButton() sets
 * beside a button; strip() returns a hidden, empty scroll area, which fillStrip() fills from a
 * list of texts. The boxes, strips and layouts come back without a parent, so the caller has to
 * put them into its own layout. Filling a strip or showing an error changes the height a form
 * wants, so refit() belongs after them.
 */
#include "catalogue/screens/choice_form_parts.h"

#include "catalogue/screens/custom_upload_image_widget.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/screens/text_field_binding.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace kv::choiceparts {

namespace {
constexpr int kChoicePartsFieldHeight = 48;
constexpr int kChoicePartsLabelRoom = 8;
constexpr int kChoicePartsOutlineHeight = 43;
} // namespace

// The label's own text gets replaced by a shortened one on resizing, so m_name keeps the whole
// name.
ElidedChoiceName::ElidedChoiceName(const QString& name, QWidget* parent)
    : QLabel(name, parent), m_name(name) {
    setToolTip(name);
    setAccessibleName(name); // the whole name, whatever part of it shows
    // QLabel would otherwise guess the format, and a name holding tags such as <b> would lose them
    // on screen.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// A one-line QLabel asks for the width of its whole text, which would keep the row from narrowing.
// The fixed 60 lets the layout squeeze the name, and resizeEvent() then cuts it to fit.
QSize ElidedChoiceName::minimumSizeHint() const {
    return {60, QLabel::minimumSizeHint().height()};
}

void ElidedChoiceName::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Cut from m_name and not from text(), which may already be shortened; this way the name grows
    // back when the row widens.
    setText(fontMetrics().elidedText(m_name, Qt::ElideRight, width()));
}

// The heading takes the spare width, which pushes the close button to the end. An empty onClose is
// allowed: the button then does nothing.
QLayout* titleLine(const QString& title, const QString& titleName, const QString& closeName,
                   std::function<void()> onClose) {
    auto* line = new QHBoxLayout;
    auto* heading = new QLabel(title);
    heading->setObjectName(titleName);
    heading->setFont(KitFonts::poppins(20, 600));
    heading->setAlignment(catalogueStartAlignment());
    line->addWidget(heading, 1);
    auto* close = new QPushButton;
    close->setObjectName(closeName);
    close->setAccessibleName(l10n(u"Close"));
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(32, 32);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* icon = new SvgPicture(QStringLiteral(":/assets/catalogue_close.svg"), {22, 22}, close);
    // The 22 point picture is centred by hand in the 32 point button: (32 - 22) / 2 = 5.
    icon->move(5, 5);
    // Mouse events pass through the picture to the button beneath it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(close, &QPushButton::clicked, close, [onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    line->addWidget(close, 0, Qt::AlignTop);
    return line;
}

// The error label is named after the field: "editChoiceName" gets "editChoiceNameError".
Field field(const QString& label, const QString& objectName, TextFieldModel& model) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* edit = new LabelledLineEdit(label);
    edit->setObjectName(objectName);
    edit->setFont(KitFonts::poppins(14));
    edit->setMinimumHeight(kChoicePartsFieldHeight);
    bindTextField(edit, model);
    auto* error = new QLabel;
    error->setObjectName(objectName + QStringLiteral("Error"));
    styleFieldErrorLabel(error);
    column->addWidget(edit);
    column->addWidget(error);
    return {box, edit, error};
}

// Whether a value is present decides, not its text: an empty string still opens the line and marks
// the edit, while nullopt clears both.
void showError(const Field& field, const std::optional<QString>& error) {
    field.error->setText(error.value_or(QString()));
    field.error->setVisible(error.has_value());
    field.edit->setErrorShown(error.has_value());
}

QPushButton* outlinedButton(const QString& label, const QString& objectName) {
    const CustomColors colors;
    QPushButton* button = AlertDialogPanel::actionButton(label, Qt::white, colors.primaryColor, 8,
                                                         15, 500, colors.primaryColor);
    button->setObjectName(objectName);
    // As tall as a field's outline, which starts below the room its floating label takes.
    button->setFixedHeight(kChoicePartsOutlineHeight);
    return button;
}

// The box is held at the top by its alignment and the button by the stretch below it, so an error
// line opening under the field lengthens the row without moving the button.
QLayout* fieldWithButton(const Field& field, QPushButton* button) {
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    line->addWidget(field.box, 2, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, kChoicePartsLabelRoom, 0, 0);
    column->addWidget(button);
    column->addStretch(1);
    line->addLayout(column, 1);
    return line;
}

Strip strip(const QString& objectName, int height) {
    auto* area = new QScrollArea;
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Chips are 34 high with margins of 2 above and below, so a strip needs at least 38.
    area->setFixedHeight(height);
    auto* chips = new QWidget;
    chips->setAutoFillBackground(true);
    QPalette palette = chips->palette();
    palette.setColor(QPalette::Window, Qt::white);
    chips->setPalette(palette);
    area->viewport()->setPalette(palette);
    auto* layout = new QHBoxLayout(chips);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    // The holder must have its layout before this call, or the scroll area would not show it.
    area->setWidget(chips);
    area->hide();
    return {area, layout};
}

// Rebuilds the strip from nothing, so the positions in names and handlers run from 0 without gaps.
// onDelete must not be empty, as the handlers call it unchecked.
void fillStrip(const Strip& strip, const QString& prefix, const QStringList& texts,
               const std::function<void(int position)>& onDelete) {
    const CustomColors colors;
    // Also takes out the stretch left by the previous filling, an item without a widget. takeAt()
    // hands the item over, hence the delete; the chip itself goes by deleteLater() because a click
    // on its own button may still be running.
    while (QLayoutItem* item = strip.chips->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    for (int position = 0; position < texts.size(); ++position) {
        auto* chip = new QFrame;
        chip->setObjectName(prefix + QStringLiteral("Chip%1").arg(position));
        chip->setFixedHeight(34);
        // The selector names the chip because a bare QFrame rule would also draw a border round
        // the QLabel inside, which is a QFrame too.
        chip->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3;"
                                           " border-radius: 16px; }")
                                .arg(chip->objectName(), colors.paleTealColor.name(),
                                     colors.fieldBorderColor.name()));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(12, 2, 6, 2);
        row->setSpacing(6);
        auto* text = new QLabel(texts[position]);
        text->setObjectName(prefix + QStringLiteral("ChipText%1").arg(position));
        text->setFont(KitFonts::poppins(13, 500));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(colors.darkGreyColor.name()));
        row->addWidget(text);
        auto* remove = new QPushButton;
        remove->setObjectName(prefix + QStringLiteral("ChipDelete%1").arg(position));
        remove->setAccessibleName(l10n(u"Delete"));
        remove->setCursor(Qt::PointingHandCursor);
        remove->setFixedSize(22, 22);
        remove->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; }"));
        auto* icon =
            new SvgPicture(QStringLiteral(":/assets/side_pane_chip_delete.svg"), {20, 20}, remove);
        icon->move(1, 1);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The position is fixed at filling time, so it is right just until the list changes and
        // the strip is filled again.
        QObject::connect(remove, &QPushButton::clicked, remove,
                         [onDelete, position] { onDelete(position); });
        row->addWidget(remove);
        strip.chips->addWidget(chip, 0, Qt::AlignVCenter);
    }
    strip.chips->addStretch(1);
    strip.area->setVisible(!texts.isEmpty());
}

// Does nothing before the panel is shown, as the first placement is not made here. A sheet wanting
// 500 in a 400 by 800 host lands at y = 800 - 500 = 300 over the full width; a dialog of 600 by
// 400 in 1000 by 800 lands at 200, 200.
void refit(QWidget* panel, bool sheet) {
    QWidget* host = panel->parentWidget();
    if (!host || !panel->isVisible()) return;
    // Without this the size hint could still be the one from before the content changed.
    if (panel->layout()) panel->layout()->activate();
    const QSize area = host->size();
    QSize wanted = panel->sizeHint().expandedTo(panel->minimumSizeHint());
    if (sheet) {
        const int height = std::min({wanted.height(), panel->maximumHeight(), area.height()});
        panel->setGeometry(0, area.height() - height, area.width(), height);
        return;
    }
    wanted = wanted.boundedTo(panel->maximumSize()).boundedTo(area);
    panel->setGeometry((area.width() - wanted.width()) / 2, (area.height() - wanted.height()) / 2,
                       wanted.width(), wanted.height());
}

} // namespace kv::choiceparts
