/*
 * Draws the set-up checklist from the step status that the dashboard provider reports. The
 * constructor puts up a busy animation and starts fetchData(), which waits for the status, stores
 * it in the step flags and calls build() to lay out the three cards. Colours, pictures, buttons
 * and SKIP follow from those flags, so they must be set before build() runs. SKIP changes nothing
 * in place: it puts a new page with the offer step done in this one's stead, and that page opens
 * the success sheet if both earlier steps are finished. The sheet's callback records the finished
 * set-up and goes to the owner's home page.
 */
#include "signup/screens/set_up_page.h"

#include "catalogue/screens/add_item.h"
#include "catalogue/screens/products_home_page.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/shared_pages.h"
#include "foundation/screens/svg_picture.h"
#include "signup/dashboard_provider.h"
#include "signup/screens/custom_message_bottomsheet.h"
#include "signup/screens/select_services_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {
namespace {

// Pending leaves the switch and takes the colour after it. There is no default label, so a
// compiler that checks switches over enums can point here when a state is added.
QColor stateColor(SetUpPage::StepState state) {
    const CustomColors colors;
    switch (state) {
    case SetUpPage::StepState::Finished:
        return colors.doneGreenColor;
    case SetUpPage::StepState::Current:
        return colors.pendingOrangeColor;
    case SetUpPage::StepState::Pending:
        break;
    }
    return colors.paleBorderColor;
}

// A step's card: its border in the colour of the step's state.
class StepCard : public QWidget {
public:
    explicit StepCard(QColor border) : m_border(border) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, 1.5));
        painter.setBrush(Qt::white);
        // The pen is 1.5 wide and straddles the outline, 0.75 to either side. Pulling the
        // rectangle in by 1 leaves the outer edge of the stroke 0.25 inside the widget, so the
        // border is not clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }

private:
    QColor m_border;
};

// The label has no parent until a layout takes it. Its colour lives in the style sheet, so a later
// setStyleSheet() call, as for the step badge, has to state the text colour again.
QLabel* label(const QString& text, int size, int weight, const QColor& color, const QString& name) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    // English text on a right-to-left page still starts at the page's leading side.
    l->setAlignment((l->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                    Qt::AlignAbsolute | Qt::AlignVCenter);
    l->setFont(KitFonts::poppins(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return l;
}

// enabledLook only picks the colours. For Qt the button stays enabled and still emits clicked, so
// a handler on a greyed button has to refuse the click itself, as the one of step 2 does.
QPushButton* stepButton(const QString& text, bool enabledLook, const QString& name) {
    const CustomColors colors;
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFonts::poppins(14, 600));
    button->setMinimumHeight(40);
    const QColor fill = enabledLook ? colors.primaryColor : colors.inactiveGreyColor;
    const QColor ink = enabledLook ? QColor(Qt::white) : colors.mutedGreyColor;
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                         " border-radius: 8px; padding: 8px 18px; }")
                              .arg(fill.name(), ink.name()));
    // isEnabled() is true for both looks, so this property is what tells a greyed button from an
    // active one.
    button->setProperty("drawnEnabled", enabledLook);
    return button;
}

} // namespace

SetUpPage::SetUpPage(bool offerStepDone, QWidget* parent)
    : QWidget(parent), m_offerStepDone(offerStepDone) {
    setObjectName(QStringLiteral("SetUpPage"));
    // A plain child widget paints no background of its own: the white needs both this flag and the
    // Window colour of the palette.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    QWidget* loader = CommonLoader::commonLoader();
    loader->setObjectName(QStringLiteral("setUpLoader"));
    // The first widget added to a stacked layout becomes the current one, so the loader shows
    // until build() switches away from it.
    m_stack->addWidget(loader);
    // This has to come last: the coroutine starts running at once, and if the awaited call is
    // already complete it goes straight on to build(), which needs m_stack. Dropping the task at
    // the end of the constructor does not cancel it.
    [[maybe_unused]] auto load = fetchData();
}

// A step becomes Current once the one before it is finished. With products done and services open,
// steps 1, 2 and 3 give Finished, Current and Pending. Steps count from 1 here, while the
// dashboard's positions count from 0.
SetUpPage::StepState SetUpPage::stepState(int step) const {
    switch (step) {
    case 1:
        return m_productsDone ? StepState::Finished : StepState::Current;
    case 2:
        if (m_servicesDone) return StepState::Finished;
        return m_productsDone ? StepState::Current : StepState::Pending;
    // Step 3 lands here. Its own flag is tested first, so a page made by SKIP shows it as Finished
    // whatever the other two flags say.
    default:
        if (m_offerStepDone) return StepState::Finished;
        return m_servicesDone ? StepState::Current : StepState::Pending;
    }
}

