/*
 * Lists countries under a search field and reports the one picked. Each change of the text runs
 * the search again and rebuilds both the stored list and the visible rows, which therefore match
 * index for index. Return, a click and an activated row all go through choose, which turns the row
 * number back into a country, emits it and closes the picker. The constructor fills the list with
 * an empty search, so it is ready before the route opens.
 */
#include "foundation/screens/country_picker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

CountryPicker::CountryPicker(QWidget* context, const QString& searchHint, int width)
    : OverlayRoute(context), m_search(new QLineEdit), m_list(new QListWidget), m_width(width) {
    setObjectName(QStringLiteral("countryPicker"));
    panel()->setObjectName(QStringLiteral("countryPickerPanel"));
    m_search->setObjectName(QStringLiteral("countryPickerSearch"));
    m_search->setPlaceholderText(searchHint);
    m_search->setClearButtonEnabled(true);
    m_list->setObjectName(QStringLiteral("countryPickerList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    connect(m_search, &QLineEdit::textChanged, this, &CountryPicker::fill);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        // With no current row the list reports -1, which qMax turns into the first match; with no
        // matches Return does nothing.
        if (!m_listed.isEmpty()) choose(qMax(0, m_list->currentRow()));
    });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(this, &OverlayRoute::opened, this, [this] { m_search->setFocus(); });
    fill(QString());
}

QStringList CountryPicker::listedCodes() const {
    QStringList codes;
    for (const auto& country : m_listed)
        codes.append(country.code);
    return codes;
}

void CountryPicker::fill(const QString& text) {
    // The stored matches and the rows must be replaced together and in the same order, because
    // choose uses the row number as an index into m_listed.
    m_listed = PhoneCountries::search(text);
    m_list->clear();
    for (const auto& country : m_listed) {
        auto* item = new QListWidgetItem(country.code + QStringLiteral("   ") + country.name +
                                         QStringLiteral("   ") + country.dialCode);
        item->setData(Qt::UserRole, country.code);
        m_list->addItem(item);
    }
    // The first match is preselected, so typing and then pressing Return picks it without touching
    // the list.
    if (!m_listed.isEmpty()) m_list->setCurrentRow(0);
}

void CountryPicker::choose(int row) {
    // A click also activates the row: only the first of the two counts.
    if (!isOpen() || row < 0 || row >= m_listed.size()) return;
    // A copy is taken because a receiver of the signal might change the search text, which
    // replaces m_listed and would leave a reference dangling.
    const PhoneCountry country = m_listed[row];
    emit countryChosen(country);
    close();
}

void CountryPicker::placePanel() {
    // At least 10 stays free on each side: a width of 400 in a window 300 wide becomes 280.
    const int width = qBound(0, m_width, this->width() - 20);
    // Seven tenths of the window height, at most 520: 600 gives 420, while 1000 would give 700 and
    // is cut to 520.
    const int height = qBound(0, this->height() * 7 / 10, 520);
    panel()->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void CountryPicker::paintEvent(QPaintEvent* event) {
    // The base class paints first so that the white card lies over its painting; the panel's child
    // widgets are then drawn above the card.
    OverlayRoute::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(panel()->geometry()), 4, 4);
}
