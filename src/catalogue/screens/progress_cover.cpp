#include "catalogue/screens/progress_cover.h"

#include "catalogue/general_helper.h"
#include "foundation/app_registry.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/kit_fonts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kv {

namespace {
constexpr QRgb kProgressCoverRed = 0xFFE53935;
}

ProgressCover::ProgressCover(QWidget* pane) : QWidget(pane) {
    setObjectName(QStringLiteral("progressCover"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addStretch(1);
    m_spinner = new BusySpinner(40, QColor::fromRgba(kProgressCoverRed));
    m_spinner->setObjectName(QStringLiteral("progressCoverSpinner"));
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_text = new QLabel(QStringLiteral("Please wait..."));
    m_text->setObjectName(QStringLiteral("progressCoverText"));
    m_text->setFont(KitFonts::poppins(15, 500));
    m_text->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    if (pane) {
        pane->installEventFilter(this);
        setGeometry(pane->rect());
    }
    hide();
}

bool ProgressCover::shownFor(int savedPositionCount, std::optional<int> positionTotal) {
    return positionTotal && savedPositionCount >= 1 && savedPositionCount <= *positionTotal - 1;
}

void ProgressCover::refresh() {
    const GeneralHelper& helper = AppRegistry::get<GeneralHelper>();
    const bool shown = shownFor(helper.savedPositionCount(), helper.positionTotal());
    if (shown) {
        if (parentWidget()) setGeometry(parentWidget()->rect());
        raise();
    }
    setVisible(shown);
}

bool ProgressCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ProgressCover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 166)); // white at 65 %
}

void ProgressCover::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressCover::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace kv
