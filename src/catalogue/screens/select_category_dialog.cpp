#include "catalogue/screens/select_category_dialog.h"

#include "catalogue/category_picker_model.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/add_category.h"
#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/custom_bottom_sheet.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/edit_category.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/route_result.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantMap>

namespace kv {

namespace {

// How a showing of the picker ended; the wait around the showings decides what comes next.
const QString kPickerAction = QStringLiteral("action");
const QString kPickerPick = QStringLiteral("pick");
const QString kPickerAdd = QStringLiteral("add");
const QString kPickerEdit = QStringLiteral("edit");
const QString kPickerShowAgain = QStringLiteral("showAgain");

QVariantMap pickerEnding(const QString& action, const CategoryPickerRow& row = {}) {
    return {{kPickerAction, action},
            {QStringLiteral("id"), row.id},
            {QStringLiteral("name"), row.name},
            {QStringLiteral("picture"), row.picture}};
}

void pickerEnd(QWidget* panel, const QVariant& ending) {
    if (Route* route = Navigator::routeOf(panel)) route->close(ending);
}

QToolButton* pickerIconButton(const QString& objectName, const QString& accessibleName,
                              const QString& icon) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(26, 26));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 3px; }"));
    return button;
}

// One category: a tap anywhere but on its icons picks it.
class PickerRowButton : public QAbstractButton {
public:
    explicit PickerRowButton(QWidget* parent = nullptr) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 64); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isDown()) painter.fillRect(rect(), CustomColors().paleTealColor);
        painter.setPen(CustomColors().lightGreyColor);
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// A name on one line, cut with an ellipsis to the width the row leaves it.
class PickerNameLabel : public QLabel {
public:
    explicit PickerNameLabel(const QString& name) : m_name(name) {
        setToolTip(name);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(name);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_name, Qt::ElideRight, width()));
    }

private:
    QString m_name;
};

// While a deletion runs, a second "Delete" would send the request again.
QCoro::Task<void> pickerDeleteCategory(QPointer<QWidget> panel, QString categoryId,
                                       DeleteAlertDialogBox::Close close,
                                       std::shared_ptr<bool> running) {
    if (*running) co_return;
    *running = true;
    auto& helper = AppRegistry::get<GeneralHelper>();
    auto deletion = helper.deleteCategoryData(categoryId);
    // Whatever the back end answered, the listing was read again: the picker shows it.
    [[maybe_unused]] const Status deleted = co_await std::move(deletion);
    close();
    if (panel) pickerEnd(panel, pickerEnding(kPickerShowAgain));
}