// Runs once for a page, from the constructor; the flags are not read again after that.
QCoro::Task<void> SetUpPage::fetchData() {
    const QPointer<SetUpPage> self(this);
    DashboardProvider& dashboard = AppRegistry::get<DashboardProvider>();
    const Status loaded = co_await dashboard.getDashboardSetupData();
    // The page may have been destroyed during the wait, so no member may be touched between the
    // co_await and this test.
    if (!self) co_return;
    // A position the status lacks is a step not finished, so a short status offers no sheet.
    const bool allFinished = loaded && !dashboard.hasOpenStep() && dashboard.isStepFinished(0) &&
                             dashboard.isStepFinished(1);
    self->m_productsDone = dashboard.isStepFinished(0);
    // Services count as finished only together with products. If position 0 is open and position 1
    // finished, this gives false, so step 1 is Current and step 2 Pending. stepCard() can
    // therefore take m_servicesDone to imply m_productsDone.
    self->m_servicesDone = self->m_productsDone && dashboard.isStepFinished(1);
    self->m_isLoading = false;
    // Built after a failed load too, so the busy animation ends and the toast comes up with the
    // cards in place.
    self->build();
    if (!loaded)
        CustomToast().showFailedCustomToast(
            self, QStringLiteral("Could not load the set-up status. Try again."));
    // A page made with offerStepDone false stays on the checklist even when both steps are
    // finished; its SKIP leads to the page that passes this test.
    if (allFinished && self->m_offerStepDone) self->openSuccessSheet();
}

// The callback runs when the sheet calls it, and the page may be gone by then, hence the guarded
// pointer instead of a plain this.
void SetUpPage::openSuccessSheet() {
    QPointer<SetUpPage> self(this);
    CustomMessageBottomsheet::showMessageBottomsheet(this, [self] {
        if (!self) return;
        // Stored before the navigator is looked up, so the flag is set even if no home page can be
        // pushed.
        AppPref::setIsSetupDone(true);
        Navigator* navigator = Navigator::of(self);
        QWidget* home = SharedPages::make(SharedPages::Page::OwnerHome, Responsive::isMobile(self));
        // All routes are removed, this page's included, so nothing after this call may count on
        // the page.
        if (navigator && home) navigator->pushAndRemoveUntil(home, removeAllRoutes);
    });
}

