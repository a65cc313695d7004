/*
 * Builds the page that gives an item its variants with a price for each, and swaps the body
 * between a loader, the price rows and a tutorial. The assignment holds ticks, prices and loading
 * state; the widgets write into it and are drawn from it. The constructor connects the changed
 * signals of the assignment and the shared helper to redraw(), draws once and then starts the
 * fetch. redraw() chooses the body page and has the rows rebuilt only when the assignment's list
 * generation has moved. save() leaves the work to the assignment, shows its report as toasts and
 * closes the page on a Closed outcome.
 */
#include "catalogue/screens/add_variant.h"

#include "catalogue/general_helper.h"
#include "catalogue/screens/add_variant_sheets.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/tutorial_video_view.h"
#include "catalogue/variant_assignment.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/responsive.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {

namespace {

// Both bottom buttons take this height, so they line up as one bar.
constexpr int kAddVariantBottomBarHeight = 50;

// The label comes back without a parent, so the caller has to add it to a layout that gives it
// one. The colour is set through the palette, which lets refreshRows() recolour a row's name later
// by changing WindowText alone.
QLabel* addVariantLabel(const QString& text, const QString& objectName, int pixelSize, int weight,
                        const QColor& color) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setFont(KitFonts::poppins(pixelSize, weight));
    label->setAlignment(catalogueStartAlignment());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The title bar: "Add Variant" with the item's name under it.
QWidget* addVariantBar(QWidget* page, const QString& title, const QString& itemName) {
    QWidget* bar = catalogueAppBar(QStringLiteral("addVariantBar"), title,
                                   [page] { Navigator::closeOwnRoute(page); });
    bar->setFixedHeight(64);
    auto* row = qobject_cast<QHBoxLayout*>(bar->layout());
    // The heading is found by its object name and the layout by its type. If either is absent, the
    // bar goes back as it is, with its title but without the item name.
    auto* heading = bar->findChild<QLabel*>(QStringLiteral("addVariantBarTitle"));
    if (!row || !heading) return bar;
    heading->setFont(KitFonts::poppins(16, 700));
    // The index has to be read before the heading is removed, because indexOf() gives -1
    // afterwards. The column then goes in at the same place: a heading at index 1 leaves a column
    // at index 1, and the items after it keep their order.
    const int at = row->indexOf(heading);
    row->removeWidget(heading);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // Equal stretches above and below keep the two lines centred in the bar's 64 pixels.
    column->addStretch(1);
    column->addWidget(heading);
    QLabel* name =
        addVariantLabel(itemName, QStringLiteral("addVariantBarItemName"), 14, 400, Qt::white);
    name->setAlignment(catalogueStartAlignment());
    column->addWidget(name);
    column->addStretch(1);
    row->insertLayout(at, column, 1);
    return bar;
}

} // namespace