QWidget* pickerRow(QWidget* panel, const CategoryPickerRow& row, int index,
                   CategoryPickerShape shape) {
    const CustomColors colors;
    auto* button = new PickerRowButton;
    button->setObjectName(QStringLiteral("selectCategoryRow_%1").arg(index));
    button->setAccessibleName(row.name);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(12, 10, 8, 10);
    layout->setSpacing(14);

    QPointer<QWidget> guarded(panel);
    const auto pick = [guarded, row] {
        if (guarded) pickerEnd(guarded, pickerEnding(kPickerPick, row));
    };
    auto* check = new CustomCheckBox(
        row.ticked, [pick](bool) { pick(); }, 1.3);
    check->setObjectName(QStringLiteral("selectCategoryCheck_%1").arg(index));
    check->setAccessibleName(row.name);
    layout->addWidget(check);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new PickerNameLabel(row.name);
    name->setObjectName(QStringLiteral("selectCategoryName_%1").arg(index));
    name->setFont(KitFonts::poppins(16, 500));
    name->setAlignment(catalogueStartAlignment());
    auto* count = new QLabel(row.countText);
    count->setObjectName(QStringLiteral("selectCategoryCount_%1").arg(index));
    count->setFont(KitFonts::poppins(13));
    count->setAlignment(catalogueStartAlignment());
    count->setStyleSheet(QStringLiteral("color: %1;").arg(colors.mutedGreyColor.name()));
    texts->addWidget(name);
    texts->addWidget(count);
    layout->addLayout(texts, 1);

    QToolButton* edit =
        pickerIconButton(QStringLiteral("selectCategoryEdit_%1").arg(index), l10n(u"Edit"),
                         QStringLiteral(":/assets/catalogue_edit.svg"));
    QToolButton* remove =
        pickerIconButton(QStringLiteral("selectCategoryDelete_%1").arg(index), l10n(u"Delete"),
                         QStringLiteral(":/assets/catalogue_delete.svg"));
    layout->addWidget(edit);
    layout->addWidget(remove);

    QObject::connect(button, &QAbstractButton::clicked, button, pick);
    QObject::connect(edit, &QToolButton::clicked, button, [guarded, row] {
        if (guarded) pickerEnd(guarded, pickerEnding(kPickerEdit, row));
    });
    auto running = std::make_shared<bool>(false);
    QObject::connect(remove, &QToolButton::clicked, button, [guarded, row, running, shape] {
        if (!guarded) return;
        const QString categoryId = row.id;
        DeleteAlertDialogBox::Deletion deletion = [guarded, categoryId,
                                                   running](DeleteAlertDialogBox::Close close) {
            [[maybe_unused]] auto task =
                pickerDeleteCategory(guarded, categoryId, std::move(close), running);
        };
        if (shape == CategoryPickerShape::Sheet)
            DeleteBottomSheet::showDeleteCategoryBottomSheet(guarded, QStringLiteral("Category"),
                                                             std::move(deletion));
        else
            DeleteAlertDialogBox::showDeleteAlertDialog(guarded, QStringLiteral("Category"),
                                                        std::move(deletion));
    });
    return button;
}

// The picker's content: title and close, the rows or the empty text, and "Add New Category".
// The dialog holds it in a card; the sheet spans the window's width, its list at most 70 % of the
// window's height.
QWidget* pickerPanel(const CategoryPickerModel& model, QSize window, CategoryPickerShape shape) {
    const CustomColors colors;
    const bool sheet = shape == CategoryPickerShape::Sheet;
    QWidget* panel = nullptr;
    AlertDialogPanel* card = nullptr;
    if (sheet) {
        panel = new VariantSheetFrame;
        panel->setObjectName(QStringLiteral("selectCategorySheet"));
    } else {
        card = new AlertDialogPanel;
        card->setObjectName(QStringLiteral("selectCategoryDialog"));
        panel = card;
    }
    auto* layout = sheet ? new QVBoxLayout(panel) : new QVBoxLayout;
    layout->setContentsMargins(sheet ? 20 : 24, sheet ? 20 : 16, sheet ? 12 : 16, 20);
    layout->setSpacing(14);

    auto* title = new QLabel(QStringLiteral("Select Category"));
    title->setObjectName(QStringLiteral("selectCategoryTitle"));
    title->setFont(KitFonts::poppins(18, 600));
    title->setAlignment(catalogueStartAlignment());
    QToolButton* close = pickerIconButton(QStringLiteral("selectCategoryClose"), l10n(u"Close"),
                                          QStringLiteral(":/assets/catalogue_close.svg"));
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);
    layout->addLayout(top);
    QObject::connect(close, &QToolButton::clicked, panel, [panel] { pickerEnd(panel, {}); });

    if (model.isEmpty()) {
        auto* empty = new QLabel(CategoryPickerModel::emptyText());
        empty->setObjectName(QStringLiteral("selectCategoryEmpty"));
        empty->setFont(KitFonts::poppins(15));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        empty->setMinimumHeight(120);
        if (!sheet) empty->setMinimumWidth(qMax(320, int(window.width() * 0.4)));
        layout->addWidget(empty);
    } else {
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("selectCategoryRows"));
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 8, 0);
        rows->setSpacing(0);
        for (int at = 0; at < model.rows().size(); ++at)
            rows->addWidget(pickerRow(panel, model.rows().at(at), at, shape));
        rows->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("selectCategoryList"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (QWidget* surface : {static_cast<QWidget*>(scroll->viewport()), list}) {
            QPalette palette = surface->palette();
            palette.setColor(QPalette::Window, Qt::white);
            surface->setPalette(palette);
            surface->setAutoFillBackground(true);
        }
        scroll->setWidget(list);
        if (sheet)
            scroll->setFixedHeight(std::min(list->sizeHint().height(), int(window.height() * 0.7)));
        else
            scroll->setFixedSize(int(window.width() * 0.7), int(window.height() * 0.5));
        layout->addWidget(scroll);
    }

    QPushButton* add = catalogueFormButton(QStringLiteral("selectCategoryAdd"),
                                           QStringLiteral("Add New Category"));
    if (sheet) {
        auto* foot = new QHBoxLayout;
        foot->setContentsMargins(0, 0, 8, 0);
        foot->addWidget(add);
        layout->addLayout(foot);
    } else {
        layout->addWidget(add);
    }
    QObject::connect(add, &QPushButton::clicked, panel,
                     [panel] { pickerEnd(panel, pickerEnding(kPickerAdd)); });
    if (card) card->setContentLayout(layout);
    return panel;
}

} // namespace

