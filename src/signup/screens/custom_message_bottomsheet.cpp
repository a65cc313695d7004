/*
 * Builds a white, round-cornered sheet with a picture, a message and one button, and puts it on
 * the navigator that the context widget belongs to. Screen metrics are refreshed first, because
 * the sheet reads them once, while it is being built, to size its button. After that the caller
 * holds the sheet through the returned route, and a click on the button reaches the caller through
 * the callback.
 */
#include "signup/screens/custom_message_bottomsheet.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"
#include "foundation/size_config.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

class MessageSheet : public QWidget {
public:
    MessageSheet(std::function<void()> callback, int width) : m_callback(std::move(callback)) {
        const CustomColors colors;
        setObjectName(QStringLiteral("customMessageBottomsheet"));
        // Keeps the widget's own background unpainted, so the corners outside the rounded
        // rectangle drawn in paintEvent show what lies behind the sheet.
        setAttribute(Qt::WA_TranslucentBackground);
        setMinimumWidth(width);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(28, 28, 28, 28);
        column->setSpacing(18);
        auto* picture =
            new SvgPicture(QStringLiteral(":/assets/signup_successful.svg"), QSize(120, 120));
        picture->setObjectName(QStringLiteral("successfulPicture"));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        auto* text = new QLabel(CustomMessageBottomsheet::message());
        text->setObjectName(QStringLiteral("customMessageText"));
        text->setFont(KitFonts::poppins(20, 700));
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(QStringLiteral("color: black;"));
        column->addWidget(text);

        // The button follows the screen's metrics, within sizes a pointer and a finger can use.
        const double block = SizeConfig::blockSize.value_or(16.0);
        const double screenWidth = SizeConfig::screenWidth.value_or(400.0);
        auto* start = new QPushButton(QStringLiteral("GET STARTED"));
        start->setObjectName(QStringLiteral("getStartedButton"));
        start->setCursor(Qt::PointingHandCursor);
        start->setFont(KitFonts::poppins(16, 600));
        // With the fallback metrics the width is 400 * 0.6 = 240 and the height 16 * 2.5 = 40,
        // which is raised to 44; an 800 wide screen gives 480, cut to 360.
        start->setFixedSize(int(qBound(200.0, screenWidth * 0.6, 360.0)),
                            int(qBound(44.0, block * 2.5, 56.0)));
        start->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white;"
                                            " border: none; border-radius: 8px; }")
                                 .arg(colors.primaryColor.name()));
        connect(start, &QPushButton::clicked, this, [this] {
            // An empty std::function throws when called, so a sheet opened without a callback
            // ignores the click.
            if (m_callback) m_callback();
        });
        column->addWidget(start, 0, Qt::AlignHCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), 24, 24);
    }

private:
    std::function<void()> m_callback;
};

} // namespace

Route* CustomMessageBottomsheet::showMessageBottomsheet(QWidget* context,
                                                        std::function<void()> callback) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    SizeConfig::init(Responsive::screenSize(context));
    // Where isMobile holds, the sheet takes the navigator's full width, elsewhere 560 at most: a
    // navigator 1200 wide gives 560, one 500 wide gives 500.
    const int width =
        Responsive::isMobile(context) ? navigator->width() : qMin(navigator->width(), 560);
    auto* sheet = new MessageSheet(std::move(callback), width);
    Route* route = navigator->push(sheet, RouteKind::BottomSheet, true);
    route->setBarrierColor(QColor(0, 0, 0, 138));
    return route;
}

} // namespace kv