// m_helper is declared before m_assignment, so it is already bound when the assignment is built
// from it. All the parts that redraw() touches must exist before the connections and the first
// redraw() at the end, since it uses them without null checks.
AddVariant::AddVariant(const QString& newItemName, QWidget* parent)
    : QWidget(parent), m_helper(AppRegistry::get<GeneralHelper>()),
      m_assignment(new VariantAssignment(m_helper, this)), m_newItemName(newItemName) {
    const CustomColors colors;
    const AppLocalizations* texts = AppLocalizations::of(this);
    setObjectName(QStringLiteral("AddVariant"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = addVariantBar(this, texts->text(u"Add Variant"), newItemName);
    layout->addWidget(m_bar);

    auto* bodyHolder = new QWidget;
    m_body = new QStackedLayout(bodyHolder);
    m_loader = CommonLoader::commonLoader();
    m_loader->setObjectName(QStringLiteral("addVariantLoader"));
    m_body->addWidget(m_loader);

    // The rows: a tinted header strip over the scrolling rows.
    m_rowsPage = new QWidget;
    auto* rowsLayout = new QVBoxLayout(m_rowsPage);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    auto* strip = new QFrame;
    strip->setObjectName(QStringLiteral("addVariantHeader"));
    strip->setAutoFillBackground(true);
    QColor tint = colors.primaryColor;
    // At alpha 0.1 the strip is one tenth primary colour over the page's white, so a colour
    // channel of 0 shows as about 230 (255 x 0.9 = 229.5).
    tint.setAlphaF(0.1);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, tint);
    strip->setPalette(stripPalette);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(20, 12, 20, 12);
    stripLayout->addWidget(addVariantLabel(texts->text(u"Add Variant"),
                                           QStringLiteral("addVariantHeaderVariant"), 15, 600,
                                           Qt::black));
    stripLayout->addStretch(1);
    stripLayout->addWidget(addVariantLabel(
        QStringLiteral("Add Price"), QStringLiteral("addVariantHeaderPrice"), 15, 600, Qt::black));
    rowsLayout->addWidget(strip);
    m_rowsScroll = new QScrollArea;
    m_rowsScroll->setObjectName(QStringLiteral("addVariantRows"));
    m_rowsScroll->setFrameShape(QFrame::NoFrame);
    m_rowsScroll->setWidgetResizable(true);
    m_rowsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsLayout->addWidget(m_rowsScroll, 1);
    m_body->addWidget(m_rowsPage);

    // No variant yet: the tutorial video, what variants are for, and the way to add one.
    auto* tutorialScroll = new QScrollArea;
    tutorialScroll->setObjectName(QStringLiteral("addVariantTutorial"));
    tutorialScroll->setFrameShape(QFrame::NoFrame);
    tutorialScroll->setWidgetResizable(true);
    tutorialScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* tutorialColumn = new QWidget;
    auto* tutorialLayout = new QVBoxLayout(tutorialColumn);
    tutorialLayout->setContentsMargins(24, 24, 24, 24);
    tutorialLayout->setSpacing(16);
    m_video = TutorialVideoView::make(tutorialColumn);
    m_video->setMaximumWidth(720);
    auto* videoRow = new QHBoxLayout;
    // The video has the only stretch factor and grows up to its 720 maximum; the space beyond that
    // goes to the two sides and centres it. In a column 1000 wide the margins leave 952, so 232 is
    // shared between the sides.
    videoRow->addStretch(0);
    videoRow->addWidget(m_video, 1);
    videoRow->addStretch(0);
    tutorialLayout->addLayout(videoRow);
    // m_video is held as a plain QWidget, so its meta-object is asked at run time whether it has
    // this signal. A view without it is left unconnected, and the string form of connect() is
    // needed because the signal is not known to the compiler here. The signature must be in Qt's
    // normalised form, without spaces, for indexOfSignal() to find it.
    if (m_video->metaObject()->indexOfSignal("fullScreenChanged(bool)") >= 0)
        connect(m_video, SIGNAL(fullScreenChanged(bool)), this, SLOT(setVideoFullScreen(bool)));
    QLabel* lines =
        addVariantLabel(QStringLiteral("You can add variants to a product\n"
                                       "that has more than one option, such\n"
                                       "as size or color."),
                        QStringLiteral("addVariantTutorialText"), 16, 500, colors.darkGreyColor);
    lines->setAlignment(Qt::AlignCenter);
    tutorialLayout->addWidget(lines, 0, Qt::AlignHCenter);
    auto* tutorialAdd = new CustomElevatedButton(texts->text(u"Add Variant"),
                                                 [this] { showAddVariantBottomSheet(); });
    tutorialAdd->setObjectName(QStringLiteral("addVariantTutorialAdd"));
    tutorialAdd->setMinimumSize(200, 46);
    tutorialLayout->addWidget(tutorialAdd, 0, Qt::AlignHCenter);
    tutorialLayout->addStretch(1);
    tutorialScroll->setWidget(tutorialColumn);
    m_tutorial = tutorialScroll;
    m_body->addWidget(m_tutorial);
    layout->addWidget(bodyHolder, 1);

    m_bottomBar = new QWidget;
    m_bottomBar->setObjectName(QStringLiteral("addVariantBottomBar"));
    auto* bottom = new QHBoxLayout(m_bottomBar);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    // The plus picture and the caption sit together in the middle, in either direction.
    auto* addMore = new QPushButton;
    addMore->setObjectName(QStringLiteral("addVariantAddMore"));
    // The caption is a child label and the button has no text of its own, so assistive tools need
    // the name set here.
    addMore->setAccessibleName(texts->text(u"Add More"));
    addMore->setCursor(Qt::PointingHandCursor);
    addMore->setFixedHeight(kAddVariantBottomBarHeight);
    addMore->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; "
                                          "border-top: 1px solid %1; }")
                               .arg(colors.cardBorderColor.name()));
    auto* addMoreLayout = new QHBoxLayout(addMore);
    addMoreLayout->setSpacing(8);
    addMoreLayout->addStretch(1);
    auto* plus = new SvgPicture(QStringLiteral(":/assets/add_variant_plus.svg"), QSize(20, 20));
    // Mouse events pass through the picture to the button under it, so a press there counts as a
    // press on the button. The caption is set up the same way.
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    addMoreLayout->addWidget(plus);
    QLabel* addMoreText =
        addVariantLabel(texts->text(u"Add More"), QStringLiteral("addVariantAddMoreText"), 15, 600,
                        QColor(0x1F, 0x1F, 0x1F));
    addMoreText->setAttribute(Qt::WA_TransparentForMouseEvents);
    addMoreLayout->addWidget(addMoreText);
    addMoreLayout->addStretch(1);
    connect(addMore, &QPushButton::clicked, this, [this] { showAddVariantBottomSheet(); });
    bottom->addWidget(addMore, 1);
    auto* saveButton = new QPushButton(QStringLiteral("SAVE"));
    saveButton->setObjectName(QStringLiteral("addVariantSave"));
    saveButton->setFont(KitFonts::poppins(15, 600));
    saveButton->setCursor(Qt::PointingHandCursor);
    saveButton->setFixedHeight(kAddVariantBottomBarHeight);
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; }")
            .arg(colors.primaryColor.name()));
    // A QCoro task starts at once and runs on after its handle is dropped, so the click handler
    // returns while save() is still waiting.
    connect(saveButton, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto saving = save(); });
    bottom->addWidget(saveButton, 1);
    layout->addWidget(m_bottomBar);

    // The page listens to both objects because redraw() reads both: the helper's variant count
    // while loading, the assignment's rows afterwards. The direct redraw() picks a body page
    // before the fetch starts, without relying on a signal.
    connect(m_assignment, &VariantAssignment::changed, this, &AddVariant::redraw);
    connect(&m_helper, &GeneralHelper::changed, this, &AddVariant::redraw);
    redraw();
    [[maybe_unused]] auto loading = m_assignment->fetchData();
}

