/*
 * Lays out one category record as a card and turns its controls into signals; the card itself
 * changes no data and sends no request. The constructor reads the record once, so a changed record
 * needs a new card. The switch, the edit button and the delete button each have their own signal,
 * while a left click that no child takes reaches the card's mouse handlers and becomes opened().
 * m_pressed carries the press over to the release.
 */
#include "catalogue/screens/category_card.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/screens/catalogue_row_parts.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/network_image.h"
#include "foundation/screens/svg_picture.h"
#include "menu/screens/menu_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int kCategoryCardPicture = 60;

// Builds the square picture box: the category's image when the record yields an address, otherwise
// a 30 x 30 placeholder centred in the 60 x 60 tile.
QWidget* categoryCardPicture(const nlohmann::ordered_json& record) {
    const CustomColors colors;
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("categoryCardPicture"));
    box->setFixedSize(kCategoryCardPicture, kCategoryCardPicture);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#categoryCardPicture { background: %1; border-radius: 8px; }")
            .arg(colors.tileColor.name()));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The key is checked first because reading a missing key from a const JSON object is
    // undefined. contains() is also false for a record that is not an object, so both cases pass a
    // null value on.
    const std::optional<QUrl> address = CatalogueRecords::pictureAddress(
        QStringLiteral("CategoryImages"),
        record.contains("cate_image") ? record["cate_image"] : nlohmann::ordered_json());
    if (address) {
        auto* picture = new NetworkImage;
        picture->setObjectName(QStringLiteral("categoryCardImage"));
        picture->setFit(NetworkImage::Fit::Cover);
        // The box's own border radius does not clip its children, so the picture, which fills the
        // box to the edge, has to round its corners to the same 8.
        picture->setCornerRadius(8);
        picture->setUrl(*address);
        layout->addWidget(picture);
    } else {
        auto* placeholder =
            new SvgPicture(QStringLiteral(":/assets/catalogue_picture.svg"), QSize(30, 30));
        placeholder->setObjectName(QStringLiteral("categoryCardPlaceholder"));
        layout->addWidget(placeholder, 0, Qt::AlignCenter);
    }
    return box;
}

} // namespace

CategoryCard::CategoryCard(const Json& record, QWidget* parent) : QFrame(parent), m_record(record) {
    const CustomColors colors;
    setObjectName(QStringLiteral("categoryCard"));
    styleRowCard(this);
    setCursor(Qt::PointingHandCursor);
    KitAccessible::setTappable(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 14, 10);
    row->setSpacing(12);
    auto* handle =
        new SvgPicture(QStringLiteral(":/assets/reorder_drag_handle.svg"), QSize(24, 24));
    handle->setObjectName(QStringLiteral("categoryCardHandle"));
    m_handle = handle;
    row->addWidget(handle, 0, Qt::AlignVCenter);
    row->addWidget(categoryCardPicture(record), 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    m_name = new ElidedLabel(CatalogueRecords::textOf(record, "cate_name"));
    m_name->setObjectName(QStringLiteral("categoryCardName"));
    m_name->setFont(KitFonts::poppins(16, 600));
    first->addWidget(m_name, 1);
    // The callback only passes the new position on; whoever listens to switchChanged decides what
    // to store or send.
    m_switch = new CustomSwitch(
        switchedOn(record), [this](bool on) { emit switchChanged(on); }, 0.7);
    m_switch->setObjectName(QStringLiteral("categoryCardSwitch"));
    m_switch->setAccessibleName(m_name->text());
    first->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(8);
    auto* count = new QLabel(itemCountText(record));
    count->setObjectName(QStringLiteral("categoryCardCount"));
    count->setFont(KitFonts::poppins(13));
    count->setAlignment(catalogueStartAlignment());
    QPalette palette = count->palette();
    palette.setColor(QPalette::WindowText, colors.mutedGreyColor);
    count->setPalette(palette);
    second->addWidget(count, 1);
    const QString name = CatalogueRecords::textOf(record, "cate_name");
    QToolButton* edit = rowIconButton(QStringLiteral(":/assets/catalogue_edit.svg"),
                                      QStringLiteral("categoryCardEdit"), 25,
                                      AppLocalizations::of(this)->text(u"Edit") + u' ' + name);
    connect(edit, &QToolButton::clicked, this, &CategoryCard::editTapped);
    second->addWidget(edit);
    QToolButton* remove = rowIconButton(QStringLiteral(":/assets/catalogue_delete.svg"),
                                        QStringLiteral("categoryCardDelete"), 25,
                                        AppLocalizations::of(this)->text(u"Delete") + u' ' + name);
    connect(remove, &QToolButton::clicked, this, &CategoryCard::deleteTapped);
    second->addWidget(remove);
    column->addLayout(second);
    row->addLayout(column, 1);
}

// Only a numeric zero switches the card off, so 0 and 0.0 give false. A missing status, null, 1
// and the text "0" all give true, as does a record that is not an object.
bool CategoryCard::switchedOn(const Json& record) {
    if (!record.is_object() || !record.contains("status")) return true;
    const Json& status = record["status"];
    return !(status.is_number() && status.get<double>() == 0);
}

QString CategoryCard::itemCountText(const Json& record) {
    return CatalogueRecords::textOf(record, "item_count") + QStringLiteral(" Item added");
}

QString CategoryCard::name() const {
    return m_name->text();
}

// Accepting the press keeps it from travelling to the parent widget and brings the matching
// release here. Pressing another button while the left one is held clears m_pressed, which cancels
// the tap.
void CategoryCard::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// A tap needs both the press and the release of the left button on the card; dragging off the card
// before letting go cancels it.
void CategoryCard::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = m_pressed && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // Emitted last, with m_pressed already reset, so no member is touched after a receiver has
    // reacted, for example by leaving the page.
    if (tap) emit opened();
}

} // namespace kv