// Called once, after the flags are set. The cards keep what they read here and do not follow a
// later change of a flag.
void SetUpPage::build() {
    const CustomColors colors;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("setUpScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the width of the viewport, which the centring below relies on.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("setUpBody"));
    body->setStyleSheet(QStringLiteral("QWidget#setUpBody { background: white; }"));
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(20, 24, 20, 24);
    auto* columnHolder = new QWidget;
    columnHolder->setMaximumWidth(720);
    outer->addStretch(1);
    // The column gets nearly all the width until it reaches its maximum of 720; the two stretches
    // then share the rest. A 1000 wide viewport leaves 960 inside the margins, so the column is
    // 720 with 120 on either side.
    outer->addWidget(columnHolder, 100);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(columnHolder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* headerText = new QVBoxLayout;
    headerText->setSpacing(8);
    headerText->addWidget(label(QStringLiteral("Setup your\nOnline Store"), 26, 700, Qt::black,
                                QStringLiteral("setUpTitle")));
    headerText->addWidget(label(QStringLiteral("Launch your store in just\n3 steps!!"), 15, 400,
                                colors.slateColor, QStringLiteral("setUpSubtitle")));
    header->addLayout(headerText, 1);
    auto* store =
        new SvgPicture(QStringLiteral(":/assets/signup_onlinestore.svg"), QSize(140, 110));
    store->setObjectName(QStringLiteral("onlineStorePicture"));
    header->addWidget(store);
    column->addLayout(header);
    for (int step = 1; step <= 3; ++step)
        column->addWidget(stepCard(step));
    // Takes up spare height, so the cards stay together at the top of a tall window.
    column->addStretch(1);
    scroll->setWidget(body);
    m_stack->addWidget(scroll);
    // The loader is still the current widget after the line above, so the switch has to be
    // explicit. The loader stays in the stack, hidden.
    m_stack->setCurrentWidget(scroll);
}

QWidget* SetUpPage::stepCard(int step) {
    const CustomColors colors;
    const StepState state = stepState(step);
    auto* card = new StepCard(stateColor(state));
    card->setObjectName(QStringLiteral("setUpStep%1").arg(step));
    // The number follows the order of the enum: Finished 0, Current 1, Pending 2. Reordering the
    // enum changes what readers of this property get.
    card->setProperty("stepState", int(state));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(18, 16, 18, 18);
    row->setSpacing(16);

    QString picture;
    QString title;
    QString text;
    // Step 1 has no step before it, so its title is black from the start; the other two are black
    // only once the preceding step is finished.
    bool titleBlack = true;
    if (step == 1) {
        picture = QStringLiteral(":/assets/signup_addproducts.svg");
        title = QStringLiteral("Add Products");
        text = QStringLiteral("Start here by adding the first \nproduct to your store");
    } else if (step == 2) {
        picture = m_productsDone ? QStringLiteral(":/assets/signup_colorscooter.svg")
                                 : QStringLiteral(":/assets/signup_scooter.svg");
        title = QStringLiteral("Services");
        text = QStringLiteral("Select service that you provide\n(e.g. Delivery, Dine in,\n"
                              "TakeAway, etc.)");
        titleBlack = m_productsDone;
    } else {
        picture = m_servicesDone ? QStringLiteral(":/assets/signup_colorOffer.svg")
                                 : QStringLiteral(":/assets/signup_Offer.svg");
        title = QStringLiteral("Launch Offer");
        text = QStringLiteral(
            "Launch and View all offers,\npromocode, coupons and\nbookings received.");
        titleBlack = m_servicesDone;
    }
    auto* image = new SvgPicture(picture, QSize(56, 56));
    image->setObjectName(QStringLiteral("stepPicture"));
    image->setProperty("picturePath", picture);
    row->addWidget(image, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    QLabel* badge =
        label(QStringLiteral("STEP %1").arg(step), 12, 700, Qt::white, QStringLiteral("stepBadge"));
    // The badge shares the border's colour except when Pending: its white text then stands on
    // mutedGreyColor rather than on the border's paleBorderColor.
    const QColor badgeColor =
        state == StepState::Pending ? colors.mutedGreyColor : stateColor(state);
    // This replaces the whole style sheet set by label(), so the white text colour is given again.
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px;"
                                        " padding: 3px 10px;")
                             .arg(badgeColor.name()));
    top->addWidget(badge);
    top->addStretch(1);
    // The condition does not look at m_offerStepDone, so a page made by SKIP shows the link as
    // well.
    if (step == 3 && m_servicesDone) {
        auto* skip = new QPushButton(QStringLiteral("SKIP"));
        skip->setObjectName(QStringLiteral("setUpSkip"));
        skip->setFlat(true);
        skip->setCursor(Qt::PointingHandCursor);
        QFont font = KitFonts::poppins(14, 700);
        font.setUnderline(true);
        skip->setFont(font);
        skip->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent;"
                                           " color: %1; }")
                                .arg(colors.primaryColor.name()));
        // The new page reads the status afresh, and its constructor argument is the only thing
        // that carries the skipped step over.
        connect(skip, &QPushButton::clicked, this, [this] {
            if (Navigator* navigator = Navigator::of(this))
                navigator->pushAndRemoveUntil(new SetUpPage(true), removeAllRoutes);
        });
        top->addWidget(skip);
    }
    column->addLayout(top);
    column->addWidget(label(title, 18, 600, titleBlack ? QColor(Qt::black) : colors.mutedGreyColor,
                            QStringLiteral("stepTitle")));
    QLabel* body = label(text, 14, 400, colors.slateColor, QStringLiteral("stepText"));
    column->addWidget(body);

    // Each branch below assigns a button, so the pointer is not null when it is added to the
    // column.
    QPushButton* button = nullptr;
    if (step == 1) {
        if (m_productsDone) {
            button = stepButton(QStringLiteral("View Product"), true, QStringLiteral("stepButton"));
            connect(button, &QPushButton::clicked, this, [this] {
                if (Navigator* navigator = Navigator::of(this))
                    navigator->push(new ProductsHomePage);
            });
        } else {
            button =
                stepButton(QStringLiteral("Add New Product"), true, QStringLiteral("stepButton"));
            button->setIcon(QIcon(QStringLiteral(":/assets/signup_add.svg")));
            button->setIconSize(QSize(18, 18));
            connect(button, &QPushButton::clicked, this, [this] {
                if (Navigator* navigator = Navigator::of(this)) navigator->push(new AddItem(true));
            });
        }
    } else if (step == 2) {
        button = stepButton(QStringLiteral("Select Services"), m_productsDone,
                            QStringLiteral("stepButton"));
        connect(button, &QPushButton::clicked, this, [this] {
            if (!m_productsDone) return;
            if (Navigator* navigator = Navigator::of(this)) navigator->push(new SelectServicesPage);
        });
    } else {
        // This system has no offers feature yet: the button has nothing to open.
        button = stepButton(QStringLiteral("Create Offer"), m_servicesDone,
                            QStringLiteral("stepButton"));
    }
    // With an alignment given, the button keeps its own width at the leading side instead of
    // filling the card.
    column->addWidget(button, 0, Qt::AlignLeading);
    row->addLayout(column, 1);
    return card;
}

} // namespace kv