// The row is checked against the fields drawn, not against the assignment's rows. With three
// fields drawn, 0 to 2 give a field, while -1 and 3 give null. Do not keep the pointer across a
// rebuildRows(), which replaces the fields.
CustomFormField* AddVariant::priceField(int row) const {
    return row >= 0 && row < m_prices.size() ? m_prices[row] : nullptr;
}

// The flag is stored rather than applied to the bar directly, so a redraw for some other reason
// during full screen still keeps the bar hidden.
void AddVariant::setVideoFullScreen(bool fullScreen) {
    m_videoFullScreen = fullScreen;
    redraw();
}

// Safe to call repeatedly: it works out visibility from the current state and keeps none from the
// last run. The loading and empty cases return early, so rows are built only once there is
// something to show.
void AddVariant::redraw() {
    m_bar->setVisible(!m_videoFullScreen);
    const bool loading = m_assignment->isLoading();
    // While loading, the helper's count stands in for the assignment's rows. With 3 variants in
    // the helper the loader shows above a visible bottom bar; if loading then ends with 0 rows,
    // the tutorial shows and the bar goes.
    const bool hasVariants = loading ? m_helper.variantCount() > 0 : m_assignment->rowCount() > 0;
    m_bottomBar->setVisible(hasVariants);
    if (loading) {
        m_body->setCurrentWidget(m_loader);
        return;
    }
    if (!hasVariants) {
        m_body->setCurrentWidget(m_tutorial);
        return;
    }
    // The rebuild comes first because refreshRows() walks the lists it fills.
    if (m_rowsGeneration != m_assignment->listGeneration()) rebuildRows();
    refreshRows();
    m_body->setCurrentWidget(m_rowsPage);
}

