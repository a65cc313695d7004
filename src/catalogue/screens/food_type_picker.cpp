/*
 * Shows the food types as a column of checkable rows, in a dialog or a bottom sheet, and reports
 * the row picked. The static open functions build a panel with the current index marked and a
 * callback that writes to the ManageMenuProvider. A click on a row goes through choose, which
 * moves the mark, calls the callback and closes the route, while the close button leaves without a
 * pick. The index is the shared key: it selects the label, the icon and the object name, so its
 * order must match the provider's table.
 */
#include "catalogue/screens/food_type_picker.h"

#include "catalogue/manage_menu_provider.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int kFoodTypeRowHeight = 52;
constexpr int kFoodTypeIconSize = 24;

// Index 0 and any index outside 1 and 2 give "Veg", the same fallback as in rowText.
QString foodTypeObjectSuffix(int index) {
    switch (index) {
    case 1:
        return QStringLiteral("NonVeg");
    case 2:
        return QStringLiteral("Egg");
    default:
        return QStringLiteral("Veg");
    }
}

// One row: the type's icon and text, its border teal and the tick at its end when chosen.
class FoodTypeRow : public QAbstractButton {
public:
    FoodTypeRow(int index, const QString& text, QWidget* parent = nullptr)
        : QAbstractButton(parent), m_index(index) {
        setText(text);
        // Checked is the mark: the chosen row.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFont(KitFonts::poppins(15, 500));
        setMinimumHeight(kFoodTypeRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("foodTypeRow") + foodTypeObjectSuffix(index));
    }
    // Leaves room for the icon, the tick and the gaps around them. For a text 100 wide the hint is
    // 100 + 48 + 64 = 212, and paintEvent then gives the label 212 - 107 = 105, enough to show it
    // uncut.
    QSize sizeHint() const override {
        const int textWidth = fontMetrics().horizontalAdvance(text());
        return {textWidth + 2 * kFoodTypeIconSize + 64, kFoodTypeRowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const CustomColors colors;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is 1.4 wide and straddles the outline, so 0.7 falls outside it; the inset of 1
        // keeps the border from being clipped at the widget's edge.
        const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(isChecked() ? colors.primaryColor : colors.cardBorderColor, 1.4));
        painter.setBrush(isChecked() ? colors.paleTealColor : QColor(Qt::white));
        painter.drawRoundedRect(card, 8, 8);

        const int middle = height() / 2;
        // The rectangles are worked out for left to right and mirrored by visualRect when drawn,
        // so in a right-to-left layout the icon sits 16 from the right edge and the tick moves to
        // the left.
        const QRect icon(16, middle - kFoodTypeIconSize / 2, kFoodTypeIconSize, kFoodTypeIconSize);
        const QString iconFile = QStringLiteral(":/assets/") +
                                 QString::fromLatin1(ManageMenuProvider::foodTypeAt(m_index).icon);
        SvgPicture::paint(painter, iconFile, QStyle::visualRect(layoutDirection(), rect(), icon));
        const QRect mark(width() - 16 - kFoodTypeIconSize, middle - kFoodTypeIconSize / 2,
                         kFoodTypeIconSize, kFoodTypeIconSize);
        if (isChecked())
            SvgPicture::paint(painter, QStringLiteral(":/assets/checkbox.svg"),
                              QStyle::visualRect(layoutDirection(), rect(), mark));
        // The space for the tick is kept free even when the row isn't chosen, so the text has the
        // same room in both states. The label begins 14 after the icon and ends 14 before the
        // tick.
        const QRect label(icon.right() + 14, 0, mark.left() - icon.right() - 28, height());
        painter.setPen(colors.darkGreyColor);
        painter.setFont(font());
        painter.drawText(QStyle::visualRect(layoutDirection(), rect(), label),
                         int(Qt::AlignVCenter | Qt::AlignLeading), text());
    }

private:
    int m_index;
};

// A pick stores the row's index, label and icon in the add-form state.
FoodTypePicker::Pick foodTypeStoredIn(ManageMenuProvider& state) {
    // The guarded pointer makes a pick a no-op if the provider is destroyed while the picker is
    // open.
    QPointer<ManageMenuProvider> target(&state);
    return [target](int index) {
        if (target) target->setFoodType(index);
    };
}

void openFoodTypeDialog(QWidget* context, ManageMenuProvider& state) {
    FoodTypePicker::openDialog(context, state);
}

void openFoodTypeSheet(QWidget* context, ManageMenuProvider& state) {
    FoodTypePicker::openSheet(context, state);
}

} // namespace

