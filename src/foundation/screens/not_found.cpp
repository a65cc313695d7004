/*
 * Builds a scroll area whose single page centres a picture over a line of text made from the kind.
 * The constructor does all the work; text() reads the label back.
 */
#include "foundation/screens/not_found.h"

#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QLabel>
#include <QVBoxLayout>

NotFound::NotFound(const QString& kind, QWidget* parent)
    : QScrollArea(parent), m_text(new QLabel(textFor(kind))) {
    // The style sheet at the end selects by this name and the page's, so they must change
    // together.
    setObjectName(QStringLiteral("notFound"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("notFoundPage"));
    auto* layout = new QVBoxLayout(page);
    // Equal stretches above and below centre the content vertically.
    layout->addStretch(1);
    auto* picture = new SvgPicture(QStringLiteral(":/assets/notFoundLoader.svg"), QSize(250, 200));
    picture->setObjectName(QStringLiteral("notFoundPicture"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    m_text->setObjectName(QStringLiteral("notFoundText"));
    m_text->setFont(KitFonts::poppins(18, 600));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    layout->addWidget(m_text);
    layout->addSpacing(5);
    layout->addStretch(1);
    // The scroll area takes ownership of the page, and with it the picture and the label.
    setWidget(page);
    // The page stays white over any window colour, as the list it replaces.
    setStyleSheet(
        QStringLiteral("QScrollArea#notFound, QWidget#notFoundPage { background: white; }"));
}

QString NotFound::textFor(const QString& kind) {
    return QStringLiteral("NO ") + kind.toUpper() + QStringLiteral(" FOUND");
}

QString NotFound::text() const {
    return m_text->text();
}