void AddVariant::rebuildRows() {
    // The generation is noted before any row is made. Should a setPrice() call below lead back
    // into redraw() through the changed signal, the numbers already match and no second rebuild
    // starts inside this one.
    m_rowsGeneration = m_assignment->listGeneration();
    // These lists hold plain pointers to widgets in the old column, which is discarded at the end,
    // so they are emptied first.
    m_ticks.clear();
    m_names.clear();
    m_prices.clear();
    const bool phone = Responsive::isMobile(this);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("addVariantRowsColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(phone ? 12 : 20, 8, phone ? 12 : 20, 16);
    layout->setSpacing(4);
    for (int row = 0; row < m_assignment->rowCount(); ++row) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("addVariantRow_%1").arg(row));
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 4, 0, 4);
        lineLayout->setSpacing(12);
        const bool ticked = m_assignment->variantChecks().at(row);
        // The handler keeps the row number by value. It stays right only as long as the
        // assignment's order does, so a changed order has to come with a new generation.
        auto* tick = new CustomCheckBox(
            ticked, [this, row](bool value) { m_assignment->setTicked(row, value); }, 1.0);
        tick->setObjectName(QStringLiteral("addVariantTick"));
        lineLayout->addWidget(tick, 0, Qt::AlignVCenter);
        QLabel* name = addVariantLabel(m_assignment->sizeName(row),
                                       QStringLiteral("addVariantName"), 15, 500, Qt::black);
        lineLayout->addWidget(name, 1, Qt::AlignVCenter);
        KitAccessible::setCaption(tick, name);
        // A row ticked when its field is first drawn starts with the stored price.
        const QString start = ticked ? m_assignment->variantPrices().at(row) : QString();
        auto* price = new CustomFormField(QStringLiteral("price%1").arg(row),
                                          QStringLiteral("Price*"), ticked, start, true);
        price->setFixedWidth(phone ? 140 : 220);
        // Field and assignment start from the same text. An unticked row with a stored price of
        // 120 gets an empty field, and the empty text is also what is passed to setPrice().
        m_assignment->setPrice(row, start);
        connect(price, &CustomFormField::changed, this,
                [this, row](const QString& text) { m_assignment->setPrice(row, text); });
        lineLayout->addWidget(price, 0, Qt::AlignVCenter);
        layout->addWidget(line);
        // The three lists grow together, so one index names the same line in all of them;
        // refreshRows() relies on this.
        m_ticks.append(tick);
        m_names.append(name);
        m_prices.append(price);
    }
    layout->addStretch(1);
    // setWidget() would delete the old column on the spot. Taking it out first and using
    // deleteLater() matters because a tick in that column may be what led here, and its handler
    // must be able to finish.
    if (QWidget* old = m_rowsScroll->takeWidget()) old->deleteLater();
    m_rowsScroll->setWidget(column);
}

// Updates the existing widgets in place, so focus and cursor survive. The price text is left
// alone, as the field already holds what was typed. The loop stops at the shorter of the drawn
// rows and the assignment's rows.
void AddVariant::refreshRows() {
    const CustomColors colors;
    for (int row = 0; row < m_ticks.size() && row < m_assignment->rowCount(); ++row) {
        const bool ticked = m_assignment->variantChecks().at(row);
        m_ticks[row]->setValue(ticked);
        m_names[row]->setText(m_assignment->sizeName(row));
        QPalette palette = m_names[row]->palette();
        palette.setColor(QPalette::WindowText,
                         ticked ? colors.primaryColor : colors.mutedGreyColor);
        m_names[row]->setPalette(palette);
        // Unticking a row locks its field but does not clear it, so ticking it again shows the
        // same text until the rows are rebuilt.
        m_prices[row]->lineEdit()->setEnabled(ticked);
    }
}

void AddVariant::showAddVariantBottomSheet() {
    AddVariantSheet::open(this, *m_assignment);
}

QCoro::Task<void> AddVariant::save() {
    if (m_assignment->isSaving()) co_return;
    // Taking focus away ends the edit in progress before the save starts. focusWidget() is null
    // when no child has had focus.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    // The page can be closed during the wait. The guard is made beforehand and tested right after
    // it, before a toast or any member uses this object.
    const PageGuard page(this);
    auto saving = m_assignment->save();
    const VariantAssignment::SaveReport report = co_await std::move(saving);
    if (!page) co_return;
    using Outcome = VariantAssignment::SaveReport::Outcome;
    // Failures are shown whatever the outcome, so a Closed report carrying two of them would give
    // two failure toasts and then the success toast.
    for (const QString& failure : report.failures)
        CustomToast().showFailedCustomToast(this, failure);
    if (report.outcome == Outcome::NoItem)
        CustomToast().showFailedCustomToast(this, VariantAssignment::noItemText());
    if (report.outcome == Outcome::Closed) {
        // The toast takes this page as its context, so it is shown before the route is closed.
        CustomToast().showCustomToast(this, VariantAssignment::assignedText());
        Navigator::closeOwnRoute(this);
    }
}

} // namespace kv
