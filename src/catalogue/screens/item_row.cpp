/*
 * Builds one item's row as a framed widget: the picture box at the start, then a column with the
 * name beside its switch, the category, and the price beside the edit and delete buttons. The
 * constructor builds it all once from the item's JSON, and the row keeps its own copy of that JSON
 * and of the list's options. Taps leave the row as signals, and nothing here changes the item. The
 * position of the switch comes from the item's status, read through the list's rule.
 */
#include "catalogue/screens/item_row.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/network_image.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

constexpr int itemRowPictureSide = 80;
// Used for the box's style sheet and for the image's own corners; if the two differed, the tile
// colour would show at the corners or the picture would stick out of them.
constexpr int itemRowPictureRadius = 10;

QLabel* itemRowLabel(const QString& objectName, const QString& text, int pixelSize, int weight,
                     const QColor& colour) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    QPalette palette = label->palette();
    // WindowText is the palette role a QLabel draws its text in, so the colour needs no style
    // sheet of its own.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
    return label;
}

QToolButton* itemRowAction(const QString& objectName, const QString& tip, const QString& icon) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(tip);
    // The button shows only a picture, so the tip doubles as the name a screen reader speaks.
    button->setAccessibleName(tip);
    button->setIcon(QIcon(icon));
    button->setIconSize({22, 22});
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A name cut with an ellipsis to the width it is given, whole again when it has room.
class ItemRowName : public QLabel {
public:
    explicit ItemRowName(const QString& name) : m_name(name) {
        setObjectName(QStringLiteral("itemRowName"));
        setFont(KitFonts::poppins(15, 600));
        setToolTip(name);
        setAccessibleName(name);
        // Ignored keeps the text's width out of the layout: a long name cannot widen the row, and
        // the cut text set in resizeEvent() does not ask for a new width in turn.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(40);
        setAlignment(catalogueStartAlignment() | Qt::AlignVCenter);
        setText(name);
    }
    QString fullName() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Cuts from m_name and not from the text on show, which may already be cut; that way a
        // wider label gets its letters back.
        setText(fontMetrics().elidedText(m_name, Qt::ElideRight, width()));
    }

private:
    QString m_name;
};

} // namespace

ItemRow::ItemRow(const Json& item, Options options, QWidget* parent)
    : QFrame(parent), m_item(item), m_options(options) {
    const CustomColors colors;
    // The name has to be set before the style sheet below, whose selector is built from
    // objectName(). Selecting by name also keeps the border and the white fill off the labels and
    // frames inside the row.
    setObjectName(QStringLiteral("itemRow_") + CatalogueRecords::textOf(item, "item_Id"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2;"
                                 " border-radius: 10px; }")
                      .arg(objectName(), colors.fieldBorderColor.name()));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 14, 10);
    row->setSpacing(14);
    row->addWidget(picture(), 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(new ItemRowName(CatalogueRecords::textOf(item, "item_Name")), 1);
    // The callback only passes the new position on as switchToggled; m_item keeps the status the
    // row was built with.
    m_switch = new CustomSwitch(
        switchShownOn(), [this](bool on) { emit switchToggled(on); }, 0.7);
    m_switch->setObjectName(QStringLiteral("itemRowSwitch"));
    m_switch->setAccessibleName(CatalogueRecords::textOf(item, "item_Name"));
    first->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addLayout(first);

    // With showCategory off the label is still added, with empty text, so each row has an
    // "itemRowCategory" part.
    const QString category =
        options.showCategory ? CatalogueRecords::textOf(item, "cate_Name") : QString();
    column->addWidget(
        itemRowLabel(QStringLiteral("itemRowCategory"), category, 12, 400, colors.mutedGreyColor));

    auto* third = new QHBoxLayout;
    third->setSpacing(4);
    // The stretch of 1 gives the price the spare width and holds the two buttons at the end of the
    // line.
    third->addWidget(itemRowLabel(QStringLiteral("itemRowPrice"), ItemRows::priceText(item), 17,
                                  700, colors.primaryColor),
                     1);
    auto* edit =
        itemRowAction(QStringLiteral("itemRowEdit"), AppLocalizations::of(this)->text(u"Edit"),
                      QStringLiteral(":/assets/catalogue_edit.svg"));
    connect(edit, &QToolButton::clicked, this, &ItemRow::editTapped);
    third->addWidget(edit);
    auto* remove =
        itemRowAction(QStringLiteral("itemRowDelete"), AppLocalizations::of(this)->text(u"Delete"),
                      QStringLiteral(":/assets/catalogue_delete.svg"));
    connect(remove, &QToolButton::clicked, this, &ItemRow::deleteTapped);
    third->addWidget(remove);
    column->addLayout(third);
    row->addLayout(column, 1);
}

// Answers from the stored status and not from the switch widget, so it tells the position the
// item's data calls for, even after a tap has moved the switch.
bool ItemRow::switchShownOn() const {
    return m_options.rule.isOn(ItemRows::statusOf(m_item));
}

// The JSON library's value() throws on anything but an object, so an item of another type is
// passed on as a null picture. When no address comes back the result is an empty QUrl, which
// picture() takes as the sign to draw the placeholder.
QUrl ItemRow::pictureUrl(const Json& item) {
    const auto address = CatalogueRecords::pictureAddress(
        QStringLiteral("FoodItemImages"),
        item.is_object() ? item.value("item_Image", Json()) : Json());
    return address.value_or(QUrl());
}

// Reads m_item, so it can be called only once that is set, as it is by the constructor's
// initialiser list. The box has a fixed size in both cases, which keeps rows with and without a
// picture in line.
QWidget* ItemRow::picture() {
    auto* box = new QFrame;
    box->setFixedSize(itemRowPictureSide, itemRowPictureSide);
    box->setObjectName(QStringLiteral("itemRowPictureBox"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#itemRowPictureBox { background: %1; border-radius: %2px; }")
                           .arg(CustomColors().tileColor.name())
                           .arg(itemRowPictureRadius));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    const QUrl address = pictureUrl(m_item);
    if (address.isEmpty()) {
        auto* placeholder = new SvgPicture(QStringLiteral(":/assets/products_union.svg"), {40, 40});
        placeholder->setObjectName(QStringLiteral("itemRowPlaceholder"));
        layout->addWidget(placeholder, 0, Qt::AlignCenter);
        return box;
    }
    auto* image = new NetworkImage;
    image->setObjectName(QStringLiteral("itemRowPicture"));
    image->setFit(NetworkImage::Fit::Cover);
    image->setCornerRadius(itemRowPictureRadius);
    image->setUrl(address);
    layout->addWidget(image);
    return box;
}

} // namespace kv
