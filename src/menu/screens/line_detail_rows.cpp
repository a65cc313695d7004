/*
 * Shows the name and detail rows of an order line and can be given another line at any time. The
 * constructor makes only the name and the information button; show() then sets the texts and adds
 * or deletes row labels until their number fits the line. The same call stores the tooltip that a
 * click on the button displays.
 */
#include "menu/screens/line_detail_rows.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "menu/cart_line.h"
#include "menu/screens/menu_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace kv {
namespace {

QIcon infoIcon(const QColor& color) {
    // Drawn at 36 pixels and shown at 16, so the icon is scaled down rather than up and has detail
    // to spare on dense screens.
    QPixmap picture(QSize(36, 36));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    SvgPicture::paint(painter, QStringLiteral(":/assets/info_outline.svg"), QRectF(0, 0, 36, 36),
                      color);
    return QIcon(picture);
}

} // namespace

LineDetailRows::LineDetailRows(const QString& namePrefix, bool boldName, QWidget* parent)
    : QWidget(parent), m_prefix(namePrefix) {
    const CustomColors colors;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(4);
    m_name = new MenuLabel;
    m_name->setObjectName(namePrefix + QStringLiteral("Name"));
    m_name->setWordWrap(true);
    m_name->setFont(KitFonts::poppins(15, boldName ? 600 : 500));
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, colors.slateColor);
    m_name->setPalette(palette);
    nameRow->addWidget(m_name, 0);
    m_info = new QToolButton;
    m_info->setObjectName(namePrefix + QStringLiteral("Info"));
    m_info->setAccessibleName(AppLocalizations::of(this)->text(u"Details"));
    m_info->setAutoRaise(true);
    m_info->setCursor(Qt::PointingHandCursor);
    m_info->setIcon(infoIcon(colors.mutedGreyColor));
    m_info->setIconSize(QSize(16, 16));
    m_info->setFixedSize(22, 22);
    m_info->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    // A tap shows the whole line, for rows cut short by the tile's width.
    connect(m_info, &QToolButton::clicked, this, [this] {
        // The text appears at the button's lower left corner. m_tooltip is read at the click, so
        // it belongs to the line shown last.
        QToolTip::showText(m_info->mapToGlobal(QPoint(0, m_info->height())), m_tooltip, m_info);
    });
    nameRow->addWidget(m_info, 0, Qt::AlignTop);
    nameRow->addStretch(1);
    layout->addLayout(nameRow);
}

// This name hides QWidget::show() for calls made through this class; use setVisible(true) to make
// the widget visible.
void LineDetailRows::show(const CartLine& line) {
    const CustomColors colors;
    const QString currency = AppPref::getShopCurrency().value_or(QString());
    m_name->setText(line.orderItemName());
    m_tooltip = line.tooltipText(currency);
    m_info->setToolTip(m_tooltip);
    const QStringList rows = line.detailRows(currency);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Existing labels are reused: going from 3 rows to 5 adds two, and going on to 2 deletes the
    // last three. New ones go to the end of the layout, below the name.
    while (m_rows.size() < rows.size()) {
        auto* row = new ElidedLabel;
        row->setObjectName(m_prefix + QStringLiteral("Row"));
        row->setFont(KitFonts::poppins(13));
        row->setColor(colors.mutedGreyColor);
        layout->addWidget(row);
        m_rows << row;
    }
    // Deleting a label also takes it out of the layout.
    while (m_rows.size() > rows.size())
        delete m_rows.takeLast();
    // Both lists are now equally long, so one index serves both.
    for (int r = 0; r < rows.size(); ++r)
        m_rows[r]->setText(rows[r]);
}

QString LineDetailRows::nameText() const {
    return m_name->text();
}

QStringList LineDetailRows::rowTexts() const {
    QStringList out;
    for (const ElidedLabel* row : m_rows)
        out << row->text();
    return out;
}

} // namespace kv