QCoro::Task<CategoryPick> SelectCategoryDialog::showSelectCategoryDialog(QWidget* context,
                                                                         QString chosenName) {
    return showCategoryPicker(context, std::move(chosenName), CategoryPickerShape::Dialog);
}

QCoro::Task<CategoryPick> SelectCategoryDialog::showCategoryPicker(QWidget* context,
                                                                   QString chosenName,
                                                                   CategoryPickerShape shape) {
    const CategoryPick unchanged{chosenName, false};
    // Every showing and every page or sheet opened from the picker lies on the caller's route
    // stack.
    QPointer<Navigator> navigator = Navigator::of(context);
    while (navigator) {
        auto& helper = AppRegistry::get<GeneralHelper>();
        const CategoryPickerModel model(helper.categoryListing(), helper.categoryCount(),
                                        chosenName);
        const QSize window = navigator->window()->size();
        QWidget* panel = pickerPanel(model, window, shape);
        Route* route =
            shape == CategoryPickerShape::Sheet
                ? navigator->push(panel, RouteKind::BottomSheet, true)
                : AlertDialogPanel::open(navigator, static_cast<AlertDialogPanel*>(panel), false);
        auto showing = awaitRouteResult(route);
        const QVariantMap ending = (co_await std::move(showing)).toMap();
        const QString action = ending.value(kPickerAction).toString();
        if (action == kPickerPick) {
            const QString id = ending.value(QStringLiteral("id")).toString();
            AppRegistry::get<GeneralHelper>().setPickedCategoryId(id);
            co_return CategoryPick{ending.value(QStringLiteral("name")).toString(), true};
        }
        if (action == kPickerShowAgain) continue;
        if (!navigator) break;
        // What the picker opens goes over the caller; the picker shows again, drawn anew, when
        // it closes, so a new or renamed category is listed as it now is.
        Route* opened = nullptr;
        if (action == kPickerAdd)
            opened = shape == CategoryPickerShape::Sheet
                         ? CustomBottomSheet::showAddCategoryBottomSheet(navigator)
                         : AddCategory::openAsPage(navigator);
        else if (action == kPickerEdit)
            opened = EditCategory::open(navigator, ending.value(QStringLiteral("id")).toString(),
                                        ending.value(QStringLiteral("name")).toString(),
                                        ending.value(QStringLiteral("picture")).toString());
        if (!opened) break;
        auto leaving = awaitRouteResult(opened);
        co_await std::move(leaving);
    }
    co_return unchanged;
}

} // namespace kv