// Fixed reads the label from the provider's table and never uses the context; otherwise the text
// is looked up in the localizations found from the context.
QString FoodTypePicker::rowText(Texts texts, int index, const QWidget* context) {
    if (texts == Texts::Fixed)
        return QString::fromLatin1(ManageMenuProvider::foodTypeAt(index).label);
    const AppLocalizations* catalogue = AppLocalizations::of(context);
    switch (index) {
    case 1:
        return catalogue->text(u"Non veg");
    case 2:
        return catalogue->text(u"Egg");
    default:
        return catalogue->text(u"Veg");
    }
}

QString FoodTypePicker::iconPath(int index) {
    return QStringLiteral(":/assets/") +
           QString::fromLatin1(ManageMenuProvider::foodTypeAt(index).icon);
}

FoodTypePicker::FoodTypePicker(Form form, Texts texts, int chosenIndex, Pick onPick,
                               QWidget* parent)
    : AlertDialogPanel(parent), m_form(form), m_onPick(std::move(onPick)) {
    const CustomColors colors;
    const bool sheet = form == Form::Sheet;
    setObjectName(sheet ? QStringLiteral("foodTypeSheet") : QStringLiteral("foodTypeDialog"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 18, 24, 24);
    layout->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    const QString titleText = texts == Texts::Fixed
                                  ? QStringLiteral("Select Veg/Non-Veg/Others")
                                  : AppLocalizations::of(this)->text(u"Select Veg/Non-Veg/Others");
    auto* title = new QLabel(titleText);
    title->setObjectName(QStringLiteral("foodTypeTitle"));
    title->setFont(KitFonts::poppins(17, 600));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.darkGreyColor.name()));
    titleRow->addWidget(title, 1);
    auto* close = new QPushButton;
    close->setObjectName(QStringLiteral("foodTypeClose"));
    close->setAccessibleName(AppLocalizations::of(this)->text(u"Close"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(32, 32);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* closeIcon =
        new SvgPicture(QStringLiteral(":/assets/catalogue_close.svg"), {22, 22}, close);
    // Centres the 22 pixel picture in the 32 pixel button: 5 + 22 + 5.
    closeIcon->move(5, 5);
    // The picture lies on top of the button as its child, so it is made transparent to the mouse
    // and the button gets hover and clicks over its whole area.
    closeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(titleRow);

    for (int index = 0; index < ManageMenuProvider::foodTypeCount; ++index) {
        auto* row = new FoodTypeRow(index, rowText(texts, index, this));
        // Only the dialog needs a minimum width; in the sheet the rows take the width they are
        // given.
        if (!sheet) row->setMinimumWidth(360);
        // A chosenIndex that matches no row leaves them all unmarked.
        row->setChecked(index == chosenIndex);
        connect(row, &QAbstractButton::clicked, this, [this, index] { choose(index); });
        m_rows << row;
        layout->addWidget(row);
    }
    setContentLayout(layout);
    connect(close, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
}

// A checkable button flips itself before it emits clicked, so a click on the row already chosen
// would unmark it. Setting every row from the index puts that right: with row 1 chosen and clicked
// again, it goes off and then back on here. The callback runs before the route is closed, while
// the picker is still in place.
void FoodTypePicker::choose(int index) {
    for (int at = 0; at < m_rows.size(); ++at)
        m_rows[at]->setChecked(at == index);
    if (m_onPick) m_onPick(index);
    Navigator::closeOwnRoute(this);
}

void FoodTypePicker::open(QWidget* context, Form form, Texts texts, int chosenIndex, Pick onPick) {
    auto* picker = new FoodTypePicker(form, texts, chosenIndex, std::move(onPick));
    if (form == Form::Dialog) {
        AlertDialogPanel::open(context, picker, true);
        return;
    }
    Navigator* navigator = Navigator::of(context);
    if (!navigator) {
        // The picker has no parent and no route has taken it over, so it is deleted here and
        // nothing opens.
        delete picker;
        return;
    }
    navigator->push(picker, RouteKind::BottomSheet, true);
}

// The dialog uses the localized texts and the sheet the fixed ones. Both read the marked index
// once, on opening.
void FoodTypePicker::openDialog(QWidget* context, ManageMenuProvider& state) {
    open(context, Form::Dialog, Texts::Catalogue, state.foodTypeIndex(), foodTypeStoredIn(state));
}

void FoodTypePicker::openSheet(QWidget* context, ManageMenuProvider& state) {
    open(context, Form::Sheet, Texts::Fixed, state.foodTypeIndex(), foodTypeStoredIn(state));
}

// Registers the two openers as plain function pointers, dialog first and sheet second; they have
// the same signature, so swapping them would go unnoticed by the compiler.
void installFoodTypePickers() {
    ManageMenuProvider::installFoodTypePickers(&openFoodTypeDialog, &openFoodTypeSheet);
}

} // namespace kv
